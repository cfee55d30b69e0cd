#include "platform/ado/odbc/odbc_engine.h"

#include "platform/ado/odbc/mariadb_session.h"
#include "platform/ado/odbc/statement_binding.h"
#include "platform/ado/odbc/value_mapping.h"

#include <climits>
#include <errmsg.h>
#include <mysqld_error.h>
#include <optional>

namespace ado::odbc {

namespace {

const QString engineSource = QStringLiteral("ODBC");

int intOr(const QVariant &v, int fallback)
{
    if (v.isNull())
        return fallback;
    const qint64 n = v.toLongLong();
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

class MariaDbEngine final : public Engine
{
public:
    explicit MariaDbEngine(const ConnectParams &params)
        : session_(params)
    { }

    EngineKind kind() const override { return EngineKind::Odbc; }

    qint64 execute(const QString &sql, const QVariantList &params, ResultTable *result) override
    {
        prepareCall();
        if (ended_)
            throw *ended_;
        boundStatementLockWait();
        const RunningStatement running(session_);
        return runStatement(sql, params, result);
    }

    std::unique_ptr<RowCursor> query(const QString &sql, const QVariantList &params) override
    {
        prepareCall();
        if (ended_)
            throw *ended_;
        boundStatementLockWait();
        // Inside a transaction the session serves other statements between the batches.
        if (inTransaction_)
            return Engine::query(sql, params);
        RunningStatement running(session_);
        ResultPtr rows = session_.runUnbuffered(boundText(sql, params).toUtf8());
        if (!rows)
            return std::make_unique<TableCursor>(ResultTable {});
        return std::make_unique<Cursor>(session_, std::move(rows), std::move(running));
    }

    void beginTransaction() override
    {
        prepareCall();
        if (inTransaction_ || ended_)
            throw Error(hr::Fail, QStringLiteral("Es ist bereits eine Transaktion offen."),
                        engineSource);
        session_.boundLockWait();
        session_.run("START TRANSACTION");
        inTransaction_ = true;
    }

    // A transaction the server ended (its connection gone, a deadlock) ends here, without a new
    // connection: the server has thrown its changes away, and while it is away a reconnect would
    // only fail and leave the session marked as lost for whoever takes it next.
    void commit() override
    {
        if (std::optional<Error> ended = takeEnded())
            throw *ended;
        requireTransaction();
        endTransaction("COMMIT");
    }

    void rollback() override
    {
        if (takeEnded())
            return;
        requireTransaction();
        endTransaction("ROLLBACK");
    }

    bool reusable() const override { return !inTransaction_ && !ended_ && !endUnconfirmed_; }

    bool transactionEnded() const override { return ended_.has_value(); }

    QStringList tables() override
    {
        prepareCall();
        ResultTable t;
        runStatement(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' "
                                    "ORDER BY TABLE_NAME"),
                     {}, &t);
        QStringList names;
        for (const auto &row : std::as_const(t.rows))
            names.append(row.at(0).toString());
        return names;
    }

    QVector<ColumnInfo> columns(const QString &table) override
    {
        prepareCall();
        ResultTable t;
        runStatement(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, "
                                    "CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
                                    "IS_NULLABLE FROM information_schema.COLUMNS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                    "ORDER BY ORDINAL_POSITION"),
                     {table}, &t);
        QVector<ColumnInfo> out;
        for (const auto &row : std::as_const(t.rows)) {
            ColumnInfo c;
            c.name = row.at(0).toString();
            c.type = catalogueType(row.at(1).toString(), row.at(2).toString(), intOr(row.at(4), -1),
                                   intOr(row.at(5), -1));
            c.definedSize = intOr(row.at(3), 0);
            c.nullable = row.at(6).toString() == QLatin1String("YES");
            out.append(c);
        }
        return out;
    }

    QVector<IndexInfo> indexes(const QString &table) override
    {
        prepareCall();
        ResultTable t;
        runStatement(QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE, COLUMN_NAME "
                                    "FROM information_schema.STATISTICS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                    "ORDER BY INDEX_NAME = 'PRIMARY' DESC, INDEX_NAME, "
                                    "SEQ_IN_INDEX"),
                     {table}, &t);
        QVector<IndexInfo> out;
        for (const auto &row : std::as_const(t.rows)) {
            const QString name = row.at(0).toString();
            if (out.isEmpty() || out.last().name != name) {
                IndexInfo info;
                info.name = name;
                info.primary = name == QLatin1String("PRIMARY");
                info.unique = row.at(1).toLongLong() == 0;
                out.append(info);
            }
            out.last().columns.append(row.at(2).toString());
        }
        return out;
    }

