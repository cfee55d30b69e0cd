#pragma once

#include "platform/forms/recordsource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QTableView>
#include <functional>

class QLabel;
class QLineEdit;

namespace forms {

// Alignment of a data grid column, with VB's numbers. General: numbers right, other values left.
enum DataGridAlignment {
    dbgLeft = 0,
    dbgRight = 1,
    dbgCenter = 2,
    dbgGeneral = 3,
};

// A value as a data grid column with that number format shows it. Formats: "" (the regional
// format of RecordSource::displayText), "Currency" (German money: "1.234,50 €") and digit
// patterns such as "###,##0.00 €" or "0.00" ("," in the pattern groups thousands, "." marks the
// decimals, text before and after the digits stays). Only numbers are formatted; texts, dates
// and an unknown format show as without format.
QString formatColumnValue(const QVariant &value, const QString &numberFormat);

// A record source as a read-only table: one column per field, headed by the field name, values
// in the German regional format or in the number format set for the column. Formats and
// alignments belong to the columns of one set of rows: new rows start without them.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordSetModel(QObject *parent = nullptr);

    // nullptr detaches: the model then has no rows and no columns.
    void setSource(RecordSource *source);
    RecordSource *source() const { return source_; }

    QString numberFormat(int col) const;
    void setNumberFormat(int col, const QString &format);
    int alignment(int col) const;
    void setAlignment(int col, int alignment);

    // Cells may be edited; an edit the check accepts changes only the shown copy of the row
    // (until new rows come), never the source.
    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    // Asked with the typed text; false refuses the edit.
    std::function<bool(int row, int col, const QString &text)> editCheck;
    // The heading a field's column shows; without it the field name.
    std::function<QString(const QString &field)> heading;

    // The rows the source has read; more come as it reads them.
    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    struct ColumnLook
    {
        QString numberFormat;
        int alignment = dbgGeneral;
    };

    void reload();
    void rowsAdded();
    ColumnLook look(int col) const { return col < looks_.size() ? looks_[col] : ColumnLook {}; }
    ColumnLook &lookToChange(int col);

    QPointer<RecordSource> source_;
    int rows_ = 0; // as last announced, so that views hear of every change
    QList<ColumnLook> looks_;
    bool editable_ = false;
    QHash<QPair<int, int>, QString> edits_; // accepted edits of the shown rows
};

class DataGrid;

// One column of a data grid, as grid.Columns(i) gives it: its place, width, caption, number
// format and alignment. A small handle: it reads and changes the grid, and holds nothing itself.
// Use it while the grid has that column; a new set of rows (another source, a requery) gives
// the grid new columns, with the default width, no number format and general alignment.
class DataGridColumn
{
public:
    int ColIndex() const { return col_; }
    // The column's left edge in twips, in the coordinates of the grid's parent: the place where a
    // window puts a box over the column (filter boxes). It moves as columns are resized and the
    // grid scrolls sideways; a hidden column stands where the next one starts.
    int Left() const;
    // Twips; 0 hides the column.
    int Width() const;
    void setWidth(int twips);
    // The column's heading: the field name, or what the grid's heading rule makes of it.
    QString Caption() const;
    // The name of the field the column shows.
    QString DataField() const;
    // See formatColumnValue.
    QString NumberFormat() const;
    void setNumberFormat(const QString &format);
    // A DataGridAlignment.
    int Alignment() const;
    void setAlignment(int alignment);

private:
    friend class DataGrid;
    DataGridColumn(DataGrid *grid, int col)
        : grid_(grid)
        , col_(col)
    { }

    DataGrid *grid_;
    int col_;
};

// The data grid (DataGrid bound to a data control): shows a record source; its current row is
// the source's position. Moving the source moves the current row; the user choosing a row moves
// the source. RowColChange is raised when the current cell changes either way, after the source
// (and the fields bound to it) stand on the new row.
//
// List windows keep boxes over the columns (Columns(i).Left and Width) and move them on
// ColResize and Scroll. ColResize is raised once the user has resized a column (after the drag,
// not during it), never for widths set through ColWidth or Columns(i).Width nor for new rows;
// Scroll whenever the shown part of the rows moves. A handler that sets cancel puts the width or
// the scroll position back.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // nullptr detaches the grid from its rows ("Set DataSource = Nothing").
    void setRecordSource(RecordSource *source);
    RecordSource *recordSource() const { return model_->source(); }

    // Throws GridError (381) for a column the grid does not have.
    DataGridColumn Columns(int col);
    // Twips; 0 hides the column. The same as Columns(col).Width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widths of the first columns as setColWidth takes them, -1 keeping a column's width; a
    // shown column gets at least the room its heading needs in the header's font, so no
    // heading is cut.
    void setColWidths(const QList<int> &twips);

    // Headings for the field names, kept for every new set of rows; nullptr shows the names.
    void setHeadings(std::function<QString(const QString &field)> rule);
    // The rule every grid made afterwards starts with (the program sets it once at start).
    static void setDefaultHeadings(std::function<QString(const QString &field)> rule);

    // Cells may be edited (AllowUpdate); each edit raises BeforeColUpdate first.
    bool AllowUpdate() const;
    void setAllowUpdate(bool allow);

    // VB's grid has no type-ahead search.
    void keyboardSearch(const QString &) override { }

Q_SIGNALS:
    // lastRow and lastCol name the cell left, -1 when there was none.
    void RowColChange(int lastRow, int lastCol);
    void Click();
    void DblClick();
    void HeadClick(int col);
    // A handler may set keyCode (keyAscii) to 0, and the grid then ignores the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void ColResize(int colIndex, bool &cancel);
    void Scroll(bool &cancel);
    // An edit of the cell is about to be taken with `text`; a handler sets cancel to refuse it
    // (the cell then shows its value as before).
    void BeforeColUpdate(int row, int col, const QString &text, bool &cancel);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DataGridColumn;

    void followSource();
    void checkCol(int col) const;
    int columnLeftPixels(int col) const;
    void sectionResized(int col, int oldSize);
    void userResized(int col, int oldSize);
    void scrolled();

    RecordSetModel *model_;
    int lastRow_ = -1;
    int lastCol_ = -1;
    int codeResizing_ = 0; // widths set by the grid or by code raise no ColResize
    bool headerPressed_ = false;
    int resizingCol_ = -1; // the column the user drags, with its width before the drag
    int resizingOldSize_ = 0;
    QPoint scrollPosition_; // last horizontal and vertical scroll values
    bool restoringScroll_ = false;
};

// A control bound to one field of a record source (DataSource/DataField): it shows the field
// of the current row, empty before the first and after the last row. It lives as a child of
// the control; deleting it unbinds, and the control keeps the text it showed last.
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    FieldBinding(QWidget *control, RecordSource &source, const QString &field,
                 std::function<void(const QString &)> show);

    RecordSource *source() const { return source_; }
    QString field() const { return field_; }
    void refresh();

private:
    QPointer<RecordSource> source_;
    QString field_;
    std::function<void(const QString &)> show_;
};

// Binds a text box or label to a field; a previous binding of the control ends. Throws
// GridError (3265) when the source has no such field. The text box's textChanged (VB's Change)
// fires only when the shown text really changes.
FieldBinding *bindField(QLineEdit *box, RecordSource &source, const QString &field);
FieldBinding *bindField(QLabel *label, RecordSource &source, const QString &field);
// Ends the control's binding; its text stays as last shown.
void unbindField(QWidget *control);

} // namespace forms
