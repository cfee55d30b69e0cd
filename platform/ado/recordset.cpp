/*
 * Keeps the rows of a query behind an ADO-style record set with a current position, and reads them
 * no earlier than needed. The rows are either all in the table, still arriving through a cursor,
 * or known by key only and loaded page by page. Methods call readTo or readAll before they compare
 * a position with rowCountOf, since that count covers only what is known so far. Field objects
 * share the RecordsetData and so follow its current record. Apart from a few queries and the
 * listener calls, public methods throw while the set is closed.
 */
#include "platform/ado/recordset.h"

#include "platform/ado/connection.h"

#include <QDebug>
#include <QHash>
#include <algorithm>
#include <list>
#include <map>
#include <vector>

namespace ado {

// The keys of a long result and the pages of its values last used.
struct KeyedRows
{
    // Index of the key column in the rows that readPage delivers; pageOf finds the rows by it.
    int key = 0;
    Recordset::PageReader readPage;
    Recordset::KeyReader readAllKeys;
    // One key per known row, in row order: the index in this list is the row number.
    std::vector<qint64> keys;
    // Set by takeKeys once the full list has replaced the first keys; until then keys may hold
    // only the start of the result.
    bool complete = false;
    // Pages by number, the last used at the front of `used`.
    std::map<qint64, Rows> pages;
    // Holds the number of each page in `pages` exactly once. Both containers have to change
    // together, or eviction would drop the wrong page.
    std::list<qint64> used;
};

// The state behind a record set and its fields. With `keyed` set, the table supplies only the
// columns, and the values come from the pages; `cursor` is set only while rows of an ordinary
// result are left to read.
struct RecordsetData
{
    bool open = false;
    ResultTable table;
    // While rows are left to read (adAsyncFetch): the cursor and the session it reads on,
    // declared so that the cursor goes first.
    SessionPtr session;
    std::unique_ptr<RowCursor> cursor;
    // Zero-based index of the current record.
    qint64 position = 0; // -1 = BOF, rows = EOF
    std::unique_ptr<KeyedRows> keyed;
    // The number handed out by addMoveListener, with the function to call.
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListener = 1;
};

namespace {

Error closedRecordsetError()
{
    return Error(hr::ObjectClosed,
                 QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                 QStringLiteral("ADODB.Recordset"));
}

Error noRecordError()
{
    return Error(hr::NoCurrentRecord,
                 QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde "
                                "gelöscht. Der angeforderte Vorgang benötigt einen aktuellen "
                                "Datensatz."),
                 QStringLiteral("ADODB.Recordset"));
}

void requireOpen(const RecordsetData &d)
{
    if (!d.open)
        throw closedRecordsetError();
}

// Rows read at once when the first rows are asked for, and at least per later read.
constexpr int firstRows = 100;
// Also the largest batch of a single fetch, so a long read goes in steps.
constexpr int laterRows = 1000;

// The cursor goes before the session it reads on.
void endReading(RecordsetData &d)
{
    d.cursor.reset();
    d.session.reset();
}

// Reads up to `count` further rows (-1: all); the cursor and its session go once it is done or
// failed.
void readMore(RecordsetData &d, qint64 count)
{
    if (!d.cursor)
        return;
    try {
        bool more = true;
        while (more && count != 0) {
            // A count of 2500 is read as 1000, 1000 and 500, while -1 asks for full batches until
            // the cursor reports the end.
            const int batch = count < 0 || count > laterRows ? laterRows : int(count);
            const qsizetype before = d.table.rows.size();
            more = d.cursor->fetch(batch, d.table.rows);
            // Only rows that really arrived are counted, so a short batch leads to another fetch.
            // A count of -1 has to stay as it is.
            if (count > 0)
                count -= std::min<qint64>(count, d.table.rows.size() - before);
        }
        if (!more)
            endReading(d);
    } catch (...) {
        // After a failure the cursor is gone, so later calls return at the top instead of reading
        // on from a broken result.
        endReading(d);
        throw;
    }
}

// Rows a keyed record set reads per page, and the pages it keeps: a grid shows a few dozen
// rows, and a walk over the rows reads each page once.
constexpr qint64 pageRows = 100;
// With 100 rows to a page, at most 6400 rows of values stay in memory.
constexpr std::size_t keptPages = 64;

qint64 rowCountOf(const RecordsetData &d)
{
    return d.keyed ? qint64(d.keyed->keys.size()) : d.table.rows.size();
}

// Declared ahead because readAllKeys needs it and the definition follows further down.
void takeKeys(RecordsetData &d, std::vector<qint64> keys);

void readAllKeys(RecordsetData &d)
{
    if (!d.keyed || d.keyed->complete)
        return;
    // The reader runs before anything is changed: if it throws, the known keys stay and `complete`
    // remains false, so the next call tries again.
    takeKeys(d, d.keyed->readAllKeys());
}

// Makes sure the first `rows` rows are read, as far as there are so many.
void readTo(RecordsetData &d, qint64 rows)
{
    if (d.keyed) {
        // There is no partial read of keys: asking for one row beyond the known ones loads the
        // whole list. Values are not touched here; pageOf loads them.
        if (qint64(d.keyed->keys.size()) < rows)
            readAllKeys(d);
        return;
    }
    // With 100 rows held and row 101 wanted, 1000 rows are read and not one, so that a walk over
    // the rows does not go to the server for each step.
    if (d.cursor && d.table.rows.size() < rows)
        readMore(d, std::max<qint64>(rows - d.table.rows.size(), laterRows));
}

void readAll(RecordsetData &d)
{
    if (d.keyed)
        readAllKeys(d);
    else
        readMore(d, -1);
}

// The page of `row` of a keyed record set, read where it is not kept.
const Rows *pageOf(RecordsetData &d, qint64 row)
{
    // The caller has to pass a row within the known keys; cellOf checks this. The returned pointer
    // holds only until a later call evicts that page.
    KeyedRows &k = *d.keyed;
    const qint64 number = row / pageRows;
    if (auto it = k.pages.find(number); it != k.pages.end()) {
        if (k.used.front() != number) {
            k.used.remove(number);
            k.used.push_front(number);
        }
        return &it->second;
    }
    const qint64 first = number * pageRows;
    // Row 250 lies on page 2, which covers rows 200 to 299; with 260 keys known it ends at 260 and
    // the page is short.
    const qint64 last = std::min<qint64>(first + pageRows, qint64(k.keys.size()));
    const std::vector<qint64> keys(k.keys.begin() + first, k.keys.begin() + last);
    Rows page;
    page.setWidth(int(d.table.columns.size()));
    try {
        Recordset read = k.readPage(keys);
        read.fetchMore(-1);
        const qint64 n = read.fetchedCount();
        const int width = read.FieldCount();
        // readPage may deliver its rows in any order or leave some out, so they are looked up by
        // key and put back into the order of the key list.
        QHash<qint64, qint64> byKey;
        byKey.reserve(n);
        for (qint64 r = 0; r < n; ++r)
            byKey.insert(read.value(r, k.key).toLongLong(), r);
        const QVector<QVariant> none(d.table.columns.size());
        QVector<QVariant> row(d.table.columns.size());
        for (const qint64 key : keys) {
            const auto at = byKey.constFind(key);
            // A row that is no longer there gets a blank line instead of being skipped. Otherwise
            // the rows after it would move up and `row % pageRows` would hit the wrong ones. A
            // result of a different width blanks the whole page.
            if (at == byKey.cend() || width != page.width()) {
                page.append(none);
                continue;
            }
            for (int c = 0; c < width; ++c)
                row[c] = read.value(*at, c);
            page.append(row);
        }
    } catch (const Error &e) {
        qWarning().noquote() << "Recordset: die Zeilen" << first + 1 << "bis" << last
                             << "ließen sich nicht lesen:" << e.description;
        // Nothing is stored for the failed page, so the next access tries it again; until then
        // cellOf shows its cells as empty.
        return nullptr;
    }
    k.used.push_front(number);
    if (k.used.size() > keptPages) {
        // The new page is at the front and the least recently used one at the back, so the 65th
        // page never evicts itself. The number must be read before pop_back removes it.
        k.pages.erase(k.used.back());
        k.used.pop_back();
    }
    return &k.pages.emplace(number, std::move(page)).first->second;
}

QVariant cellOf(RecordsetData &d, qint64 row, int column)
{
    if (!d.keyed)
        return d.table.rows.value(row).value(column);
    if (row < 0 || row >= qint64(d.keyed->keys.size()))
        return {};
    // A page that could not be read gives invalid values and no exception.
    const Rows *page = pageOf(d, row);
    return page ? page->value(row % pageRows).value(column) : QVariant();
}

void takeKeys(RecordsetData &d, std::vector<qint64> keys)
{
    KeyedRows &k = *d.keyed;
    const qint64 known = qint64(k.keys.size());
    // True when the new list merely goes on after the known keys, in which case the pages already
    // read still show the right rows.
    const bool same =
        qint64(keys.size()) >= known && std::equal(k.keys.begin(), k.keys.end(), keys.begin());
    const bool eof = d.position >= known;
    // Taken from the old list, which the next step replaces. The key, not the row number,
    // identifies the current record afterwards; 0 stands for none.
    const qint64 current = d.position >= 0 && d.position < known ? k.keys[d.position] : 0;
    k.keys = std::move(keys);
    k.complete = true;
    if (same) {
        // The last page known may have been short.
        if (known % pageRows) {
            k.pages.erase(known / pageRows);
            k.used.remove(known / pageRows);
        }
        if (eof)
            d.position = qint64(k.keys.size());
        return;
    }
    // Row numbers have shifted, so no page can be kept. The current record is searched by its key,
    // and the first row takes its place if the key is gone.
    k.pages.clear();
    k.used.clear();
    d.position = 0;
    if (eof)
        d.position = qint64(k.keys.size());
    else if (current)
        for (qint64 r = 0; r < qint64(k.keys.size()); ++r)
            if (k.keys[r] == current) {
                d.position = r;
                break;
            }
}

} // namespace

