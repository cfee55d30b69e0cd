/*
 * Maps rows and columns counted from 1 onto a QTreeWidget, which counts from 0, and turns its
 * mouse and key handling into the control's events. Rows go through Items and columns through
 * Headers; both work on the view they refer to and reject a bad index before touching it. A double
 * click sets secondClick_, and the left release that follows consumes it. Handlers run in the
 * middle of mouse handling and may delete the list, so the mouse code checks a QPointer before
 * going on.
 */
#include "platform/forms/listview.h"

#include "platform/forms/flexgridsupport.h"
#include "platform/forms/keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

namespace forms {

namespace {

constexpr int defaultColumnTwips = 1440;

[[noreturn]] void indexOutOfBounds(int index)
{
    throw GridError(35600, QStringLiteral("Index außerhalb des gültigen Bereichs: %1").arg(index));
}

[[noreturn]] void invalidProperty(int index)
{
    throw GridError(380, QStringLiteral("Ungültiger Eigenschaftswert: %1").arg(index));
}

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

ListView *ListItem::listView() const
{
    return static_cast<ListView *>(treeWidget());
}

int ListItem::checkedColumn(int index) const
{
    const ListView *view = listView();
    // Column 0 holds the item's text, so sub-item 1 is Qt column 1 without a shift: with 3
    // headers, 1 and 2 pass. A row outside a list has no headers and fails for every index.
    if (index < 1 || !view || index >= view->ColumnHeaders.Count())
        invalidProperty(index);
    return index;
}

QString ListItem::SubItems(int index) const
{
    return text(checkedColumn(index));
}

void ListItem::setSubItems(int index, const QString &text)
{
    QTreeWidgetItem::setText(checkedColumn(index), text);
}

int ListItem::Index() const
{
    const ListView *view = listView();
    // Qt answers -1 for an item it doesn't find at the top level, which becomes 0, the same as for
    // a row in no list.
    return view ? view->indexOfTopLevelItem(const_cast<ListItem *>(this)) + 1 : 0;
}

void ListItem::setSelected(bool selected)
{
    ListView *view = listView();
    if (!view)
        return;
    // Goes through the view, so the row also becomes the current one.
    if (selected)
        view->setSelectedItem(this);
    else
        QTreeWidgetItem::setSelected(false);
}

ListItem *ListView::Items::Add(const QString &text)
{
    return Add(-1, {}, text);
}

ListItem *ListView::Items::Add(int index, const QString &key, const QString &text)
{
    const int count = Count();
    // Count() + 1 is the place just after the last row: with 3 rows, index 4 inserts at Qt
    // position 3.
    if (index > count + 1 || index < -1)
        indexOutOfBounds(index);
    auto *item = new ListItem;
    item->setText(text);
    item->setKey(key);
    if (index <= 0)
        view_.addTopLevelItem(item);
    else
        view_.insertTopLevelItem(index - 1, item);
    return item;
}

void ListView::Items::Remove(int index)
{
    // Deleting a tree item also takes it out of its tree; a bad index throws before anything is
    // deleted.
    delete (*this)(index);
}

void ListView::Items::Clear()
{
    // Removes the rows only; the headers and their count stay.
    view_.clear();
}

int ListView::Items::Count() const
{
    return view_.topLevelItemCount();
}

ListItem *ListView::Items::operator()(int index) const
{
    if (index < 1 || index > Count())
        indexOutOfBounds(index);
    return static_cast<ListItem *>(view_.topLevelItem(index - 1));
}

int ListView::Headers::Add(const QString &text, int widthTwips)
{
    // Counted apart from the tree's columns, as the constructor already gives the tree one blank
    // column: the first header takes that one over, and until then Count() is 0.
    ++count_;
    view_.setColumnCount(count_);
    view_.headerItem()->setText(count_ - 1, text);
    // Only a negative width means the default; 0 is passed on and hides the column.
    setWidth(count_, widthTwips < 0 ? defaultColumnTwips : widthTwips);
    return count_;
}

int ListView::Headers::Count() const
{
    return count_;
}

int ListView::Headers::checked(int index) const
{
    if (index < 1 || index > count_)
        indexOutOfBounds(index);
    return index - 1;
}

QString ListView::Headers::Text(int index) const
{
    return view_.headerItem()->text(checked(index));
}

void ListView::Headers::setText(int index, const QString &text)
{
    view_.headerItem()->setText(checked(index), text);
}

int ListView::Headers::Width(int index) const
{
    const int col = checked(index);
    return view_.isColumnHidden(col) ? 0 : grid::twipsFromPixels(view_.columnWidth(col));
}

void ListView::Headers::setWidth(int index, int twips)
{
    const int col = checked(index);
    // A width of 0 or less only hides the column; a positive one shows it again and sizes it.
    view_.setColumnHidden(col, twips <= 0);
    if (twips > 0)
        view_.setColumnWidth(col, grid::pixelsFromTwips(twips));
}

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    headerItem()->setText(0, QString());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets Qt measure one row for all, so every row must have the same height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

ListItem *ListView::SelectedItem() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<ListItem *>(selected.first());
}

void ListView::setSelectedItem(ListItem *item)
{
    if (!item) {
        // Clears the selection but not Qt's current item.
        clearSelection();
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::mousePressEvent(QMouseEvent *event)
{
    // A new press starts a new click, so a flag left by a double click whose release never came
    // can't swallow its Click.
    secondClick_ = false;
    if (!itemAt(event->position().toPoint())) {
        // Below the rows the selection stays, as VB's SelectedItem does.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointer<ListView> alive(this);
    QTreeWidget::mouseReleaseEvent(event);
    if (!alive)
        return;
    // VB's order: Click, then MouseUp; Click only for the left button.
    if (event->button() == Qt::LeftButton && !std::exchange(secondClick_, false)) {
        // A left release reads and resets the flag in one step; other buttons leave it untouched.
        Q_EMIT Click();
        if (!alive)
            return;
    }
    // Mouse positions arrive relative to the viewport; mapping them to the list adds the header
    // and frame.
    const QPoint place = viewport()->mapTo(this, event->position().toPoint());
    Q_EMIT MouseUp(vbButton(event->button()), vbShiftState(event->modifiers()),
                   grid::twipsFromPixels(place.x()), grid::twipsFromPixels(place.y()));
}

void ListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ListView> alive(this);
    QTreeWidget::mouseDoubleClickEvent(event);
    if (!alive || event->button() != Qt::LeftButton)
        return;
    // Set after the base call, which can treat the event as a press and so clear the flag through
    // mousePressEvent.
    secondClick_ = true;
    Q_EMIT DblClick();
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    // The tree sees the key only when the event helper returns false, so a swallowed key neither
    // moves the selection nor starts a search.
    if (!raiseControlKeyEvents(this, event))
        QTreeWidget::keyPressEvent(event);
}

void ListView::keyReleaseEvent(QKeyEvent *event)
{
    if (!raiseControlKeyEvents(this, event))
        QTreeWidget::keyReleaseEvent(event);
}

} // namespace forms
