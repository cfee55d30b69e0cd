#pragma once

// Where a window of its own opens: centred on the window it belongs to, and inside the screen,
// so that its top edge (the title bar a window manager adds) can always be reached.

#include <QRect>

class QWidget;

namespace forms {

// The top-left corner for a window of the given size: centred on owner (the screen's free area
// when there is no owner), then pushed inside screen. A window larger than the screen keeps its
// top-left corner on it.
QPoint placeWindow(QSize window, const QRect &owner, const QRect &screen);

// The top-left corner for a window that already has a place: the same place, pushed inside screen.
QPoint keepInside(const QRect &window, const QRect &screen);

// Places a window of its own before it is shown: one that code has not placed (still at 0, 0)
// is centred on the active window (or the main window), every one is kept inside its screen.
void placeOnScreen(QWidget *window);

} // namespace forms