// Keeps the shared data and a column number but no row, so one Field can be used throughout a walk
// over the records.
Field::Field(std::shared_ptr<RecordsetData> d, int i)
    : data(std::move(d))
    , index(i)
{ }

QString Field::Name() const
{
    requireOpen(*data);
    return data->table.columns[index].name;
}

DataType Field::Type() const
{
    requireOpen(*data);
    return data->table.columns[index].type;
}

int Field::DefinedSize() const
{
    requireOpen(*data);
    return data->table.columns[index].definedSize;
}

QVariant Field::Value() const
{
    requireOpen(*data);
    const qint64 pos = data->position;
    readTo(*data, pos + 1);
    if (pos < 0 || pos >= rowCountOf(*data))
        throw noRecordError();
    return cellOf(*data, pos, index);
}

// A new record set has its data but is closed, so that listeners can already be added while
// reading calls throw.
Recordset::Recordset()
    : data(std::make_shared<RecordsetData>())
{ }

// For rows that are already complete: with neither cursor nor keys, later calls have nothing to
// read.
Recordset Recordset::fromResult(ResultTable table)
{
    Recordset rs;
    rs.data->table = std::move(table);
    rs.data->open = true;
    rs.data->position = 0;
    return rs;
}

// The three trailing numbers are accepted for the sake of the ADO call form and ignored.
void Recordset::Open(const QString &source, Connection &connection, int, int, long)
{
    Open(source, connection, QVariantList {});
}

