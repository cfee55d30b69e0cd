/*
 * Edits a list by index while the choice stays on its item. AddItem and RemoveItem note the chosen
 * index, change the items within a Quiet scope and write the index back, shifted if needed.
 * setListIndex opens no such scope, so its change is raised.
 */
#include "platform/forms/listcontrol.h"

#include "platform/forms/flexgridsupport.h"

namespace forms {

// Scope guard: endQuiet() also runs when an edit throws.
class ListControl::Quiet
{
public:
    explicit Quiet(ListControl &list)
        : list_(list)
    {
        list_.beginQuiet();
    }
    ~Quiet() { list_.endQuiet(); }
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;

private:
    ListControl &list_;
};

void ListControl::AddItem(const QString &item, int index)
{
    const int count = itemCount();
    const int at = index < 0 || index > count ? count : index;
    const int chosen = chosenIndex();
    Quiet quiet(*this);
    insertItemAt(at, item);
    // With item 2 chosen, inserting at 2 gives 3 and inserting at 3 leaves 2.
    const int keep = chosen < 0 ? -1 : chosen + (at <= chosen ? 1 : 0);
    if (chosenIndex() != keep)
        setChosenIndex(keep);
}

void ListControl::RemoveItem(int index)
{
    if (index < 0 || index >= itemCount())
        throw GridError(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    const int chosen = chosenIndex();
    Quiet quiet(*this);
    removeItemAt(index);
    // With item 4 chosen, removing 1 gives 3 and removing 4 gives -1.
    const int keep = chosen == index ? -1 : chosen - (index < chosen ? 1 : 0);
    if (chosenIndex() != keep)
        setChosenIndex(keep);
}

void ListControl::Clear()
{
    Quiet quiet(*this);
    removeAllItems();
    if (chosenIndex() != -1)
        setChosenIndex(-1);
}

void ListControl::setListIndex(int index)
{
    if (index < -1 || index >= itemCount())
        index = -1;
    if (index != chosenIndex())
        setChosenIndex(index);
}

QString ListControl::List(int index) const
{
    return index >= 0 && index < itemCount() ? itemTextAt(index) : QString();
}

} // namespace forms
