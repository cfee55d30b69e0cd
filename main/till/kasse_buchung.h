#pragma once

// Booking a till sale: its lines into Verkauf, the invoice and delivery-note heads, the last
// prices per customer, the stock with its log, the sold serial numbers, the customer's price
// group and the payment, all in one transaction. Either the whole sale is stored, once, or
// nothing is and the sale stays in the till.
//
// Numbers come from the core's allocation inside that transaction; stock is booked relatively
// (another workstation's booking in between is kept).

#include "main/till/kasse_verkauf.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <optional>

namespace kasse {

// The payment of the sale as the payment window hands it over.
struct Zahlung
{
    QString art = QStringLiteral("BAR"); // "BAR", "EC", "Kreditkarte", "Kredit", "Paypal", ...
    text::Currency summe;
    text::Currency gegeben;
    text::Currency wechselgeld; // negative for a shortfall
    // The shortfall the customer leaves as credit (negative); zero: no credit.
    text::Currency kreditsumme;
};

struct Buchung
{
    // The lines' texts (name, codes, store, serial number, ...) and, in the same order, their
    // figures (Verkauf::werte()): amounts, quantities and rates are booked from the figures only.
    QVector<Zeile> zeilen;
    QVector<posten::Zeile> werte;
    bool mwst_auf_gesamtpreis = false; // MwSt_Summe_Gesamtpreis_Kasse
    qint64 mandant = 0;
    qint64 kunde = 0;
    qint64 mitarbeiter = 0;
    QString arbeitsplatz; // the first 15 characters are stored
    // The moment of the sale; empty: the moment of the booking (the program's clock).
    QDate datum;
    QTime zeit;
    // The sale's key (Public::buchungsschluessel_neu, kept until the sale is done): a sale
    // already stored under it is not booked again. Empty: no such protection.
    QString schluessel;
    QString preisgruppe = QStringLiteral("AUTO"); // "AUTO" or 1 to 5
    double bonuspunkte = 0;
    bool preise_merken = false; // SAVE_ARTIKELPREIS_PRO_KUNDE is 1
    bool bestandspflege = false; // Bestandspflege_Kasse is 1
    Zahlung zahlung;
};

struct Buchungsergebnis
{
    bool gebucht = false;
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    QString kreditnummer; // empty without a credit
    bool schon_gebucht = false; // stored before under the same key; nothing booked again
    bool ausgang_unbekannt = false; // the answer to the commit was lost and could not be checked
    QString meldung; // for the user when nothing was (or may not have been) booked
    QString hinweis; // for the user after a booking (lines booked without stock)
};

// Books the sale. Never throws and shows nothing: a failure is logged, everything is rolled
// back and the result says so. A deadlock runs the booking again; a lost answer to the commit
// is checked by the sale's key.
Buchungsergebnis verkauf_buchen(const Buchung &buchung);

// The notice after a booking whose lines name articles deleted meanwhile (one line each).
QString ohne_artikel_text(const QStringList &zeilen);

// "2-01-KR5".
QString kreditnummer_text(qint64 mandant, qint64 nummer);

// An amount typed in the payment window: "12,50", "1.234,56", "12.5", blanks ignored; none for a
// text that is no number (an empty text is 0).
std::optional<text::Currency> betrag_lesen(const QString &text);

// The message when the booking failed: the sale stays in the till.
inline const QString buchung_fehlgeschlagen =
    QStringLiteral("Der Verkauf konnte nicht gebucht werden. Es wurde nichts gespeichert; der "
                   "Verkauf bleibt in der Kasse und kann erneut abgeschlossen werden. Die genaue "
                   "Ursache steht im Fehlerprotokoll.");

} // namespace kasse
