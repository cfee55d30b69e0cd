/*
 * Presents a database record set as a row set. A move listener turns moves, closing and re-reading
 * into signals, and a zero-interval timer reads the remaining rows of an unkeyed set batch by
 * batch. announced_ and lastPosition_ hold what the views were last told; the handlers compare the
 * record set with them to choose the signal that is due.
 */
#include "platform/forms/recordsetsource.h"

#include "platform/forms/errors.h"

#include <QTimer>
#include <algorithm>

namespace forms {

RecordsetSource::RecordsetSource(const ado::Recordset &recordset, QObject *parent)
    : RecordSource(parent)
    , recordset_(recordset)
    , reader_(new QTimer(this))
{
    reader_->setSingleShot(true);
    reader_->setInterval(0);
    connect(reader_, &QTimer::timeout, this, &RecordsetSource::readOn);
    follow();
}

// The listener captures this, so it must be removed before the object goes.
RecordsetSource::~RecordsetSource()
{
    recordset_.removeMoveListener(listener_);
}

void RecordsetSource::setRecordset(const ado::Recordset &recordset)
{
    // listener_ belongs to the old record set, so it is removed before the assignment replaces
    // that set.
    recordset_.removeMoveListener(listener_);
    recordset_ = recordset;
    follow();
    notifyRowsReset();
    notifyPositionChanged();
}

void RecordsetSource::follow()
{
    listener_ = recordset_.addMoveListener([this] { recordsetMoved(); });
    lastPosition_ = position();
    announced_ = rowCount();
    // A keyed record set gets its keys from elsewhere, or at once when a view asks for more.
    if (canFetchMore() && !recordset_.isKeyed())
        reader_->start();
    else
        reader_->stop();
}

bool RecordsetSource::canFetchMore() const
{
    return recordset_.State() == ado::adStateOpen && !recordset_.complete();
}

void RecordsetSource::fetchMore()
{
    if (!canFetchMore())
        return;
    constexpr int batch = 2000;
    try {
        recordset_.fetchMore(batch);
    } catch (...) {
        // Rows read before the failure are announced before the error travels on.
        announceRows();
        throw;
    }
    announceRows();
}

// The timer fires once and is started again after each batch, so other events get their turn in
// between.
void RecordsetSource::readOn()
{
    guarded(QStringLiteral("RecordsetSource"), [this] { fetchMore(); });
    if (canFetchMore() && !recordset_.isKeyed())
        reader_->start();
}

void RecordsetSource::announceRows()
{
    if (recordset_.State() != ado::adStateOpen || recordset_.fetchedCount() == announced_)
        return;
    announced_ = rowCount();
    Q_EMIT rowsAdded();
}

void RecordsetSource::recordsetMoved()
{
    // setPosition is moving the record set and sends the signals itself when it is done. A passing
    // on of the steps in between would show rows nobody asked for.
    if (moving_)
        return;
    if (recordset_.State() != ado::adStateOpen) {
        // Closed: no rows any more.
        lastPosition_ = 0;
        announced_ = 0;
        reader_->stop();
        notifyRowsReset();
        notifyPositionChanged();
        return;
    }
    // For example, 50 rows were announced and 20 are there now.
    if (rowCount() < announced_) {
        // Fewer rows than shown: the record set was read anew.
        announced_ = rowCount();
        lastPosition_ = position();
        notifyRowsReset();
        notifyPositionChanged();
        return;
    }
    const int now = position();
    announceRows();
    if (now == lastPosition_)
        return;
    lastPosition_ = now;
    notifyPositionChanged();
}

int RecordsetSource::fieldCount() const
{
    return recordset_.State() == ado::adStateOpen ? int(recordset_.columns().size()) : 0;
}

QString RecordsetSource::fieldName(int field) const
{
    checkField(field);
    return recordset_.columns()[field].name;
}

int RecordsetSource::rowCount() const
{
    return recordset_.State() == ado::adStateOpen ? int(recordset_.fetchedCount()) : 0;
}

QVariant RecordsetSource::value(int row, int field) const
{
    checkCell(row, field);
    return recordset_.value(row, field);
}

// AbsolutePosition counts from 1, so 1 becomes row 0; with 10 rows EOF becomes 10. An empty or
// closed set gives 0, which bof() and eof() both report as true.
int RecordsetSource::position() const
{
    if (rowCount() == 0)
        return 0;
    const qint64 p = recordset_.AbsolutePosition();
    if (p == ado::adPosBOF)
        return -1;
    if (p == ado::adPosEOF)
        return rowCount();
    return int(p - 1);
}

void RecordsetSource::setPosition(int row)
{
    const int rows = rowCount();
    if (rows == 0)
        return;
    row = std::clamp(row, -1, rows);
    if (row == position())
        return;
    moving_ = true;
    try {
        // BOF and EOF have no row number to jump to, so they are reached by one step beyond the
        // first or last row.
        if (row < 0) {
            recordset_.MoveFirst();
            recordset_.MovePrevious();
        } else if (row >= rows) {
            recordset_.MoveLast();
            recordset_.MoveNext();
        } else {
            recordset_.setAbsolutePosition(row + 1);
        }
    } catch (...) {
        // Left raised, the flag would silence the listener for good.
        moving_ = false;
        throw;
    }
    moving_ = false;
    lastPosition_ = position();
    // Rows read during the move are announced before the position, so views already count the row
    // it names.
    announceRows();
    notifyPositionChanged();
}

} // namespace forms
