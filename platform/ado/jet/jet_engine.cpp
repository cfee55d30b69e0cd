#include "platform/ado/jet/jet_engine.h"

#include "platform/ado/jet/jet_functions.h"
#include "platform/ado/jet/jet_translator.h"
#include "platform/ado/jet/write_queue.h"
#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QtDebug>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ado::jet {

// Named rather than anonymous: the engine's own cache types hold these as members.
namespace engine_detail {

const char *const metaTable = "jet_meta";
const char *const rebuildTableName = "jet_rebuild_tmp";

Error jetError(long number, const QString &text)
{
    return Error(number, text, QStringLiteral("Jet"));
}

// Maps an SQLite failure to the number Jet gives for it (table in the header).
Error mapError(int extended, const QString &message)
{
    const int primary = extended & 0xff;
    const QString m = message.toLower();
    switch (primary) {
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_CHECK)
            return jetError(hr::MultipleStep,
                            QStringLiteral("Das Feld ist zu klein für die Datenmenge, die Sie "
                                           "hinzufügen wollten (")
                                + message + QLatin1Char(')'));
        return jetError(hr::IntegrityViolation,
                        QStringLiteral("Die Änderungen wurden nicht erfolgreich durchgeführt, da "
                                       "doppelte Werte oder Nullwerte entstünden (")
                            + message + QLatin1Char(')'));
    case SQLITE_MISMATCH:
        return jetError(hr::MultipleStep, QStringLiteral("Datentypen unverträglich: ") + message);
    case SQLITE_RANGE:
        return jetError(hr::ErrorsInCommand, QStringLiteral("Zu viele Parameterwerte: ") + message);
    case SQLITE_INTERRUPT:
        return cancelledError(QStringLiteral("Jet"));
    case SQLITE_ERROR:
        if (m.contains(QLatin1String("no such table")))
            return jetError(hr::NoSuchObject,
                            QStringLiteral("Das Microsoft Jet-Datenbankmodul kann die "
                                           "Eingabetabelle oder Abfrage nicht finden (")
                                + message + QLatin1Char(')'));
        if (m.contains(QLatin1String("already exists"))
            || m.contains(QLatin1String("duplicate column")))
            return jetError(hr::ErrorsInCommand,
                            QStringLiteral("Objekt ist bereits vorhanden (") + message
                                + QLatin1Char(')'));
        return jetError(hr::ErrorsInCommand,
                        QStringLiteral("Fehler in der SQL-Anweisung: ") + message);
    default:
        return jetError(hr::Fail,
                        QStringLiteral("Auf die Datenbank konnte nicht zugegriffen "
                                       "werden: ")
                            + message);
    }
}

struct Statement3
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement3() { sqlite3_finalize(stmt); }
};

// While another process writes the file, a statement waits for its lock: in short, slightly
// uneven steps, so that several waiting processes do not wake together and one of them is not
// passed over again and again, for at most busyWaitMs in all. The writers take their turns in the
// queue (write_queue.h) first, so what is waited for here is the few milliseconds of another's
// commit (a read, or a commit waiting for reads to end): steps of 1 to 2 ms at first, never over
// 8, so a wait ends soon after the lock does. The wait covers a queue of them on a slow disk.
constexpr qint64 busyWaitMs = 30000;

int busyHandler(void *startedAt, int count)
{
    auto *started = static_cast<qint64 *>(startedAt);
    const qint64 now = WaitBound::nowMs();
    if (count == 0)
        *started = now;
    // Within a booking's bound the wait ends with it, so the booking can say why it failed.
    const std::optional<qint64> left = WaitBound::leftMs();
    if (now - *started >= busyWaitMs || (left && *left == 0))
        return 0; // SQLITE_BUSY: "database is locked"
    const int step = std::min(count / 8 + 1, 4);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(step + int(QRandomGenerator::global()->bounded(step))));
    waitTick();
    return 1;
}

void configure(sqlite3 *db, qint64 *busyStartedAt)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, busyHandler, busyStartedAt);
    // "name" must always be a name: a misspelt column must fail, not turn into text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A shop's article table outgrows SQLite's small default cache; a list search that scans it
    // then copies every page from the file again. Mapped pages are read where they lie.
    sqlite3_exec(db, "PRAGMA cache_size = -16384; PRAGMA mmap_size = 268435456", nullptr, nullptr,
                 nullptr);
    registerJetFunctions(db);
}

bool fileIdentity(const QByteArray &nativePath, quint64 *device, quint64 *inode)
{
    struct stat st
    {
    };
    if (::stat(nativePath.constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

void ensureSodium()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw jetError(hr::Fail, QStringLiteral("libsodium konnte nicht gestartet werden."));
}

// Verifying a password hash is slow by design; once a (hash, password) pair passed, later
// handles on the same file skip the work.
bool verifyPassword(const QByteArray &hash, const QString &password)
{
    static std::mutex m;
    static QSet<QByteArray> verified;
    const QByteArray pw = password.toUtf8();
    const QByteArray key = hash + '\0' + pw;
    {
        std::lock_guard lock(m);
        if (verified.contains(key))
            return true;
    }
    ensureSodium();
    if (crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) != 0)
        return false;
    std::lock_guard lock(m);
    verified.insert(key);
    return true;
}

QString sqliteText(sqlite3_stmt *stmt, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                             sqlite3_column_bytes(stmt, i));
}