void Recordset::Open(const QString &source, Connection &connection, const QVariantList &params,
                     long options)
{
    if (data->open)
        throw Error(hr::ObjectOpen,
                    QStringLiteral("Der Vorgang ist für ein geöffnetes Objekt nicht zulässig."),
                    QStringLiteral("ADODB.Recordset"));
    // A transaction's session serves its other statements between the reads: all at once there.
    const bool async = options != -1 && (options & adAsyncFetch) && !connection.inTransaktion();
    // Options of -1 have all bits set and would pass the adAsyncFetch mask, hence the separate
    // test for that value.
    if (!async) {
        ResultTable table;
        // Filled into a local table first, so a failing statement leaves the record set closed and
        // unchanged.
        connection.engine().execute(source, boundValues(params), &table);
        data->table = std::move(table);
        data->position = 0;
        data->open = true;
        return;
    }
    connection.probe(source);
    // Declared before the cursor, so that the cursor is destroyed first if a call below throws or
    // no rows are left.
    SessionPtr session = connection.session;
    std::unique_ptr<RowCursor> cursor = connection.engine().query(source, boundValues(params));
    Rows rows;
    const bool more = cursor->fetch(firstRows, rows);
    data->table.columns = cursor->columns();
    data->table.rows = std::move(rows);
    // When the first fetch already reached the end, neither is stored and the session is not held
    // any longer.
    if (more) {
        data->session = std::move(session);
        data->cursor = std::move(cursor);
    }
    data->position = 0;
    data->open = true;
}

