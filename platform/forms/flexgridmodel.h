#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>

namespace forms {

// MSFlexGrid's constants, same numbers as VB.
enum FlexAlignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // text left, numbers right
};

enum FlexSelectionMode {
    flexSelectionFree = 0,
    flexSelectionByRow = 1,
    flexSelectionByColumn = 2,
};

enum FlexAllowUserResizing {
    flexResizeNone = 0,
    flexResizeColumns = 1,
    flexResizeRows = 2,
    flexResizeBoth = 3,
};

// The cells of a flex grid: every cell, fixed ones included, at its grid coordinates. The
// first fixed row and column are also offered as header data, so a view can show them frozen.
class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        QColor back; // invalid: the grid's default
        QColor fore;
        bool bold = false;
    };

    explicit FlexGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixed(int fixedRows, int fixedCols);

    bool contains(int row, int col) const;
    const Cell &cell(int row, int col) const { return cells_[row][col]; }
    void setText(int row, int col, const QString &text);
    void setBackColor(int row, int col, const QColor &color);
    void setForeColor(int row, int col, const QColor &color);
    void setBold(int row, int col, bool bold);

    int alignment(int col) const { return alignments_[col]; }
    void setAlignment(int col, int alignment);

    // Inserts a row at index whose cells take the given texts from column 0 on.
    void insertRowWith(int index, const QStringList &texts);
    void removeRowAt(int index);
    // Empties every cell (texts and formatting); size and column alignment stay.
    void clearCells();
    // Replaces every cell at once: rows x cols cells with the texts text(row, col), no
    // formatting. One model reset instead of a signal per cell, for filling large grids.
    // Alignments of the columns that stay are kept.
    void replaceAll(int rows, int cols, const std::function<QString(int row, int col)> &text);

    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

private:
    void cellChanged(int row, int col, const QList<int> &roles);
    QList<Cell> emptyRow() const { return QList<Cell>(cols_); }

    QList<QList<Cell>> cells_;
    QList<int> alignments_;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
};

} // namespace forms