QDateTime oleDate(double days)
{
    const qint64 ms = qint64(std::llround(days * 86400000.0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

// text::roundCommercial, without its text work for the usual case: a value that is nowhere near
// half a unit of the last place. Division by the power of ten is correctly rounded, so it gives
// the double nearest to the rounded decimal, as the text way does. Sums and values near .5 of
// the last place, huge values and results of 0 (the sign) take the text way.
double roundStored(double value, int places)
{
    static constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (places >= 0 && places < int(std::size(powers)) && std::isfinite(value)) {
        const double x = value * powers[places];
        const double r = std::round(x);
        if (std::fabs(x) < 1e9 && std::fabs(x - r) < 0.4999 && r != 0)
            return r / powers[places];
    }
    return text::roundCommercial(value, places);
}

// Adds the value of column i of the current row to the row being read: texts as their bytes,
// made into strings when they are read. Returns the value's storage class. The column's value
// is read through its sqlite3_value: each sqlite3_column_* call looks the column up and checks
// the handle's error state anew, several times per cell. (SQLite calls such a value unprotected:
// safe here, as a handle serves one thread.)
int readValue(Rows &out, sqlite3_stmt *stmt, int i, const std::optional<JetType> &type)
{
    sqlite3_value *value = sqlite3_column_value(stmt, i);
    const auto text = [&] {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        out.addText(bytes, bytes ? sqlite3_value_bytes(value) : 0);
    };
    const auto blob = [&] {
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(value)),
                          sqlite3_value_bytes(value));
    };
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        out.addCell({});
        return storage;
    }
    const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (!type) {
        switch (storage) {
        case SQLITE_INTEGER:
            out.addCell(qint64(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT:
            out.addCell(sqlite3_value_double(value));
            break;
        case SQLITE_BLOB:
            out.addCell(blob());
            break;
        default:
            text();
        }
        return storage;
    }
    switch (type->kind) {
    case JetType::Text:
    case JetType::Memo:
        if (storage == SQLITE_FLOAT)
            out.addCell(QString::number(sqlite3_value_double(value), 'g', 15));
        else
            text();
        break;
    case JetType::Currency:
    case JetType::Decimal:
    case JetType::Double:
    case JetType::Single: {
        if (!numeric) {
            text(); // a value Jet would have refused; shown as stored
            break;
        }
        const double d = sqlite3_value_double(value);
        const int places = type->moneyDecimals();
        // Rounded here too for values a file of an earlier version stored unrounded.
        out.addCell(places >= 0 ? roundStored(d, places) : d);
        break;
    }
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
    case JetType::Counter:
        if (storage == SQLITE_INTEGER)
            out.addCell(qint64(sqlite3_value_int64(value)));
        else if (storage == SQLITE_FLOAT)
            out.addCell(qint64(std::nearbyint(sqlite3_value_double(value))));
        else
            text();
        break;
    case JetType::Bool:
        if (numeric)
            out.addCell(sqlite3_value_double(value) != 0.0);
        else
            out.addCell(sqliteText(stmt, i).compare(QLatin1String("true"), Qt::CaseInsensitive)
                        == 0);
        break;
    case JetType::DateTime: {
        if (numeric) {
            out.addCell(oleDate(sqlite3_value_double(value)));
            break;
        }
        const QString text = sqliteText(stmt, i);
        const QDateTime dt = parseDateText(text);
        out.addCell(dt.isValid() ? QVariant(dt) : QVariant(text));
        break;
    }
    case JetType::Binary:
        out.addCell(blob());
        break;
    }
    return storage;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_')))
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

// Statements run again and again (the runners open a connection per call, the windows send the
// same statements with other values): their translation and their prepared SQLite statement are
// kept per handle, up to a bound, the least recently used going first. SQLite prepares a kept
// statement again by itself when the schema changed; the column types read from it are taken
// anew then.
constexpr int maxStatements = 64;
constexpr int maxTranslations = 256;

struct ColumnMeta
{
    int reprepared = -1; // SQLITE_STMTSTATUS_REPREPARE when read; -1: not read yet
    QVector<ColumnInfo> columns;
    QVector<std::optional<JetType>> types;
};

struct CachedStatement
{
    sqlite3_stmt *stmt = nullptr;
    quint64 used = 0;
    bool busy = false; // leased: a nested run of the same text prepares its own
    ColumnMeta meta;
    qsizetype rowsLastRun = 0; // sizes the next run's row list: no growing step by step
};

// Statements that change the schema are neither kept nor left with kept ones around them.
bool changesSchema(const QString &sqliteSql)
{
    const QStringView s = QStringView(sqliteSql).trimmed();
    for (const char *word : {"CREATE", "DROP", "ALTER"})
        if (s.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The lock file's guard. Every process that has the database open holds a shared lock on the
// whole lock file; whoever gets the exclusive lock knows that no other holder is left. The locks
// belong to the open file description (not to the process), so another descriptor of the same
// file closing in this process leaves them, and two descriptors in one process see each other.
struct LockRegistry
{
    struct Held
    {
        int fd = -1;
        int count = 0;
    };
    std::mutex m;
    std::map<QString, Held> held; // by lock file path: one descriptor per path and process
};

LockRegistry &lockRegistry()
{
    static auto *registry = new LockRegistry; // outlives static connections at exit
    return *registry;
}

// Without waiting; errno tells why not.
bool setLock(int fd, short type)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool heldByAnother()
{
    return errno == EAGAIN || errno == EACCES;
}

// Whether the descriptor still names the file at the path: the last holder leaving removes it,
// and one who opened it just before then must make it anew.
bool stillAt(int fd, const QByteArray &native)
{
    struct stat open
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &open) == 0 && ::stat(native.constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The shared lock, the file made when missing. While another process holds it alone (a
// compaction) this waits as a statement waits for another process's lock. -1 when the file
// cannot be made: the database is unguarded then, as on a read-only medium.
int takeShared(const QString &lock, const QByteArray &native)
{
    static const QByteArray line = QSysInfo::machineHostName().toUtf8() + "\tAdmin\n";
    qint64 startedAt = 0;
    int waited = 0;
    for (;;) {
        bool writable = true;
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EACCES) { // another user's file: the shared lock needs reading only
            writable = false;
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0)
            return -1;
        while (!setLock(fd, F_RDLCK)) {
            if (!heldByAnother()) {
                // No locks on this file system: the file's being there still guards.
                qWarning().noquote() << "Sperrdatei ohne Sperre:" << lock << strerror(errno);
                return fd;
            }
            if (!busyHandler(&startedAt, waited++)) {
                ::close(fd);
                throw jetError(hr::Fail,
                               QStringLiteral("Die Datenbank wird gerade von einem anderen "
                                              "Programm allein verwendet (Sperrdatei '%1'), etwa "
                                              "zum Komprimieren. Bitte später erneut versuchen.")
                                   .arg(lock));
            }
        }
        if (stillAt(fd, native)) {
            struct stat st
            {
            };
            if (writable && ::fstat(fd, &st) == 0 && st.st_size == 0) {
                const bool written =
                    ::pwrite(fd, line.constData(), size_t(line.size()), 0) == line.size();
                Q_UNUSED(written); // the file's being there and its lock are what count
            }
            return fd;
        }
        ::close(fd);
    }
}

// The last holder (its exclusive lock granted) removes the file.
void releaseShared(int fd, const QByteArray &native)
{
    if (setLock(fd, F_WRLCK) && stillAt(fd, native))
        ::unlink(native.constData());
    ::close(fd);
}

// A token that tests true (unlike the shared ones, which carry no object).
struct AloneHold
{
    int fd;
    QByteArray native;
    AloneHold(int f, QByteArray n)
        : fd(f)
        , native(std::move(n))
    { }
    ~AloneHold() { releaseShared(fd, native); }
    AloneHold(const AloneHold &) = delete;
    AloneHold &operator=(const AloneHold &) = delete;
};

} // namespace engine_detail

using namespace engine_detail;

struct JetEngine::Cache
{
    std::map<QString, CachedStatement> statements; // by SQLite text; entries stay in place
    QHash<QString, Statement> translations; // by Jet text
    quint64 clock = 0;
    // Money columns by table and assigned columns, for the schema version they were read at
    // (another handle may change the schema meanwhile).
    struct Money
    {
        QString realName;
        QVector<MoneyColumn> columns;
    };
    QHash<QString, Money> money;
    qint64 moneySchema = -1;
};

// A prepared statement for one run: a kept one (reset and unbound when the run ends, dropped
// when the run failed, so that a failure never stays behind in the cache) or one of its own.
class JetEngine::Lease
{
public:
    Lease(JetEngine &engine, const QString &sql)
        : e(engine)
    {
        Cache &c = *e.cache;
        const bool keep = !changesSchema(sql);
        if (keep) {
            auto found = c.statements.find(sql);
            if (found != c.statements.end() && !found->second.busy) {
                entry = &found->second;
                entry->busy = true;
                entry->used = ++c.clock;
                key = sql;
                stmt = entry->stmt;
                meta = &entry->meta;
                return;
            }
        }
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v2(e.db, utf8.constData(), int(utf8.size()), &stmt, &tail);
        if (rc != SQLITE_OK)
            e.fail(rc, {});
        if (!stmt)
            throw jetError(hr::ErrorsInCommand, QStringLiteral("Leere SQL-Anweisung."));
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            sqlite3_finalize(stmt);
            throw jetError(hr::ErrorsInCommand,
                           QStringLiteral("Zeichen nach Ende der SQL-Anweisung gefunden."));
        }
        meta = &ownMeta;
        if (!keep || c.statements.count(sql) > 0)
            return;
        if (c.statements.size() >= maxStatements) {
            auto oldest = c.statements.end();
            for (auto it = c.statements.begin(); it != c.statements.end(); ++it)
                if (!it->second.busy
                    && (oldest == c.statements.end() || it->second.used < oldest->second.used))
                    oldest = it;
            if (oldest == c.statements.end())
                return;
            sqlite3_finalize(oldest->second.stmt);
            c.statements.erase(oldest);
        }
        CachedStatement kept;
        kept.stmt = stmt;
        kept.used = ++c.clock;
        kept.busy = true;
        entry = &c.statements.emplace(sql, kept).first->second;
        key = sql;
        meta = &entry->meta;
    }
    ~Lease()
    {
        if (!entry) {
            sqlite3_finalize(stmt);
            return;
        }
        if (failed) {
            sqlite3_finalize(stmt);
            e.cache->statements.erase(key);
            return;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        entry->busy = false;
    }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;

    // The column names and types, read again when SQLite prepared the statement anew.
    const ColumnMeta &columns()
    {
        const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (meta->reprepared == reprepared)
            return *meta;
        const int columnCount = sqlite3_column_count(stmt);
        meta->types = QVector<std::optional<JetType>>(columnCount);
        meta->columns = QVector<ColumnInfo>(columnCount);
        int expressions = 0;
        for (int i = 0; i < columnCount; ++i) {
            ColumnInfo &c = meta->columns[i];
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            if (!sqlite3_column_table_name(stmt, i) && !isPlainName(c.name))
                c.name = QStringLiteral("Expr%1").arg(1000 + expressions++);
            if (const char *decl = sqlite3_column_decltype(stmt, i))
                meta->types[i] = JetType::fromDeclared(QString::fromUtf8(decl));
            if (meta->types[i]) {
                c.type = meta->types[i]->dataType();
                c.definedSize = meta->types[i]->definedSize();
            }
        }
        meta->reprepared = reprepared;
        return *meta;
    }

    // Rows the kept statement returned when it last ran (0 for one prepared for this run).
    qsizetype rowsLastRun() const { return entry ? entry->rowsLastRun : 0; }
    void setRowsLastRun(qsizetype rows)
    {
        if (entry)
            entry->rowsLastRun = rows;
    }

    JetEngine &e;
    sqlite3_stmt *stmt = nullptr;
    bool failed = false;

private:
    CachedStatement *entry = nullptr;
    QString key;
    ColumnMeta *meta = nullptr;
    ColumnMeta ownMeta;
};

Statement JetEngine::translated(const QString &jetSql)
{
    auto &translations = cache->translations;
    if (const auto found = translations.constFind(jetSql); found != translations.constEnd())
        return *found;
    Statement st = Translator::translate(jetSql); // a syntax error is not kept
    if (translations.size() >= maxTranslations)
        translations.clear();
    translations.insert(jetSql, st);
    return st;
}

void JetEngine::clearStatements()
{
    // A leased one stays: its lease resets it when the run ends.
    for (auto it = cache->statements.begin(); it != cache->statements.end();) {
        if (it->second.busy) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.stmt);
        it = cache->statements.erase(it);
    }
    cache->money.clear();
}

[[noreturn]] void JetEngine::fail(int rc, const QString &context)
{
    Q_UNUSED(rc);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    Error e = mapError(sqlite3_extended_errcode(db), message);
    if (!context.isEmpty())
        e = jetError(e.number, e.description + QStringLiteral(" [") + context + QLatin1Char(']'));
    throw e;
}

JetEngine::JetEngine(const QString &file, const QString &password)
    : cache(std::make_unique<Cache>())
    , path(file)
    , nativePath(QFile::encodeName(file))
    , queue(std::make_unique<WriteQueue>(nativePath))
{
    if (!QFileInfo(file).isFile())
        throw jetError(hr::Fail, QStringLiteral("Datei '%1' nicht gefunden.").arg(file));
    // A handle serves one thread at a time (the pool is per thread), so SQLite's own lock around
    // every call on it, taken several times per row read, is left out.
    const int rc = sqlite3_open_v2(nativePath.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        db = nullptr;
        throw jetError(
            hr::Fail,
            QStringLiteral("Die Datenbank '%1' kann nicht geöffnet werden: %2").arg(file, message));
    }
    try {
        configure(db, &busyStartedAt);
        fileIdentity(nativePath, &device, &inode);
        Statement3 s;
        const QByteArray sql =
            QByteArray("SELECT value FROM ") + metaTable + " WHERE key='password'";
        const int prc = sqlite3_prepare_v2(db, sql.constData(), -1, &s.stmt, nullptr);
        if (prc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            if ((prc & 0xff) == SQLITE_NOTADB)
                throw jetError(hr::Fail,
                               QStringLiteral("Nicht erkennbares Datenbankformat '%1'.").arg(file));
            if (!message.contains(QLatin1String("no such table")))
                fail(prc, file);
            return; // a plain SQLite file without our bookkeeping: no password
        }
        const int step = sqlite3_step(s.stmt);
        if (step == SQLITE_ROW) {
            const QByteArray hash(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 0)));
            if (!hash.isEmpty() && !verifyPassword(hash, password))
                throw jetError(hr::WrongPassword, QStringLiteral("Kein gültiges Kennwort."));
        } else if (step != SQLITE_DONE) {
            fail(step, file);
        }
    } catch (...) {
        sqlite3_close(db);
        db = nullptr;
        throw;
    }
}

JetEngine::~JetEngine()
{
    for (const auto &[sql, c] : cache->statements)
        sqlite3_finalize(c.stmt);
    sqlite3_close_v2(db);
}

bool JetEngine::inTransaction() const
{
    return sqlite3_get_autocommit(db) == 0;
}

bool JetEngine::sameFile() const
{
    quint64 d = 0, i = 0;
    return fileIdentity(nativePath, &d, &i) && d == device && i == inode;
}

void JetEngine::exec(const QString &sql)
{
    run(sql, {}, nullptr);
}

void JetEngine::bind(Lease &s, const QVariantList &params)
{
    int rc = SQLITE_OK;
    const int marks = sqlite3_bind_parameter_count(s.stmt);
    if (params.size() < marks)
        throw jetError(ParameterMissing,
                       QStringLiteral("Für mindestens einen erforderlichen Parameter wurde kein "
                                      "Wert angegeben."));
    if (params.size() > marks)
        throw jetError(hr::ErrorsInCommand,
                       QStringLiteral("Mehr Parameterwerte als Parameter in der SQL-Anweisung."));
    for (int i = 0; i < marks; ++i) {
        const QVariant &v = params[i];
        const int at = i + 1;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(s.stmt, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(s.stmt, at, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(s.stmt, at, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s.stmt, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(s.stmt, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (v.metaType() == QMetaType::fromType<text::Currency>()) {
                // SQLite keeps money as REAL; the double of an amount reads back as the amount.
                rc = sqlite3_bind_double(s.stmt, at, v.value<text::Currency>().toDouble());
                break;
            }
            QString text;
            if (v.typeId() == QMetaType::QDate)
                text = dateText(QDateTime(v.toDate(), QTime(0, 0)));
            else if (v.typeId() == QMetaType::QDateTime)
                text = dateText(v.toDateTime());
            else if (v.typeId() == QMetaType::QTime)
                text = dateText(QDateTime(QDate(1899, 12, 30), v.toTime()));
            else
                text = v.toString();
            const QByteArray t = text.toUtf8();
            rc = sqlite3_bind_text(s.stmt, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) {
            s.failed = true;
            fail(rc, {});
        }
    }
}

bool JetEngine::stepRows(Lease &s, qint64 count, Rows *rows, QVector<int> &storage)
{
    const int columnCount = sqlite3_column_count(s.stmt);
    const ColumnMeta *meta = nullptr; // read after the first step, which may prepare anew
    if (rows && rows->isEmpty())
        rows->setWidth(columnCount);
    for (; count != 0; --count) {
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW) {
            s.failed = true;
            fail(rc, {});
        }
        if (!rows)
            continue;
        if (!meta)
            meta = &s.columns();
        const auto &types = meta->types;
        rows->newRow();
        for (int i = 0; i < columnCount; ++i) {
            const int stored = readValue(*rows, s.stmt, i, types[i]);
            if (storage[i] == SQLITE_NULL)
                storage[i] = stored;
        }
    }
    return true;
}

QVector<ColumnInfo> JetEngine::resultColumns(Lease &s, const QVector<int> &storage)
{
    const ColumnMeta &meta = s.columns();
    QVector<ColumnInfo> columns = meta.columns;
    for (int i = 0; i < columns.size(); ++i) {
        if (meta.types[i])
            continue;
        ColumnInfo &c = columns[i];
        switch (storage[i]) {
        case SQLITE_INTEGER:
            c.type = DataType::Integer;
            break;
        case SQLITE_FLOAT:
            c.type = DataType::Double;
            break;
        case SQLITE_BLOB:
            c.type = DataType::LongVarBinary;
            break;
        default:
            c.type = DataType::VarWChar;
            c.definedSize = 255;
        }
    }
    return columns;
}

// Virtual machine steps between two looks at whether the statement is to stop.
constexpr int stepsPerLook = 1000;

int stopWhenAsked(void *asked)
{
    return static_cast<std::atomic<bool> *>(asked)->load(std::memory_order_relaxed) ? 1 : 0;
}

// A statement under the thread's cancel token, while it lives. The handler runs in this thread
// and asks a flag the other thread sets: sqlite3_interrupt from there would be lost when it came
// just before the statement's first step, which clears it while no other statement runs.
class JetEngine::Watch
{
public:
    explicit Watch(JetEngine &engine)
        : running(fresh(engine))
        , e(running.attached() ? &engine : nullptr)
    {
        if (e && e->watching++ == 0)
            sqlite3_progress_handler(e->db, stepsPerLook, stopWhenAsked, &e->stopAsked);
    }
    ~Watch()
    {
        if (e && --e->watching == 0)
            sqlite3_progress_handler(e->db, 0, nullptr, nullptr);
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

private:
    // No statement of the handle is attached, so no stop can be meant for it: the flag is
    // cleared before this one attaches, and a stop that comes right after is not lost.
    static JetEngine &fresh(JetEngine &engine)
    {
        if (engine.watching == 0)
            engine.stopAsked.store(false);
        return engine;
    }

    RunningStatement running;
    JetEngine *e;
};

void JetEngine::interrupt() noexcept
{
    stopAsked.store(true);
}

// A query's rows stepped a batch at a time on a statement of its own; an untyped column (an
// expression) takes its type from the values of the first batch.
class JetEngine::Cursor final : public RowCursor
{
public:
    Cursor(JetEngine &engine, const QString &sql, const QVariantList &params)
        : watch(std::in_place, engine)
        , lease(engine, sql)
    {
        engine.bind(lease, params);
        storage = QVector<int>(sqlite3_column_count(lease.stmt), SQLITE_NULL);
        open().append(this);
    }
    ~Cursor() override { open().removeOne(this); }

    // A write waits for the read lock an unfinished read holds, and such a read steps on only
    // between events of this same thread: so a write first reads them all to their end.
    static void readAllToEnd()
    {
        for (Cursor *c : std::as_const(open()))
            c->readToEnd();
    }

    QVector<ColumnInfo> columns() const override { return columns_; }

    bool fetch(int count, Rows &rows) override
    {
        if (error)
            std::rethrow_exception(std::exchange(error, nullptr));
        if (done)
            return fetchRead(buffered, next, count, rows);
        done = !lease.e.stepRows(lease, count, &rows, storage);
        if (!columnsRead) {
            columns_ = lease.e.resultColumns(lease, storage);
            columnsRead = true;
        }
        if (done) {
            sqlite3_reset(lease.stmt); // ends the read at once
            watch.reset();
        }
        return !done;
    }

private:
    static QList<Cursor *> &open()
    {
        thread_local QList<Cursor *> cursors;
        return cursors;
    }

    void readToEnd()
    {
        if (done)
            return;
        try {
            while (lease.e.stepRows(lease, 4096, &buffered, storage)) { }
            if (!columnsRead) {
                columns_ = lease.e.resultColumns(lease, storage);
                columnsRead = true;
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        sqlite3_reset(lease.stmt);
        watch.reset();
    }

    std::optional<Watch> watch; // until the last row is read
    Lease lease;
    QVector<int> storage;
    QVector<ColumnInfo> columns_;
    bool columnsRead = false;
    bool done = false;
    Rows buffered; // rows read to the end ahead of a write
    qsizetype next = 0;
    std::exception_ptr error;
};

// This connection's turn among the file's writers for a write outside a transaction, as a
// transaction takes it at its start: nothing when it has its turn already or is in one.
class JetEngine::Turn
{
public:
    explicit Turn(JetEngine &e)
        : queue_(e.queue->entered() || e.inTransaction() ? nullptr : e.queue.get())
    {
        if (queue_)
            e.waitForTurn();
    }
    ~Turn()
    {
        if (queue_)
            queue_->leave();
    }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

private:
    WriteQueue *queue_;
};

void JetEngine::waitForTurn()
{
    // A read of this thread left open would hold the file while the turn is waited for, and the
    // writer before could never commit.
    Cursor::readAllToEnd();
    const std::optional<qint64> left = WaitBound::leftMs();
    queue->enter(left ? *left : busyWaitMs);
}

qint64 JetEngine::run(const QString &sql, const QVariantList &params, ResultTable *result)
{
    Lease s(*this, sql);
    bind(s, params);
    // BEGIN, COMMIT, ROLLBACK and SAVEPOINT count as reading: what opens a transaction takes the
    // turn for all of it before.
    std::optional<Turn> turn;
    if (!sqlite3_stmt_readonly(s.stmt))
        turn.emplace(*this);
    QVector<int> storage(sqlite3_column_count(s.stmt), SQLITE_NULL);
    const int before = sqlite3_total_changes(db);
    Rows rows;
    if (result)
        rows.reserve(std::min<qsizetype>(s.rowsLastRun(), 1024));
    stepRows(s, -1, result ? &rows : nullptr, storage);
    if (result) {
        s.setRowsLastRun(rows.size());
        result->columns = resultColumns(s, storage);
        result->rows = std::move(rows);
    }
    // The statement's own rows: sqlite3_changes leaves out what its triggers wrote, but keeps
    // the count of an earlier statement when this one changed nothing.
    return sqlite3_total_changes(db) == before ? 0 : sqlite3_changes(db);
}

std::unique_ptr<RowCursor> JetEngine::query(const QString &sql, const QVariantList &params)
{
    const Statement st = translated(sql);
    if (st.kind != Statement::Kind::Plain || !st.table.isEmpty() || changesSchema(st.sql))
        return Engine::query(sql, params);
    return std::make_unique<Cursor>(*this, st.sql, params);
}

qint64 JetEngine::execute(const QString &sql, const QVariantList &params, ResultTable *result)
{
    const Watch watch(*this);
    const Statement st = translated(sql);
    if (!st.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        Cursor::readAllToEnd();
    if (st.kind != Statement::Kind::Plain || changesSchema(st.sql)) {
        // The kept statements may name what changes; they are prepared again when next used.
        struct Clear
        {
            JetEngine *e;
            ~Clear() { e->clearStatements(); }
        } clear {this};
        clearStatements();
        return executeStatement(st, params, result);
    }
    return executeStatement(st, params, result);
}

qint64 JetEngine::executeStatement(const Statement &st, const QVariantList &params,
                                   ResultTable *result)
{
    switch (st.kind) {
    case Statement::Kind::Plain:
        if (!st.table.isEmpty())
            return runRounding(st, params, result);
        return run(st.sql, params, result);
    case Statement::Kind::AddColumn:
        try {
            return run(st.sql, params, result);
        } catch (const Error &e) {
            // SQLite adds no column whose default is an expression to a table with rows.
            if (!e.description.contains(QLatin1String("non-constant default")))
                throw;
        }
        for (const ColumnInfo &c : columns(st.table))
            if (c.name.compare(st.column.name, Qt::CaseInsensitive) == 0)
                throw jetError(hr::ErrorsInCommand,
                               QStringLiteral("Das Feld '%1' ist bereits vorhanden.").arg(c.name));
        rebuildTable(st.table, st.column, true);
        return 0;
    case Statement::Kind::AlterColumn:
        rebuildTable(st.table, st.column, false);
        return 0;
    case Statement::Kind::DropIndex:
        dropIndex(st.table, st.name);
        return 0;
    case Statement::Kind::SelectInto:
        return selectInto(st.table, st.sql, params);
    }
    return 0;
}

qint64 JetEngine::runRounding(const Statement &st, const QVariantList &params, ResultTable *result)
{
    QString table;
    const QVector<MoneyColumn> money = moneyColumns(st.table, st.assigned, &table);
    if (money.isEmpty())
        return run(st.sql, params, result);
    // Access stores money at its column's decimals. Stored with more, a sum of amounts that each
    // read as 0,0000 would not be 0 and an amount would not equal the value it reads as.
    const Turn turn(*this); // a savepoint outside a transaction opens one
    exec(QStringLiteral("SAVEPOINT jet_round"));
    try {
        ResultTable written;
        const qint64 rows = run(st.sql + QStringLiteral(" RETURNING rowid"), params, &written);
        roundMoney(table, money, &written.rows);
        exec(QStringLiteral("RELEASE jet_round"));
        return rows;
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO jet_round; RELEASE jet_round", nullptr, nullptr, nullptr);
        throw;
    }
}

QVector<JetEngine::MoneyColumn> JetEngine::moneyColumns(const QString &table,
                                                        const QStringList &only, QString *realName)
{
    ResultTable version;
    run(QStringLiteral("PRAGMA schema_version"), {}, &version);
    const qint64 schema = version.rows.value(0).value(0).toLongLong();
    if (schema != cache->moneySchema) {
        cache->money.clear();
        cache->moneySchema = schema;
    }
    const QString key = table.toLower() + QLatin1Char('\n') + only.join(QLatin1Char(',')).toLower();
    if (const auto found = cache->money.constFind(key); found != cache->money.constEnd()) {
        if (!found->columns.isEmpty())
            *realName = found->realName;
        return found->columns;
    }
    ResultTable r;
    run(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, "
                       "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name = ? "
                       "COLLATE NOCASE"),
        {table}, &r);
    QVector<MoneyColumn> out;
    for (const auto &row : std::as_const(r.rows)) {
        const auto type = JetType::fromDeclared(row[2].toString());
        if (!type || type->moneyDecimals() < 0)
            continue;
        const QString name = row[1].toString();
        if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive))
            continue;
        *realName = row[0].toString();
        out.append({name, type->moneyDecimals()});
    }
    cache->money.insert(key, {out.isEmpty() ? QString() : *realName, out});
    return out;
}

void JetEngine::roundMoney(const QString &realName, const QVector<MoneyColumn> &money,
                           const Rows *rowids)
{
    if (money.isEmpty() || (rowids && rowids->isEmpty()))
        return;
    QStringList set, differs;
    for (const MoneyColumn &c : money) {
        const QString name = quoteIdentifier(c.name);
        const QString rounded = QStringLiteral("jet_round(%1, %2)").arg(name).arg(c.decimals);
        set << name + QStringLiteral(" = ") + rounded;
        differs << name + QStringLiteral(" IS NOT ") + rounded;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3(%4)")
                            .arg(quoteIdentifier(realName), set.join(QStringLiteral(", ")),
                                 rowids ? QStringLiteral("rowid = ? AND ") : QString(),
                                 differs.join(QStringLiteral(" OR ")));
    if (!rowids) {
        exec(sql);
        return;
    }
    Lease s(*this, sql);
    for (const auto &row : *rowids) {
        sqlite3_bind_int64(s.stmt, 1, row.at(0).toLongLong());
        const int rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_DONE) {
            s.failed = true;
            fail(rc, {});
        }
        sqlite3_reset(s.stmt);
    }
}

QString JetEngine::realTableName(const QString &table)
{
    ResultTable r;
    run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE "
                       "NOCASE"),
        {table}, &r);
    if (r.rows.isEmpty())
        throw jetError(hr::NoSuchObject,
                       QStringLiteral("Die Tabelle '%1' ist nicht vorhanden.").arg(table));
    return r.rows.first().first().toString();
}

void JetEngine::rebuildTable(const QString &tableName, const ColumnSpec &column, bool append)
{
    const QString table = realTableName(tableName);
    ResultTable master;
    run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name = ?"), {table},
        &master);
    const bool autoincrement = master.rows.first().first().toString().contains(
        QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    ResultTable info;
    run(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
        {table}, &info);
    QVector<ColumnSpec> specs;
    QStringList kept;
    bool replaced = false;
    for (const auto &row : info.rows) {
        ColumnSpec c;
        c.name = row[0].toString();
        const auto type = JetType::fromDeclared(row[1].toString());
        if (!type)
            throw jetError(hr::ErrorsInCommand,
                           QStringLiteral("Unbekannter Datentyp '%1' im Feld '%2'.")
                               .arg(row[1].toString(), c.name));
        c.type = *type;
        c.notNull = row[2].toLongLong() != 0;
        c.defaultSql = row[3].toString();
        c.primaryKey = row[4].toLongLong() != 0;
        if (c.primaryKey && autoincrement && c.type.kind == JetType::Long)
            c.type.kind = JetType::Counter;
        if (!append && c.name.compare(column.name, Qt::CaseInsensitive) == 0) {
            ColumnSpec changed = column;
            changed.name = c.name;
            if (changed.defaultSql.isEmpty())
                changed.defaultSql = c.defaultSql;
            if (c.type.kind == JetType::Counter && changed.type.kind == JetType::Long)
                changed.type.kind = JetType::Counter;
            changed.primaryKey =
                changed.primaryKey || (c.primaryKey && changed.type.kind != JetType::Counter);
            c = changed;
            replaced = true;
        }
        kept << quoteIdentifier(c.name);
        specs.append(c);
    }
    if (!append && !replaced)
        throw jetError(hr::ErrorsInCommand,
                       QStringLiteral("Das Feld '%1' ist in der Tabelle '%2' nicht vorhanden.")
                           .arg(column.name, table));
    if (append)
        specs.append(column);
    QStringList defs;
    for (const ColumnSpec &c : specs)
        defs << columnSql(c);
    ResultTable indexSql;
    run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name = ? AND sql "
                       "IS NOT NULL"),
        {table}, &indexSql);
    // Dropping the table drops its triggers; they are made again on the new one.
    ResultTable triggerSql;
    run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' AND tbl_name = ?"),
        {table}, &triggerSql);

    // The counter must not hand out the numbers of deleted rows again: other tables link by ID.
    QVariant sequence;
    if (autoincrement) {
        ResultTable seq;
        run(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}, &seq);
        if (!seq.rows.isEmpty())
            sequence = seq.rows.first().first();
    }

    const QString tmp = quoteIdentifier(QString::fromLatin1(rebuildTableName));
    const Turn turn(*this); // a savepoint outside a transaction opens one
    exec(QStringLiteral("SAVEPOINT jet_rebuild"));
    try {
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(tmp, defs.join(QStringLiteral(", "))));
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                 .arg(tmp, kept.join(QStringLiteral(", ")), quoteIdentifier(table)));
        if (column.type.moneyDecimals() >= 0) // retyped to money, or added with a default
            roundMoney(QString::fromLatin1(rebuildTableName),
                       {{column.name, column.type.moneyDecimals()}}, nullptr);
        exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table)));
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, quoteIdentifier(table)));
        for (const auto &row : indexSql.rows)
            exec(row.first().toString());
        for (const auto &row : triggerSql.rows)
            exec(row.first().toString());
        if (!sequence.isNull()) {
            run(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table}, nullptr);
            run(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                {table, sequence}, nullptr);
        }
        exec(QStringLiteral("RELEASE jet_rebuild"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO jet_rebuild; RELEASE jet_rebuild", nullptr, nullptr, nullptr);
        throw;
    }
}

