/*
 * Holds the grid's cells as a list of rows, each exactly cols_ long, with one alignment per column
 * beside them, and serves both to Qt views. Reads come through data() and headerData(), which
 * check their indices and work out colours and alignment on demand. Writes change the storage and
 * then emit the signals that make a view read again, or bracket the change with Qt's begin and end
 * calls when the shape changes. The cell and column setters index directly, so the caller must
 * have checked row and column first. Titles are not stored twice: header data is read from row 0
 * and column 0, so changing those cells also has to signal the headers.
 */
#include "platform/forms/flexgridmodel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QRegularExpression>

namespace forms {

namespace {

bool flexLooksNumeric(const QString &text)
{
    // At least one digit is required, so empty text is not numeric. Points and commas may mix in
    // any order: "-1.234,50" and ",5" match, "12 kg" does not.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d[\d.,]*|[.,]\d+)\s*$)"));
    return number.match(text).hasMatch();
}

Qt::Alignment flexQtAlignment(int alignment, const QString &text)
{
    switch (alignment) {
    case flexAlignLeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter:
        return Qt::AlignCenter;
    case flexAlignCenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        // Takes flexAlignGeneral and any number outside 0 to 8: "12,5" goes right, "Total" left.
        return (flexLooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

} // namespace

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows();
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const Cell &c = cells_[index.row()][index.column()];
    const bool fixed = isFixed(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::TextAlignmentRole:
        // A fixed cell under general alignment stays left even when its text is a number, such as
        // the title "2024". An explicit column alignment applies to fixed cells too.
        if (fixed && alignments_[index.column()] == flexAlignGeneral)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(flexQtAlignment(alignments_[index.column()], c.text));
    case Qt::BackgroundRole:
        // The cell's own colour wins over the fixed-cell default; an empty result leaves the
        // choice to the view.
        if (c.back.isValid())
            return c.back;
        if (fixed)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (c.fore.isValid())
            return c.fore;
        // Fixed cells cannot be entered, yet must not look disabled.
        if (fixed)
            return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
        return {};
    case Qt::FontRole:
        if (c.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    // Horizontal section 2 reads cell (0, 2), vertical section 2 reads cell (2, 0).
    const int row = horizontal ? 0 : section;
    const int col = horizontal ? section : 0;
    if (!contains(row, col))
        return {};
    if (role == Qt::DisplayRole)
        return cells_[row][col].text;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::FontRole && cells_[row][col].bold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    // The user never lands on a fixed cell; code may still make it current.
    if (!index.isValid() || isFixed(index.row(), index.column()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void FlexGridModel::setRows(int rows)
{
    const int old = this->rows();
    if (rows > old) {
        // Qt wants the inclusive range before the size changes: growing from 3 to 5 rows announces
        // 3 to 4.
        beginInsertRows({}, old, rows - 1);
        while (cells_.size() < rows)
            cells_.append(emptyRow());
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows, old - 1);
        cells_.resize(rows);
        endRemoveRows();
    }
}

void FlexGridModel::setCols(int cols)
{
    // Rows, alignments_ and cols_ must all change between the begin and end calls, because data()
    // checks against cols_ and then indices both lists.
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        for (auto &row : cells_)
            row.resize(cols);
        alignments_.resize(cols, flexAlignGeneral);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        for (auto &row : cells_)
            row.resize(cols);
        alignments_.resize(cols);
        cols_ = cols;
        endRemoveColumns();
    }
}

void FlexGridModel::setFixed(int fixedRows, int fixedCols)
{
    if (fixedRows == fixedRows_ && fixedCols == fixedCols_)
        return;
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    // No cell moves, but default colours, general alignment and flags depend on being fixed, so
    // everything is announced. An empty grid has no valid corner indices, hence the guards.
    if (rows() > 0 && cols_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, cols_ - 1));
    if (cols_ > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    if (rows() > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rows() - 1);
}

bool FlexGridModel::contains(int row, int col) const
{
    return row >= 0 && row < rows() && col >= 0 && col < cols_;
}

void FlexGridModel::cellChanged(int row, int col, const QList<int> &roles)
{
    const QModelIndex at = index(row, col);
    Q_EMIT dataChanged(at, at, roles);
    // Cell (0, 0) belongs to both headers and signals both.
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    if (col == 0)
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    Cell &c = cells_[row][col];
    if (c.text == text)
        return;
    c.text = text;
    // Under general alignment the text decides the side, so replacing "abc" by "12" changes the
    // alignment as well.
    cellChanged(row, col, {Qt::DisplayRole, Qt::TextAlignmentRole});
}

void FlexGridModel::setBackColor(int row, int col, const QColor &color)
{
    cells_[row][col].back = color;
    cellChanged(row, col, {Qt::BackgroundRole});
}

void FlexGridModel::setForeColor(int row, int col, const QColor &color)
{
    cells_[row][col].fore = color;
    cellChanged(row, col, {Qt::ForegroundRole});
}

void FlexGridModel::setBold(int row, int col, bool bold)
{
    cells_[row][col].bold = bold;
    cellChanged(row, col, {Qt::FontRole});
}

void FlexGridModel::setAlignment(int col, int alignment)
{
    alignments_[col] = alignment;
    if (rows() > 0)
        Q_EMIT dataChanged(index(0, col), index(rows() - 1, col), {Qt::TextAlignmentRole});
}

void FlexGridModel::insertRowWith(int index, const QStringList &texts)
{
    QList<Cell> row = emptyRow();
    // Surplus texts are dropped and missing ones leave empty cells: two texts in a three-column
    // grid leave the third cell blank.
    for (int c = 0; c < cols_ && c < texts.size(); ++c)
        row[c].text = texts[c];
    beginInsertRows({}, index, index);
    cells_.insert(index, row);
    endInsertRows();
    // A new row 0 supplies different column titles, which the row insertion alone does not
    // announce.
    if (index == 0 && cols_ > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void FlexGridModel::removeRowAt(int index)
{
    beginRemoveRows({}, index, index);
    cells_.removeAt(index);
    endRemoveRows();
    // The former row 1 now supplies the column titles.
    if (index == 0 && cols_ > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void FlexGridModel::clearCells()
{
    for (auto &row : cells_)
        for (auto &c : row)
            c = Cell {};
    if (rows() > 0 && cols_ > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, cols_ - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rows() - 1);
    }
}

void FlexGridModel::replaceAll(int rows, int cols,
                               const std::function<QString(int row, int col)> &text)
{
    beginResetModel();
    // Must precede emptyRow(), which sizes its row by cols_.
    cols_ = cols;
    alignments_.resize(cols, flexAlignGeneral);
    cells_ = QList<QList<Cell>>(rows, emptyRow());
    // The old cells are already gone here, so text must not read them from this model.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells_[r][c].text = text(r, c);
    endResetModel();
}

} // namespace forms
