#pragma once

#include "platform/forms/recordsource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

class QLabel;
class QLineEdit;

namespace forms {

// A record source as a read-only table: one column per field, headed by the field name, values
// in the German regional format.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordSetModel(QObject *parent = nullptr);

    // nullptr detaches: the model then has no rows and no columns.
    void setSource(RecordSource *source);
    RecordSource *source() const { return source_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reload();

    QPointer<RecordSource> source_;
};

// The data grid (DataGrid bound to a data control): shows a record source; its current row is
// the source's position. Moving the source moves the current row; the user choosing a row moves
// the source. RowColChange is raised when the current cell changes either way, after the source
// (and the fields bound to it) stand on the new row.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // nullptr detaches the grid from its rows ("Set DataSource = Nothing").
    void setRecordSource(RecordSource *source);
    RecordSource *recordSource() const { return model_->source(); }

    // Twips; 0 hides the column.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);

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

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followSource();

    RecordSetModel *model_;
    int lastRow_ = -1;
    int lastCol_ = -1;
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
