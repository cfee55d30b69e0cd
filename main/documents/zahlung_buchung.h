#pragma once

// The booking of an invoice's payment: what the booking dialog shows (the shipping methods, the
// invoice's status and planned payment kind) and the save, which writes the payment kinds, the
// shipping method, the note, "GEBUCHT" with today's date and "ERSTELLT" in one transaction,
// together with a new shipping method for the pick list. A cancelled invoice is not booked.

#include <QString>
#include <QStringList>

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
};
Zahlungsvorlage zahlungsvorlage_lesen(qint64 nummer, int mandant);

struct Zahlungsbuchung
{
    qint64 nummer = 0;
    QString zahlung_art; // lbl_Zahlung_art
    QString zahlung_art_bestaetigt; // lbl_Zahlung_art_bestaetigt
    QString versandart; // Combo_Versandart
    QString vermerk; // txt_Buchungsvermerk
};

enum class Buchungsausgang {
    gebucht,
    nicht_gefunden, // no such invoice, or it was cancelled meanwhile: nothing written
    zahlungsart_abgerechnet, // a Z closing counted it under another payment kind: nothing written
    fehlgeschlagen, // a statement failed: rolled back, logged
};

// Books the payment (on the invoice of this company); the shipping method is remembered for
// the next booking on this workstation. An invoice a Z closing counted keeps the payment kind it
// was counted under, so that the closings of the day and the month show it in one block.
Buchungsausgang zahlung_buchen(const Zahlungsbuchung &buchung, int mandant);

// True when the credit label shows an amount other than 0 ("12,50", "0.00", "").
bool kredit_offen(const QString &kredit_text);

inline const QString zahlung_nicht_gebucht_text = QStringLiteral(
    "Die Zahlung konnte nicht gebucht werden. Es wurde nichts geändert; die genaue Ursache "
    "steht im Fehlerprotokoll.");
inline const QString zahlung_rechnung_fehlt_text =
    QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist nicht mehr vorhanden oder "
                   "wurde inzwischen storniert.");
inline const QString zahlungsart_abgerechnet_text = QStringLiteral(
    "Die Zahlung wurde nicht gebucht: Die Rechnung ist bereits in einem Z-BON unter ihrer "
    "Zahlungsart abgerechnet. Die Zahlungsart kann nicht mehr geändert werden; buchen Sie die "
    "Zahlung bitte mit der gespeicherten Zahlungsart.");

} // namespace belege
