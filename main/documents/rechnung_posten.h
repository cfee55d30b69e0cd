#pragma once

// Corrections of the lines (positions) of an open invoice or delivery note: delete one line,
// delete all lines, delete the head, change one value of a line.
//
// Each operation runs in one transaction and reads the document's status inside it: a document
// that is no longer "OFFEN" is refused (a created document is corrected by its cancellation).
// A line is addressed by its ID together with the document's number and company. A line that
// also belongs to the other kind of document (an invoice line that is on a delivery note too)
// is only taken off this document; a line of this document alone is deleted. Deleting a line or
// changing its quantity books the stock back relatively, with its log row, when counter sales
// keep stock; a changed quantity or amount recomputes the line's totals and VAT amount.
// A line that a created document of the other kind shares is never changed (a printed invoice
// keeps its lines; it is corrected by its cancellation); it may only be taken off this document.

#include "main/documents/rechnung_daten.h"

#include <QString>

namespace belege {

struct Postenergebnis
{
    enum class Art {
        ausgefuehrt,
        nicht_offen, // the document is not (or no longer) open: nothing changed
        nicht_gefunden, // no such line of this document: nothing changed
        andere_erstellt, // the line belongs to a created document of the other kind too
        ungueltig, // the answer does not fit the column: nothing changed
        fehlgeschlagen, // a statement failed: rolled back, logged
    };
    Art art = Art::fehlgeschlagen;
    QString wert; // the value stored by posten_aendern, as the cell shows it
    qint64 andere_nummer = 0; // with andere_erstellt: the other document's number
    bool ok() const { return art == Art::ausgefuehrt; }
};

// Deletes (or takes off the document) the line `posten_id` of document `nummer`.
Postenergebnis posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id);

// Deletes the sale line `posten_id` of open document `nummer` from every document it is on (the
// counter sale's journal), its stock booked back as posten_loeschen books it.
Postenergebnis verkaufszeile_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                      qint64 posten_id);

// Deletes (or takes off the document) every line of document `nummer`.
Postenergebnis alle_posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant);

// Deletes the head of document `nummer`; a delivery note that names a deleted invoice loses
// that number, so it can be invoiced again.
Postenergebnis kopf_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant);

// Sets the grid column `spalte` (its caption: "Menge", "G_Brutto", ...) of line `posten_id` to
// `antwort` (as typed; a decimal comma is taken in number columns only).
Postenergebnis posten_aendern(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id,
                              const QString &spalte, const QString &antwort);

// The message when posten_aendern found the line on a created document of the other kind.
QString andere_erstellt_text(const Belegsorte &sorte, qint64 andere_nummer);

// The column of Verkauf a grid caption writes; "" for a caption that is no line column.
QString verkaufsspalte(const QString &spalte);
// True for the columns that hold numbers.
bool zahlenspalte(const QString &verkaufsspalte);

// Counter sales keep stock (config.ini, Lagerverkauf, Bestandspflege_Lagerverkauf = 1).
bool bestandspflege();

} // namespace belege
