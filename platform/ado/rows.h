#pragma once

// The rows of one result, kept flat: every cell in one block, and the texts an engine reads in
// one UTF-8 buffer that a cell turns into its QString when it is read. A page of a hundred rows
// is then a handful of allocations instead of one per row and one per text, and a result that
// is let go gives back a few large blocks, not hundreds of small ones for the allocator to sort
// out on the next large request.

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <initializer_list>

namespace ado {

class Rows
{
public:
    // One row: a view that reads its cells when asked; valid while its rows are neither changed
    // nor gone.
    class Row
    {
    public:
        Row() = default;
        qsizetype size() const { return rows_ ? rows_->width_ : 0; }
        bool isEmpty() const { return size() == 0; }
        QVariant at(qsizetype column) const;
        QVariant operator[](qsizetype column) const { return at(column); }
        QVariant first() const { return at(0); }
        QVariant front() const { return at(0); }
        // Null beyond the row, as QVector::value.
        QVariant value(qsizetype column) const;
        QVector<QVariant> toVector() const;

    private:
        friend class Rows;
        Row(const Rows *rows, qsizetype row)
            : rows_(rows)
            , row_(row)
        { }
        const Rows *rows_ = nullptr;
        qsizetype row_ = 0;
    };

    class const_iterator
    {
    public:
        using value_type = Row;
        using difference_type = qsizetype;
        Row operator*() const { return Row(rows_, row_); }
        const_iterator &operator++()
        {
            ++row_;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return row_ == other.row_; }

    private:
        friend class Rows;
        const_iterator(const Rows *rows, qsizetype row)
            : rows_(rows)
            , row_(row)
        { }
        const Rows *rows_;
        qsizetype row_;
    };

    Rows() = default;
    Rows(std::initializer_list<QVector<QVariant>> rows);

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    // Cells per row: set by the first row, or by an engine before it.
    int width() const { return width_ < 0 ? 0 : width_; }

    Row at(qsizetype row) const;
    Row operator[](qsizetype row) const { return at(row); }
    Row first() const { return at(0); }
    Row front() const { return at(0); }
    // An empty row beyond the rows, as QVector::value.
    Row value(qsizetype row) const;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count_); }

    QVariant cell(qsizetype row, qsizetype column) const;
    void setCell(qsizetype row, qsizetype column, const QVariant &value);

    // A row of width() cells; the first row of rows without a width sets it.
    void append(const QVector<QVariant> &row);
    void push_back(const QVector<QVariant> &row) { append(row); }
    Rows &operator<<(const QVector<QVariant> &row)
    {
        append(row);
        return *this;
    }
    // Moves `count` rows from `from` onwards of `other` to the end of these (at most the rows it
    // has); `other` keeps its rows unless all of them move into empty rows.
    void appendFrom(Rows &other, qsizetype from, qsizetype count);
    void reserve(qsizetype rows);
    void clear();

    // For engines, cell by cell: setWidth first, then per row newRow and width() cells in
    // column order, each a value or the bytes of a text.
    void setWidth(int width);
    void newRow();
    void addCell(const QVariant &value) { cells_.append(value); }
    void addText(const char *utf8, qsizetype bytes);

    QVector<QVector<QVariant>> toVectors() const;

private:
    QVector<QVariant> cells_;
    QByteArray text_;
    qsizetype count_ = 0;
    int width_ = -1; // -1 until set
    qsizetype reserved_ = 0; // rows asked for before the width was known
};

} // namespace ado
