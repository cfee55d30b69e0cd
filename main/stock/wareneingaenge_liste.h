#pragma once

// The goods receipts (Wareneingaenge) as the window "Warenbewegungen" lists them: the receipts of
// one article, or of all articles narrowed by four filter boxes, newest first; and the plain
// average of an article's net purchase prices.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace wareneingaenge {

// The list's eleven columns in their order: id, Bestellung_Nummer, Art_ID, Artikel_Bezeichnung,
// WE_Menge, EK_netto, Lieferant, Lieferant_ID, Ziellager, Mitarbeiter, Datum_eingebucht.
extern const QString listenspalten;

// The filter boxes as typed. Once a box has changed, the employee condition always applies, so
// receipts without an employee drop out, as they always have.
struct Filter
{
    QString mitarbeiter; // contains
    QString artikel; // article ID, a whole number
    QString lieferant; // contains
    QString bestellung; // purchase-order number, a whole number
};

struct Abfrage
{
    QString sql;
    QVariantList werte;
};

// The list query. With `artikel` above 0 the receipts of that article through `kopf` (the
// opener's SELECT of the list columns from Wareneingaenge, Artikel, without a condition; empty:
// the columns above). Otherwise every receipt, narrowed by `filter` once one was set. Nothing when
// a number box holds no whole number: the window then keeps its list.
std::optional<Abfrage> liste(const QString &kopf, qint64 artikel,
                             const std::optional<Filter> &filter);

// The plain mean of the article's net purchase prices (each receipt once, whatever its quantity),
// rounded to two decimals in the regional format; "-" when it has no priced receipt or the ID is
// no number; "" for an empty ID. Throws ado::Error when the database cannot be read.
QString durchschnitt(const QString &artikel_id);

// A price or quantity as read from the database (money comes as text::Currency); nothing for Null.
std::optional<double> zahlwert(const QVariant &wert);

} // namespace wareneingaenge
