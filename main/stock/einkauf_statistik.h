#pragma once

// The purchase statistics of an article: the twelve months of a year with the plain average and
// the sum of the net purchase prices of that month's goods receipts, and the chart of the monthly
// averages. Reading and drawing are apart, so the figures can be checked without a window.

#include <QString>
#include <QVector>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace artikel_einkauf {

struct Monat
{
    QString Zeitraum; // "3.2024"
    QString durchschnitt; // "0.00" for a month without priced receipts, else at least two decimals
    QString summe;
};

struct Einkaufsstatistik
{
    int jahr = 0;
    QVector<Monat> monate;
    QString daten; // the twelve averages joined by "*", "0" for an empty month
    double achse = 0; // the largest monthly average, 0 when there is none
    // For the user when a month could not be read: then there are no months and no values, so
    // no 0,00 stands for a month that was not read.
    QString fehler;
};

// The receipts of article `art_id` in `jahr`, month by month, from 00:00:00 of the first day to
// 23:59:59 of the last. A month whose query fails ends the statistics (logged, `fehler`).
Einkaufsstatistik einkauf_statistik_lesen(qint64 art_id, int jahr);

// The message of statistics that stopped at `monat` ("3.2024").
QString einkauf_statistik_fehlt_text(const QString &monat);

// The rows appended to `tabelle` (cleared first: an empty first column, then "Zeitraum",
// "EK Durchschnitt", "EK Summe") and the chart rebuilt and drawn. Statistics that could not be
// read leave the table empty and the chart blank, and the user is told.
void einkauf_statistik_zeigen(const Einkaufsstatistik &s, forms::ListView &tabelle,
                              chart::RMChart &chart);

} // namespace artikel_einkauf
