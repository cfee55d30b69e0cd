#pragma once

// Where the letter windows stand in the main window's document area.

#include <QRect>
#include <QSize>

namespace forms {
class Form;
}

namespace briefe {

// Sizes the form to `groesse`, never wider or higher than the document area it is a window of,
// and moves it to the area's top left corner. Without a main window only the size is set.
void im_dokumentbereich(forms::Form &fenster, QSize groesse);

// Where a helper window of `groesse` opens for a window on screen at `fenster` whose user
// writes in `zeile`: beside the window where the screen has room, else just below the line
// (above it when too little room is left below), always within `bildschirm`. Its height may
// shrink to the room there, never below `mindesthoehe`.
QRect neben_dem_fenster(const QRect &fenster, const QRect &zeile, QSize groesse,
                        const QRect &bildschirm, int mindesthoehe);

} // namespace briefe
