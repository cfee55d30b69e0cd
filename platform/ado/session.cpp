/*
 * Hands out database sessions for a connection string and keeps released ones for reuse,
 * separately for each thread. A string is first resolved to a target whose key identifies the
 * database and login; that key finds a running transaction's session, then an idle one, and only
 * then is an engine opened. Each session handed out carries a deleter that gives the engine back
 * to the pool or closes it. A transaction registers its session under the same key, so other work
 * on that thread with that key joins it without being told.
 */
#include "platform/ado/session.h"

#include "platform/ado/commit_probe.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <map>
#include <optional>
#include <vector>

namespace ado {

namespace {

constexpr qint64 idleLifetimeMs = 60 * 1000; // as ADO's pooled sessions
// A fifth session given back under one key is closed instead of kept.
constexpr std::size_t maxIdlePerKey = 4;

struct IdleSession
{
    std::unique_ptr<Engine> engine;
    // Milliseconds since the epoch at which the session was given back; takeIdle measures its age
    // from here.
    qint64 since = 0;
};

struct Pool
{
    std::map<QString, std::vector<IdleSession>> idle;
    ~Pool();
};

// The pool may be gone before static Connection objects release their sessions at exit.
thread_local bool poolAlive = false;

Pool &threadPool()
{
    thread_local Pool pool;
    poolAlive = true;
    return pool;
}

Pool::~Pool()
{
    // This body runs before the idle map is destroyed, so the flag is already down while the kept
    // engines close.
    poolAlive = false;
}

// Whether the file was replaced is asked when the session is taken again (takeIdle), not here:
// once per use is enough, and each asks the file system.
bool fitForReuse(Engine &engine)
{
    if (auto *jet = dynamic_cast<jet::JetEngine *>(&engine)) {
        // Only Jet sessions are rolled back here. If that fails, the session is refused and
        // giveBack closes it.
        if (jet->inTransaction()) {
            try {
                jet->rollback();
            } catch (const Error &) {
                return false;
            }
        }
    }
    // A session whose transaction broke is never handed out again.
    return engine.reusable();
}

void giveBack(const QString &key, Engine *raw)
{
    // Ownership is taken first, so every early return below closes the engine.
    std::unique_ptr<Engine> engine(raw);
    // The flag has to be tested before threadPool() is called, which must not be touched once the
    // thread's pool is destroyed.
    if (!poolAlive || !fitForReuse(*engine))
        return;
    auto &list = threadPool().idle[key];
    if (list.size() < maxIdlePerKey)
        list.push_back({std::move(engine), QDateTime::currentMSecsSinceEpoch()});
}

SessionPtr wrap(const QString &key, std::unique_ptr<Engine> engine)
{
    return SessionPtr(engine.release(), [key](Engine *e) { giveBack(key, e); });
}

// Takes the session given back last, since the list grows at its end. Age is checked only here: no
// timer closes idle sessions, so those under a key nobody asks for stay open until releaseIdle or
// the end of the thread.
std::unique_ptr<Engine> takeIdle(const QString &key)
{
    auto &pool = threadPool();
    auto found = pool.idle.find(key);
    if (found == pool.idle.end())
        return nullptr;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto &list = found->second;
    while (!list.empty()) {
        IdleSession s = std::move(list.back());
        list.pop_back();
        // Skipping destroys the popped entry and closes its engine. Exactly 60000 ms still counts
        // as fresh; at 60001 the session is dropped, and the older ones before it follow in the
        // next rounds.
        if (now - s.since > idleLifetimeMs)
            continue;
        if (auto *jet = dynamic_cast<jet::JetEngine *>(s.engine.get()); jet && !jet->sameFile())
            continue;
        // The explicit move is needed because a member of a local is not moved implicitly on
        // return.
        return std::move(s.engine);
    }
    return nullptr;
}

// The first part with the name wins, and only its first '=' separates: "Password=a=b" gives "a=b".
// A missing name and an empty value both come back empty, so callers cannot tell them apart.
QString valueOf(const QString &connectionString, const QString &name)
{
    for (const QString &part : connectionString.split(QLatin1Char(';'))) {
        const int eq = int(part.indexOf(QLatin1Char('=')));
        if (eq > 0 && part.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

bool isJetProvider(const QString &provider)
{
    return provider.contains(QLatin1String("Jet.OLEDB"), Qt::CaseInsensitive)
        || provider.contains(QLatin1String("ACE.OLEDB"), Qt::CaseInsensitive);
}

} // namespace

// Owned jointly by the outer transaction and those nested in it. Members are destroyed in reverse
// order, so the session must stay declared after the lock token to be let go first.
struct Transaktion::Shared
{
    QString key;
    std::shared_ptr<void> lockToken; // Access kind: the lock file, held until after the session
    SessionPtr session;
    // Set when a nested transaction rolls back; the outer Commit then rolls back and throws.
    bool doomed = false;
};

namespace {

// Weak entries, so the registry never keeps a transaction's session or lock file alive by itself.
std::map<QString, std::weak_ptr<Transaktion::Shared>> &transactions()
{
    thread_local std::map<QString, std::weak_ptr<Transaktion::Shared>> map;
    return map;
}

} // namespace

namespace {

SessionTarget readTarget(const QString &provider, const QString &connectionString,
                         const QString &jetPassword)
{
    SessionTarget t;
    const QString inlineProvider = valueOf(connectionString, QStringLiteral("Provider"));
    // ODBC is decided first: a driver or DSN in the string wins even when the provider argument
    // names Jet.
    const bool odbc = inlineProvider.compare(QLatin1String("MSDASQL"), Qt::CaseInsensitive) == 0
        || !valueOf(connectionString, QStringLiteral("driver")).isEmpty()
        || !valueOf(connectionString, QStringLiteral("DSN")).isEmpty()
        || provider.compare(QLatin1String("MSDASQL"), Qt::CaseInsensitive) == 0;
    if (odbc)
        return sessionTarget(odbc::parseConnectionString(connectionString));
    if (!provider.isEmpty() && !isJetProvider(provider))
        throw Error(hr::Fail, QStringLiteral("Provider '%1' wird nicht unterstützt.").arg(provider),
                    QStringLiteral("ADODB.Connection"));
    if (!inlineProvider.isEmpty() && !isJetProvider(inlineProvider))
        throw Error(hr::Fail,
                    QStringLiteral("Provider '%1' wird nicht unterstützt.").arg(inlineProvider),
                    QStringLiteral("ADODB.Connection"));
    t.kind = EngineKind::Jet;
    const QString source = valueOf(connectionString, QStringLiteral("Data Source"));
    // A string with neither "Data Source" nor "Provider" is taken whole as the path of the
    // database file.
    t.path = source.isEmpty() && inlineProvider.isEmpty() ? connectionString.trimmed() : source;
    const QString inlinePassword =
        valueOf(connectionString, QStringLiteral("Jet OLEDB:Database Password"));
    t.password = jetPassword.isEmpty() ? inlinePassword : jetPassword;
    if (t.path.isEmpty())
        throw Error(hr::Fail, QStringLiteral("Keine Datenbankdatei angegeben."),
                    QStringLiteral("ADODB.Connection"));
    // The absolute path lets a relative and a full spelling of one file share sessions. With the
    // password in the key, a caller giving another password never receives a session opened with
    // this one.
    t.key = QStringLiteral("jet\n") + QFileInfo(t.path).absoluteFilePath() + QLatin1Char('\n')
        + t.password;
    t.lockFile = jet::lockFilePath(t.path);
    return t;
}

} // namespace

SessionTarget sessionTarget(const QString &provider, const QString &connectionString,
                            const QString &jetPassword)
{
    struct Last
    {
        QString provider, connectionString, jetPassword;
        SessionTarget target;
    };
    // Remembers just the last string resolved on this thread. A failed readTarget throws before
    // the assignment and leaves the earlier entry in place.
    thread_local std::optional<Last> last;
    if (last && last->connectionString == connectionString && last->provider == provider
        && last->jetPassword == jetPassword)
        return last->target;
    SessionTarget t = readTarget(provider, connectionString, jetPassword);
    // A relative path names another file once the working folder changes.
    if (t.kind == EngineKind::Odbc || QDir::isAbsolutePath(t.path))
        last = Last {provider, connectionString, jetPassword, t};
    return t;
}

SessionTarget sessionTarget(const odbc::ConnectParams &params)
{
    SessionTarget t;
    t.kind = EngineKind::Odbc;
    t.odbc = params;
    // Only this thread's pool sees the key; it never leaves the process.
    t.key = QStringList {QStringLiteral("odbc"),
                         params.server,
                         QString::number(params.port),
                         params.socket,
                         params.user,
                         params.password,
                         params.database,
                         params.tlsCaFile,
                         params.tlsVerify ? QStringLiteral("tls") : QString()}
                .join(QLatin1Char('\n'));
    return t;
}

SessionPtr acquireSession(const SessionTarget &target)
{
    // A running transaction comes first, so statements issued through an ordinary connection take
    // part in it and see its uncommitted changes.
    if (auto found = transactions().find(target.key); found != transactions().end())
        if (auto shared = found->second.lock())
            return shared->session;
    if (auto idle = takeIdle(target.key))
        return wrap(target.key, std::move(idle));
    if (target.kind == EngineKind::Odbc)
        return wrap(target.key, odbc::open(target.odbc));
    return wrap(target.key, jet::open(target.path, target.password));
}

bool isTransaktionSession(const Engine *session)
{
    for (const auto &[key, entry] : transactions())
        if (const auto shared = entry.lock(); shared && shared->session.get() == session)
            return true;
    return false;
}

bool transaktionOffen()
{
    for (const auto &[key, entry] : transactions())
        if (const auto shared = entry.lock())
            return true;
    return false;
}

// Counts the calling thread's sessions only, including expired ones that takeIdle has not yet
// discarded.
int pool::idleCount()
{
    int n = 0;
    for (const auto &[key, list] : threadPool().idle)
        n += int(list.size());
    return n;
}

void pool::releaseIdle()
{
    threadPool().idle.clear();
}

namespace {
// One probe for the whole process, unlike the pool and the registry, which are per thread.
std::function<void(bool)> &commitProbe()
{
    static std::function<void(bool)> probe;
    return probe;
}
} // namespace

void setCommitProbe(std::function<void(bool committed)> probe)
{
    commitProbe() = std::move(probe);
}

Transaktion::Transaktion(const QString &connectionString, const QString &jetPassword,
                         const QString &provider)
{
    const SessionTarget target = sessionTarget(provider, connectionString, jetPassword);
    // With a transaction already running under this key, the new object only joins it: nothing is
    // begun, and its Commit writes nothing.
    if (auto found = transactions().find(target.key); found != transactions().end()) {
        if (auto existing = found->second.lock()) {
            shared = existing;
            return;
        }
    }
    auto s = std::make_shared<Shared>();
    s->key = target.key;
    if (target.kind == EngineKind::Jet)
        s->lockToken = jet::holdLockFileAt(target.lockFile);
    s->session = acquireSession(target);
    s->session->beginTransaction();
    shared = s;
    outer = true;
    // Registered last: if locking, opening or beginning throws, no entry is left behind and the
    // local `s` releases what was acquired.
    transactions()[target.key] = s;
}

// Leaving scope without Commit counts as a rollback. For a nested object, that dooms the outer
// transaction too.
Transaktion::~Transaktion()
{
    if (state != State::Active)
        return;
    try {
        Rollback();
    } catch (const Error &) {
        // a failed rollback leaves the session to the pool, which closes it
    }
}

bool Transaktion::endedByServer() const
{
    return active() && shared->session->transactionEnded();
}

void Transaktion::Commit()
{
    if (state != State::Active)
        throw Error(hr::Fail, QStringLiteral("Die Transaktion ist bereits beendet."),
                    QStringLiteral("Transaktion"));
    // Set before anything can throw, so the destructor does not attempt a rollback after a failed
    // commit.
    state = State::Done;
    if (!outer)
        return;
    // Removed before the session is ended, so a later acquireSession no longer joins this
    // transaction.
    transactions().erase(shared->key);
    if (shared->doomed) {
        shared->session->rollback();
        throw Error(hr::Fail,
                    QStringLiteral("Die Transaktion wurde zurückgenommen, weil ein Teil "
                                   "fehlschlug."),
                    QStringLiteral("Transaktion"));
    }
    if (commitProbe())
        commitProbe()(false);
    shared->session->commit();
    if (commitProbe())
        commitProbe()(true);
}

// A nested rollback undoes nothing yet. If A is outer and B nested, B.Rollback() only sets the
// mark, and the work of both is undone when A ends. Repeating the call is harmless, whereas a
// second Commit throws.
void Transaktion::Rollback()
{
    if (state != State::Active)
        return;
    state = State::Done;
    if (!outer) {
        shared->doomed = true;
        return;
    }
    transactions().erase(shared->key);
    shared->session->rollback();
}

} // namespace ado
