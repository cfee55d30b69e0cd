#pragma once

// The rows that the price-choice window lists for a unit, from the values of the last price
// finding, in the window's order: list price, customer's last price, group price, offer price,
// quantity price (single pieces) or the packaging unit's price.

#include <QString>
#include <QVector>

namespace till {

struct Preiszeile
{
    QString bezeichnung;
    QString info;
    QString netto; // amount texts, rounded to two decimals
    QString brutto;

    bool operator==(const Preiszeile &) const = default;
};

QVector<Preiszeile> preiszeilen(const QString &einheit);

// An amount as the window shows it: two decimals, "." as decimal point.
QString preis_anzeigen(const QString &betrag);

} // namespace till
