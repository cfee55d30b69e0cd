#pragma once

// The list box (VB ListBox): a single-choice list of texts with VB's list rules (ListControl:
// AddItem, RemoveItem, Clear, ListIndex, ListCount, List) and its events.
//
// Click is raised when the chosen item changes, by the user (mouse or arrow keys) or by
// setListIndex, and also when the user clicks the item already chosen, as VB does; adding,
// removing and clearing from code raise nothing. Focus alone chooses nothing: ListIndex stays
// -1 until an item is chosen. Windows move an entry by RemoveItem, AddItem at the new place and
// setListIndex, as the original did.

#include "platform/forms/events.h"
#include "platform/forms/listcontrol.h"

#include <QListWidget>

namespace forms {

class ListBox : public QListWidget, public ListControl
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();
    void DblClick();
    // A handler may set keyCode (keyAscii) to 0, and the list then ignores the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);

protected:
    int itemCount() const override { return count(); }
    QString itemTextAt(int index) const override;
    void insertItemAt(int index, const QString &item) override;
    void removeItemAt(int index) override;
    void removeAllItems() override { clear(); }
    int chosenIndex() const override;
    void setChosenIndex(int index) override;
    void beginQuiet() override;
    void endQuiet() override;

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void choiceChanged();

    int quiet_ = 0;
    bool wasBlocked_ = false;
    int lastChosen_ = -1; // the choice the last Click reported (or code set quietly)
    int chosenAtPress_ = -2; // the choice when the mouse went down on an item; -2: none
};

// forms::onClick for the list box, as for the other controls.
template<class F> QMetaObject::Connection onClick(ListBox *list, QObject *context, F handler)
{
    return on(list, &ListBox::Click, context, std::move(handler));
}

} // namespace forms
