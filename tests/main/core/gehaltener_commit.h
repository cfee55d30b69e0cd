#pragma once

// A link to the MariaDB test server that goes down with the next COMMIT on its way and comes
// back later: the program's sessions reach the server through a proxy while this lives; the next
// COMMIT is held there (the server keeps its transaction and its locks) and new connections are
// refused until zurueck(), so the booking's own look cannot tell; the held COMMIT reaches the
// server only with loslassen(), or never.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "platform/ado/session.h"
#include "tests/support/verlustproxy.h"

#include <QThread>

class GehaltenerCommit
{
public:
    GehaltenerCommit()
    {
        Public::DB_Port = proxy_.port();
        ado::pool::releaseIdle();
        proxy_.scharf(testenv::Verlustproxy::Modus::commit_halten, true);
    }
    ~GehaltenerCommit()
    {
        proxy_.freigeben();
        Public::DB_Port = server_port_;
        ado::pool::releaseIdle();
    }
    GehaltenerCommit(const GehaltenerCommit &) = delete;
    GehaltenerCommit &operator=(const GehaltenerCommit &) = delete;

    // The link is back; the held COMMIT is still on its way.
    void zurueck() { proxy_.freigeben(); }

    // Returns once a statement on this test's database has been waiting a while (for a lock of
    // the held transaction), or after half a minute.
    static void warten_bis_einer_wartet()
    {
        for (int i = 0; i < 600; ++i) {
            if (Public::Datenbank_Abfrage(
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB "
                                   "= DATABASE() AND ID <> CONNECTION_ID() AND COMMAND = "
                                   "'Query' AND TIME_MS >= 300"))
                    .toLongLong()
                > 0)
                return;
            QThread::msleep(50);
        }
    }

    // The held COMMIT reaches the server, which commits the transaction; without `ankommen`
    // it is lost with its connection, and the server rolls the transaction back.
    void loslassen(bool ankommen = true) { proxy_.commit_loslassen(ankommen); }

private:
    testenv::Verlustproxy proxy_ {Public::DB_Server, Public::DB_Port};
    const unsigned server_port_ = Public::DB_Port;
};
