#include "launcher/abbruch.h"

#include <csignal>

namespace neulader {

namespace {

// A signal handler may only set a flag of this type.
volatile std::sig_atomic_t abbruchSignal = 0;

struct sigaction vorherTerm
{
};
struct sigaction vorherInt
{
};

void abbruchMerken(int signal)
{
    abbruchSignal = signal;
}

} // namespace

Abbruchwunsch::Abbruchwunsch()
{
    abbruchSignal = 0;
    struct sigaction aktion
    {
    };
    aktion.sa_handler = abbruchMerken;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &aktion, &vorherTerm);
    sigaction(SIGINT, &aktion, &vorherInt);
}

Abbruchwunsch::~Abbruchwunsch()
{
    sigaction(SIGTERM, &vorherTerm, nullptr);
    sigaction(SIGINT, &vorherInt, nullptr);
}

bool Abbruchwunsch::angefordert() const
{
    return abbruchSignal != 0;
}

} // namespace neulader