qint64 JetEngine::selectInto(const QString &table, const QString &select,
                             const QVariantList &params)
{
    Statement3 probe;
    const QByteArray utf8 = select.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &probe.stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, {});
    QStringList defs;
    const int n = sqlite3_column_count(probe.stmt);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(probe.stmt, i));
        const char *decl = sqlite3_column_decltype(probe.stmt, i);
        const auto type = decl ? JetType::fromDeclared(QString::fromUtf8(decl)) : std::nullopt;
        if (!type) {
            defs << quoteIdentifier(name); // an expression: its values keep their own kind
            continue;
        }
        ColumnSpec c;
        c.name = name;
        c.type = *type;
        if (c.type.kind == JetType::Counter)
            c.type.kind = JetType::Long;
        defs << columnSql(c);
    }
    const Turn turn(*this); // a savepoint outside a transaction opens one
    exec(QStringLiteral("SAVEPOINT jet_select_into"));
    try {
        exec(QStringLiteral("CREATE TABLE %1 (%2)")
                 .arg(quoteIdentifier(table), defs.join(QStringLiteral(", "))));
        const qint64 rows =
            run(QStringLiteral("INSERT INTO %1 ").arg(quoteIdentifier(table)) + select, params,
                nullptr);
        QString created;
        const QVector<MoneyColumn> money = moneyColumns(table, {}, &created);
        roundMoney(created, money, nullptr);
        exec(QStringLiteral("RELEASE jet_select_into"));
        return rows;
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO jet_select_into; RELEASE jet_select_into", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

void JetEngine::dropIndex(const QString &table, const QString &name)
{
    for (const bool primary : {false, true}) {
        ResultTable r;
        run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name = ? COLLATE "
                           "NOCASE"),
            {Translator::sqliteIndexName(table, name, primary)}, &r);
        if (!r.rows.isEmpty()) {
            exec(QStringLiteral("DROP INDEX %1")
                     .arg(quoteIdentifier(r.rows.first().first().toString())));
            return;
        }
    }
    realTableName(table); // a missing table is reported as such
    throw jetError(
        hr::ErrorsInCommand,
        QStringLiteral("Der Index '%1' ist in der Tabelle '%2' nicht vorhanden.").arg(name, table));
}

