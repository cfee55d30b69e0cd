#pragma once

// Cash actually received, when it is received: the cash book takes exactly this. Every booking
// that takes cash (a till or counter sale paid in cash, the cash payment of an invoice, a till
// credit paid off at the till) writes its rows here, by VAT rate, in its own transaction; a
// reversal of an invoice whose money was taken in cash writes the same rows negated (paid back).
// A Z closing books the rows that no Z closing booked yet into the cash book and marks them with
// its number, so each receipt reaches the cash book once. An invoice created "BAR" but not paid
// writes nothing until its money comes.
//
// Table Bareingang (schema module of the invoices): Mandant_ID, Rechnung_Nr, Zeitpunkt, Anlass,
// Betrag (gross), MwST_Satz (Null: the line had none), Umsatzsteuer, ZBON_Nr (Null until a Z
// closing booked it).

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

// Writes the receipt (one row per share that is not zero). Throws ado::Error.
void buchen(ado::Connection &v, qint64 mandant, qint64 rechnung_nr, const QVector<Anteil> &anteile,
            const QString &anlass, const QDateTime &zeitpunkt);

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
// received); empty when nothing is missing. Throws ado::Error.
QVector<Anteil> ausstehend(ado::Connection &v, qint64 mandant, qint64 rechnung_nr);

// For the Z closing `zbon_nr`: marks the company's receipts that no Z closing booked yet and
// returns their sums by rate (ascending). Throws ado::Error.
QVector<Anteil> abrechnen(ado::Connection &v, qint64 mandant, qint64 zbon_nr);

// The negated shares: for a reversal.
QVector<Anteil> negiert(const QVector<Anteil> &anteile);

// The kinds of receipt, as stored in Anlass.
inline const QString anlass_verkauf = QStringLiteral("Verkauf");
inline const QString anlass_zahlung = QStringLiteral("Zahlung");
inline const QString anlass_kredit = QStringLiteral("Kredit");
inline const QString anlass_storno = QStringLiteral("Storno");

} // namespace bareingang
