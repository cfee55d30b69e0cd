#include "platform/ado/recordset.h"

#include "platform/ado/connection.h"

#include <algorithm>
#include <vector>

namespace ado {

struct RecordsetData
{
    bool open = false;
    ResultTable table;
    // While rows are left to read (adAsyncFetch): the cursor and the session it reads on,
    // declared so that the cursor goes first.
    SessionPtr session;
    std::unique_ptr<RowCursor> cursor;
    qint64 position = 0; // -1 = BOF, rows = EOF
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
constexpr int laterRows = 1000;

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
            const int batch = count < 0 || count > laterRows ? laterRows : int(count);
            const qsizetype before = d.table.rows.size();
            more = d.cursor->fetch(batch, d.table.rows);
            if (count > 0)
                count -= std::min<qint64>(count, d.table.rows.size() - before);
        }
        if (!more)
            endReading(d);
    } catch (...) {
        endReading(d);
        throw;
    }
}

// Makes sure the first `rows` rows are read, as far as there are so many.
void readTo(RecordsetData &d, qint64 rows)
{
    if (d.cursor && d.table.rows.size() < rows)
        readMore(d, std::max<qint64>(rows - d.table.rows.size(), laterRows));
}

} // namespace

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
    if (pos < 0 || pos >= data->table.rows.size())
        throw noRecordError();
    return data->table.rows.cell(pos, index);
}

Recordset::Recordset()
    : data(std::make_shared<RecordsetData>())
{ }

Recordset Recordset::fromResult(ResultTable table)
{
    Recordset rs;
    rs.data->table = std::move(table);
    rs.data->open = true;
    rs.data->position = 0;
    return rs;
}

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
    if (!async) {
        ResultTable table;
        connection.engine().execute(source, boundValues(params), &table);
        data->table = std::move(table);
        data->position = 0;
        data->open = true;
        return;
    }
    connection.probe(source);
    SessionPtr session = connection.session;
    std::unique_ptr<RowCursor> cursor = connection.engine().query(source, boundValues(params));
    Rows rows;
    const bool more = cursor->fetch(firstRows, rows);
    data->table.columns = cursor->columns();
    data->table.rows = std::move(rows);
    if (more) {
        data->session = std::move(session);
        data->cursor = std::move(cursor);
    }
    data->position = 0;
    data->open = true;
}

void Recordset::Close()
{
    requireOpen();
    data->open = false;
    endReading(*data);
    data->table = {};
    data->position = 0;
    moved();
}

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
    for (const auto &l : listeners)
        l.second();
}

int Recordset::State() const
{
    return data->open ? adStateOpen : adStateClosed;
}

void Recordset::requireOpen() const
{
    ado::requireOpen(*data);
}

qint64 Recordset::RecordCount() const
{
    requireOpen();
    readMore(*data, -1);
    return data->table.rows.size();
}

bool Recordset::Bof() const
{
    requireOpen();
    readTo(*data, 1);
    return data->position < 0 || data->table.rows.isEmpty();
}

bool Recordset::Eof() const
{
    requireOpen();
    readTo(*data, data->position + 1);
    return data->position >= data->table.rows.size();
}

void Recordset::MoveFirst()
{
    requireOpen();
    readTo(*data, 1);
    if (data->table.rows.isEmpty())
        throw noRecordError();
    data->position = 0;
    moved();
}

void Recordset::MoveLast()
{
    requireOpen();
    readMore(*data, -1);
    if (data->table.rows.isEmpty())
        throw noRecordError();
    data->position = data->table.rows.size() - 1;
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

void Recordset::MovePrevious()
{
    requireOpen();
    if (data->position < 0 || data->table.rows.isEmpty())
        throw noRecordError();
    --data->position;
    moved();
}

qint64 Recordset::AbsolutePosition() const
{
    requireOpen();
    readTo(*data, data->position + 1);
    if (data->table.rows.isEmpty())
        return adPosUnknown;
    if (data->position < 0)
        return adPosBOF;
    if (data->position >= data->table.rows.size())
        return adPosEOF;
    return data->position + 1;
}

void Recordset::setAbsolutePosition(qint64 position)
{
    requireOpen();
    readTo(*data, position);
    if (position < 1 || position > data->table.rows.size())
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

const QVector<ColumnInfo> &Recordset::columns() const
{
    requireOpen();
    return data->table.columns;
}

QVariant Recordset::value(qint64 row, int column) const
{
    requireOpen();
    readTo(*data, row + 1);
    return data->table.rows.value(row).value(column);
}

qint64 Recordset::fetchedCount() const
{
    requireOpen();
    return data->table.rows.size();
}

bool Recordset::complete() const
{
    requireOpen();
    return !data->cursor;
}

void Recordset::fetchMore(int count)
{
    requireOpen();
    readMore(*data, count);
}

bool Recordset::continueWith(Recordset whole, int key)
{
    requireOpen();
    whole.requireOpen();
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
    data->table = std::move(whole.data->table);
    whole.data->table = {};
    whole.data->open = false;
    if (eof)
        data->position = data->table.rows.size();
    moved();
    return true;
}

} // namespace ado