// Marks the set closed before the listeners run, so they must ask State first. The listeners
// themselves stay registered for the next Open. Closing twice throws.
void Recordset::Close()
{
    requireOpen();
    data->open = false;
    endReading(*data);
    data->keyed.reset();
    data->table = {};
    data->position = 0;
    moved();
}

// Numbers count up and are not reused, so an old number cannot remove a listener added later.
// Removing an unknown number does nothing.
int Recordset::addMoveListener(std::function<void()> listener)
{
    const int id = data->nextListener++;
    data->listeners.emplace_back(id, std::move(listener));
    return id;
}

void Recordset::removeMoveListener(int id)
{
    std::erase_if(data->listeners, [id](const auto &l) { return l.first == id; });
}

void Recordset::moved()
{
    // A listener may remove itself while it runs.
    const auto listeners = data->listeners;
    // This runs over the copy, so a listener removed by another one during the run is still called
    // this once.
    for (const auto &l : listeners)
        l.second();
}

int Recordset::State() const
{
    return data->open ? adStateOpen : adStateClosed;
}

void Recordset::requireOpen() const
{
    // Qualified because the member of the same name hides the free function.
    ado::requireOpen(*data);
}

// An exact count needs the end of the result, so this reads all remaining rows, or all keys of a
// keyed set. Use fetchedCount where a long read must be avoided.
qint64 Recordset::RecordCount() const
{
    requireOpen();
    readAll(*data);
    return rowCountOf(*data);
}

// An empty record set is at BOF and EOF at once: its position 0 is no row, although it is not
// negative.
bool Recordset::Bof() const
{
    requireOpen();
    readTo(*data, 1);
    return data->position < 0 || rowCountOf(*data) == 0;
}

bool Recordset::Eof() const
{
    requireOpen();
    // Whether there is a next row is known only after trying to read it: at position 100 with 100
    // rows held, an open cursor is read on before the comparison.
    readTo(*data, data->position + 1);
    return data->position >= rowCountOf(*data);
}

void Recordset::MoveFirst()
{
    requireOpen();
    readTo(*data, 1);
    if (rowCountOf(*data) == 0)
        throw noRecordError();
    data->position = 0;
    moved();
}

void Recordset::MoveLast()
{
    requireOpen();
    readAll(*data);
    if (rowCountOf(*data) == 0)
        throw noRecordError();
    data->position = rowCountOf(*data) - 1;
    moved();
}

void Recordset::MoveNext()
{
    requireOpen();
    if (Eof())
        throw noRecordError();
    ++data->position;
    moved();
}

