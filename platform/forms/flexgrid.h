#pragma once

#include "platform/forms/flexgridmodel.h"
#include "platform/forms/flexgridsupport.h"

#include <QWidget>

class QTableView;
class QKeyEvent;
class QModelIndex;

namespace ado {
class Recordset;
}

namespace forms {

class RecordSource;

// The flex grid (MSFlexGrid/MSHFlexGrid) as the program's windows use it: a table of text
// cells addressed by row and column, fixed rows and columns (row 0 holds the column titles as
// ordinary cells), a current cell (Row, Col) that code may move and the Cell* properties act on,
// sizes in twips. Wrong indices throw GridError with VB's numbers.
//
// Moving the current cell, by the user or by code, raises LeaveCell while Row and Col still
// name the cell being left, then RowColChange and EnterCell with Row and Col on the new cell,
// then SelChange when the selected range changed. Nothing is raised when the cell stays.
class FlexGrid : public QWidget
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int fixedRows);
    int FixedCols() const;
    void setFixedCols(int fixedCols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The text of the current cell.
    QString Text() const;
    void setText(const QString &text);

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // The first scrollable row in view.
    int TopRow() const;
    void setTopRow(int row);

    // Twips; width 0 hides the column, height 0 the row.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Formatting of the current cell. An invalid colour stands for the grid's default.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    // Place of the current cell in twips, relative to the grid's top left corner.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Empties all cells (texts and formatting, fixed cells too); the size stays.
    void Clear();
    // Adds a row at index (default: at the end); tabs split the text into cells from column 0.
    void AddItem(const QString &item, int index = -1);
    // Removes a row; VB refuses to remove the last scrollable row, so do we.
    void RemoveItem(int index);

    // Shows the rows of a result set, as a grid bound to it (DataSource) does: the field names
    // in row 0 when the grid has fixed rows, one row per record from FixedRows on (an empty
    // row when there is none), one column per field from FixedCols on; values as text in the
    // regional format. The grid keeps a copy: later moves or changes of the source do not reach
    // it. Column widths and alignments stay, rows get the default height, formatting goes.
    // Row and Col move to the first cell of the records without raising events.
    void setDataSource(const RecordSource &source);
    void setDataSource(const ado::Recordset &recordset);

    bool Redraw() const { return redraw_; }
    void setRedraw(bool redraw);
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    int AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(int mode);

    QTableView *view() const { return view_; }

Q_SIGNALS:
    void RowColChange();
    void EnterCell();
    void LeaveCell();
    void Click();
    void DblClick();
    // A handler may set keyCode (keyAscii) to 0, and the grid then ignores the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void SelChange();
    void Scroll();

private:
    void checkCell(const char *what, int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void moveCurrent(int row, int col);
    void setSelectionEnd(int rowSel, int colSel);
    void syncView();
    void takeUserMove(const QModelIndex &before, bool extend);
    bool keyBeforeView(const QKeyEvent &key);
    void applyColumn(int col);
    void applyRow(int row);
    void applyAllLayout();
    void clampCurrent();
    int sizeOfCol(int col) const;
    int sizeOfRow(int row) const;
    int cellX(int col) const;
    int cellY(int row) const;

    FlexGridModel *model_;
    QTableView *view_;
    QList<int> colTwips_; // -1: default width
    QList<int> rowTwips_; // -1: default height
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    bool redraw_ = true;
    int selectionMode_ = flexSelectionFree;
    int allowUserResizing_ = flexResizeNone;
};

} // namespace forms
