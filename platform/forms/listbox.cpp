/*
 * Turns Qt's selection, key and mouse events into VB's list events. Selection changes arrive in
 * choiceChanged, which compares them with lastChosen_ and raises Click only for a different index;
 * the mouse handlers add the Click for an item chosen already. Between beginQuiet and endQuiet,
 * which must be paired, signals are blocked and the choice is just recorded.
 */
#include "platform/forms/listbox.h"

#include "platform/forms/keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace forms {

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox::choiceChanged);
}

QString ListBox::itemTextAt(int index) const
{
    return item(index)->text();
}

void ListBox::insertItemAt(int index, const QString &text)
{
    insertItem(index, text);
}

void ListBox::removeItemAt(int index)
{
    // takeItem hands the item over to the caller, so it must be deleted here; for a bad index it
    // returns null, which delete ignores.
    delete takeItem(index);
}

// The choice is the selected item: Qt makes an item current on focus without selecting it,
// and VB's ListIndex stays -1 then.
int ListBox::chosenIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setChosenIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    // With signals blocked choiceChanged doesn't run. Without this, going quietly from 2 to 5
    // would leave 2 remembered, and the user's next choice of 2 would raise no Click.
    if (quiet_ > 0)
        lastChosen_ = chosenIndex();
}

void ListBox::beginQuiet()
{
    // Calls may nest; only the outermost saves the earlier blocking state, and its partner
    // restores it.
    if (quiet_++ == 0)
        wasBlocked_ = blockSignals(true);
}

void ListBox::endQuiet()
{
    if (--quiet_ == 0) {
        blockSignals(wasBlocked_);
        // Removing a row above the choice moves it, say from 3 to 2; that is taken over without a
        // Click.
        lastChosen_ = chosenIndex();
    }
}

void ListBox::choiceChanged()
{
    const int chosen = chosenIndex();
    if (chosen == lastChosen_)
        return;
    lastChosen_ = chosen;
    Q_EMIT Click();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    if (!raiseControlKeyEvents(this, event))
        QListWidget::keyPressEvent(event);
}

void ListBox::keyReleaseEvent(QKeyEvent *event)
{
    if (!raiseControlKeyEvents(this, event))
        QListWidget::keyReleaseEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    if (!itemAt(event->position().toPoint())) {
        // Below the last item: VB's list keeps its choice (Qt would drop it).
        chosenAtPress_ = -2;
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Read before Qt moves the selection: a press that changes the choice from 2 to 4 keeps 2, so
    // the release adds no second Click.
    chosenAtPress_ = chosenIndex();
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointer<ListBox> alive(this);
    QListWidget::mouseReleaseEvent(event);
    if (!alive)
        return;
    // A click on the item already chosen changes nothing, but VB reports it all the same.
    const bool again = chosenAtPress_ >= 0 && event->button() == Qt::LeftButton
        && itemAt(event->position().toPoint()) == item(chosenAtPress_)
        && chosenIndex() == chosenAtPress_;
    chosenAtPress_ = -2;
    if (again)
        Q_EMIT Click();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ListBox> alive(this);
    QListWidget::mouseDoubleClickEvent(event);
    if (alive && event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

} // namespace forms
