#pragma once

// The Access kind of database: an SQLite file that speaks Jet SQL through the Translator.
//
// Errors, as Jet reports them to the program:
//
// | SQLite failure                                        | hr                  | number       |
// |-------------------------------------------------------|---------------------|--------------|
// | syntax error, already exists (table, column, index),  | ErrorsInCommand     | -2147217900  |
// |   unknown column or function, wrong use of a function |                     |              |
// | no such table                                         | NoSuchObject        | -2147217865  |
// | unique or primary key violated, NOT NULL violated     | IntegrityViolation  | -2147217873  |
// | text longer than its column, type mismatch            | MultipleStep        | -2147217887  |
// | fewer values bound than '?' marks                     | ParameterMissing    | -2147217904  |
// | disk full, I/O, busy/locked, corrupt, not a database, | Fail                | -2147467259  |
// |   file missing, read-only                             |                     |              |
// |   (locked: still held by another process after 30 s)  |                     |              |
// | wrong database password                               | WrongPassword       | -2147217843  |
// | interrupted: the read was called off (CancelToken)    | OperationCancelled  | 3712         |

#include "platform/ado/cancel.h"
#include "platform/ado/engine.h"
#include "platform/ado/jet/jet_types.h"

#include <atomic>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ado::jet {

class WriteQueue;

constexpr long ParameterMissing = -2147217904; // no value given for a required parameter

struct Statement;

class JetEngine final : public Engine, public Interrupter
{
public:
    // Opens an existing file; a protected file needs its password (hr::WrongPassword).
    JetEngine(const QString &path, const QString &password);
    ~JetEngine() override;
    JetEngine(const JetEngine &) = delete;
    JetEngine &operator=(const JetEngine &) = delete;

    EngineKind kind() const override { return EngineKind::Jet; }
    qint64 execute(const QString &sql, const QVariantList &params, ResultTable *result) override;
    std::unique_ptr<RowCursor> query(const QString &sql, const QVariantList &params) override;
    void beginTransaction() override; // takes the write lock at once (BEGIN IMMEDIATE)
    void commit() override;
    void rollback() override;
    QStringList tables() override;
    QVector<ColumnInfo> columns(const QString &table) override;
    QVector<IndexInfo> indexes(const QString &table) override;
    qint64 lastInsertId() override;

    // For the session pool: an open transaction, and whether the file on disk is still the one
    // this handle opened (a restored backup replaces it).
    bool inTransaction() const;
    bool sameFile() const;

    // Stops the statements of this handle that run under a cancel token.
    void interrupt() noexcept override;

private:
    // A column that stores money: Currency (4 decimals) or Decimal (its scale).
    struct MoneyColumn
    {
        QString name;
        int decimals = 4;
    };

    struct Cache;
    class Lease;
    class Cursor;
    class Watch;
    class Turn;

    // The translation of a Jet statement, from the cache when it was translated before.
    Statement translated(const QString &jetSql);
    qint64 executeStatement(const Statement &st, const QVariantList &params, ResultTable *result);
    // Drops every prepared statement (after a change of the schema through this handle).
    void clearStatements();
    qint64 run(const QString &sql, const QVariantList &params, ResultTable *result);
    void exec(const QString &sql);
    // Waits for this connection's turn among the file's writers (the queue's bound: the
    // booking's, or busyWaitMs).
    void waitForTurn();
    void bind(Lease &s, const QVariantList &params);
    // Steps up to `count` rows (-1: all), appending them to `rows` when given and noting each
    // column's first storage class that is not Null; false once the statement is done.
    bool stepRows(Lease &s, qint64 count, Rows *rows, QVector<int> &storage);
    // The result's columns; an untyped one typed by its storage class.
    QVector<ColumnInfo> resultColumns(Lease &s, const QVector<int> &storage);
    // An INSERT or UPDATE of `st.table`, with the money it wrote rounded to its columns.
    qint64 runRounding(const Statement &st, const QVariantList &params, ResultTable *result);
    // The money columns of a table (the real name in `realName`); with `only` just those named.
    QVector<MoneyColumn> moneyColumns(const QString &table, const QStringList &only,
                                      QString *realName);
    // Rounds the money columns of the rows with the given row ids, or of every row.
    void roundMoney(const QString &realName, const QVector<MoneyColumn> &money, const Rows *rowids);
    QString realTableName(const QString &table);
    // Recreates the table with `column` replacing its namesake, or appended; rows and indexes
    // are kept, values converted by the new column's affinity.
    void rebuildTable(const QString &table, const ColumnSpec &column, bool append);
    qint64 selectInto(const QString &table, const QString &select, const QVariantList &params);
    void dropIndex(const QString &table, const QString &name);
    [[noreturn]] void fail(int rc, const QString &context);

    sqlite3 *db = nullptr;
    std::unique_ptr<Cache> cache;
    QString path;
    QByteArray nativePath; // encoded once: the pool asks for the file's identity at every take
    quint64 device = 0;
    quint64 inode = 0;
    qint64 busyStartedAt = 0; // when the current wait for another process's lock began
    std::unique_ptr<WriteQueue> queue; // this connection's place among the file's writers
    std::atomic<bool> stopAsked {false}; // set by interrupt(), read by the progress handler
    int watching = 0; // statements under a cancel token now
};

std::unique_ptr<Engine> open(const QString &path, const QString &password);

// Creates a new, empty database file; fails when the file exists.
void createDatabase(const QString &path, const QString &password);

// The lock file "<name>.ldb" beside the database exists while any process holds a token for
// it: each process that has the database open keeps a shared lock on it, and the last one to let
// go removes it, never one that others still use. Taking the first token of a process waits (as
// a statement waits for a lock) while another process holds the file alone, then throws
// hr::Fail.
std::shared_ptr<void> holdLockFile(const QString &databasePath);
std::shared_ptr<void> holdLockFileAt(const QString &lockFile); // the path of lockFilePath
// The lock file held alone, for work that needs the database closed everywhere (compaction):
// nullptr while any process, this one included, holds it. Other processes wait for it to go.
std::shared_ptr<void> holdLockFileAlone(const QString &lockFile);
QString lockFilePath(const QString &databasePath);

} // namespace ado::jet
