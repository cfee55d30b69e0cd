/*
 * Serves cells from pages cached on demand. setRows drops the old pages and stores page 0 from the
 * rows given; value splits a row into page and index and calls the reader only for a page not yet
 * held.
 */
#include "platform/forms/pagedrecordsource.h"

#include <algorithm>

namespace forms {

PagedRecordSource::PagedRecordSource(QObject *parent)
    : RecordSource(parent)
{ }

void PagedRecordSource::setRows(const QStringList &fields, int rowCount,
                                const QList<QVariantList> &firstRows, PageReader reader,
                                int pageSize)
{
    fields_ = fields;
    rowCount_ = std::max(0, rowCount);
    pageSize_ = std::max(1, pageSize);
    reader_ = std::move(reader);
    pages_.clear();
    pages_.insert(0, firstRows.mid(0, pageSize_));
    position_ = 0;
    // Listeners may read back at once, so all state is set before they are told.
    notifyRowsReset();
    notifyPositionChanged();
}

QString PagedRecordSource::fieldName(int field) const
{
    checkField(field);
    return fields_[field];
}

QVariant PagedRecordSource::value(int row, int field) const
{
    checkCell(row, field);
    const int page = row / pageSize_;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        // With 120 rows and pages of 50, row 110 is index 10 of page 2, read as 20 rows from 100.
        const int first = page * pageSize_;
        QList<QVariantList> rows = reader_ ? reader_(first, std::min(pageSize_, rowCount_ - first))
                                           : QList<QVariantList>();
        it = pages_.insert(page, rows);
    }
    const QList<QVariantList> &rows = *it;
    const int index = row % pageSize_;
    return index < rows.size() ? rows[index].value(field) : QVariant();
}

void PagedRecordSource::setPosition(int row)
{
    moveTo(position_, row);
}

} // namespace forms