    qint64 lastInsertId() override { return lastInsertId_; }

private:
    static Error transactionLostError()
    {
        Error e(hr::Fail,
                QStringLiteral("Die Verbindung zur Datenbank ist während einer Transaktion "
                               "abgebrochen; deren Änderungen wurden nicht gespeichert."),
                engineSource);
        e.serverCode = CR_SERVER_LOST;
        return e;
    }

    // Every later statement of a transaction the server ended fails with this, so that none of
    // them runs on its own outside it; the cause's number goes with it (a deadlock stays 1213).
    static Error endedByServerError(const Error &cause)
    {
        Error e(hr::Fail,
                QStringLiteral("Der Datenbankserver hat die Transaktion abgebrochen und "
                               "zurückgenommen; ihre Änderungen wurden nicht gespeichert. (%1)")
                    .arg(cause.description),
                engineSource);
        e.serverCode = cause.serverCode;
        return e;
    }

    void markEnded(Error why)
    {
        inTransaction_ = false;
        ended_ = std::move(why);
    }

    // Why the open transaction is over when the server ended it (then it is done with here).
    std::optional<Error> takeEnded()
    {
        if (inTransaction_ && session_.needsReopen())
            markEnded(transactionLostError());
        return std::exchange(ended_, std::nullopt);
    }

    // A deadlock victim's whole transaction is rolled back; a lock wait that ran out takes back
    // only its statement unless the server rolls back on timeouts. The server is asked which.
    bool transactionGoneAfter(const Error &e)
    {
        if (e.serverCode != ER_LOCK_DEADLOCK && e.serverCode != ER_LOCK_WAIT_TIMEOUT)
            return false;
        try {
            const MariaDbSession::Outcome out = session_.run("SELECT @@in_transaction");
            MYSQL_ROW row = out.rows ? mysql_fetch_row(out.rows.get()) : nullptr;
            return !row || !row[0] || qstrcmp(row[0], "0") == 0;
        } catch (const Error &) {
            // Unknown: taken as ended, and the session is not handed out again.
            endUnconfirmed_ = !session_.isLost();
            return true;
        }
    }

    // A session the server dropped is opened anew; an open transaction died with it (marked so
    // before the reconnect, which may fail while the server is away). Local time follows the
    // workstation's clock into or out of summer time.
    void prepareCall()
    {
        if (inTransaction_ && session_.needsReopen())
            markEnded(transactionLostError());
        session_.reopenIfLost();
        session_.followLocalTimeZone();
    }

    // A statement of its own waits for locks within the bound around it; a transaction's
    // statements wait as their transaction was set to when it began.
    void boundStatementLockWait()
    {
        if (!inTransaction_)
            session_.boundLockWait();
    }

    void requireTransaction() const
    {
        if (!inTransaction_)
            throw Error(hr::Fail, QStringLiteral("Es ist keine Transaktion offen."), engineSource);
    }

    void endTransaction(const char *statement)
    {
        inTransaction_ = false;
        try {
            session_.run(statement);
        } catch (const Error &) {
            // A lost session is opened anew; one still open may hold the transaction yet.
            endUnconfirmed_ = !session_.isLost();
            throw;
        }
    }

