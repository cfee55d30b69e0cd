#pragma once

#include "platform/ado/cancel.h"
#include "platform/ado/odbc/connect_params.h"

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mysql.h>
#include <optional>

namespace ado::odbc {

struct ResultDeleter
{
    void operator()(MYSQL_RES *r) const { mysql_free_result(r); }
};
using ResultPtr = std::unique_ptr<MYSQL_RES, ResultDeleter>;

// One native connection: opens it with the program's session settings, runs statements and
// turns failures into ado::Error. A connection that the server dropped (idle timeout, restart,
// kill) is opened anew before the next statement.
// Statements this process sent to a server and connections it opened, each a wait for the
// server's answer; the benchmarks report it beside their times.
quint64 roundTrips();

class MariaDbSession final : public Interrupter
{
public:
    explicit MariaDbSession(ConnectParams params);
    ~MariaDbSession();
    MariaDbSession(const MariaDbSession &) = delete;
    MariaDbSession &operator=(const MariaDbSession &) = delete;

    // True when the connection is gone (dropped by the server, timed out or never opened) and
    // the next statement opens it anew.
    bool needsReopen() const;
    // Opens the connection again when it was lost. Returns true when it did so.
    bool reopenIfLost();

    struct Outcome
    {
        ResultPtr rows; // null for an action statement
        qint64 affectedRows = 0; // of an action statement
        quint64 insertId = 0; // AUTO_INCREMENT value the statement set, 0 when none
    };

    // Runs one statement. Drains any further results so the connection stays usable.
    Outcome run(const QByteArray &sql);

    // Runs a query whose rows stay on the server until mysql_fetch_row reads them; null for an
    // action statement. The connection runs nothing else until the rows are read or the result
    // is freed, and then finishRows.
    ResultPtr runUnbuffered(const QByteArray &sql);
    // After the last row of an unbuffered result: throws when reading failed. Then drains any
    // further results.
    void checkRows();
    void finishRows();

    // Sets the session's time zone to the workstation's current offset from UTC when it is not
    // that yet (at connect, and again after a change to or from summer time).
    void followLocalTimeZone();

    // Within a bound (WaitBound): lock waits, of rows and of tables, end a second before it, so
    // that a lock held too long is reported as such. Outside one: the session's usual lock wait.
    void boundLockWait();

    // True after the server dropped the connection, until it is opened again.
    bool isLost() const { return lost_; }
    bool noBackslashEscapes() const;

    // Stops the statement this session runs (KILL QUERY for its server thread, sent on a short
    // connection of its own with the same login). Called from another thread while a statement
    // is attached to a cancel token (RunningStatement), so the session does not reconnect
    // meanwhile; a statement that ended just before is gone from the server, and the next one
    // is not touched (the server clears a KILL QUERY at the next statement).
    // A stop asked before the statement is sent keeps it from being sent (a KILL QUERY would
    // find the thread idle and be cleared by the statement that follows).
    void interrupt() noexcept override;
    void statementDetached() noexcept override { stopAsked_.store(false); }

private:
    void connect();
    void close();
    bool peerClosed() const;
    // Sends a statement and waits for its answer: within a bound at most what is left of it,
    // otherwise as long as the session's read timeout lets it.
    void send(const QByteArray &sql);
    [[noreturn]] void fail();

    ConnectParams params_;
    MYSQL *mysql_ = nullptr;
    unsigned long serverThread_ = 0; // of the connection now open
    std::atomic<bool> stopAsked_ {false}; // only while a statement is attached
    bool lost_ = false;
    std::optional<int> lockWait_; // seconds; none when the server knows no such setting
    std::optional<int> tableLockWait_; // seconds; none for the server's default
    std::optional<int> zoneOffset_; // seconds east of UTC the session was set to
};

} // namespace ado::odbc
