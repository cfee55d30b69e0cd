#pragma once

// VB's list rules, shared by the combo box and the list box (and usable by helpers that fill
// either kind): items counted from 0, ListIndex -1 for "nothing chosen". Adding, removing and
// clearing from code raise no Click and never choose an item by themselves, where Qt would pick
// the first item of an empty combo box or the next item when the chosen one goes; the choice
// stays on its item when items are added or removed before it. Setting ListIndex raises Click
// only on a real change.

#include <QString>

namespace forms {

class ListControl
{
public:
    virtual ~ListControl() = default;

    // Adds the item at index; -1 (or an index past the end) appends it.
    void AddItem(const QString &item, int index = -1);
    // Removes the item at index; removing the chosen item leaves nothing chosen. An index
    // outside the list fails like VB (GridError 5).
    void RemoveItem(int index);
    void Clear();

    int ListIndex() const { return chosenIndex(); }
    // -1 chooses nothing; an index outside the list does the same, as Qt's lists do.
    void setListIndex(int index);
    int ListCount() const { return itemCount(); }
    // The item's text; "" outside the list, as VB.
    QString List(int index) const;

protected:
    // What each kind of list provides, in plain Qt terms. Between beginQuiet() and endQuiet()
    // the control raises nothing (blocks its signals and keeps what must survive, such as the
    // typed text of a combo box).
    virtual int itemCount() const = 0;
    virtual QString itemTextAt(int index) const = 0;
    virtual void insertItemAt(int index, const QString &item) = 0;
    virtual void removeItemAt(int index) = 0;
    virtual void removeAllItems() = 0;
    virtual int chosenIndex() const = 0;
    virtual void setChosenIndex(int index) = 0;
    virtual void beginQuiet() = 0;
    virtual void endQuiet() = 0;

private:
    class Quiet;
};

} // namespace forms