    qint64 runStatement(const QString &sql, const QVariantList &params, ResultTable *result)
    {
        MariaDbSession::Outcome out;
        try {
            out = session_.run(boundText(sql, params).toUtf8());
        } catch (const Error &e) {
            if (inTransaction_ && session_.isLost())
                markEnded(transactionLostError());
            else if (inTransaction_ && transactionGoneAfter(e))
                markEnded(endedByServerError(e));
            throw;
        }
        if (out.insertId != 0)
            lastInsertId_ = static_cast<qint64>(out.insertId);
        if (!out.rows)
            return out.affectedRows;
        if (result)
            readRows(out.rows.get(), result);
        return 0;
    }

    QString boundText(const QString &sql, const QVariantList &params) const
    {
        return params.isEmpty()
            ? sql
            : bindParameters(sql, params,
                             session_.noBackslashEscapes() ? QuoteMode::NoBackslashEscapes
                                                           : QuoteMode::BackslashEscapes);
    }

    static QVector<ColumnInfo> resultColumns(MYSQL_RES *res)
    {
        QVector<ColumnInfo> columns;
        const unsigned int count = mysql_num_fields(res);
        const MYSQL_FIELD *fields = mysql_fetch_fields(res);
        for (unsigned int i = 0; i < count; ++i)
            columns.append(columnInfoFor(fields[i]));
        return columns;
    }

    // Reads up to `count` rows (-1: all); false once there are none left.
    static bool readRows(MYSQL_RES *res, const QVector<ColumnInfo> &columns, qint64 count,
                         Rows &rows)
    {
        if (rows.isEmpty())
            rows.setWidth(int(columns.size()));
        for (; count != 0; --count) {
            MYSQL_ROW row = mysql_fetch_row(res);
            if (!row)
                return false;
            const unsigned long *lengths = mysql_fetch_lengths(res);
            rows.newRow();
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const DataType type = columns.at(i).type;
                // Texts are kept as the server sent them (UTF-8) until they are read.
                if (row[i] && (type == DataType::VarWChar || type == DataType::LongVarWChar))
                    rows.addText(row[i], static_cast<qsizetype>(lengths[i]));
                else
                    rows.addCell(valueFor(type, row[i], lengths[i]));
            }
        }
        return true;
    }

    static void readRows(MYSQL_RES *res, ResultTable *result)
    {
        result->columns = resultColumns(res);
        result->rows.clear();
        result->rows.reserve(static_cast<qsizetype>(mysql_num_rows(res)));
        readRows(res, result->columns, -1, result->rows);
    }

    // Rows read from the server as they are fetched. Freed early, the result reads and drops
    // the rest, so the session is usable again.
    class Cursor final : public RowCursor
    {
    public:
        Cursor(MariaDbSession &session, ResultPtr rows, RunningStatement running)
            : session_(session)
            , running_(std::move(running))
            , rows_(std::move(rows))
            , columns_(resultColumns(rows_.get()))
        { }
        ~Cursor() override
        {
            if (!rows_)
                return;
            rows_.reset();
            try {
                session_.finishRows();
            } catch (const Error &) {
                // A lost session is opened anew before the next statement.
            }
        }

        QVector<ColumnInfo> columns() const override { return columns_; }

        bool fetch(int count, Rows &rows) override
        {
            if (!rows_)
                return false;
            if (readRows(rows_.get(), columns_, count, rows))
                return true;
            session_.checkRows();
            rows_.reset();
            session_.finishRows();
            running_.reset();
            return false;
        }

    private:
        MariaDbSession &session_;
        // While the server sends rows: a cancel then stops it, and the rest is not read first.
        std::optional<RunningStatement> running_;
        ResultPtr rows_;
        QVector<ColumnInfo> columns_;
    };

    MariaDbSession session_;
    bool inTransaction_ = false;
    std::optional<Error> ended_; // why the server ended the transaction; reported once by commit
    bool endUnconfirmed_ = false; // a COMMIT or ROLLBACK failed on a session still open
    qint64 lastInsertId_ = 0;
};

} // namespace

std::unique_ptr<Engine> open(const QString &connectionString)
{
    return open(parseConnectionString(connectionString));
}

std::unique_ptr<Engine> open(const ConnectParams &params)
{
    return std::make_unique<MariaDbEngine>(params);
}

} // namespace ado::odbc
