#pragma once

// An invoice made from delivery notes: from the selected note alone, or from it and every other
// open note of its customer that has no invoice yet. The invoice head, the invoice number on the
// notes' lines and on the notes' heads are written in one booking (Public::buchung_ausfuehren),
// with a number of the core's allocation; each note is invoiced through its lifecycle
// (belegzustand::Wechsel::berechnen), and only the lines of the notes that go into the invoice
// get its number. The invoice's lines then get their VAT by the sale rule over the invoice, one
// total per rate (mwst_verteilung.h): the lines of a note that was created (handed out) before
// keep their figures as printed, the cents their VAT differs by go to the other lines of the rate.

#include <QDate>
#include <QList>
#include <QString>

namespace belege {

// An open note of the customer without an invoice, with the customer's name.
struct OffenerLieferschein
{
    qint64 nummer = 0;
    QString kunde_name;
};

// The customer's open delivery notes without an invoice, of the company. Throws ado::Error.
QList<OffenerLieferschein> offene_lieferscheine(qint64 kunde, int mandant);

// The first of those notes that is not the selected one; nullptr when there is none (the joining
// question is then not asked).
const OffenerLieferschein *weiterer_lieferschein(const QList<OffenerLieferschein> &offene,
                                                 qint64 ausgewaehlt);

struct Rechnungsauftrag
{
    qint64 lieferschein = 0; // the selected note
    qint64 kunde = 0;
    int mandant = 0;
    QString status; // "ERSTELLT" or "OFFEN"
    QString zahlung_status; // text of the payment-status box, stored as it stands
    QDate zahlung_ziel; // the due date
    // The other open notes that go into the invoice too (the joining path); empty: only the
    // selected note.
    QList<qint64> weitere;
};

struct Rechnungsergebnis
{
    qint64 rechnung_nr = 0; // 0: nothing was written
    QString meldung; // for the user when nothing was written
    bool ok() const { return rechnung_nr > 0; }
};

// Writes the invoice, all or nothing. The selected note must still be without an invoice (else
// the lifecycle's refusal is the message); another note that was invoiced meanwhile is left out.
// Logs failures; shows nothing.
Rechnungsergebnis rechnung_aus_lieferscheinen(const Rechnungsauftrag &auftrag);

inline const QString rechnung_schon_vorhanden_text =
    QStringLiteral("Es existiert bereits eine Rechnungsnummer zum aktuellen Lieferschein.");
inline const QString rechnung_ausgang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die Rechnung "
                   "erstellt wurde, ließ sich nicht feststellen. Bitte laden Sie die Liste neu und "
                   "prüfen Sie, ob der Lieferschein eine Rechnungsnummer hat.");
inline const QString rechnung_nicht_erstellt_text =
    QStringLiteral("Die Rechnung konnte nicht erstellt werden. Es wurde nichts geändert; die "
                   "genaue Ursache steht im Fehlerprotokoll.");

} // namespace belege
