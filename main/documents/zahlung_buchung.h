#pragma once

// The booking of an invoice's payment: what the booking dialog shows (the shipping methods, the
// invoice's status and planned payment kind) and the save, which writes the payment kinds, the
// shipping method, the note, "GEBUCHT" with the payment's day and "ERSTELLT" as one booking
// (Public::buchung_ausfuehren, the state through belegzustand), together with a new shipping
// method for the pick list. A cancelled or paid invoice is not booked, nor one whose till credit
// is still open; the planned payment kind changes only while the invoice is open and uncounted.
// Paid in cash ("BAR"), what is still missing of its total is cash received now (bareingang).

#include "main/core/buchungslauf.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace belege {

// The payment kinds the dialog offers.
const QStringList &zahlungsarten();

// The shipping methods of the pick list: "Standard" first, then the stored ones.
QStringList versandarten();

// The invoice as the dialog starts with it.
struct Zahlungsvorlage
{
    QString status; // "OFFEN" / "ERSTELLT"
    QString zahlung_art;
    bool abgerechnet = false; // a Z closing counted it
};
Zahlungsvorlage zahlungsvorlage_lesen(qint64 nummer, int mandant);

struct Zahlungsbuchung
{
    qint64 nummer = 0;
    QString zahlung_art; // lbl_Zahlung_art
    QString zahlung_art_bestaetigt; // lbl_Zahlung_art_bestaetigt
    QString versandart; // Combo_Versandart
    QString vermerk; // txt_Buchungsvermerk
    QString schluessel; // the booking's key, kept while the dialog is open; "" for a new one
    QDate datum; // the day the payment came in (Zahlung_Datum); invalid: today
    // The amount received; set, it must be the invoice's total (there are no part payments).
    std::optional<text::Currency> betrag;
};

enum class Buchungsausgang {
    gebucht,
    nicht_gefunden, // no such invoice, or it was cancelled meanwhile: nothing written
    // another payment kind for an invoice that is created or that a Z closing counted: nothing
    // written
    zahlungsart_abgerechnet,
    bereits_bezahlt, // paid meanwhile (another workstation, the till's credit): nothing written
    kredit_offen, // its till credit is not settled: nothing written
    betrag_abweichend, // the amount is not the invoice's total: nothing written
    fehlgeschlagen, // a statement failed: rolled back, logged
    unbekannt, // the answer to the commit was lost and could not be looked up
};

// Books the payment (on the invoice of this company); the shipping method is remembered for
// the next booking on this workstation. A created invoice keeps the payment kind it was created
// with and a counted one the kind it was counted under, so that the closings of the day and the
// month show it in one block.
// With fehlgeschlagen, `ursache` (when given) gets why the database failed.
Buchungsausgang zahlung_buchen(const Zahlungsbuchung &buchung, int mandant,
                               Public::Fehlerursache *ursache = nullptr);

// The invoice's total: the gross of its lines by the sale rule, as a payment settles it; none
// when it cannot be read (logged).
std::optional<text::Currency> rechnungsbetrag(qint64 nummer, int mandant);

// Why an amount typed in the booking dialog is refused.
QString betrag_abweichend_text(const text::Currency &betrag, const text::Currency &rechnung);
QString zahlungsdatum_zukunft_text(const QDate &datum);

// The message of a booking that did not go through (not for zahlungsart_abgerechnet, whose
// text depends on whether a Z closing counted the invoice); a failure names its cause where the
// user can act on it.
QString zahlung_meldung(Buchungsausgang ausgang,
                        Public::Fehlerursache ursache = Public::Fehlerursache::sonstige);

// What of the invoice's total has not come in cash yet (bareingang): the cash a payment or a
// till credit paid off takes now, so the cash received never exceeds the total. Throws
// ado::Error.
text::Currency bar_ausstehend(ado::Connection &v, qint64 mandant, qint64 rechnung_nr);

// True when the credit label shows an amount other than 0 ("12,50", "0.00", "").
bool kredit_offen(const QString &kredit_text);

inline const QString zahlung_nicht_gebucht_text = QStringLiteral(
    "Die Zahlung konnte nicht gebucht werden. Es wurde nichts geändert; die genaue Ursache "
    "steht im Fehlerprotokoll.");
inline const QString zahlung_rechnung_fehlt_text =
    QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist nicht mehr vorhanden oder "
                   "wurde inzwischen storniert.");
inline const QString zahlungsart_erstellt_text = QStringLiteral(
    "Die Zahlung wurde nicht gebucht: Die Rechnung ist bereits erstellt. Ihre Zahlungsart kann "
    "nicht mehr geändert werden; buchen Sie die Zahlung bitte mit der gespeicherten Zahlungsart.");
inline const QString zahlung_bereits_bezahlt_text =
    QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist inzwischen bereits bezahlt.");
inline const QString zahlung_kredit_offen_text = QStringLiteral(
    "Die Zahlung wurde nicht gebucht: Bei dieser Rechnung ist noch eine Kreditsumme offen. Setzen "
    "Sie die Kreditsumme erst mit einem Doppelklick auf die angezeigte Restsumme auf 0.");
inline const QString zahlung_unbekannt_text = QStringLiteral(
    "Die Verbindung zur Datenbank ist beim Buchen der Zahlung abgebrochen. Ob die Zahlung gebucht "
    "wurde, ließ sich nicht feststellen; bitte prüfen Sie den Zahlungsstatus der Rechnung in der "
    "Liste.");
inline const QString zahlungsart_abgerechnet_text = QStringLiteral(
    "Die Zahlung wurde nicht gebucht: Die Rechnung ist bereits in einem Z-BON unter ihrer "
    "Zahlungsart abgerechnet. Die Zahlungsart kann nicht mehr geändert werden; buchen Sie die "
    "Zahlung bitte mit der gespeicherten Zahlungsart.");

} // namespace belege