void JetEngine::beginTransaction()
{
    // The write lock is taken now, waiting for other writers. A deferred transaction would take
    // it only at its first write, after its reads: if another process is writing meanwhile,
    // SQLite cannot wait there (each would wait for the other) and fails at once with
    // "database is locked".
    // The writers of the file take their turns in the queue first, so that SQLite's lock, taken
    // by polling, is free when this one asks for it.
    Cursor::readAllToEnd();
    const bool outermost = !inTransaction();
    if (outermost)
        waitForTurn();
    try {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        if (outermost)
            queue->leave();
        throw;
    }
}

void JetEngine::commit()
{
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (!inTransaction())
            queue->leave();
        throw;
    }
    queue->leave();
}

void JetEngine::rollback()
{
    // A schema change undone takes the schema version back, where another handle's next change
    // may meet it again: money columns read meanwhile must not count as current then.
    cache->money.clear();
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        queue->leave();
        throw;
    }
    queue->leave();
}

QStringList JetEngine::tables()
{
    ResultTable r;
    run(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND "
                       "substr(name,1,7) <> 'sqlite_' AND name NOT IN ('%1','%2') ORDER BY name "
                       "COLLATE NOCASE")
            .arg(QLatin1String(metaTable), QLatin1String(rebuildTableName)),
        {}, &r);
    QStringList names;
    for (const auto &row : r.rows)
        names << row.first().toString();
    return names;
}

