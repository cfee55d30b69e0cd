#pragma once

// An invoice made from delivery notes: from the selected note alone, or from it and every other
// open note of its customer that has no invoice yet. The invoice head, the invoice number on the
// notes' lines and on the notes' heads are written in one booking (Public::buchung_ausfuehren),
// with a number of the core's allocation; each note is invoiced through its lifecycle
// (belegzustand::Wechsel::berechnen), and only the lines of the notes that go into the invoice
// get its number. The invoice's lines then get their VAT by the sale rule over the invoice, one
// total per rate (mwst_verteilung.h): the lines of a note that was created (handed out) before
// keep their figures as printed, the cents their VAT differs by go to the other lines of the rate.

//
// Each note keeps how its sale was paid (Lieferschein.Zahlung_Status and Zahlung_Art). The invoice
// gets the kind its notes were paid with when they agree; a mix of kinds, or a part no sale paid,
// is asked (Zahlungslage::frage): the kind the invoice is kept under, and whether that part is
// paid now. Cash is received only for cash handed over: what a note's sale took goes over to the
// invoice, what is paid now in cash is taken now, and a note paid otherwise brings none.

#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace belege {

// How the sale of one note was paid, as its invoice finds it.
struct Lieferscheinzahlung
{
    qint64 nummer = 0;
    QString status; // Zahlung_Status as booked, trimmed; empty: the note keeps none (older)
    QString art; // Zahlung_Art as booked, trimmed
    text::Currency summe; // the gross of its lines
    text::Currency bar; // the cash its sale took
    // Paid at its sale: booked "GEBUCHT", or a note that keeps no payment whose sale took cash.
    bool bezahlt() const;
    // The kind it was paid with ("BAR" for such an older note); empty while unpaid.
    QString bezahlt_mit() const;
};

// The payment of the notes an invoice is made of.
struct Zahlungslage
{
    QVector<Lieferscheinzahlung> lieferscheine;
    // The kind every note was paid with at its sale; none when one is unpaid or the kinds differ.
    std::optional<QString> gemeinsame_art() const;
    // The invoice cannot take its kind from the notes: the user is asked.
    bool frage() const { return !gemeinsame_art(); }
    // A note left unpaid at its sale: the question also asks whether that part is paid now.
    bool teil_offen() const;
    text::Currency summe() const;
    text::Currency offen() const; // the lines of the unpaid notes
    // The question's preset: the kind the unpaid notes were booked with, else the kind that paid
    // the most.
    QString art_vorschlag() const;
    // What the question says of the notes: "… 10,00 € BAR, 30,00 € nicht bezahlt …".
    QString frage_text() const;
};

// The payment of the given notes of the company as they stand, without an invoice yet. Throws
// ado::Error.
Zahlungslage zahlungslage(const QList<qint64> &lieferscheine, int mandant);

// An open note of the customer without an invoice, with the customer's name.
struct OffenerLieferschein
{
    qint64 nummer = 0;
    QString kunde_name;
};

// The customer's open delivery notes without an invoice, of the company. Throws ado::Error.
QList<OffenerLieferschein> offene_lieferscheine(qint64 kunde, int mandant);

// The invoice the note names as stored now, 0 for none (a list shown before may be older).
// Throws ado::Error.
qint64 rechnung_des_lieferscheins(qint64 lieferschein, int mandant);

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
    // The answer to the question (Zahlungslage::frage): the kind the invoice is kept under; with
    // zahlung_status "GEBUCHT" the part its notes left unpaid is paid now in that kind (in cash:
    // taken now), else it stays due. Empty: not asked; then the notes must agree.
    QString zahlung_art;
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
inline const QString rechnung_zahlung_fehlt_text = QStringLiteral(
    "Die Rechnung wurde nicht erstellt: Die Lieferscheine wurden nicht gleich bezahlt, und es ist "
    "keine Zahlungsart für die Rechnung gewählt. Bitte erstellen Sie die Rechnung erneut.");
inline const QString rechnung_nicht_erstellt_text =
    QStringLiteral("Die Rechnung konnte nicht erstellt werden. Es wurde nichts geändert; die "
                   "genaue Ursache steht im Fehlerprotokoll.");

} // namespace belege
