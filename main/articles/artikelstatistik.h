#pragma once

// The statistics of the shown article: its sales per month of one year (month table, single
// sales, unit chart, profit chart) and its stock history from the stock-change log. Reading
// and drawing are apart, so the figures can be checked without a window.

#include "main/reports/monatsstatistik.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace artikel {

// An amount as the purchase statistic's lists show it, in German: "0,00" for 0, else at least
// two decimals and no rounding, thousands grouped ("12" -> "12,00", "12.345" -> "12,345",
// "1234.5" -> "1.234,50"). `wert` is a value's text with "," already turned into ".".
QString werttext(const QString &wert);

// One run of the sales statistics of an article.
struct Artikelstatistik
{
    // The article name is blank: the unit chart is hidden and nothing else changes.
    bool ohne_artikel = false;
    int einheit = 0; // the unit column (monatsstatistik::einheit_spalte)
    QVector<monatsstatistik::Monat> monate;
    // Brutto, netto, MwSt. in %, Verkauf Datum, Verkauf Zeit, Käufer, EK-netto,
    // Gewinn/Verlust, RechnungNr.
    QVector<QStringList> verkaeufe;
    // Not empty when a query failed: the reason; the run then holds no figures at all.
    QString fehler;
};

// The sales of invoices with status "ERSTELLT" of company `mandant` whose invoice date lies in
// `jahr` and whose line carries the article name `name`, month by month. Nothing (nullopt) for
// a year text that names no year. When a query fails, the run carries only the reason
// (`fehler`).
std::optional<Artikelstatistik> artikel_statistik(const QString &jahr, const QString &einheit,
                                                  const QString &name, int mandant);

// The year a year text of the statistics tab names; nothing for an empty text or no year.
std::optional<int> statistik_jahr(const QString &jahr);

// A month's cells under "Brutto", "Netto", "MwSt", "Menge", "EK" and "Gewinn".
QStringList monatszellen(const monatsstatistik::Monat &monat);

// The three lines of the profit chart: the month's net sums, their purchase cost and the net
// sums minus that cost (0 for a month without any purchase price).
monatsstatistik::Figur netto_linie();
monatsstatistik::Figur ek_linie();
monatsstatistik::Figur gewinn_linie();
// The top of the profit chart's value axis: the largest figure of its three lines.
double gewinn_achse(const QVector<monatsstatistik::Monat> &monate);

// The message for a run that failed, with the reason.
QString statistik_fehler_text(const QString &grund);

// The run into the window's controls: rows appended to the two lists (the callers clear them),
// both charts rebuilt and drawn.
void artikel_statistik_zeigen(const Artikelstatistik &s, forms::ListView &tabelle,
                              forms::ListView &einzel, chart::RMChart &einheit,
                              chart::RMChart &gewinn);

// The stock of an article after each logged change, oldest first.
struct Bestandsverlauf
{
    QString daten = QStringLiteral("0"); // bestand_neu joined by "*"
    QString beschriftungen; // the times joined by "*"
    int anzahl = 0;
    double achse = 0;
    QString erste_zeit;
    QString letzte_zeit;
};

// The log rows of article `art_id`; with `zeitraum` only those from 00:00:00 of its first day
// to 23:59:59 of its second. Throws ado::Error when the log cannot be read.
Bestandsverlauf bestandsverlauf_lesen(qint64 art_id,
                                      const std::optional<std::pair<QDate, QDate>> &zeitraum);

// The history as the article window's chart shows it.
void bestandsverlauf_zeichnen(const Bestandsverlauf &v, chart::RMChart &chart);

} // namespace artikel
