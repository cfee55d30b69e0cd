#pragma once

// Bulk changes of the listed customers (window Kunden_Massendaten): one field of every customer
// the customer window lists set to one value. The customers are the IDs the list shows when the
// window opens, never text cut out of the list's query; every change checks the operator's right
// and runs all or nothing, with the value bound and the column from a fixed list. The walk-in
// customer is never changed: its row must keep its name and stay the plain sales customer.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace kunden {

inline const QString massen_fenster = QStringLiteral("Kunden_Massendaten");

// The fields of Combo1, in order.
const QStringList &massen_feldliste();
// Every column a bulk change may write: the fields and KU_STATUS, Preisgruppe,
// individuell_preis_Teilnahme, Kundenberater.
const QStringList &massen_spalten();

// The IDs without the walk-in customer's rows (Name "Schnellkunde"). Throws ado::Error.
QVector<qint64> ohne_schnellkunde(const QVector<qint64> &ids);

enum class Massenergebnis {
    ausgefuehrt,
    verweigert, // the operator has no right; nothing changed
    abgelehnt, // a column outside massen_spalten(); nothing changed (logged)
    fehlgeschlagen, // a statement failed; everything rolled back, the failure logged
};

class Kundenmassenaenderung
{
public:
    explicit Kundenmassenaenderung(QVector<qint64> ids);

    // The operator's right; it tells the user itself when it refuses. Unset: allowed.
    std::function<bool()> recht;

    const QVector<qint64> &ids() const { return ids_; }

    // Sets `spalte` of every listed customer to `wert`: a text is cut to the column's width;
    // Preisgruppe takes a whole number ("01" to "05" give 1 to 5).
    Massenergebnis feld_setzen(const QString &spalte, const QVariant &wert);

private:
    QVector<qint64> ids_;
};

} // namespace kunden
