#pragma once

// The reorder queue (Bestellung_Warteschlange): articles proposed for the next purchase order,
// each with the supplier it is meant for. Written by the reorder proposal and the goods receipt,
// read by the purchase-order window.

#include "main/core/verkaufszeile.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace bestellung {

// One queue row as the proposal writes it.
struct Warteschlangeneintrag
{
    qint64 artikel_id = 0;
    QString lieferant; // "" for none
    QString mitarbeiter;
    posten::Dezimal menge;
};

// Writes the row with the article's code, number and description (the description with one blank
// in front, as the goods receipt's rows have it) and the supplier's ID (0 when no supplier has
// exactly that name). A quantity not above 0 is refused. "" when it was written, else the
// failure's description (logged).
QString warteschlange_eintragen(const Warteschlangeneintrag &eintrag);
inline const QString menge_ungueltig = QStringLiteral("Die Menge muss größer als 0 sein.");

// The ID of the supplier whose name is exactly `name` (the lowest when several are); 0 for none.
qint64 lieferant_id(const QString &name);

// The queue rows of a supplier ("" counts the rows with an empty supplier text, not those
// without any), and of those the rows of the article.
struct Warteschlangenzahl
{
    qint64 gesamt = 0;
    qint64 artikel = 0;
};
Warteschlangenzahl warteschlange_zaehlen(const QString &lieferant, qint64 artikel_id);

// Deletes the queue rows of these IDs (those taken into an order), or every row; "" when it ran,
// else the failure's description (logged).
QString warteschlange_loeschen(const QVector<qint64> &ids);
QString warteschlange_leeren();

// The filters of the queue view. A column name must be one of its list: anything else is refused.
struct Warteschlangenfilter
{
    QString suchspalte; // EAN, Artikel_Bezeichnung or Artikel_Nr of the queue row
    QString suchwort;
    QString lieferantenspalte; // Lieferant1, Lieferant2 or Lieferant3 of the article
    QString lieferant;
    bool nach_mitarbeiter = false;
    QString mitarbeiter;
    QString wunsch_lieferant; // the supplier the row asks for
};
const QStringList &warteschlange_suchspalten();
const QStringList &warteschlange_lieferantenspalten();

// The view's SELECT (ID, Artikel_ID, Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, angefordert_am,
// Mitarbeiter, Lieferant1 to 3) with its bound values; an empty text when a filter names a column
// that is not in its list.
QString warteschlange_abfrage(const Warteschlangenfilter &filter, QVariantList &werte);

} // namespace bestellung
