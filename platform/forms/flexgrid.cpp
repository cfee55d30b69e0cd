/*
 * Gives a Qt table view the properties and events of VB's MSFlexGrid, with sizes in twips.
 * FlexGrid itself keeps the current cell and the selection's far end: code changes them through
 * moveCurrent or setSelectionEnd and syncView copies them to the view, while user input travels
 * the other way, from the view through takeUserMove. Cell contents live in the model; colTwips_
 * and rowTwips_ hold one requested size per column and row, so they must change together with the
 * model's dimensions. The first fixed row and column are shown by the view's headers.
 */
#include "platform/forms/flexgrid.h"

#include "platform/forms/celltext.h"
#include "platform/forms/recordsetsource.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace forms {

namespace {

// MSFlexGrid's default cell size: 960 x 240 twips.
constexpr int flexDefaultColPx = 64;
// Both defaults follow from 15 twips per pixel: 960 / 15 = 64 and 240 / 15 = 16.
constexpr int flexDefaultRowPx = 16;

// The table view of a flex grid: lets the grid see each user input before and after the view
// acts on it, so that a move by the user becomes one move of the grid's current cell.
class FlexGridTableView : public QTableView
{
public:
    using QTableView::QTableView;

    std::function<bool(QKeyEvent *)> beforeKey; // true: the key is swallowed
    std::function<void(const QModelIndex &before, bool extend)> afterInput;

    // Qt keeps updateGeometries protected; setTopRow has to call it from outside the view.
    void refreshGeometries() { updateGeometries(); }
    // VB's grid has no type-ahead search.
    void keyboardSearch(const QString &) override { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // A KeyDown or KeyPress handler reached through beforeKey may delete the grid and this
        // view with it, so members are used again only after a look at alive.
        const QPointer<FlexGridTableView> alive(this);
        if (beforeKey && beforeKey(event)) {
            event->accept();
            return;
        }
        if (!alive)
            return;
        // Read after beforeKey, because a key handler may move the current cell itself. Only the
        // move the view makes next counts as the user's.
        const QModelIndex before = currentIndex();
        QTableView::keyPressEvent(event);
        if (alive && afterInput)
            afterInput(before, event->modifiers() & Qt::ShiftModifier);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointer<FlexGridTableView> alive(this);
        const QModelIndex before = currentIndex();
        QTableView::mousePressEvent(event);
        if (alive && afterInput)
            afterInput(before, event->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Dragging with the button down extends the selection.
        const QPointer<FlexGridTableView> alive(this);
        const QModelIndex before = currentIndex();
        QTableView::mouseMoveEvent(event);
        if (alive && afterInput)
            afterInput(before, true);
    }
};

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QWidget(parent)
    , model_(new FlexGridModel(this))
    , view_(new FlexGridTableView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setWordWrap(false);
    view_->setItemDelegate(new CellTextDelegate(view_));
    view_->setCornerButtonEnabled(false);
    view_->setTabKeyNavigation(false); // Tab goes on to the next control, as in VB
    for (QHeaderView *header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        // Qt takes its default minimum from the style, and that can exceed a 16 pixel row. Without
        // the lower limit, small sizes set in twips would not hold.
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    view_->horizontalHeader()->setDefaultSectionSize(flexDefaultColPx);
    view_->verticalHeader()->setDefaultSectionSize(flexDefaultRowPx);
    auto *view = static_cast<FlexGridTableView *>(view_);
    view->beforeKey = [this](QKeyEvent *event) {
        return keyBeforeView(*event);
    };
    view->afterInput = [this](const QModelIndex &before, bool extend) {
        takeUserMove(before, extend);
    };

    connect(view_, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Q_EMIT Scroll(); });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Q_EMIT Scroll(); });

