#pragma once

// The rest of an article list or search that shows its first page first (erste_seite_zeilen).
// The article window and the search window keep a long list as the IDs of its rows and read the
// values a page at a time as they are shown (seitenweise_nachladen): the IDs of the whole result
// are read beside the window, on a connection of its own. A view without the article's ID reads
// its whole result beside it (rest_nachladen). Either window takes input meanwhile.

#include "main/articles/artikelliste.h"
#include "main/articles/artikelsuche_abfrage.h"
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

// What a list kept as its IDs reads: every ID of the whole list in its order (a statement whose
// one column is the article's ID), and its rows by their IDs, with `spalten` (the list
// statement's result columns, quoted for `art`, with their names).
struct Seitenweise
{
    Public::Hintergrundabfrage::Leser ids;
    QString spalten;
    schema::Datenbankart art = schema::Datenbankart::Access;
};
// The article window's list, and the search window's.
Seitenweise seitenweise(const Artikellistenabfrage &abfrage);
Seitenweise seitenweise(const Suchabfrage &abfrage);

// The list from its first page `seite` (full, the article's ID in column `schluessel`) as a
// keyed record set: the IDs of the whole list are read by `leser`; a move
// past the first page before they came (Ctrl+End, the end of the scroll bar, the next row)
// reads them at once instead. The values of other rows are read by their IDs a page at a time
// as they are needed, so a list of a million articles holds its IDs and a few pages. `fertig`
// runs in the window's turn once the IDs are known, with `neu` where the list's first rows
// changed meanwhile (the record set was then shown anew through `quelle`, on the same article
// where it is still listed). After a failure (logged) the page stays and `fertig` does not run.
ado::Recordset seitenweise_nachladen(Public::Hintergrundabfrage &leser, const ado::Recordset &seite,
                                     int schluessel, const Seitenweise &lesen,
                                     forms::RecordsetSource &quelle,
                                     std::function<void(bool neu)> fertig);

// The count label's text of a list: its rows, or "mindestens" the rows known while more may
// follow (a keyed list whose IDs are still to come; `rest_folgt` for one read whole beside the
// window). Never a figure below the list's true count.
QString anzahl_text(const ado::Recordset &liste, bool rest_folgt = false);

} // namespace artikel
