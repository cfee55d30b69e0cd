#pragma once

// ADO's Recordset as the program uses it: a client-side static snapshot of a query's rows that
// can be counted and walked both ways. Copies share one record set (and its position), as VB's
// object references do; a Recordset that was never opened, or whose query failed, is closed.
//
// Opened with adAsyncFetch, it reads its first rows at once and the rest when they are needed
// (a move, a value, RecordCount) or fetched with fetchMore; until then it holds its database
// session. A failure while reading the rest is thrown by the call that needed the rows; the
// rows read so far stay.

#include "platform/ado/engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ado {

class Connection;

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum ExecuteOptionEnum { adAsyncFetch = 0x20 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

namespace hr {
constexpr long ObjectOpen = 3705; // operation not allowed while the object is open
} // namespace hr

struct RecordsetData;

// One column of a record set; Value() reads the current row when it is called.
class Field
{
public:
    QString Name() const;
    DataType Type() const;
    int DefinedSize() const;
    QVariant Value() const; // 3021 at BOF/EOF, 3704 when the record set is closed
    bool IsNull() const { return Value().isNull(); }

private:
    friend class Recordset;
    Field(std::shared_ptr<RecordsetData> d, int index);
    std::shared_ptr<RecordsetData> data;
    int index = 0;
};

class Recordset
{
public:
    Recordset();

    // Runs `source` on the connection; the cursor and lock arguments are accepted as ADO takes
    // them, the result is always a client-side static snapshot. Throws ado::Error; the record set
    // then stays closed.
    void Open(const QString &source, Connection &connection, int cursorType = adOpenUnspecified,
              int lockType = adLockUnspecified, long options = -1);
    // The same with values bound to the statement's '?' marks; `options` may be adAsyncFetch.
    void Open(const QString &source, Connection &connection, const QVariantList &params,
              long options = -1);
    void Close();
    int State() const;

    qint64 RecordCount() const;
    // ADO's BOF and EOF (EOF is a C macro, hence the spelling).
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    qint64 AbsolutePosition() const; // 1-based; adPosBOF / adPosEOF off the rows
    void setAbsolutePosition(qint64 position);

    int FieldCount() const;
    Field Fields(int index) const;
    Field Fields(const QString &name) const; // case ignored; 3265 when there is none

    // For grids and other views over the snapshot.
    const QVector<ColumnInfo> &columns() const;
    QVariant value(qint64 row, int column) const;
    // The rows read so far, and whether that is all of them (always, unless adAsyncFetch).
    qint64 fetchedCount() const;
    bool complete() const;
    // Reads up to `count` further rows.
    void fetchMore(int count);
    // The rest read elsewhere: `whole` is a later, complete read of the same query, whose first
    // rows are these, told by their values in column `key` (in every column when it is -1). Its
    // rows become these (moved, not copied); the current row stays, also at EOF, and views that
    // follow the record set learn of the rows added. Returns false, changing nothing, when `whole`
    // has fewer rows, other columns or another row among the first (a row added or removed
    // elsewhere in between; the caller shows it anew). `whole` is closed after it gave its rows.
    bool continueWith(Recordset whole, int key);

    // A long result kept as the keys of its rows (a column of whole numbers, such as an
    // article's ID) and the values of the pages last used: `firstPage` holds its first rows (a
    // complete record set), `readPage` gives the rows of the keys it is asked for, in any order,
    // with the same columns and the key in column `key` (rows it leaves out read as Null), and
    // `readAllKeys` every key of the result in its order. Until the keys come (`continueWithKeys`)
    // only the first page's rows are known; a call that needs more (a move past them,
    // RecordCount, MoveLast, fetchMore) reads them at once by `readAllKeys`. A page that cannot
    // be read is logged and reads as Null.
    using PageReader = std::function<Recordset(const std::vector<qint64> &keys)>;
    using KeyReader = std::function<std::vector<qint64>()>;
    static Recordset keyed(Recordset firstPage, int key, PageReader readPage,
                           KeyReader readAllKeys);
    bool isKeyed() const;
    // The keys of the whole result, read elsewhere. Returns true where its first keys are
    // those of the rows known (the rows go on); else the record set holds the new keys, on the
    // row of the key that was current (or the first row), and views must be shown anew.
    bool continueWithKeys(std::vector<qint64> keys);
    // The row (0-based) of `key` among the keys known, -1 for none; nullopt when not keyed.
    std::optional<qint64> rowOfKey(qint64 key) const;
    // The rows whose values are held in memory (keyed: the pages kept).
    qint64 heldRows() const;

    // Views that follow the current row (bound grids): called after every move and after Close.
    // Returns an id for removeMoveListener.
    int addMoveListener(std::function<void()> listener);
    void removeMoveListener(int id);

    // A record set over rows made elsewhere (schema listings, tests).
    static Recordset fromResult(ResultTable table);

private:
    void requireOpen() const;
    void moved();
    std::shared_ptr<RecordsetData> data;
};

} // namespace ado