    // VB's new grid: 2 x 2 cells, one fixed row and column, current cell (1, 1).
    model_->setFixed(1, 1);
    model_->setCols(2);
    model_->setRows(2);
    // In both lists -1 means the default size, 0 a hidden section, and a positive value a size in
    // twips. They need their entries before applyRow and applyColumn index them.
    colTwips_ = {-1, -1};
    rowTwips_ = {-1, -1};
    row_ = rowSel_ = 1;
    col_ = colSel_ = 1;
    // Only section 0 needs work in a new grid: it is hidden in the table and the headers appear in
    // its place. Row and column 1 already have the default section size.
    applyRow(0);
    applyColumn(0);
    syncView();
}

int FlexGrid::Rows() const
{
    return model_->rows();
}

// The model changes first, because applyRow and clampCurrent read the new count through Rows().
// Added rows start with -1, and rows cut off lose their stored height. Row 0 is applied only when
// the grid had no rows before, since it may now belong in the header.
void FlexGrid::setRows(int rows)
{
    if (rows < 0 || rows < model_->fixedRows())
        throw GridError(grid::errInvalidRow,
                        QStringLiteral("Ungültiger Wert für Rows: %1 (FixedRows = %2)")
                            .arg(rows)
                            .arg(model_->fixedRows()));
    const int old = model_->rows();
    model_->setRows(rows);
    rowTwips_.resize(rows, -1);
    if (old == 0)
        applyRow(0);
    clampCurrent();
}

int FlexGrid::Cols() const
{
    return model_->cols();
}

void FlexGrid::setCols(int cols)
{
    // Cols may equal FixedCols but not fall below it: with two fixed columns, setCols(2) is
    // accepted and setCols(1) throws.
    if (cols < 0 || cols < model_->fixedCols())
        throw GridError(grid::errInvalidCol,
                        QStringLiteral("Ungültiger Wert für Cols: %1 (FixedCols = %2)")
                            .arg(cols)
                            .arg(model_->fixedCols()));
    const int old = model_->cols();
    model_->setCols(cols);
    colTwips_.resize(cols, -1);
    if (old == 0)
        applyColumn(0);
    clampCurrent();
}

int FlexGrid::FixedRows() const
{
    return model_->fixedRows();
}

// Going from 1 to 0 hides the column header and brings row 0 back into the table; going from 0 to
// 1 does the opposite. applyRow reads FixedRows(), so the model must have the new value first.
void FlexGrid::setFixedRows(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > Rows())
        throw GridError(grid::errInvalidRow,
                        QStringLiteral("Ungültiger Wert für FixedRows: %1 (Rows = %2)")
                            .arg(fixedRows)
                            .arg(Rows()));
    model_->setFixed(fixedRows, model_->fixedCols());
    applyRow(0);
}

int FlexGrid::FixedCols() const
{
    return model_->fixedCols();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > Cols())
        throw GridError(grid::errInvalidCol,
                        QStringLiteral("Ungültiger Wert für FixedCols: %1 (Cols = %2)")
                            .arg(fixedCols)
                            .arg(Cols()));
    model_->setFixed(model_->fixedRows(), fixedCols);
    applyColumn(0);
}

// Reports a cell outside the grid as a subscript error, whereas checkRow and checkCol report a bad
// Row or Col with the grid's own error numbers.
void FlexGrid::checkCell(const char *what, int row, int col) const
{
    if (!model_->contains(row, col))
        grid::throwSubscript(QStringLiteral("%1(%2, %3) bei %4 Zeilen und %5 Spalten")
                                 .arg(QLatin1String(what))
                                 .arg(row)
                                 .arg(col)
                                 .arg(Rows())
                                 .arg(Cols()));
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        throw GridError(
            grid::errInvalidRow,
            QStringLiteral("Ungültiger Wert für Row: %1 (Rows = %2)").arg(row).arg(Rows()));
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        throw GridError(
            grid::errInvalidCol,
            QStringLiteral("Ungültiger Wert für Col: %1 (Cols = %2)").arg(col).arg(Cols()));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell("TextMatrix", row, col);
    return model_->cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell("TextMatrix", row, col);
    model_->setText(row, col, text);
}

