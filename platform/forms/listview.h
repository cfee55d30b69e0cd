#pragma once

// The list view (VB ListView in report view) as the windows use it: a table of rows whose first
// column is the item's text and whose further columns are its sub-items, under column headers
// with widths in twips (0 hides a column, as the windows do for ID columns). Rows and columns
// are counted from 1, as VB's ListItems and ColumnHeaders are; SubItems(1) is the second column.
// One row at most is selected; the whole row shows selected. No sorting, check boxes or icons.
//
// Events: Click after a left click anywhere in the list (also below the rows, where the
// selection stays as it was), then MouseUp with the button, Shift mask and place in twips;
// DblClick on a double click; KeyDown/KeyPress/KeyUp with VB's codes (a handler may set the
// code to 0 to swallow the key). Code that fills, empties or selects raises none of them.

#include "platform/forms/events.h"

#include <QTreeWidget>
#include <QVariant>

namespace forms {

class ListView;

// One row: Text, SubItems(i), Key, Tag, Index and Selected. Rows belong to their list view;
// ListItems.Remove and Clear delete them.
class ListItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::setText;

    QString Text() const { return text(0); }
    void setText(const QString &text) { QTreeWidgetItem::setText(0, text); }
    // Column index + 1; from 1 to ColumnHeaders.Count() - 1, else GridError 380 as VB.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString &text);
    QString Key() const { return key_; }
    void setKey(const QString &key) { key_ = key; }
    QVariant Tag() const { return tag_; }
    void setTag(const QVariant &tag) { tag_ = tag; }
    // Place in ListItems, from 1.
    int Index() const;
    bool Selected() const { return isSelected(); }
    // Selecting a row deselects the others (one row at most is selected).
    void setSelected(bool selected);

private:
    ListView *listView() const;
    int checkedColumn(int index) const;

    QString key_;
    QVariant tag_;
};

class ListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ListView(QWidget *parent = nullptr);

    // lv.ListItems: the rows, from 1.
    class Items
    {
    public:
        // Appends a row with the text (ListItems.Add , , text).
        ListItem *Add(const QString &text = {});
        // Inserts a row at index (1 to Count() + 1; 0 or -1 appends), as ListItems.Add index.
        ListItem *Add(int index, const QString &key, const QString &text);
        void Remove(int index);
        void Clear();
        int Count() const;
        // The row at index; outside 1 to Count() GridError 35600 as VB.
        ListItem *operator()(int index) const;

    private:
        friend class ListView;
        explicit Items(ListView &view)
            : view_(view)
        { }
        ListView &view_;
    };

    // lv.ColumnHeaders: the columns, from 1.
    class Headers
    {
    public:
        // Appends a column; width in twips, -1 for VB's default of 1440. Returns its index.
        int Add(const QString &text, int widthTwips = -1);
        int Count() const;
        QString Text(int index) const;
        void setText(int index, const QString &text);
        // Twips; 0 hides the column, and a hidden column reads 0.
        int Width(int index) const;
        void setWidth(int index, int twips);

    private:
        friend class ListView;
        explicit Headers(ListView &view)
            : view_(view)
        { }
        int checked(int index) const;
        ListView &view_;
        int count_ = 0;
    };

    Items ListItems {*this};
    Headers ColumnHeaders {*this};

    // The selected row, nullptr when none (VB's Nothing).
    ListItem *SelectedItem() const;
    // Selects the row alone (nullptr: none) and makes it current; raises no event.
    void setSelectedItem(ListItem *item);

Q_SIGNALS:
    void Click();
    void DblClick();
    // VB's MouseUp: button 1 left, 2 right, 4 middle; Shift mask; place in twips.
    void MouseUp(int button, int shift, int x, int y);
    // A handler may set keyCode (keyAscii) to 0, and the list then ignores the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool secondClick_ = false; // the release that ends a double click raises no Click
};

// forms::onClick for the list view, as for the other controls.
template<class F> QMetaObject::Connection onClick(ListView *list, QObject *context, F handler)
{
    return on(list, &ListView::Click, context, std::move(handler));
}

} // namespace forms
