#pragma once

// For the tests of a step that must end within a booking's bound on its waiting: the bound with
// what a busy test machine may add to it, a counter of the engines' ticks (the windows painted
// again while a statement waits), and the program's links led through a proxy that can stall.

#include "main/core/buchungslauf.h"
#include "main/core/programmwerte.h"
#include "platform/ado/session.h"
#include "platform/ado/wait_tick.h"
#include "tests/support/verlustproxy.h"

#include <QtGlobal>
#include <atomic>
#include <chrono>

// The bound of a booking's waiting, and what a busy test machine may add to it.
constexpr qint64 grenze_mit_rand_ms =
    std::chrono::milliseconds(Public::buchung_wartegrenze).count() + 10000;

// Counts the engines' ticks (the windows painted again) while it lives.
class Tickzaehler
{
public:
    Tickzaehler() { ticks = 0; }
    ~Tickzaehler() { ado::setWaitTick(vorher_); }
    Tickzaehler(const Tickzaehler &) = delete;
    Tickzaehler &operator=(const Tickzaehler &) = delete;
    // At least every other tick interval of a wait of `ms` milliseconds.
    static bool oft_genug(qint64 ms) { return ticks > 0 && ticks >= ms / ado::waitTickMs / 2; }
    static inline std::atomic<int> ticks {0};

private:
    ado::WaitTick vorher_ = ado::setWaitTick(+[] { ++ticks; });
};

// The program reaches the server through a proxy that stands in for its failures (killed,
// stopped); afterwards the server's own port again and no session of the proxy left.
struct UeberProxy
{
    testenv::Verlustproxy proxy {Public::DB_Server, Public::DB_Port};
    const unsigned server_port = Public::DB_Port;
    UeberProxy()
    {
        Public::DB_Port = proxy.port();
        ado::pool::releaseIdle();
    }
    ~UeberProxy()
    {
        Public::DB_Port = server_port;
        ado::pool::releaseIdle();
    }
    UeberProxy(const UeberProxy &) = delete;
    UeberProxy &operator=(const UeberProxy &) = delete;
};
