#pragma once

// A selection list whose box has no room for its longest entries: the open list is as wide as
// its widest entry, and the box's tooltip shows the chosen entry's whole text (a hint the box
// had before follows on a line of its own). Kept up to date when the entries change.

class QComboBox;

namespace forms {

void ganze_eintraege_zeigen(QComboBox *box);

// The width the open list of `box` needs to show every entry whole (the widest entry, the
// list's frame, the item margins and, when it scrolls, the scroll bar).
int listenbreite(const QComboBox *box);

} // namespace forms
