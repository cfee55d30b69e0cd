#pragma once

// Rows of a known number and order whose values are read a page at a time, when a view first
// asks for one of them: a search can list every match while reading only the rows shown.

#include "platform/forms/recordsource.h"

#include <QHash>
#include <functional>

namespace forms {

class PagedRecordSource : public RecordSource
{
    Q_OBJECT

public:
    // The rows `first` to `first + count - 1`, in order, each with its values by field. Rows it
    // leaves out, and values beyond a row's end, read as Null.
    using PageReader = std::function<QList<QVariantList>(int first, int count)>;

    explicit PagedRecordSource(QObject *parent = nullptr);

    // Replaces fields and rows: `rowCount` rows, the first of them already read (`firstRows`,
    // at most one page), the others read by `reader` when asked for. The first row (EOF when
    // there is none) becomes current.
    void setRows(const QStringList &fields, int rowCount, const QList<QVariantList> &firstRows,
                 PageReader reader, int pageSize);

    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    QString fieldName(int field) const override;
    int rowCount() const override { return rowCount_; }
    QVariant value(int row, int field) const override;
    int position() const override { return position_; }
    void setPosition(int row) override;

private:
    QStringList fields_;
    int rowCount_ = 0;
    int pageSize_ = 1;
    PageReader reader_;
    // Pages read so far, by page number; a page is read once, also when its reader gave less.
    mutable QHash<int, QList<QVariantList>> pages_;
    int position_ = 0;
};

} // namespace forms
