#include "main/core/endesignal.h"

#include "main/core/fehlerprotokoll.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace endesignal {

namespace {

// [0] written by the signal handler, [1] read in the event loop.
int paar[2] = {-1, -1};

extern "C" void bei_sigterm(int)
{
    // Only async-signal-safe calls here.
    const int gesichert = errno;
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t n = ::write(paar[0], &zeichen, 1);
    errno = gesichert;
}

struct Zustand
{
    std::function<void()> beenden;
    bool angefordert = false;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

void fehler(const QString &was)
{
    Public::fehler_protokollieren(errno,
                                  QStringLiteral("Das Programmende auf SIGTERM kann nicht "
                                                 "eingerichtet werden: ")
                                      + was + QStringLiteral(": ")
                                      + QString::fromLocal8Bit(std::strerror(errno)),
                                  QStringLiteral("endesignal"));
}

} // namespace

bool einrichten(std::function<void()> beenden)
{
    zustand().beenden = std::move(beenden);
    if (paar[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0) {
        paar[0] = paar[1] = -1;
        fehler(QStringLiteral("socketpair"));
        return false;
    }
    auto *melder = new QSocketNotifier(paar[1], QSocketNotifier::Read, qApp);
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] {
        char puffer[64];
        while (::read(paar[1], puffer, sizeof puffer) > 0) { }
        // Not here: the notifier may fire inside a handler's DoEvents or a dialog's loop.
        zustand().angefordert = true;
    });
    // The outermost loop about to wait: no handler runs, no dialog or wait is open.
    QObject::connect(QAbstractEventDispatcher::instance(qApp->thread()),
                     &QAbstractEventDispatcher::aboutToBlock, melder, [] {
                         Zustand &z = zustand();
                         if (!z.angefordert || QThread::currentThread()->loopLevel() > 1)
                             return;
                         z.angefordert = false;
                         QTimer::singleShot(0, qApp, [] {
                             if (const auto &beenden = zustand().beenden)
                                 beenden();
                         });
                     });
    struct sigaction aktion = {};
    aktion.sa_handler = bei_sigterm;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &aktion, nullptr) != 0) {
        fehler(QStringLiteral("sigaction"));
        return false;
    }
    return true;
}

} // namespace endesignal