// From the first record this moves to -1, which is BOF and no error; only a further call throws.
// Nothing has to be read, as earlier rows are known already.
void Recordset::MovePrevious()
{
    requireOpen();
    if (data->position < 0 || rowCountOf(*data) == 0)
        throw noRecordError();
    --data->position;
    moved();
}

// Counts from 1, unlike the stored position: the first record gives 1. An empty set is tested
// first, because it would otherwise pass for EOF.
qint64 Recordset::AbsolutePosition() const
{
    requireOpen();
    readTo(*data, data->position + 1);
    if (rowCountOf(*data) == 0)
        return adPosUnknown;
    if (data->position < 0)
        return adPosBOF;
    if (data->position >= rowCountOf(*data))
        return adPosEOF;
    return data->position + 1;
}

// Takes the 1-based number, so 1 to the row count is allowed. A refused number throws before the
// position changes or a listener is called.
void Recordset::setAbsolutePosition(qint64 position)
{
    requireOpen();
    readTo(*data, position);
    if (position < 1 || position > rowCountOf(*data))
        throw Error(hr::NoCurrentRecord,
                    QStringLiteral("Die Datensatzposition %1 liegt außerhalb der Datensätze.")
                        .arg(position),
                    QStringLiteral("ADODB.Recordset"));
    data->position = position - 1;
    moved();
}

int Recordset::FieldCount() const
{
    requireOpen();
    return int(data->table.columns.size());
}

Field Recordset::Fields(int index) const
{
    requireOpen();
    if (index < 0 || index >= data->table.columns.size())
        throw Error(hr::ItemNotFound,
                    QStringLiteral("Das Objekt mit dem angeforderten Namen oder der angeforderten "
                                   "Ordinalzahl wurde nicht gefunden (%1).")
                        .arg(index),
                    QStringLiteral("ADODB.Recordset"));
    return Field(data, index);
}

// Ignores case, and of several columns with the same name the first one is found.
Field Recordset::Fields(const QString &name) const
{
    requireOpen();
    const auto &cols = data->table.columns;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(data, i);
    throw Error(hr::ItemNotFound,
                QStringLiteral("Das Objekt mit dem angeforderten Namen oder der angeforderten "
                               "Ordinalzahl wurde nicht gefunden (%1).")
                    .arg(name),
                QStringLiteral("ADODB.Recordset"));
}

// Returns a reference into the table, which Close and continueWith replace; do not keep it across
// them.
const QVector<ColumnInfo> &Recordset::columns() const
{
    requireOpen();
    return data->table.columns;
}

// Reads by zero-based row number instead of the current record and calls no listener. It may still
// go to the server for rows or a page.
QVariant Recordset::value(qint64 row, int column) const
{
    requireOpen();
    readTo(*data, row + 1);
    return cellOf(*data, row, column);
}

qint64 Recordset::fetchedCount() const
{
    requireOpen();
    return rowCountOf(*data);
}

// For a keyed set this speaks of the keys only; values may still have to be loaded page by page.
bool Recordset::complete() const
{
    requireOpen();
    return data->keyed ? data->keyed->complete : !data->cursor;
}

void Recordset::fetchMore(int count)
{
    requireOpen();
    // The keys come in one piece, so any count but 0 loads them all, and the listeners run in
    // either case. An ordinary set reads on without telling them.
    if (data->keyed) {
        if (count != 0)
            readAllKeys(*data);
        moved();
        return;
    }
    readMore(*data, count);
}

