#pragma once

// Cash actually received or paid back, when it moves: the cash book takes exactly this.
//
// Rule: every movement of cash is one signed row per VAT rate written by bareingang::buchen,
// inside the booking (Public::buchung_ausfuehren) that moves the money, on the day it moves;
// the cash book and the Z closing read only these rows, and nothing else writes the table.
//
// Callers of buchen, each in its booking's transaction:
//   - main/sales/verkauf_buchung.cpp (bareingang_buchen): a counter sale paid in cash, on its
//     invoice or, without one, on its delivery note; the lines added to a held document paid in
//     cash; a cancellation ("Storno") paid back in cash, also into a held invoice paid
//     otherwise (on a delivery note of its own that says so);
//   - main/sales/angebot_daten.cpp: an order turned into an invoice paid in cash;
//   - main/till/kasse_buchung.cpp: a till sale, the part paid in cash;
//   - main/till/kasse_kredit.cpp: a till credit paid off at the till;
//   - main/documents/zahlung_buchung.cpp: an invoice's payment in cash;
//   - main/documents/rechnung_storno.cpp: the reversal of an invoice, what came paid back;
//   - main/documents/rechnung_posten.cpp (through ausgleichen): the lines of a document paid in
//     cash corrected, the difference taken or paid back, also before a journal delete cancels
//     the invoice it left without lines;
//   - main/documents/rechnung_aus_lieferscheinen.cpp: a delivery note's cash passed on to its
//     invoice (lieferschein_berechnen), and what the notes left unpaid when it is paid in cash
//     with the invoice;
//   - main/closing/zbon_altbestand.cpp: the receipts an older version left to its next Z.
// Besides: abrechnen marks the rows a Z closing books; the schema check creates the table.
//
// A Z closing books the rows that no Z closing booked yet into the cash book and marks them with
// its number, so each receipt reaches the cash book once. An invoice created "BAR" but not paid
// writes nothing until its money comes.
//
// Table Bareingang (schema module of the invoices): Mandant_ID, Rechnung_Nr (0: cash of a
// delivery note no invoice took over yet), Lieferschein_Nr (the delivery note whose sale took
// the cash; Null for the others), Zeitpunkt, Anlass, Betrag (gross), MwST_Satz (Null: the line had
// none), Umsatzsteuer, ZBON_Nr (Null until a Z closing booked it).

#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace bareingang {

// One VAT rate's share of a receipt; negative amounts are paid back.
struct Anteil
{
    std::optional<text::Currency> satz; // in percent; none: lines without a rate
    text::Currency brutto;
    text::Currency mwst;
    bool operator==(const Anteil &) const = default;
};

// Writes the receipt (one row per share that is not zero) of invoice `rechnung_nr`, or with
// `rechnung_nr` 0 of delivery note `lieferschein_nr`. Throws ado::Error.
void buchen(ado::Connection &v, qint64 mandant, qint64 rechnung_nr, const QVector<Anteil> &anteile,
            const QString &anlass, const QDateTime &zeitpunkt, qint64 lieferschein_nr = 0);

// The shares of `betrag` received for invoice `rechnung_nr`, by the rates of its lines: the
// invoice's whole total (or no `betrag`) gives each rate's stored gross and VAT; a part is shared
// out over the rates by their gross (largest remainder, in cents), the VAT of each share by the
// line rule. Ascending by rate. Empty for an invoice without lines. Throws ado::Error.
QVector<Anteil> anteile(ado::Connection &v, qint64 mandant, qint64 rechnung_nr,
                        std::optional<text::Currency> betrag = std::nullopt);

// The same shares from the lines a booking has just written, without reading them back: each
// line's rate as its row stores it (none: no rate), its stored gross and its VAT. Throws nothing.
QVector<Anteil> anteile_der_zeilen(const QVector<Anteil> &zeilen,
                                   std::optional<text::Currency> betrag = std::nullopt);

// What was received in cash for the invoice so far, by rate (ascending). Throws ado::Error.
QVector<Anteil> erhalten(ado::Connection &v, qint64 mandant, qint64 rechnung_nr);

// What of the invoice's lines has not come in cash yet, by rate (its lines' figures less what was
// received), signed: negative where more came than the lines hold now (to be paid back); empty
// when every rate is even. Only the lines paid in cash are due: those of a delivery note paid
// itself (Lieferschein.Zahlung_Status "GEBUCHT") when it was paid "BAR", the others when the
// invoice is paid ("GEBUCHT") in cash (Zahlung_Art_bestaetigt, else Zahlung_Art, "BAR"). So an
// invoice holding a return paid back in another kind than the invoice was paid keeps both apart.
// Throws ado::Error.
QVector<Anteil> ausstehend(ado::Connection &v, qint64 mandant, qint64 rechnung_nr);

// An invoice that took cash: the difference of its lines due in cash to what came is taken or
// paid back (ausstehend) under `anlass`. False when it took no cash or is even. Throws
// ado::Error.
bool ausgleichen(ado::Connection &v, qint64 mandant, qint64 rechnung_nr, const QString &anlass,
                 const QDateTime &zeitpunkt);

// The same for a delivery note's lines that no invoice took over yet, and the cash its sale took.
QVector<Anteil> lieferschein_anteile(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr);
QVector<Anteil> lieferschein_erhalten(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr);
QVector<Anteil> lieferschein_ausstehend(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr);
bool lieferschein_ausgleichen(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr,
                              const QString &anlass, const QDateTime &zeitpunkt);

// The note's lines went to invoice `rechnung_nr`: so does the cash its sale took (the rows keep
// their day and their Z closing). True when there was some. Throws ado::Error.
bool lieferschein_berechnen(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr,
                            qint64 rechnung_nr);

// For the Z closing `zbon_nr`: marks the company's receipts that no Z closing booked yet and
// returns their sums by rate (ascending). Throws ado::Error.
QVector<Anteil> abrechnen(ado::Connection &v, qint64 mandant, qint64 zbon_nr);

// The negated shares: for a reversal.
QVector<Anteil> negiert(const QVector<Anteil> &anteile);

// The payment kind of the sale line `Verkauf` in a query, as an SQL expression: the kind its
// delivery note's sale was paid in (Lieferschein.Zahlung_Status "GEBUCHT"; paid without a kind:
// ''), else `rechnung_art`, the invoice's kind as the query names it. The lines due in cash
// (ausstehend) are those of kind "BAR", and the Z closing's payment blocks group by it, so the
// block "BAR" holds what came in cash.
QString zahlart_der_zeile(const QString &rechnung_art);

// The kinds of receipt, as stored in Anlass.
inline const QString anlass_verkauf = QStringLiteral("Verkauf");
inline const QString anlass_zahlung = QStringLiteral("Zahlung");
inline const QString anlass_kredit = QStringLiteral("Kredit");
inline const QString anlass_storno = QStringLiteral("Storno");
inline const QString anlass_korrektur = QStringLiteral("Korrektur");

} // namespace bareingang
