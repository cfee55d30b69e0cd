#include "platform/ado/odbc/mariadb_session.h"

#include "platform/ado/engine.h"
#include "platform/ado/odbc/server_rules.h"
#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"

#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <errmsg.h>
#include <future>
#include <mutex>
#include <poll.h>

namespace ado::odbc {

namespace {

const QString sessionSource = QStringLiteral("ODBC");

std::atomic<quint64> sentToServer {0};

// The client library keeps process-wide state; it is set up once, before any thread connects.
void initClientLibrary()
{
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [] { result = mysql_library_init(0, nullptr, nullptr); });
    if (result != 0)
        throw Error(hr::Fail,
                    QStringLiteral("Die MySQL-Client-Bibliothek konnte nicht gestartet werden."),
                    sessionSource);
}

const unsigned int ioTimeoutSeconds = 60;
const unsigned int connectTimeoutSeconds = 15; // as ADO waits for a login
// The connection that stops another's statement: a window waits for it while it closes.
const unsigned int interruptTimeoutSeconds = 5;
const int lockWaitSeconds = 20;
const int idleTransactionSeconds = 60;

// Whole seconds of what is left of the thread's bound, at least 1, at most `limit`.
unsigned int boundSeconds(qint64 leftMs, unsigned int limit)
{
    return static_cast<unsigned int>(std::clamp<qint64>((leftMs + 999) / 1000, 1, limit));
}

Error notInTime(const QString &text)
{
    Error e(hr::Fail, text, sessionSource);
    e.serverCode = CR_SERVER_LOST;
    return e;
}

QByteArray utf8OrNull(const QString &s)
{
    return s.isEmpty() ? QByteArray() : s.toUtf8();
}

// The program's options on a new handle for `params`; true when the server must encrypt and be
// verified.
bool setOptions(MYSQL *mysql, const ConnectParams &params, unsigned int connectTimeout,
                unsigned int ioTimeout)
{
    mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_optionsv(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    // A server must not be able to ask for files of this machine (LOAD DATA LOCAL).
    // A hung server or a dead link ends a statement with a lost connection within a minute
    // instead of freezing the workstation as long as it lasts.
    mysql_optionsv(mysql, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
    mysql_optionsv(mysql, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    const unsigned int noLocalInfile = 0;
    mysql_optionsv(mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalInfile);
    if (params.tcp) {
        const unsigned int protocol = MYSQL_PROTOCOL_TCP;
        mysql_optionsv(mysql, MYSQL_OPT_PROTOCOL, &protocol);
    }

    // The library keeps its own copies of the texts.
    const QByteArray ca = utf8OrNull(params.tlsCaFile);
    const bool verifying = params.tlsVerify || !ca.isNull();
    if (verifying) {
        // Required, and only with a server whose certificate an authority vouches for, under
        // the name the session connects to. Without a CA file: the system's authorities.
        const my_bool on = 1;
        mysql_optionsv(mysql, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!ca.isNull())
            mysql_optionsv(mysql, MYSQL_OPT_SSL_CA, ca.constData());
    } else {
        // Encrypt whenever the server offers TLS; plain otherwise.
        mysql_ssl_set(mysql, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return verifying;
}

// The handshake with the login of `params`.
bool logIn(MYSQL *mysql, const ConnectParams &params)
{
    const QByteArray host = utf8OrNull(params.server);
    const QByteArray user = params.user.toUtf8();
    const QByteArray password = params.password.toUtf8();
    const QByteArray database = utf8OrNull(params.database);
    const QByteArray socket = utf8OrNull(params.socket);
    sentToServer.fetch_add(1, std::memory_order_relaxed);
    // Found rows: an UPDATE reports the rows it matched, also those whose values stay the same.
    return mysql_real_connect(mysql, host.isNull() ? nullptr : host.constData(), user.constData(),
                              password.constData(),
                              database.isNull() ? nullptr : database.constData(), params.port,
                              socket.isNull() ? nullptr : socket.constData(), CLIENT_FOUND_ROWS)
        != nullptr;
}

// A session that must be encrypted and verified did not get there.
QString tlsRefusal(const QString &server, const QString &detail)
{
    return QStringLiteral("Die verschlüsselte Verbindung zum Datenbankserver %1 ist "
                          "fehlgeschlagen: Der Server bietet keine Verschlüsselung an oder sein "
                          "Zertifikat ist nicht vertrauenswürdig. (%2)")
        .arg(server.isEmpty() ? QStringLiteral("localhost") : server, detail);
}

} // namespace

quint64 roundTrips()
{
    return sentToServer.load(std::memory_order_relaxed);
}

MariaDbSession::MariaDbSession(ConnectParams params)
    : params_(std::move(params))
{
    initClientLibrary();
    connect();
}

MariaDbSession::~MariaDbSession()
{
    close();
}

void MariaDbSession::close()
{
    if (mysql_)
        mysql_close(mysql_);
    mysql_ = nullptr;
}

[[noreturn]] void MariaDbSession::fail()
{
    const unsigned int code = mysql_errno(mysql_);
    const QString text = QString::fromUtf8(mysql_error(mysql_));
    if (isConnectionLost(code))
        lost_ = true;
    Error e(hrForServerError(code), text, sessionSource);
    e.serverCode = code;
    throw e;
}

void MariaDbSession::connect()
{
    close();
    mysql_ = mysql_init(nullptr);
    if (!mysql_)
        throw Error(hr::Fail, QStringLiteral("Zu wenig Speicher für die Datenbankverbindung."),
                    sessionSource);

    unsigned int connectTimeout = connectTimeoutSeconds;
    if (const std::optional<qint64> left = WaitBound::leftMs()) {
        if (*left == 0) {
            close();
            throw notInTime(QStringLiteral("Die Wartezeit für die Verbindung zum "
                                           "Datenbankserver ist abgelaufen."));
        }
        connectTimeout = boundSeconds(*left, connectTimeoutSeconds);
    }
    const bool verifying = setOptions(mysql_, params_, connectTimeout, ioTimeoutSeconds);
    const auto connectNow = [this] {
        return logIn(mysql_, params_);
    };
    bool connected = false;
    if (WaitBound::leftMs() && hasWaitTick()) {
        // The handshake of a stalled server takes up to the bound: it runs beside this thread,
        // which ticks meanwhile. The handle is this session's alone until the handshake ends.
        std::future<bool> handshake = std::async(std::launch::async, connectNow);
        while (handshake.wait_for(std::chrono::milliseconds(waitTickMs))
               != std::future_status::ready)
            waitTick();
        connected = handshake.get();
    } else {
        connected = connectNow();
    }
    if (!connected) {
        const unsigned int code = mysql_errno(mysql_);
        QString text = QString::fromUtf8(mysql_error(mysql_));
        if (verifying && code == CR_SSL_CONNECTION_ERROR)
            text = tlsRefusal(params_.server, text);
        Error e(hrForServerError(code), text, sessionSource);
        e.serverCode = code;
        close();
        throw e;
    }
    if (verifying && !mysql_get_ssl_cipher(mysql_)) {
        // The library promised to refuse this; a session that must be encrypted never goes on
        // in plain text.
        close();
        throw Error(hr::Fail, tlsRefusal(params_.server, QStringLiteral("keine Verschlüsselung")),
                    sessionSource);
    }

    try {
        // Doubled quotes are then the complete escape, and values are typed as leniently as the
        // program expects. Every statement commits by itself unless a transaction is open.
        run("SET SESSION sql_mode='NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION', autocommit=1");
        // A booking reads what is committed when it reads, as on Access, where the write lock
        // comes first: under the default snapshot, rows another till committed while this one
        // waited for a lock stayed unseen by its later reads (cash paid back short).
        run("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
        try {
            // A booking waits at most this long for another workstation's locks, and a
            // transaction left idle (a frozen workstation) is ended by the server, so its locks
            // do not hold every till of the company.
            run("SET SESSION innodb_lock_wait_timeout=" + QByteArray::number(lockWaitSeconds)
                + ", idle_transaction_timeout=" + QByteArray::number(idleTransactionSeconds));
        } catch (const Error &) {
            if (lost_)
                throw;
            // an older server without these variables keeps its own limits
            lockWait_.reset();
        }
        lockWait_ = lockWaitSeconds;
        tableLockWait_.reset();
        zoneOffset_.reset();
        followLocalTimeZone();
        const Outcome r = run("SELECT @@lower_case_table_names");
        MYSQL_ROW row = r.rows ? mysql_fetch_row(r.rows.get()) : nullptr;
        const QString value = row && row[0] ? QString::fromUtf8(row[0]) : QString();
        const QString refusal = lowerCaseTableNamesRefusal(value);
        if (!refusal.isEmpty())
            throw Error(hr::Fail, refusal, sessionSource);
    } catch (...) {
        close();
        throw;
    }
    serverThread_ = mysql_thread_id(mysql_);
    lost_ = false;
}

void MariaDbSession::interrupt() noexcept
{
    stopAsked_.store(true);
    if (serverThread_ == 0)
        return;
    MYSQL *other = mysql_init(nullptr);
    if (!other)
        return;
    try {
        const bool verifying =
            setOptions(other, params_, interruptTimeoutSeconds, interruptTimeoutSeconds);
        if (logIn(other, params_) && (!verifying || mysql_get_ssl_cipher(other))) {
            const QByteArray kill = "KILL QUERY " + QByteArray::number(serverThread_);
            sentToServer.fetch_add(1, std::memory_order_relaxed);
            // Fails when the thread is gone with its connection: nothing left to stop.
            mysql_real_query(other, kill.constData(), static_cast<unsigned long>(kill.size()));
        }
    } catch (...) {
        // Not stopped: the statement runs to its end, and its rows are dropped.
    }
    mysql_close(other);
}

void MariaDbSession::followLocalTimeZone()
{
    // NOW() and DEFAULT CURRENT_TIMESTAMP then give the workstation's local time, as on Access,
    // whatever zone the server runs in.
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    if (zoneOffset_ == offset)
        return;
    const int minutes = std::abs(offset) / 60;
    const QByteArray zone = QStringLiteral("%1%2:%3")
                                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    try {
        run("SET time_zone = '" + zone + "'");
    } catch (const Error &) {
        // An offset the server does not take leaves the server's zone; a lost session is
        // reported by the statement that follows.
    }
    zoneOffset_ = offset;
}

bool MariaDbSession::peerClosed() const
{
    const int fd = static_cast<int>(mysql_get_socket(mysql_));
    if (fd < 0)
        return true;
    pollfd p {fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

bool MariaDbSession::needsReopen() const
{
    return !mysql_ || lost_ || peerClosed();
}

bool MariaDbSession::reopenIfLost()
{
    if (!needsReopen())
        return false;
    connect();
    return true;
}

bool MariaDbSession::noBackslashEscapes() const
{
    return mysql_ && (mysql_->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES);
}

void MariaDbSession::boundLockWait()
{
    const std::optional<qint64> left = WaitBound::leftMs();
    if (!mysql_ || !lockWait_)
        return;
    // A second short of the bound: the server's own refusal names the lock, not the silence.
    // That holds for a row's lock and for a table's (another session's LOCK TABLES, a schema
    // change under way), which outside a bound waits as long as the server's default.
    const int wanted = left ? int(boundSeconds(*left - 1000, lockWaitSeconds)) : lockWaitSeconds;
    const std::optional<int> tableWanted = left ? std::optional<int>(wanted) : std::nullopt;
    if (wanted == *lockWait_ && tableWanted == tableLockWait_)
        return;
    run("SET SESSION innodb_lock_wait_timeout=" + QByteArray::number(wanted)
        + ", lock_wait_timeout=" + (tableWanted ? QByteArray::number(*tableWanted) : "DEFAULT"));
    lockWait_ = wanted;
    tableLockWait_ = tableWanted;
}

void MariaDbSession::send(const QByteArray &sql)
{
    if (!mysql_) {
        Error e(hr::Fail, QStringLiteral("Die Verbindung zur Datenbank ist nicht offen."),
                sessionSource);
        e.serverCode = CR_SERVER_GONE_ERROR;
        throw e;
    }
    if (stopAsked_.load())
        throw cancelledError(sessionSource);
    sentToServer.fetch_add(1, std::memory_order_relaxed);
    const std::optional<qint64> left = WaitBound::leftMs();
    if (!left) {
        if (mysql_real_query(mysql_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
            fail();
        return;
    }
    if (*left > 0
        && mysql_send_query(mysql_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    // The answer's first bytes within the bound; the rest of it follows as the library reads.
    // The wait goes in steps, with a tick between them.
    pollfd p {static_cast<int>(mysql_get_socket(mysql_)), POLLIN, 0};
    const qint64 until =
        WaitBound::nowMs() + std::min<qint64>(*left, qint64(ioTimeoutSeconds) * 1000);
    int ready = 0;
    for (qint64 rest = until - WaitBound::nowMs(); *left > 0 && rest > 0;
         rest = until - WaitBound::nowMs()) {
        ready = ::poll(&p, 1, int(std::min<qint64>(rest, waitTickMs)));
        if (ready != 0)
            break;
        waitTick();
    }
    if (ready == 0) {
        // What the server does with the statement is not known: the session goes, and with it
        // any transaction it had open.
        close();
        lost_ = true;
        throw notInTime(QStringLiteral("Der Datenbankserver hat nicht rechtzeitig geantwortet; "
                                       "die Verbindung wurde getrennt."));
    }
    if (mysql_read_query_result(mysql_) != 0)
        fail();
}

MariaDbSession::Outcome MariaDbSession::run(const QByteArray &sql)
{
    send(sql);
    Outcome out;
    out.rows.reset(mysql_store_result(mysql_));
    if (!out.rows) {
        if (mysql_field_count(mysql_) != 0)
            fail();
        out.affectedRows = static_cast<qint64>(mysql_affected_rows(mysql_));
    }
    out.insertId = mysql_insert_id(mysql_);
    finishRows();
    return out;
}

ResultPtr MariaDbSession::runUnbuffered(const QByteArray &sql)
{
    send(sql);
    ResultPtr rows(mysql_use_result(mysql_));
    if (!rows && mysql_field_count(mysql_) != 0)
        fail();
    if (!rows)
        finishRows();
    return rows;
}

void MariaDbSession::checkRows()
{
    if (mysql_errno(mysql_) != 0)
        fail();
}

void MariaDbSession::finishRows()
{
    // A procedure call may answer with several results; only the first one is kept.
    while (mysql_more_results(mysql_)) {
        const int next = mysql_next_result(mysql_);
        if (next > 0)
            fail();
        if (next < 0)
            break;
        ResultPtr extra(mysql_store_result(mysql_));
        if (!extra && mysql_field_count(mysql_) != 0)
            fail();
    }
}

} // namespace ado::odbc