// Builds a keyed set from a first part that is read to its end here. Its keys become the known
// keys, and the full list stays unread until a call needs rows beyond them. `key` has to name the
// same column in the first part and in the results of readPage.
Recordset Recordset::keyed(Recordset firstPage, int key, PageReader readPage, KeyReader readAllKeys)
{
    firstPage.requireOpen();
    firstPage.fetchMore(-1);
    Recordset rs;
    RecordsetData &d = *rs.data;
    d.table.columns = firstPage.data->table.columns;
    d.keyed = std::make_unique<KeyedRows>();
    KeyedRows &k = *d.keyed;
    k.key = key;
    k.readPage = std::move(readPage);
    k.readAllKeys = std::move(readAllKeys);
    const Rows &rows = firstPage.data->table.rows;
    for (qsizetype r = 0; r < rows.size(); ++r)
        k.keys.push_back(rows.cell(r, key).toLongLong());
    // The first rows are kept as they were read, as far as they fill whole pages.
    for (qint64 p = 0; (p + 1) * pageRows <= qint64(k.keys.size()) && p < qint64(keptPages); ++p) {
        Rows page;
        page.setWidth(int(d.table.columns.size()));
        for (qint64 r = p * pageRows; r < (p + 1) * pageRows; ++r)
            page.append(rows.at(r).toVector());
        k.pages.emplace(p, std::move(page));
        // Added at the back, so page 0 counts as the last used and the highest page is evicted
        // first.
        k.used.push_back(p);
    }
    d.position = firstPage.data->position;
    d.open = true;
    return rs;
}

bool Recordset::isKeyed() const
{
    return bool(data->keyed);
}

bool Recordset::continueWithKeys(std::vector<qint64> keys)
{
    requireOpen();
    if (!data->keyed)
        return false;
    // Compared before takeKeys, which replaces the very list this reference points to.
    const std::vector<qint64> &known = data->keyed->keys;
    const bool same =
        keys.size() >= known.size() && std::equal(known.begin(), known.end(), keys.begin());
    takeKeys(*data, std::move(keys));
    moved();
    // False also comes back when the keys differ, although the new list has been taken over by
    // then; only a set without keys is left as it was.
    return same;
}

// No value means the set has no keys, -1 that the key is not among those known so far. It loads
// nothing, so -1 is final only once complete() is true.
std::optional<qint64> Recordset::rowOfKey(qint64 key) const
{
    requireOpen();
    if (!data->keyed)
        return std::nullopt;
    const std::vector<qint64> &keys = data->keyed->keys;
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : qint64(it - keys.begin());
}

qint64 Recordset::heldRows() const
{
    if (!data->open)
        return 0;
    if (!data->keyed)
        return data->table.rows.size();
    // Counts the rows of the pages in memory, not the known keys.
    qint64 n = 0;
    for (const auto &[number, page] : data->keyed->pages)
        n += page.size();
    return n;
}

bool Recordset::continueWith(Recordset whole, int key)
{
    requireOpen();
    whole.requireOpen();
    // Both results are read to the end first, since the comparison needs all rows of each.
    readMore(*data, -1);
    readMore(*whole.data, -1);
    const auto &mine = data->table.columns, &theirs = whole.data->table.columns;
    const bool same = mine.size() == theirs.size()
        && std::equal(mine.begin(), mine.end(), theirs.begin(),
                      [](const ColumnInfo &a, const ColumnInfo &b) { return a.name == b.name; });
    const auto &shown = data->table.rows, &all = whole.data->table.rows;
    if (!same || key >= mine.size() || all.size() < shown.size())
        return false;
    // The current row must stay the same row, not the one that took its place.
    const qsizetype von = key < 0 ? 0 : key, bis = key < 0 ? mine.size() : key + 1;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype c = von; c < bis; ++c)
            if (shown.cell(i, c) != all.cell(i, c))
                return false;
    const bool eof = data->position >= data->table.rows.size();
    // From here on `shown` and `mine` refer to the new table, so whatever depends on the old rows
    // has to be worked out before. The position number can stay, because the leading rows were
    // found equal.
    data->table = std::move(whole.data->table);
    whole.data->table = {};
    // Its rows have been moved away, so the source is closed instead of appearing as an empty
    // result.
    whole.data->open = false;
    if (eof)
        data->position = data->table.rows.size();
    moved();
    return true;
}

} // namespace ado