QVector<ColumnInfo> JetEngine::columns(const QString &table)
{
    ResultTable r;
    run(QStringLiteral(
            "SELECT p.name, p.type, p.\"notnull\", p.pk FROM sqlite_master m, "
            "pragma_table_info(m.name) p WHERE m.type IN ('table','view') AND m.name = ? "
            "COLLATE NOCASE ORDER BY p.cid"),
        {table}, &r);
    QVector<ColumnInfo> out;
    for (const auto &row : r.rows) {
        ColumnInfo c;
        c.name = row[0].toString();
        if (const auto type = JetType::fromDeclared(row[1].toString())) {
            c.type = type->dataType();
            c.definedSize = type->definedSize();
        }
        c.nullable = row[2].toLongLong() == 0 && row[3].toLongLong() == 0;
        out.append(c);
    }
    return out;
}

QVector<IndexInfo> JetEngine::indexes(const QString &table)
{
    ResultTable r;
    run(QStringLiteral("SELECT m.tbl_name, l.name, l.\"unique\" FROM sqlite_master m, "
                       "pragma_index_list(m.name) l WHERE m.type='table' AND m.name = ? COLLATE "
                       "NOCASE ORDER BY l.name"),
        {table}, &r);
    QVector<IndexInfo> out;
    bool hasPrimary = false;
    for (const auto &row : r.rows) {
        const QString realTable = row[0].toString();
        const QString sqliteName = row[1].toString();
        IndexInfo info;
        bool primary = false;
        QString owner;
        if (!Translator::parseIndexName(sqliteName, &owner, &info.name, &primary))
            continue; // SQLite's own automatic indexes
        const QString prefix = (primary ? QStringLiteral("jetpk__") : QStringLiteral("jetidx__"))
            + realTable + QStringLiteral("__");
        if (sqliteName.startsWith(prefix, Qt::CaseInsensitive))
            info.name = sqliteName.mid(prefix.size());
        info.primary = primary;
        info.unique = row[2].toLongLong() != 0;
        hasPrimary = hasPrimary || primary;
        ResultTable cols;
        run(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {sqliteName},
            &cols);
        for (const auto &c : cols.rows)
            info.columns << c.first().toString();
        out.append(info);
    }
    if (!hasPrimary) {
        ResultTable pk;
        run(QStringLiteral(
                "SELECT p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE "
                "m.type='table' AND m.name = ? COLLATE NOCASE AND p.pk > 0 ORDER BY p.pk"),
            {table}, &pk);
        if (!pk.rows.isEmpty()) {
            IndexInfo info;
            info.name = QStringLiteral("PrimaryKey");
            info.primary = info.unique = true;
            for (const auto &row : pk.rows)
                info.columns << row.first().toString();
            out.prepend(info);
        }
    }
    return out;
}

