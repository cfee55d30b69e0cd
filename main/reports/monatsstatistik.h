#pragma once

// The month statistics of one calendar year that the customer, invoice and delivery-note windows
// show: twelve month sums of the lines of created documents, as a table and as a bar chart.

#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace ado {
class Recordset;
}
namespace chart {
class RMChart;
struct Frame;
} // namespace chart
namespace forms {
class ListView;
}

namespace monatsstatistik {

struct Monat
{
    QString Zeitraum; // "3.2024"
    text::Currency brutto;
    text::Currency netto;
    text::Currency mwst;
    int anzahl = 0; // sale lines
    // The article statistic's purchase cost (EK times quantity) and profit (net minus that
    // cost) of the lines with a purchase price; nothing when no line of the month has one.
    std::optional<text::Currency> ek;
    std::optional<text::Currency> gewinn;
};

// A month figure a chart line shows; nothing where the month lacks it (charted as 0).
using Figur = std::function<std::optional<text::Currency>(const Monat &)>;

// The figure of a unit column (the number of lines as a whole number).
Figur figur(int einheit);

// The entries of the unit box: "brutto", "netto", "MwSt.", "Anzahl".
const QStringList &einheiten();

// The unit column of a unit text ("brutto", "netto", "MwSt.", "Anzahl"; exact); any other text,
// an empty one included, picks the gross sums (0).
int einheit_spalte(const QString &einheit);

// An amount as the statistics lists show it, in German: two decimals, thousands grouped
// ("28.686,77", "0,00").
QString betragstext(text::Currency betrag);

// A month's figure of the unit as the month list shows it: an amount as betragstext, the number
// of lines as a whole number ("12").
QString wert(const Monat &monat, int einheit);

// The chart data text: the twelve month figures of the unit with "." as the decimal point,
// joined by "*".
QString daten(const QVector<Monat> &monate, int einheit);
QString daten(const QVector<Monat> &monate, const Figur &figur);
// The top of the value axis: the largest month figure of the unit, 0 when none is above 0.
double achse(const QVector<Monat> &monate, int einheit);
double achse(const QVector<Monat> &monate, const Figur &figur);

// The month names of the chart's label axis, joined by "*".
const QString &monatsnamen();

// Twelve empty months of `jahr`, January first.
QVector<Monat> leeres_jahr(int jahr);

// The first moment of `jahr`; a year's rows lie in [neujahr(jahr), neujahr(jahr + 1)).
QDateTime neujahr(int jahr);

// The twelve months of `jahr` from the rows of a year query "month, gross, net, VAT, lines" and,
// where the query has them, "cost, profit"; months without a row stay zero.
QVector<Monat> monate_lesen(ado::Recordset &zeilen, int jahr);

// The chart of a year: one bar per month of the unit, the value axis from 0 to `achse`, the
// month names along the bottom. The frame's size is left to the window's layout.
void grafik_zeichnen(chart::RMChart &grafik, const QVector<Monat> &monate, int einheit,
                     const chart::Frame &rahmen);

// The one rule of the sales statistics of invoices (the month statistics, the evaluations, the
// article statistic and its print): the lines of the invoices of their own company, with the
// customer where that row still exists. Lines without one (the till's walk-in sales, a deleted
// customer) are turnover too and count.
QString rechnungszeilen_tabellen();
// Created invoices of a company dated in a half-open range. Bound: company, from, until.
QString rechnungszeilen_bedingung();

enum class Belegart { Rechnung, Lieferschein };

// The year items of the window's year box: "erstellte Rechnungen Jahr: " with this year and the
// four before it, "erstellte Lieferscheine Jahr: " with this year and the two before it.
QStringList jahreseintraege(Belegart art, const QDate &heute);
// The year an item names: one of this year and the four before it; nothing for any other text.
std::optional<int> jahr_des_eintrags(Belegart art, const QString &eintrag, const QDate &heute);

struct Belegstatistik
{
    int einheit = 0;
    QVector<Monat> monate; // twelve; empty when the query failed
    QString fehler; // the reason of a failed query
};

// The statement of a year: month, sums and line count of the created documents per month of
// the document's date; bound values company, New Year's Day, the next New Year's Day.
QString jahresabfrage(Belegart art);

// The lines of the created documents of the kind of company `mandant` dated in `jahr`, summed by
// the month of the document's date; sales without a customer (the till's) count too.
Belegstatistik belegstatistik(Belegart art, int jahr, const QString &einheit, int mandant);

// The run into the window: the month rows appended to `tabelle` (the callers clear it), the
// chart rebuilt and drawn.
void belegstatistik_zeigen(Belegart art, const Belegstatistik &s, forms::ListView &tabelle,
                           chart::RMChart &grafik);

} // namespace monatsstatistik
