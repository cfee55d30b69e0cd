#pragma once

// What the shown customer bought, month by month over one year: the month figures of the unit
// chosen (gross, net, VAT, lines), the chart data and the single purchase lines. Reading and
// showing are apart, so the figures can be checked without a window.

#include "main/reports/monatsstatistik.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace kunden {

using Statistikmonat = monatsstatistik::Monat;

struct Kundenstatistik
{
    int einheit = 0; // 0 brutto, 1 netto, 2 MwSt., 3 Anzahl (monatsstatistik::einheit_spalte)
    QVector<Statistikmonat> monate; // twelve
    // One row per sale line, as ListView_Statistik_Detail shows them from sub-item 1 on:
    // gross total, net total, VAT (decimal point, two decimals), sale date, sale time, article.
    QVector<QStringList> einkaeufe;
    QString daten; // the twelve month figures of the unit, "." as decimal point, joined by "*"
    double achse = 0; // the largest of them (0 when none is above 0)
    // Not empty when the query failed: the reason; the run then holds no figures at all.
    QString fehler;
};

// The lines of customer `kunde_id` of company `mandant` that belong to an invoice of that company
// with status "ERSTELLT" dated in year `jahr`, by the month of the invoice. Nothing (nullopt) for
// a year text that names no year. When the query fails, the run carries only the reason.
std::optional<Kundenstatistik> kunden_statistik(const QString &jahr, const QString &einheit,
                                                qint64 kunde_id, int mandant);

// The run into the window's controls: the month rows and the purchase rows appended to the two
// lists (callers clear them first), the chart rebuilt and drawn.
void kunden_statistik_zeigen(const Kundenstatistik &s, forms::ListView &tabelle,
                             forms::ListView &einzel, chart::RMChart &grafik);

} // namespace kunden
