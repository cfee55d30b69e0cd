/*
 * Implements what row sets share, namely field lookup, display text, range checks and the order of
 * notifications, plus a row set held in memory. Implementations change their state first and
 * notify afterwards, because the signals make views read the new state back through the virtual
 * functions.
 */
#include "platform/forms/recordsource.h"

#include "platform/forms/flexgridsupport.h"
#include "platform/text/vb.h"

#include <algorithm>

namespace forms {

// With duplicate names the first field wins.
int RecordSource::fieldIndex(const QString &name) const
{
    for (int f = 0; f < fieldCount(); ++f)
        if (fieldName(f).compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

QString RecordSource::displayText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return text::dateText(value.toDate());
    case QMetaType::QTime:
        return text::timeText(value.toTime());
    case QMetaType::QDateTime:
        return text::dateTimeText(value.toDateTime());
    // QVariant's own toString would write a decimal point, so floating-point numbers take the
    // regional conversion.
    case QMetaType::Double:
    case QMetaType::Float:
        return text::CStr(value.toDouble());
    case QMetaType::Bool:
        return text::boolText(value.toBool());
    default:
        return value.toString();
    }
}

void RecordSource::notifyPositionChanged()
{
    Q_EMIT currentRecordChanged();
    // position() is read only now, so if a slot of the first signal moved on, this one reports the
    // newer row.
    Q_EMIT positionChanged(position());
}

void RecordSource::notifyRowsReset()
{
    Q_EMIT rowsReset();
}

void RecordSource::checkField(int field) const
{
    if (field < 0 || field >= fieldCount())
        grid::throwSubscript(QStringLiteral("Feld %1 bei %2 Feldern").arg(field).arg(fieldCount()));
}

void RecordSource::checkCell(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        grid::throwSubscript(QStringLiteral("Wert(%1, %2) bei %3 Zeilen und %4 Feldern")
                                 .arg(row)
                                 .arg(field)
                                 .arg(rowCount())
                                 .arg(fieldCount()));
}

// position is the caller's own member and must hold the new row before the signal, which reads it
// through position(). With 5 rows, 9 is clamped to 5 (EOF) and -7 to -1 (BOF); a move to the
// current place stays silent.
void RecordSource::moveTo(int &position, int row)
{
    row = std::clamp(row, -1, rowCount());
    if (row == position)
        return;
    position = row;
    notifyPositionChanged();
}

MemoryRecordSource::MemoryRecordSource(QObject *parent)
    : RecordSource(parent)
{ }

MemoryRecordSource::MemoryRecordSource(const QStringList &fields, const QList<QVariantList> &rows,
                                       QObject *parent)
    : RecordSource(parent)
    , fields_(fields)
    , rows_(rows)
{ }

QString MemoryRecordSource::fieldName(int field) const
{
    checkField(field);
    return fields_[field];
}

QVariant MemoryRecordSource::value(int row, int field) const
{
    checkCell(row, field);
    const QVariantList &values = rows_[row];
    // A row may be shorter than the field list; its missing cells read as invalid values, which
    // displayText shows as "".
    return field < values.size() ? values[field] : QVariant();
}

void MemoryRecordSource::setPosition(int row)
{
    moveTo(position_, row);
}

void MemoryRecordSource::setRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    fields_ = fields;
    rows_ = rows;
    // Set directly rather than through moveTo, which would stay silent if the position was 0
    // already. Views hear of the position after the reset in either case.
    position_ = 0;
    notifyRowsReset();
    notifyPositionChanged();
}

} // namespace forms
