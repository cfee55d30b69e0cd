#pragma once

// The seam between the ADO-like Connection/Recordset and a database engine. One engine object is
// one native session (an SQLite handle or a MariaDB connection). Engines throw ado::Error.

#include "platform/ado/rows.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <exception>
#include <memory>

namespace ado {

// Field types with ADO's DataTypeEnum numbers, so code that tests Field::Type keeps its numbers.
enum class DataType : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    Decimal = 14,
    TinyInt = 16,
    BigInt = 20,
    Binary = 128,
    Numeric = 131,
    DBDate = 133,
    DBTime = 134,
    DBTimeStamp = 135,
    VarWChar = 202,
    LongVarWChar = 203,
    LongVarBinary = 205,
};

// HRESULT numbers the callers test.
namespace hr {
constexpr long Fail = -2147467259; // E_FAIL: general failure, lost connection, disk full
constexpr long ErrorsInCommand = -2147217900; // syntax error; object already exists
constexpr long MultipleStep = -2147217887; // a value does not fit its column
constexpr long NoSuchObject = -2147217865; // table or query does not exist
constexpr long IntegrityViolation = -2147217873; // unique index or key violated
constexpr long ObjectClosed = 3704; // operation on a closed connection or record set
constexpr long NoCurrentRecord = 3021; // BOF or EOF is true
constexpr long ItemNotFound = 3265; // no field of that name or ordinal
constexpr long WrongPassword = -2147217843; // login or database password refused
constexpr long OperationCancelled = 3712; // the statement was called off (CancelToken)
} // namespace hr

struct Error : std::exception
{
    long number = hr::Fail;
    QString description; // German or the server's own text, as the user may see it
    QString source; // "Jet", "ODBC", "ADODB.Recordset", ...
    unsigned int serverCode = 0; // the MariaDB server's or client's own number; 0 when none

    Error() = default;
    Error(long n, QString text, QString src = {})
        : number(n)
        , description(std::move(text))
        , source(std::move(src))
    {
        utf8 = description.toUtf8();
    }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QByteArray utf8;
};

struct ColumnInfo
{
    QString name;
    DataType type = DataType::VarWChar;
    int definedSize = 0; // characters for text, 0 when not applicable
    bool nullable = true;
};

struct IndexInfo
{
    QString name; // as the caller named it (per table, as in Jet)
    QStringList columns;
    bool unique = false;
    bool primary = false;
};

// Rows of one result. Values: null QVariant for Null, qint64 for integers, double for
// Single/Double/Currency/Decimal, bool for Boolean, QDateTime for Date, QString for text,
// QByteArray for binary.
struct ResultTable
{
    QVector<ColumnInfo> columns;
    Rows rows;
};

enum class EngineKind { Jet, Odbc };

// The rows of one query, read a batch at a time. While it has rows left it holds its engine's
// session: the engine runs nothing else meanwhile and may hold a read lock.
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    // Known once the first batch has been read.
    virtual QVector<ColumnInfo> columns() const = 0;
    // Appends up to `count` further rows; false once the last row has been read.
    virtual bool fetch(int count, Rows &rows) = 0;
};

// Hands out up to `count` rows of `read` from `next` on, rows a cursor has read already, and moves
// `next` past them; false once none are left.
inline bool fetchRead(Rows &read, qsizetype &next, int count, Rows &rows)
{
    const qsizetype left = read.size() - next;
    const qsizetype taken = std::clamp<qsizetype>(count, 0, left);
    rows.appendFrom(read, next, taken); // may move all rows at once
    next += taken;
    return taken < left;
}

// A cursor over rows already read (engines that cannot stream).
class TableCursor final : public RowCursor
{
public:
    explicit TableCursor(ResultTable table)
        : table_(std::move(table))
    { }
    QVector<ColumnInfo> columns() const override { return table_.columns; }
    bool fetch(int count, Rows &rows) override
    {
        return fetchRead(table_.rows, next_, count, rows);
    }

private:
    ResultTable table_;
    qsizetype next_ = 0;
};

class Engine
{
public:
    virtual ~Engine() = default;

    virtual EngineKind kind() const = 0;

    // Runs one statement in the engine's accepted dialect, with `params` bound to its `?` marks.
    // A statement that yields rows fills `result` (when given); returns the rows affected by an
    // action statement, 0 otherwise.
    virtual qint64 execute(const QString &sql, const QVariantList &params, ResultTable *result) = 0;

    // Runs a query whose rows are read through the cursor; the engine must outlive it and runs
    // no other statement while the cursor has rows left.
    virtual std::unique_ptr<RowCursor> query(const QString &sql, const QVariantList &params)
    {
        ResultTable table;
        execute(sql, params, &table);
        return std::make_unique<TableCursor>(std::move(table));
    }

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // False when the session must serve no one else: a transaction still open or lost on it, or
    // its end not confirmed by the server. The pool closes such a session instead of keeping it.
    virtual bool reusable() const { return true; }

    // True when the server itself ended the open transaction (a deadlock victim, a lost
    // connection): every further statement fails until the transaction is rolled back.
    virtual bool transactionEnded() const { return false; }

    // Catalogue of the live database: user tables, a table's columns in order, its indexes.
    virtual QStringList tables() = 0;
    virtual QVector<ColumnInfo> columns(const QString &table) = 0;
    virtual QVector<IndexInfo> indexes(const QString &table) = 0;

    // Id given to the row the last INSERT on this session created.
    virtual qint64 lastInsertId() = 0;
};

} // namespace ado
