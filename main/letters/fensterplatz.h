#pragma once

// Where the letter windows stand in the main window's document area.

#include <QSize>

namespace forms {
class Form;
}

namespace briefe {

// Sizes the form to `groesse`, never wider or higher than the document area it is a window of,
// and moves it to the area's top left corner. Without a main window only the size is set.
void im_dokumentbereich(forms::Form &fenster, QSize groesse);

} // namespace briefe