qint64 JetEngine::lastInsertId()
{
    return sqlite3_last_insert_rowid(db);
}

std::unique_ptr<Engine> open(const QString &path, const QString &password)
{
    return std::make_unique<JetEngine>(path, password);
}

void createDatabase(const QString &path, const QString &password)
{
    if (QFileInfo::exists(path))
        throw jetError(hr::Fail, QStringLiteral("Die Datenbank '%1' existiert bereits.").arg(path));
    QByteArray hash;
    if (!password.isEmpty()) {
        ensureSodium();
        const QByteArray pw = password.toUtf8();
        hash.resize(crypto_pwhash_STRBYTES);
        if (crypto_pwhash_str(hash.data(), pw.constData(), quint64(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE)
            != 0)
            throw jetError(hr::Fail,
                           QStringLiteral("Das Kennwort konnte nicht gespeichert werden."));
        hash.truncate(qstrlen(hash.constData()));
    }
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        const QByteArray sql = QByteArray("CREATE TABLE ") + metaTable
            + " (key TEXT PRIMARY KEY, value TEXT);"
              "INSERT INTO "
            + metaTable + " VALUES ('format', 'jet-sqlite 1');";
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !hash.isEmpty()) {
            sqlite3_stmt *stmt = nullptr;
            const QByteArray insert =
                QByteArray("INSERT INTO ") + metaTable + " VALUES ('password', ?)";
            rc = sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
                rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            }
            sqlite3_finalize(stmt);
        }
    }
    if (rc != SQLITE_OK && db)
        message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        throw jetError(hr::Fail,
                       QStringLiteral("Die Datenbank '%1' konnte nicht angelegt werden: %2")
                           .arg(path, message));
    }
}

