// A read called off from another thread: the statement running under the token stops, later
// ones under it do not start, and the reading thread's session serves its next statement. A
// read that ended before the cancel, and the statement after it, stay untouched.

#include "engines.h"
#include "platform/ado/cancel.h"
#include "platform/ado/odbc/mariadb_session.h"

#include <future>
#include <thread>

namespace {

template<typename E> class CancelTest : public EngineTest<E>
{
protected:
    std::shared_ptr<ado::CancelToken> token = std::make_shared<ado::CancelToken>();

    // Waits until a statement runs under the token, then cancels it.
    void cancelOnceRunning()
    {
        while (!token->running())
            std::this_thread::yield();
        token->cancel();
    }

    // The server thread of the connection's session (MariaDB).
    static qint64 serverThread(ado::Connection &c)
    {
        return c.Execute(QStringLiteral("SELECT CONNECTION_ID()")).Fields(0).Value().toLongLong();
    }

    // The statement the server runs for that thread now, seen from a connection of its own;
    // empty when it runs none.
    QString statementOf(qint64 thread)
    {
        ado::Connection other;
        this->db.open(other);
        ado::Recordset r = other.Execute(
            QStringLiteral("SELECT INFO FROM information_schema.PROCESSLIST WHERE ID = ?"),
            {thread});
        return r.Eof() ? QStringLiteral("(keine Verbindung)") : r.Fields(0).Value().toString();
    }
};

TYPED_TEST_SUITE(CancelTest, TestEngines);

// How the read meets the cancel: in the one statement that reads everything at once, or between
// the batches of a read whose rows come as they are fetched.
enum class Reading { atOnce, inBatches };

TYPED_TEST(CancelTest, StopsTheRunningReadAndTheSessionServesTheNext)
{
    for (const Reading reading : {Reading::atOnce, Reading::inBatches}) {
        SCOPED_TRACE(reading == Reading::atOnce ? "at once" : "in batches");
        this->token = std::make_shared<ado::CancelToken>();
        long outcome = 0;
        long afterwards = 0;
        QString leftRunning;
        qint64 next = 0;
        bool sameSession = false;
        std::promise<void> opened;
        std::promise<void> stopped;
        std::thread reader([&] {
            ado::Connection c;
            this->db.open(c);
            const ado::Engine *session = &c.engine();
            qint64 thread = 0;
            if constexpr (TypeParam::needsServer)
                thread = this->serverThread(c);
            {
                const ado::CancelScope scope(this->token);
                outcome = errorOf([&] {
                    ado::Recordset r;
                    if (reading == Reading::atOnce) {
                        opened.set_value();
                        r.Open(this->db.longRead(), c, QVariantList {});
                        return;
                    }
                    // The first rows come at once; the rest stay with the open cursor.
                    r.Open(this->db.longRows(), c, QVariantList {}, ado::adAsyncFetch);
                    opened.set_value();
                    stopped.get_future().wait();
                    r.MoveLast();
                });
                // Under the cancelled token nothing starts any more.
                afterwards = errorOf([&] { c.Execute(QStringLiteral("SELECT 1")); });
            }
            if constexpr (TypeParam::needsServer)
                leftRunning = this->statementOf(thread);
            next = c.Execute(QStringLiteral("SELECT 6 * 7")).Fields(0).Value().toLongLong();
            sameSession = &c.engine() == session;
            c.Close();
            ado::pool::releaseIdle();
        });
        opened.get_future().wait();
        this->cancelOnceRunning();
        if (reading == Reading::inBatches)
            stopped.set_value();
        reader.join();
        EXPECT_EQ(outcome, ado::hr::OperationCancelled);
        EXPECT_EQ(afterwards, ado::hr::OperationCancelled);
        EXPECT_EQ(leftRunning, QString());
        EXPECT_EQ(next, 42);
        EXPECT_TRUE(sameSession);
    }
}

TYPED_TEST(CancelTest, LeavesAReadThatEndedBeforeAndTheStatementAfterIt)
{
    qint64 before = 0, after = 0;
    long fails = -1;
    std::promise<void> ended;
    std::promise<void> cancelled;
    std::thread reader([&] {
        ado::Connection c;
        this->db.open(c);
        {
            const ado::CancelScope scope(this->token);
            before = c.Execute(QStringLiteral("SELECT 2 + 3")).Fields(0).Value().toLongLong();
        }
        ended.set_value();
        cancelled.get_future().wait();
        // A statement that takes a while on the server, where a stray stop would hit it.
        const QString slow = TypeParam::needsServer
            ? QStringLiteral("SELECT SLEEP(0.3) + 7")
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 300000) SELECT COUNT(*) FROM n");
        fails = errorOf([&] { after = c.Execute(slow).Fields(0).Value().toLongLong(); });
        c.Close();
        ado::pool::releaseIdle();
    });
    ended.get_future().wait();
    EXPECT_FALSE(this->token->running());
    this->token->cancel();
    cancelled.set_value();
    reader.join();
    EXPECT_EQ(before, 5);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(after, TypeParam::needsServer ? 7 : 300000);
}

// A stop while a statement is attached but not running on the server, the two races with a
// read's start and end: one that comes before the statement is sent keeps it from being sent (a
// KILL QUERY would find the thread idle, and the statement would run to its end); one that
// reaches the server after the statement ended is not kept for the session's next statement.
TEST(MariaDbInterrupt, AStopMeetsOnlyTheStatementAttached)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase scratch;
    for (const bool beforeSending : {true, false}) {
        SCOPED_TRACE(beforeSending ? "before sending" : "after the end");
        ado::odbc::MariaDbSession session(scratch.params());
        const auto token = std::make_shared<ado::CancelToken>();
        {
            const ado::CancelScope scope(token);
            const ado::RunningStatement running(session);
            if (beforeSending) {
                token->cancel();
                EXPECT_EQ(errorOf([&] { session.run("SELECT SLEEP(600)"); }),
                          ado::hr::OperationCancelled);
            } else {
                session.run("SELECT 1");
                token->cancel();
            }
        }
        const ado::odbc::MariaDbSession::Outcome out = session.run("SELECT SLEEP(0.3) + 7");
        MYSQL_ROW row = out.rows ? mysql_fetch_row(out.rows.get()) : nullptr;
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row[0], "7");
    }
}

} // namespace
