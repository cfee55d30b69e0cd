#pragma once

// The rest of an article list or search that shows its first page first (erste_seite_zeilen):
// the whole result is read beside the window, on a connection of its own, and the rows the
// window shows go on with it; the window takes input meanwhile.

#include "main/core/hintergrundabfrage.h"
#include "platform/ado/recordset.h"
#include "platform/forms/recordsetsource.h"

#include <functional>

namespace artikel {

// Starts reading the whole result by `lesen`. When it is read, `zeilen` (the page the window
// shows through `quelle`) goes on with its rows, and `fertig` runs with the record set the
// window shows then: `zeilen`, or the whole result shown anew where the page's rows changed
// meanwhile. After a failure (logged) the page stays and `fertig` does not run.
void rest_nachladen(Public::Hintergrundabfrage &leser, const ado::Recordset &zeilen,
                    forms::RecordsetSource &quelle, Public::Hintergrundabfrage::Leser lesen,
                    std::function<void(const ado::Recordset &gezeigt)> fertig);

} // namespace artikel
