#pragma once

// A form built at twips positions has no layout that tells its sub-window how small it may get.

class QTabWidget;
class QWidget;

namespace forms {

// Makes the lower right corner of the form's children that show with it, `rand` pixels beyond, the
// form's minimum size, and grows the form to it: inside the main window the sub-window never cuts a
// control then, and a smaller main window scrolls to it instead.
void mindestgroesse_aus_inhalt(QWidget *form, int rand);

// Grows the tab widget, never shrinks it, until the lowest control of every page shows whole with
// `rand` pixels below it; pages laid out in twips for a lower tab row lose no row then.
void reiter_fuer_alle_seiten(QTabWidget *reiter, int rand);

} // namespace forms