QString lockFilePath(const QString &databasePath)
{
    const QFileInfo fi(databasePath);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".ldb");
}

std::shared_ptr<void> holdLockFile(const QString &databasePath)
{
    return holdLockFileAt(lockFilePath(databasePath));
}

std::shared_ptr<void> holdLockFileAt(const QString &lock)
{
    // The runners open a connection per call, so this runs for nearly every statement: the
    // file is taken once per process and path while any token is held.
    const QByteArray native = QFile::encodeName(lock);
    LockRegistry &r = lockRegistry();
    {
        std::lock_guard guard(r.m);
        LockRegistry::Held &h = r.held[lock];
        if (h.count == 0) {
            try {
                h.fd = takeShared(lock, native);
            } catch (...) {
                r.held.erase(lock);
                throw;
            }
        }
        ++h.count;
    }
    return std::shared_ptr<void>(nullptr, [lock, native](void *) {
        LockRegistry &reg = lockRegistry();
        std::lock_guard guard(reg.m);
        const auto h = reg.held.find(lock);
        if (--h->second.count > 0)
            return;
        if (h->second.fd >= 0)
            releaseShared(h->second.fd, native);
        reg.held.erase(h);
    });
}

std::shared_ptr<void> holdLockFileAlone(const QString &lock)
{
    const QByteArray native = QFile::encodeName(lock);
    for (;;) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return nullptr;
        if (!setLock(fd, F_WRLCK)) {
            ::close(fd);
            return nullptr;
        }
        if (stillAt(fd, native))
            return std::make_shared<AloneHold>(fd, native);
        ::close(fd);
    }
}

} // namespace ado::jet