QString FlexGrid::Text() const
{
    return TextMatrix(row_, col_);
}

void FlexGrid::setText(const QString &text)
{
    setTextMatrix(row_, col_, text);
}

// Also shrinks the selection to one cell, because moveCurrent sets RowSel and ColSel too. A range
// therefore needs Row and Col first: Row = 2, Col = 1, then RowSel = 4 selects rows 2 to 4 of
// column 1.
void FlexGrid::setRow(int row)
{
    checkRow(row);
    moveCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    moveCurrent(row_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    setSelectionEnd(row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    setSelectionEnd(rowSel_, col);
}

// LeaveCell goes out while row_ and col_ still name the old cell; the other three events follow
// once the new cell is stored and shown. Setting the same cell again raises nothing but still
// drops a larger selection. The callers check the changed coordinate beforehand.
void FlexGrid::moveCurrent(int row, int col)
{
    const bool moved = row != row_ || col != col_;
    if (moved) {
        const QPointer<FlexGrid> alive(this);
        Q_EMIT LeaveCell();
        // The handler may have closed the window or reshaped the grid.
        if (!alive || !model_->contains(row, col))
            return;
    }
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    syncView();
    if (moved) {
        Q_EMIT RowColChange();
        Q_EMIT EnterCell();
        Q_EMIT SelChange();
    }
}

void FlexGrid::setSelectionEnd(int rowSel, int colSel)
{
    // VB raises SelChange only for the user; code changing the range alone raises nothing.
    rowSel_ = rowSel;
    colSel_ = colSel;
    syncView();
}

// Makes the view show the stored cell and range. This does not come back through takeUserMove,
// which runs only after key and mouse input, so no event of the grid is raised for it.
void FlexGrid::syncView()
{
    QItemSelectionModel *selection = view_->selectionModel();
    if (!model_->contains(row_, col_)) {
        selection->clear();
    } else {
        // NoUpdate moves the current index without touching the selection, which the select call
        // below replaces as a whole.
        selection->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
        // The far end may lie before the current cell, so the corners are sorted: Row = 5 with
        // RowSel = 2 gives rows 2 to 5.
        const QItemSelection range(model_->index(std::min(row_, rowSel_), std::min(col_, colSel_)),
                                   model_->index(std::max(row_, rowSel_), std::max(col_, colSel_)));
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionMode_ == flexSelectionByRow)
            flags |= QItemSelectionModel::Rows;
        else if (selectionMode_ == flexSelectionByColumn)
            flags |= QItemSelectionModel::Columns;
        selection->select(range, flags);
    }
}

// Carries a move the view has already made over to the stored cell, so no syncView is needed. When
// the input left the view's current index where it was, as an arrow key at the grid's edge does,
// nothing is raised.
void FlexGrid::takeUserMove(const QModelIndex &before, bool extend)
{
    const QModelIndex after = view_->selectionModel()->currentIndex();
    if (!after.isValid() || after == before)
        return;
    if (extend) {
        // Shift or a drag: Row and Col stay, the selection's far end follows.
        rowSel_ = after.row();
        colSel_ = after.column();
        Q_EMIT SelChange();
        return;
    }
    if (after.row() == row_ && after.column() == col_)
        return;
    // The old cell is kept to notice a move made by the LeaveCell handler. In that case the user's
    // move is dropped and the handler's cell stands.
    const int oldRow = row_;
    const int oldCol = col_;
    const QPointer<FlexGrid> alive(this);
    Q_EMIT LeaveCell();
    // A handler that moved the cell itself has already raised the events of its move.
    if (!alive || row_ != oldRow || col_ != oldCol
        || !model_->contains(after.row(), after.column()))
        return;
    row_ = rowSel_ = after.row();
    col_ = colSel_ = after.column();
    Q_EMIT RowColChange();
    Q_EMIT EnterCell();
    Q_EMIT SelChange();
}

// Pulls the current cell and the selection back into a grid that has shrunk, without raising
// events. Cutting Rows from 10 to 4 turns row 7 into row 3. With no rows left the index becomes 0,
// which names no cell, and syncView clears the selection.
void FlexGrid::clampCurrent()
{
    const int lastRow = std::max(Rows() - 1, 0);
    const int lastCol = std::max(Cols() - 1, 0);
    row_ = std::min(row_, lastRow);
    rowSel_ = std::min(rowSel_, lastRow);
    col_ = std::min(col_, lastCol);
    colSel_ = std::min(colSel_, lastCol);
    syncView();
}

// rowAt gives -1 when no row lies at the top edge, as in a grid without visible rows; the first
// row after the fixed ones is then the answer.
int FlexGrid::TopRow() const
{
    const int top = view_->rowAt(0);
    return top < 0 ? FixedRows() : std::max(top, FixedRows());
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    // Scrolling is by item: the scroll bar counts the visible rows above the top one.
    int value = 0;
    // Hidden rows take no scroll step. With one fixed row, row 0 is hidden in the table, so
    // setTopRow(3) counts rows 1 and 2 and sets the bar to 2.
    for (int r = 0; r < row; ++r)
        if (!view_->isRowHidden(r))
            ++value;
    // The scroll range follows the rows only once the view has laid them out.
    static_cast<FlexGridTableView *>(view_)->refreshGeometries();
    // The scroll bar limits the value to its range, so a row near the end may stay below the top
    // edge.
    view_->verticalScrollBar()->setValue(value);
}

// Brings the view in line with colTwips_ for one column. A column that does not exist is ignored,
// which lets callers pass 0 even when the grid has no columns.
void FlexGrid::applyColumn(int col)
{
    if (col >= Cols())
        return;
    const int twips = colTwips_[col];
    const int px = twips > 0 ? grid::pixelsFromTwips(twips) : flexDefaultColPx;
    QHeaderView *rowHeader = view_->verticalHeader();
    if (col == 0) {
        // The first fixed column stays in view while scrolling: the row header shows it.
        const bool asHeader = FixedCols() >= 1;
        rowHeader->setVisible(asHeader && twips != 0);
        rowHeader->setFixedWidth(px);
        // The table's own column 0 is hidden, or it would appear a second time beside the header.
        if (asHeader) {
            view_->setColumnHidden(0, true);
            return;
        }
    }
    view_->setColumnHidden(col, twips == 0);
    // The column has to be shown before this test, since Qt reports a width of 0 for a hidden one.
    if (twips != 0 && view_->columnWidth(col) != px)
        view_->setColumnWidth(col, px);
}

void FlexGrid::applyRow(int row)
{
    if (row >= Rows())
        return;
    const int twips = rowTwips_[row];
    const int px = twips > 0 ? grid::pixelsFromTwips(twips) : flexDefaultRowPx;
    QHeaderView *colHeader = view_->horizontalHeader();
    if (row == 0) {
        // The first fixed row stays in view while scrolling: the column header shows it.
        const bool asHeader = FixedRows() >= 1;
        colHeader->setVisible(asHeader && twips != 0);
        colHeader->setFixedHeight(px);
        if (asHeader) {
            view_->setRowHidden(0, true);
            return;
        }
    }
    view_->setRowHidden(row, twips == 0);
    if (twips != 0 && view_->rowHeight(row) != px)
        view_->setRowHeight(row, px);
}

// Reads the width on screen, in pixels. When the row header stands in for column 0, the table's
// own section is hidden and would give 0.
int FlexGrid::sizeOfCol(int col) const
{
    if (col == 0 && FixedCols() >= 1)
        return view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
    return view_->isColumnHidden(col) ? 0 : view_->columnWidth(col);
}

int FlexGrid::sizeOfRow(int row) const
{
    if (row == 0 && FixedRows() >= 1)
        return view_->horizontalHeader()->isVisible() ? view_->horizontalHeader()->height() : 0;
    return view_->isRowHidden(row) ? 0 : view_->rowHeight(row);
}

// A column left at the default reports its width on screen converted to twips, not the stored -1.
int FlexGrid::ColWidth(int col) const
{
    checkCell("ColWidth", 0, col);
    const int twips = colTwips_[col];
    if (twips == 0)
        return 0;
    const int px = sizeOfCol(col);
    // Twips set from code read back as set, unless the user has resized the column since.
    if (twips > 0 && px == grid::pixelsFromTwips(twips))
        return twips;
    return grid::twipsFromPixels(px);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell("ColWidth", 0, col);
    // Every negative width means the default: setColWidth(2, -300) stores -1.
    colTwips_[col] = std::max(twips, -1);
    applyColumn(col);
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        grid::throwSubscript(QStringLiteral("RowHeight(%1) bei %2 Zeilen").arg(row).arg(Rows()));
    const int twips = rowTwips_[row];
    if (twips == 0)
        return 0;
    const int px = sizeOfRow(row);
    if (twips > 0 && px == grid::pixelsFromTwips(twips))
        return twips;
    return grid::twipsFromPixels(px);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        grid::throwSubscript(QStringLiteral("RowHeight(%1) bei %2 Zeilen").arg(row).arg(Rows()));
    rowTwips_[row] = std::max(twips, -1);
    applyRow(row);
}

int FlexGrid::ColAlignment(int col) const
{
    checkCell("ColAlignment", 0, col);
    return model_->alignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCell("ColAlignment", 0, col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        throw GridError(
            380, QStringLiteral("Ungültiger Eigenschaftswert für ColAlignment: %1").arg(alignment));
    model_->setAlignment(col, alignment);
}

// Works on the cell at Row and Col alone, even when a larger range is selected, as do the other
// colour and font properties below.
QColor FlexGrid::CellBackColor() const
{
    checkCell("CellBackColor", row_, col_);
    return model_->cell(row_, col_).back;
}

void FlexGrid::setCellBackColor(const QColor &color)
{
    checkCell("CellBackColor", row_, col_);
    model_->setBackColor(row_, col_, color);
}

QColor FlexGrid::CellForeColor() const
{
    checkCell("CellForeColor", row_, col_);
    return model_->cell(row_, col_).fore;
}

void FlexGrid::setCellForeColor(const QColor &color)
{
    checkCell("CellForeColor", row_, col_);
    model_->setForeColor(row_, col_, color);
}

bool FlexGrid::CellFontBold() const
{
    checkCell("CellFontBold", row_, col_);
    return model_->cell(row_, col_).bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    checkCell("CellFontBold", row_, col_);
    model_->setBold(row_, col_, bold);
}

// Gives the left edge in pixels relative to this widget, not to the viewport, which starts after a
// visible row header. Column 0 shown as header has no place in the viewport, so its position comes
// from the header.
int FlexGrid::cellX(int col) const
{
    if (col == 0 && FixedCols() >= 1)
        return view_->verticalHeader()->mapTo(this, QPoint(0, 0)).x();
    return view_->viewport()->mapTo(this, QPoint(view_->columnViewportPosition(col), 0)).x();
}

int FlexGrid::cellY(int row) const
{
    if (row == 0 && FixedRows() >= 1)
        return view_->horizontalHeader()->mapTo(this, QPoint(0, 0)).y();
    return view_->viewport()->mapTo(this, QPoint(0, view_->rowViewportPosition(row))).y();
}

int FlexGrid::CellLeft() const
{
    checkCell("CellLeft", row_, col_);
    return grid::twipsFromPixels(cellX(col_));
}

int FlexGrid::CellTop() const
{
    checkCell("CellTop", row_, col_);
    return grid::twipsFromPixels(cellY(row_));
}

int FlexGrid::CellWidth() const
{
    checkCell("CellWidth", row_, col_);
    return grid::twipsFromPixels(sizeOfCol(col_));
}

int FlexGrid::CellHeight() const
{
    checkCell("CellHeight", row_, col_);
    return grid::twipsFromPixels(sizeOfRow(row_));
}

void FlexGrid::Clear()
{
    model_->clearCells();
}

void FlexGrid::AddItem(const QString &item, int index)
{
    // A negative index appends, and so does an index equal to Rows. Tabs separate the cell texts
    // of the new row.
    if (index < 0)
        index = Rows();
    else if (index > Rows())
        grid::throwSubscript(
            QStringLiteral("AddItem an Zeile %1 bei %2 Zeilen").arg(index).arg(Rows()));
    model_->insertRowWith(index, item.split(QLatin1Char('\t')));
    // Keeps the stored heights beside their rows: an insert at 3 moves the height of the old row 3
    // to 4.
    rowTwips_.insert(index, -1);
    // Inserting before the title row makes the new row the fixed one.
    if (index == 0) {
        // The old row 0 is now row 1. If the header stood in for it, its section is still hidden
        // and must be shown in the table with its own height, while the new row 0 takes over the
        // header.
        applyRow(0);
        applyRow(1);
    }
    // Row and Col keep their numbers, as in VB.
    syncView();
}

void FlexGrid::RemoveItem(int index)
{
    if (index < 0 || index >= Rows())
        grid::throwSubscript(QStringLiteral("RemoveItem(%1) bei %2 Zeilen").arg(index).arg(Rows()));
    // One row after the fixed ones has to remain. With Rows = 3 and FixedRows = 1 the first
    // removal passes (3 - 1 = 2) and the second is refused (2 - 1 = 1).
    if (Rows() - FixedRows() <= 1)
        throw GridError(
            grid::errLastNonFixedRow,
            QStringLiteral("Die letzte nicht fixierte Zeile kann nicht entfernt werden."));
    model_->removeRowAt(index);
    rowTwips_.removeAt(index);
    // The row that moved up to 0 may now belong in the header, with its own height.
    if (index == 0)
        applyRow(0);
    clampCurrent();
}

void FlexGrid::setDataSource(const RecordSource &source)
{
    const int fields = source.fieldCount();
    const int records = source.rowCount();
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    // An empty result still gets one row after the fixed ones: no records and one fixed row give
    // two rows, the second blank.
    const int rows = fixedRows + std::max(records, 1);
    const int cols = fixedCols + fields;
    // Rows with a height of their own, or hidden by 0, are noted before rowTwips_ is replaced.
    // They are collected in ascending order, which the break further down relies on.
    QList<int> sizedRows;
    for (int row = 0; row < rowTwips_.size(); ++row)
        if (rowTwips_[row] >= 0)
            sizedRows << row;
    // One reset for the whole fill: a signal per cell would make large results slow.
    model_->replaceAll(rows, cols, [&](int row, int col) -> QString {
        if (col < fixedCols)
            return {};
        const int field = col - fixedCols;
        if (row == 0 && fixedRows > 0)
            return source.fieldName(field);
        // With two fixed rows, row 0 holds the field names, row 1 gives record -1 and stays blank,
        // and row 2 shows record 0. The upper bound covers the blank row of an empty result.
        const int record = row - fixedRows;
        if (record < 0 || record >= records)
            return {};
        return RecordSource::displayText(source.value(record, field));
    });
    colTwips_.resize(cols, -1);
    rowTwips_ = QList<int>(rows, -1);
    // The view keeps the sizes of rows through a reset: new rows start at the default.
    for (int row : std::as_const(sizedRows)) {
        if (row >= rows)
            break;
        // A stored height of 0 had hidden the row, so it is shown again before it gets the default
        // height.
        view_->setRowHidden(row, false);
        view_->setRowHeight(row, flexDefaultRowPx);
    }
    row_ = rowSel_ = std::min(fixedRows, rows - 1);
    // The current cell goes to the first one after the fixed area, without events. A source
    // without fields leaves only fixed columns: with one of them, the clamp turns column 1 into 0.
    col_ = colSel_ = std::clamp(fixedCols, 0, std::max(cols - 1, 0));
    applyAllLayout();
    syncView();
}

void FlexGrid::setDataSource(const ado::Recordset &recordset)
{
    // The wrapper lives only for this call, so the fill must read what it needs before returning
    // and keep no reference to it.
    const RecordsetSource source(recordset);
    setDataSource(source);
}

void FlexGrid::applyAllLayout()
{
    // After a reset the view has forgotten hidden sections and sizes.
    for (int col = 0; col < Cols(); ++col)
        applyColumn(col);
    // Rows at -1 need no call, which spares one per record after a large fill. Row 0 is applied in
    // any case because of the header.
    for (int row = 0; row < Rows(); ++row)
        if (row == 0 || rowTwips_[row] >= 0)
            applyRow(row);
}

// Only painting stops. Cells, current cell and selection still change, and the events still go
// out.
void FlexGrid::setRedraw(bool redraw)
{
    redraw_ = redraw;
    view_->setUpdatesEnabled(redraw);
    if (redraw)
        view_->viewport()->update();
}

void FlexGrid::setSelectionMode(int mode)
{
    if (mode < flexSelectionFree || mode > flexSelectionByColumn)
        throw GridError(
            380, QStringLiteral("Ungültiger Eigenschaftswert für SelectionMode: %1").arg(mode));
    selectionMode_ = mode;
    // The behaviour governs what the user's own clicks select, while syncView adds the matching
    // flag for ranges set from code. Both need the mode, and the call below widens the present
    // selection to it.
    view_->setSelectionBehavior(mode == flexSelectionByRow ? QAbstractItemView::SelectRows
                                    : mode == flexSelectionByColumn
                                    ? QAbstractItemView::SelectColumns
                                    : QAbstractItemView::SelectItems);
    syncView();
}

// Users drag the edges in the headers, so columns can be resized only while a fixed row keeps the
// column header visible, and rows only with a fixed column. A drag does not write to colTwips_ or
// rowTwips_; ColWidth and RowHeight notice it by comparing pixels.
void FlexGrid::setAllowUserResizing(int mode)
{
    if (mode < flexResizeNone || mode > flexResizeBoth)
        throw GridError(
            380, QStringLiteral("Ungültiger Eigenschaftswert für AllowUserResizing: %1").arg(mode));
    allowUserResizing_ = mode;
    const bool cols = mode == flexResizeColumns || mode == flexResizeBoth;
    const bool rows = mode == flexResizeRows || mode == flexResizeBoth;
    view_->horizontalHeader()->setSectionResizeMode(cols ? QHeaderView::Interactive
                                                         : QHeaderView::Fixed);
    view_->verticalHeader()->setSectionResizeMode(rows ? QHeaderView::Interactive
                                                       : QHeaderView::Fixed);
}

// Raises KeyDown and then KeyPress before the view acts on the key; true tells the view to ignore
// it. A handler swallows the key by setting the code to 0, and a 0 from KeyDown also suppresses
// KeyPress. A code that is 0 from the start raises no event. If a handler deleted the grid, the
// function returns true without touching it again.
bool FlexGrid::keyBeforeView(const QKeyEvent &key)
{
    const QPointer<FlexGrid> alive(this);
    int keyCode = grid::vbKeyCode(key);
    if (keyCode != 0) {
        Q_EMIT KeyDown(keyCode, grid::vbShiftState(key.modifiers()));
        if (!alive || keyCode == 0)
            return true;
    }
    int keyAscii = grid::vbKeyAscii(key);
    if (keyAscii != 0) {
        Q_EMIT KeyPress(keyAscii);
        if (!alive || keyAscii == 0)
            return true;
    }
    return false;
}

} // namespace forms
