#include "platform/ado/rows.h"

#include <algorithm>
#include <cstring>

namespace ado {

namespace {

// Where a text of the UTF-8 buffer lies; kept inside the cell's QVariant without an allocation
// of its own.
struct RowText
{
    qsizetype offset;
    qsizetype bytes;
};

const QMetaType rowTextType = QMetaType::fromType<RowText>();

// Copied for each text cell: a copy of a trivially copyable cell is a plain copy, where making
// one from its type goes through the type's functions.
const QVariant rowTextCell = [] {
    const RowText none {0, 0};
    return QVariant(rowTextType, &none);
}();

// The place of a cell's text in the buffer; null for a cell that holds its value itself.
const RowText *textOf(const QVariant &cell)
{
    return cell.metaType().iface() == rowTextType.iface()
        ? static_cast<const RowText *>(cell.constData())
        : nullptr;
}

} // namespace

QVariant Rows::Row::at(qsizetype column) const
{
    Q_ASSERT(rows_ && column >= 0 && column < rows_->width_);
    return rows_->cell(row_, column);
}

QVariant Rows::Row::value(qsizetype column) const
{
    if (!rows_ || column < 0 || column >= rows_->width_)
        return {};
    return rows_->cell(row_, column);
}

QVector<QVariant> Rows::Row::toVector() const
{
    QVector<QVariant> out;
    out.reserve(size());
    for (qsizetype c = 0; c < size(); ++c)
        out.append(at(c));
    return out;
}

Rows::Rows(std::initializer_list<QVector<QVariant>> rows)
{
    for (const auto &row : rows)
        append(row);
}

Rows::Row Rows::at(qsizetype row) const
{
    Q_ASSERT(row >= 0 && row < count_);
    return Row(this, row);
}

Rows::Row Rows::value(qsizetype row) const
{
    return row >= 0 && row < count_ ? Row(this, row) : Row();
}

QVariant Rows::cell(qsizetype row, qsizetype column) const
{
    const QVariant &v = cells_.at(row * width_ + column);
    const RowText *ref = textOf(v);
    if (!ref)
        return v;
    // An empty text reads as an empty QString, not a null one, as a text the engine made.
    return QString::fromUtf8(
        QByteArrayView(ref->bytes ? text_.constData() + ref->offset : "", ref->bytes));
}

void Rows::setCell(qsizetype row, qsizetype column, const QVariant &value)
{
    Q_ASSERT(row >= 0 && row < count_ && column >= 0 && column < width_);
    cells_[row * width_ + column] = value;
}

void Rows::append(const QVector<QVariant> &row)
{
    if (width_ < 0)
        setWidth(int(row.size()));
    Q_ASSERT(row.size() == width_);
    newRow(); // a row of another width is cut or filled with Null to the width

    for (qsizetype c = 0; c < width_; ++c)
        addCell(c < row.size() ? row.at(c) : QVariant());
}

void Rows::appendFrom(Rows &other, qsizetype from, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, other.count_ - from);
    if (count == 0)
        return;
    if (count_ == 0 && from == 0 && count == other.count_) {
        *this = std::move(other);
        other.clear();
        return;
    }
    if (width_ < 0)
        setWidth(other.width_);
    Q_ASSERT(other.width_ == width_);
    cells_.reserve(cells_.size() + count * width_);
    for (qsizetype r = from; r < from + count; ++r) {
        newRow();
        for (qsizetype c = 0; c < width_; ++c) {
            const QVariant &v = other.cells_.at(r * width_ + c);
            if (const RowText *ref = textOf(v))
                addText(other.text_.constData() + ref->offset, ref->bytes);
            else
                addCell(v);
        }
    }
}

void Rows::reserve(qsizetype rows)
{
    if (width_ < 0)
        reserved_ = rows;
    else
        cells_.reserve(rows * width_);
}

void Rows::clear()
{
    *this = Rows();
}

void Rows::setWidth(int width)
{
    Q_ASSERT(count_ == 0 || width == width_);
    width_ = width;
    if (reserved_ > 0)
        cells_.reserve(std::exchange(reserved_, 0) * width_);
}

void Rows::newRow()
{
    Q_ASSERT(width_ >= 0 && cells_.size() == count_ * width_);
    ++count_;
}

void Rows::addText(const char *utf8, qsizetype bytes)
{
    const RowText ref {text_.size(), bytes};
    if (bytes > 0) {
        // resize grows the buffer by steps and copies nothing twice; append's insert is slower.
        text_.resize(ref.offset + bytes);
        memcpy(text_.data() + ref.offset, utf8, size_t(bytes));
    }
    cells_.append(rowTextCell);
    // The copy holds its RowText in place (trivially copyable and small), and the list is this
    // one's alone after the append: written there without the detach checks of data().
    *static_cast<RowText *>(const_cast<void *>(cells_.constLast().constData())) = ref;
}

QVector<QVector<QVariant>> Rows::toVectors() const
{
    QVector<QVector<QVariant>> out;
    out.reserve(count_);
    for (const Row row : *this)
        out.append(row.toVector());
    return out;
}

} // namespace ado
