#pragma once

// A real deadlock on the MariaDB test server. A second session, on a thread of its own, opens a
// transaction, changes many rows (`viele`, so that the server takes the caller's lighter
// transaction as the victim) and then waits for a row the caller has locked (`warten`). Once it
// waits, the caller's next statement on a row of `viele` closes the circle: the server rolls the
// caller's transaction back with 1213. The second session then gets its row and rolls back.

#include "platform/ado/odbc/odbc_engine.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace testenv {

class Gegensperre
{
public:
    Gegensperre(const ado::odbc::ConnectParams &params, const QString &viele, const QString &warten)
        : params_(params)
    {
        thread_ = std::thread([this, viele, warten] {
            try {
                const auto sitzung = ado::odbc::open(params_);
                ado::ResultTable t;
                sitzung->execute(QStringLiteral("SELECT CONNECTION_ID()"), {}, &t);
                sitzung->beginTransaction();
                sitzung->execute(viele, {}, nullptr);
                id_ = t.rows.at(0).at(0).toLongLong();
                sitzung->execute(warten, {}, nullptr);
                sitzung->rollback();
            } catch (const std::exception &) {
                id_ = -1; // the waiting below then gives up
            }
        });
        wartenBisGesperrt();
    }
    ~Gegensperre() { thread_.join(); }
    Gegensperre(const Gegensperre &) = delete;
    Gegensperre &operator=(const Gegensperre &) = delete;

private:
    // Until the server shows the second session waiting for the caller's lock.
    void wartenBisGesperrt()
    {
        const auto aufsicht = ado::odbc::open(params_);
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 20000) {
            if (id_ < 0)
                break;
            if (id_ > 0) {
                // The transaction list or the session's running statement: with several
                // such tests on the server at once, the first is not always current yet.
                ado::ResultTable t;
                aufsicht->execute(
                    QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                   "WHERE trx_state = 'LOCK WAIT' AND trx_mysql_thread_id = ?) "
                                   "+ (SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                   "WHERE ID = ? AND COMMAND = 'Query' AND TIME_MS > 50)"),
                    {qint64(id_), qint64(id_)}, &t);
                if (t.rows.at(0).at(0).toLongLong() >= 1)
                    return;
            }
            QThread::msleep(5);
        }
        ADD_FAILURE() << "Die zweite Sitzung wartet nicht auf die Sperre.";
    }

    ado::odbc::ConnectParams params_;
    std::atomic<qint64> id_ {0};
    std::thread thread_;
};

} // namespace testenv
