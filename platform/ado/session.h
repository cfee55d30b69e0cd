#pragma once

// Native sessions behind Connection objects: pooled per thread and connection target, as ADO's
// session pooling did, so that opening a Connection per call stays cheap; and the Transaktion
// scope that makes every Connection on this thread with the same target share one session.

#include "platform/ado/engine.h"
#include "platform/ado/odbc/connect_params.h"

#include <memory>

namespace ado {

// Where a Connection goes: the engine kind and what opens it. `key` identifies the pool.
struct SessionTarget
{
    EngineKind kind = EngineKind::Jet;
    QString path; // Jet: the database file
    QString lockFile; // Jet: the lock file beside it (jet::lockFilePath)
    QString password; // Jet: the database password
    odbc::ConnectParams odbc; // ODBC: where and as whom
    QString key;
};

// Reads the two connection forms: a Jet provider with a file path (or "Data Source=..."), or an
// ODBC string ("PROVIDER=MSDASQL;driver={...};server=..."). The last answer is kept per thread:
// a Connection is opened per call with the same values.
SessionTarget sessionTarget(const QString &provider, const QString &connectionString,
                            const QString &jetPassword);
// A MariaDB target from separate values (no connection string to split).
SessionTarget sessionTarget(const odbc::ConnectParams &params);

// One native session in use. Released (last copy gone) it goes back to the thread's pool,
// rolled back first if a transaction is still open.
using SessionPtr = std::shared_ptr<Engine>;

// The session of an active Transaktion for the target, else a pooled or new one.
SessionPtr acquireSession(const SessionTarget &target);

// True when `session` is the session of an active Transaktion on this thread.
bool isTransaktionSession(const Engine *session);
// True while any Transaktion is active on this thread.
bool transaktionOffen();

namespace pool {
int idleCount(); // idle native sessions of this thread (tests, diagnostics)
void releaseIdle(); // closes them, e.g. before the database file is copied or replaced
} // namespace pool

// All or nothing: while a Transaktion lives, every Connection opened on this thread for the same
// target runs on its one session, inside one transaction. Destroyed without Commit, it rolls
// back. A nested Transaktion for the same target joins the outer one; its rollback dooms the
// whole (the outer Commit then rolls back and throws). On the Access kind it takes the file's
// write lock when it begins (other processes wait for it, see JetEngine), so its reads and writes
// are never refused halfway for a lock.
class Transaktion
{
public:
    explicit Transaktion(const QString &connectionString, const QString &jetPassword = {},
                         const QString &provider = {});
    ~Transaktion();
    Transaktion(const Transaktion &) = delete;
    Transaktion &operator=(const Transaktion &) = delete;

    void Commit();
    void Rollback();
    bool active() const { return state == State::Active; }
    // True when the server ended the transaction under it (a deadlock victim, a lost
    // connection): every further statement in it fails, and Commit too, until it is rolled back.
    bool endedByServer() const;

    struct Shared; // the outer scope's session, shared with nested ones

private:
    enum class State { Active, Done };
    std::shared_ptr<Shared> shared;
    bool outer = false;
    State state = State::Active;
};

} // namespace ado
