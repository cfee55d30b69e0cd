#pragma once

// Corrections of the lines (positions) of an open invoice or delivery note: delete one line,
// delete all lines, delete the head, change one value of a line.
//
// Each operation is one booking (Public::buchung_ausfuehren: run again whole as a deadlock
// victim, its outcome looked up after a lost commit answer). Inside it the document is checked
// and locked through its lifecycle (belegzustand::zeilen_aendern): a document that is no longer
// open is refused with the lifecycle's message (a created document is corrected by its
// cancellation). A line is addressed by its ID together with the document's number and company.
//
// A line that also belongs to the other kind of document (an invoice line that is on a delivery
// note too) is only taken off this document; a line of this document alone is deleted, its goods
// go back into stock (when counter sales keep stock, into the store every booking chooses,
// bundle parts and packaging units exactly) and its serial number back to the free ones. A line
// that a created document of the other kind shares never changes: it may only be taken off this
// document.
//
// A changed quantity, total or rate makes the line a sale line again (posten::Zeile: the
// quantity and the unit price as set: of the two stored, the one in whole cents when only one
// is, else gross or net by "MwSt auf Gesamtpreis" of the counter sale) with its figures by the
// line rule; the discount lines the sale made beside it follow it as in the till
// (posten::rabatt_folgt). After every change of a line's figures, and after a line
// was taken off, the VAT of the rates concerned is shared out again by the sale rule over the
// lines that may change (mwst_verteilung.h), so the document's lines add up to it. The VAT amount
// itself is never typed.

#include "main/core/buchungslauf.h"
#include "main/documents/rechnung_daten.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QString>
#include <QStringList>

namespace belege {

struct Postenergebnis
{
    enum class Art {
        ausgefuehrt,
        nicht_offen, // the document is not (or no longer) open: nothing changed; `meldung`
                     // says why
        nicht_gefunden, // no such line of this document: nothing changed
        andere_erstellt, // the line belongs to a created document of the other kind too
        hat_posten, // kopf_loeschen: the document has lines (added meanwhile): nothing deleted;
                    // `meldung` says so
        ungueltig, // the answer does not fit the column: nothing changed; `meldung` says why
        abgelehnt, // a deletion would leave only discount lines, or a total below zero that was
                   // not below zero before: nothing changed; `meldung` says why
        fehlgeschlagen, // a statement failed: rolled back, logged
        unbekannt, // the answer to the commit was lost and the outcome could not be looked up
    };
    Art art = Art::fehlgeschlagen;
    QString wert; // the value stored by posten_aendern, as the cell shows it
    qint64 andere_nummer = 0; // with andere_erstellt: the other document's number
    qint64 storniert = 0; // verkaufszeile_loeschen: the invoice it left empty, so cancelled
    QString meldung; // for the user, when there is one: the refusal, or that the outcome is unknown
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige; // with fehlgeschlagen
    bool ok() const { return art == Art::ausgefuehrt; }
};

// Deleting a line takes the discount lines the sale made beside it (the lines that follow it
// directly with no article of their own, named "Rabatt ..." at a negative unit price) with it, in
// the same booking. A deletion that would leave the document with discount lines alone, or with a
// total below zero where it was not below zero before (so a document paid in cash would pay back
// more than it took), is refused (abgelehnt, nur_rabatte_text or unter_null_text).

// Deletes (or takes off the document) the line `posten_id` of document `nummer`.
Postenergebnis posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id);

// After lines were added to open document `nummer` inside the caller's booking (the counter
// sale's journal continuing an invoice): the VAT of every rate shared out again over all its
// lines by the sale rule; lines a created document of the other kind shares keep their figures.
// Throws ado::Error.
void mwst_des_belegs_verteilen(ado::Connection &v, const Belegsorte &sorte, qint64 nummer,
                               int mandant);

// Deletes the sale line `posten_id` of open document `nummer` from every document it is on (the
// counter sale's journal), its stock and serial number booked back as posten_loeschen books them.
// A line that a created document of the other kind shares is refused (andere_erstellt). A
// document left without lines goes in the same booking: an invoice is cancelled, its number kept
// (storniert, leer_storniert_text), a delivery note removed.
Postenergebnis verkaufszeile_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                      qint64 posten_id);
// The refusal verkaufszeile_loeschen would give now (a document not open, a line shared with a
// created document), deleting nothing: ok when the deletion may be asked for. The deletion checks
// again.
Postenergebnis verkaufszeile_loeschen_pruefen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                              qint64 posten_id);
// What the journal tells after a deletion that cancelled invoice `nummer`.
QString leer_storniert_text(qint64 nummer);

// Deletes (or takes off the document) every line of document `nummer`.
Postenergebnis alle_posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant);

// Deletes the head of document `nummer` when it has no line left (else hat_posten); a delivery
// note that names a deleted invoice loses that number, so it can be invoiced again.
Postenergebnis kopf_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant);
QString kopf_hat_posten_text(const Belegsorte &sorte, qint64 nummer);

// Sets the grid column `spalte` (its caption: "Menge", "G_Brutto", ...) of line `posten_id` to
// `antwort` (as typed; number columns are read in the strict German form, "1.234,50").
Postenergebnis posten_aendern(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id,
                              const QString &spalte, const QString &antwort);

// The names of the discount lines that a deletion of line `posten_id` takes with it, read now
// (for the question before it; the deletion finds them again under its locks). Throws ado::Error.
QStringList rabattzeilen(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id);
// What the question before a deletion adds for those lines: "" for none.
QString rabattzeilen_hinweis(const QStringList &namen);
// The refusals of a deletion; `beleg` as belegzustand::bezeichnung names the document.
QString nur_rabatte_text(const QString &beleg);
QString unter_null_text(const QString &beleg, text::Currency summe);

// The message when posten_aendern found the line on a created document of the other kind.
QString andere_erstellt_text(const Belegsorte &sorte, qint64 andere_nummer);

// Why the grid column `spalte` is never edited ("MwSt": the VAT follows from the line rule); ""
// for a column that may be edited.
QString spalte_gesperrt_text(const QString &spalte);

inline const QString posten_ausgang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die Änderung "
                   "gespeichert wurde, ließ sich nicht feststellen. Bitte laden Sie den Beleg neu "
                   "und prüfen Sie seine Positionen, bevor Sie sie erneut ändern.");

// The column of Verkauf a grid caption writes; "" for a caption that is no line column.
QString verkaufsspalte(const QString &spalte);
// True for the columns that hold numbers.
bool zahlenspalte(const QString &verkaufsspalte);

// Counter sales keep stock (config.ini, Lagerverkauf, Bestandspflege_Lagerverkauf = 1).
bool bestandspflege();

} // namespace belege
