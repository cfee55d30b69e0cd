/*
 * Reads an article's sales of one year and its stock log into plain structs, and draws such
 * structs into lists and charts. artikel_statistik runs two queries with the same tables,
 * conditions and bound values, one summed by month and one line by line, and gives up both results
 * when either fails. The profit chart's three lines are functions from a month to an amount; the
 * same functions feed the axis and the series, so scale and lines fit each other. The stock
 * history travels as texts joined by "*", one value and one time per log row.
 */
#include "main/articles/artikelstatistik.h"

#include "main/articles/artikelliste.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

namespace artikel {

namespace {

// A number as the stock history reads it; nullopt for Null.
std::optional<double> zahl(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return v.value<text::Currency>().toDouble();
    // Val reads a point as the decimal sign and stops at a comma, so "12,5" has to become "12.5"
    // first, or it would count as 12.
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return text::Val(t);
    }
    return v.toDouble();
}

// Null and values that give no amount count as 0, so sums and cells need no case of their own for
// them.
text::Currency geldwert(const QVariant &v)
{
    return text::Currency::fromVariant(v).value_or(text::Currency());
}

QString betragszelle(const std::optional<text::Currency> &c)
{
    return monatsstatistik::betragstext(c.value_or(text::Currency()));
}

// The rule of every sales statistic, for the lines that carry the article's name as stored in
// them. Bound: company, the year's first moment, the next year's, the name.
QString statistik_von()
{
    // The text starts with a blank because callers append it straight to their column list. The
    // mark for the name is the last one, so the name has to stay last among the bound values.
    return QStringLiteral(" FROM ") + monatsstatistik::rechnungszeilen_tabellen()
        + QStringLiteral(" WHERE ") + monatsstatistik::rechnungszeilen_bedingung()
        + QStringLiteral(" AND Verkauf.Artikel_Bezeichnung = ?");
}

} // namespace

// Works on the digits as text, so no decimal is lost to a conversion. "-1234567.5" is split into
// minus, "1234567" and "5"; the decimals are filled up to "50", points go in at positions 4 and 1,
// and the result is "-1.234.567,50".
QString werttext(const QString &wert)
{
    // Also catches an empty text and one that doesn't begin with a number, since Val gives 0 for
    // both.
    if (text::Val(wert) == 0)
        return QStringLiteral("0,00");
    QString t = wert.trimmed();
    // The sign comes off before the grouping, which counts characters from the right: with it
    // still there, "-123" would become "-.123".
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    QString ganz = punkt < 0 ? t : t.left(punkt);
    QString nachkomma = punkt < 0 ? QString() : t.mid(punkt + 1);
    while (nachkomma.size() < 2)
        nachkomma += QLatin1Char('0');
    for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return (minus ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',') + nachkomma;
}

QString statistik_fehler_text(const QString &grund)
{
    return QStringLiteral("Die Verkaufsstatistik konnte nicht gelesen werden, es werden keine "
                          "Zahlen angezeigt.\r\r")
        + grund;
}

// QDate accepts years before 1, so these are turned away by a check of their own. Val reads the
// number at the start of the text and the cast drops decimals: "2024.7" gives 2024.
std::optional<int> statistik_jahr(const QString &jahr)
{
    const int j = static_cast<int>(text::Val(jahr));
    if (jahr.trimmed().isEmpty() || j < 1 || !QDate(j, 1, 1).isValid())
        return std::nullopt;
    return j;
}

// There are four outcomes: nullopt for a text without a year, a run marked ohne_artikel for a
// blank name, a run with only the unit column and the reason after a failed query, and otherwise
// the full figures. Callers have to tell them apart before they draw.
std::optional<Artikelstatistik> artikel_statistik(const QString &jahr, const QString &einheit,
                                                  const QString &name, int mandant)
{
    const std::optional<int> gewaehlt = statistik_jahr(jahr);
    if (!gewaehlt)
        return std::nullopt;
    const int j = *gewaehlt;
    Artikelstatistik s;
    s.einheit = monatsstatistik::einheit_spalte(einheit);
    if (name.trimmed().isEmpty()) {
        s.ohne_artikel = true;
        return s;
    }
    Abfrage summen;
    summen.art = aktuelle_datenbankart();
    // The order follows the marks in statistik_von. For 2024 the two dates are the first of
    // January 2024 and of January 2025.
    summen.werte = {mandant, monatsstatistik::neujahr(j), monatsstatistik::neujahr(j + 1), name};
    // SUM passes over Null, so a line without EK adds to the net sum but not to the cost or to the
    // last column. A line of net 100 at cost 60 and one of net 50 without EK give 150, 60 and 40.
    summen.sql = QStringLiteral("SELECT MONTH(Rechnung.Rechnung_Datum), SUM(Verkauf.VK_Gesamt), "
                                "SUM(Verkauf.VK_Gesamt_netto), SUM(Verkauf.MwSt), "
                                "COUNT(Verkauf.VK_Gesamt_netto), SUM(Verkauf.EK*Verkauf.Menge), "
                                "SUM(Verkauf.VK_Gesamt_netto-(Verkauf.EK*Verkauf.Menge))")
        + statistik_von() + QStringLiteral(" GROUP BY MONTH(Rechnung.Rechnung_Datum)");
    // The copy keeps the database kind and the bound values; only the statement is replaced. Its
    // conditions must keep the same marks in the same order.
    Abfrage einzeln = summen;
    einzeln.sql = QStringLiteral("SELECT Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, "
                                 "Verkauf.MwSt, Verkauf.Verkauf_Datum, Verkauf.Verkauf_Zeit, "
                                 "Kunden.Name, Verkauf.EK*Verkauf.Menge, Verkauf.Rechnung_Nr")
        + statistik_von()
        + QStringLiteral(" ORDER BY Rechnung.Rechnung_Datum, Verkauf.Rechnung_Nr, Verkauf.ID");
    try {
        ado::Recordset monate = summen.oeffnen();
        s.monate = monatsstatistik::monate_lesen(monate, j);
        ado::Recordset r = einzeln.oeffnen();
        for (; !r.Eof(); r.MoveNext()) {
            const text::Currency netto = geldwert(r.Fields(1).Value());
            const std::optional<text::Currency> ek =
                text::Currency::fromVariant(r.Fields(6).Value());
            // A missing cost counts as 0 here, so a line of net 50 without EK shows 50 as its
            // result.
            const text::Currency ergebnis = (netto - ek.value_or(text::Currency())).rounded(2);
            // The cells follow the order given at Artikelstatistik::verkaeufe, not that of the
            // query: the result is put in before the invoice number, which is field 7 of the row.
            s.verkaeufe << QStringList {
                monatsstatistik::betragstext(geldwert(r.Fields(0).Value())),
                monatsstatistik::betragstext(netto),
                monatsstatistik::betragstext(geldwert(r.Fields(2).Value())),
                forms::RecordSource::displayText(r.Fields(3).Value()),
                forms::RecordSource::displayText(r.Fields(4).Value()),
                forms::RecordSource::displayText(r.Fields(5).Value()),
                betragszelle(ek),
                // The only cell with a decimal comma, as the shop knows it.
                ergebnis.toGermanText(2, false),
                forms::RecordSource::displayText(r.Fields(7).Value()),
            };
        }
    } catch (const ado::Error &e) {
        // A year that could not be read must never show as a year without sales.
        qWarning("artikel_statistik: %s", qPrintable(e.description));
        // A new struct is returned instead of `s`, which may already hold the months when the
        // second query fails.
        return Artikelstatistik {.einheit = s.einheit, .fehler = e.description};
    }
    return s;
}

// A missing ek or gewinn is shown as a zero amount here, while ek_linie and gewinn_linie pass the
// gap on as nullopt.
QStringList monatszellen(const monatsstatistik::Monat &monat)
{
    return {monatsstatistik::wert(monat, 0), monatsstatistik::wert(monat, 1),
            monatsstatistik::wert(monat, 2), monatsstatistik::wert(monat, 3),
            betragszelle(monat.ek),          betragszelle(monat.gewinn)};
}

monatsstatistik::Figur netto_linie()
{
    return monatsstatistik::figur(1);
}

monatsstatistik::Figur ek_linie()
{
    return [](const monatsstatistik::Monat &m) {
        return m.ek;
    };
}

monatsstatistik::Figur gewinn_linie()
{
    return [](const monatsstatistik::Monat &m) -> std::optional<text::Currency> {
        // Without this check a month with no cost would be drawn as if its whole net sum were
        // profit. With net 150 and cost 60 the figure is 90.
        if (!m.ek)
            return std::nullopt;
        return m.netto - *m.ek;
    };
}

// All three lines have to be asked, because the cost exceeds the net sum in a month that sold at a
// loss.
double gewinn_achse(const QVector<monatsstatistik::Monat> &monate)
{
    return std::max({monatsstatistik::achse(monate, netto_linie()),
                     monatsstatistik::achse(monate, gewinn_linie()),
                     monatsstatistik::achse(monate, ek_linie())});
}

void artikel_statistik_zeigen(const Artikelstatistik &s, forms::ListView &tabelle,
                              forms::ListView &einzel, chart::RMChart &einheit,
                              chart::RMChart &gewinn)
{
    if (s.ohne_artikel) {
        einheit.hide();
        return;
    }
    einheit.show();
    // The item's own text stays empty and the cells start at the second column. Cells beyond the
    // last column are dropped: with four columns only the first three cells are set.
    const auto zeile = [](forms::ListView &liste, const QStringList &zellen) {
        forms::ListItem *z = liste.ListItems.Add(QString());
        const int spalten = liste.ColumnHeaders.Count();
        for (int i = 0; i < zellen.size() && i + 1 < spalten; ++i)
            z->setSubItems(i + 1, zellen.at(i));
    };
    for (const monatsstatistik::Monat &m : s.monate)
        zeile(tabelle, QStringList {m.Zeitraum} + monatszellen(m));
    for (const QStringList &v : s.verkaeufe)
        zeile(einzel, v);

    monatsstatistik::grafik_zeichnen(
        einheit, s.monate, s.einheit,
        {.picture = QStringLiteral("seasky.jpg"), .font = QStringLiteral("Tahoma")});

    // The chart control is used again for each run, so it is reset before the region is built, and
    // drawn only once all series are in.
    gewinn.Reset();
    gewinn.SetProperties({.backColor = 0, .font = QStringLiteral("Tahoma")});
    chart::Region &g = gewinn.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    g.AddCaption(
        {.text = QStringLiteral(" Monatssummen [Gewinn bzw. Verlust / Einkauf / VK Netto]"),
         .backColor = -5247250,
         .textColor = 0,
         .fontSize = 11,
         .bold = true});
    g.AddGrid({.backColor = 0});
    g.AddDataAxis({.minimum = 0, .maximum = gewinn_achse(s.monate), .tickCount = 11});
    g.AddLabelAxis({.lineColor = -5192482, .labels = monatsstatistik::monatsnamen()});
    // The names stand in the order in which the line series are added below, so a change to one
    // order needs the same change to the other.
    g.AddLegend(QStringLiteral("Gewinn/Verlust*Verkauf(netto)*Einkauf"));
    g.AddLineSeries({.color = -13312,
                     .symbols = true,
                     .data = monatsstatistik::daten(s.monate, gewinn_linie())});
    g.AddLineSeries({.color = -40121, .data = monatsstatistik::daten(s.monate, netto_linie())});
    g.AddLineSeries({.color = -13395610,
                     .symbols = true,
                     .data = monatsstatistik::daten(s.monate, ek_linie())});
    gewinn.Draw();
}

Bestandsverlauf bestandsverlauf_lesen(qint64 art_id,
                                      const std::optional<std::pair<QDate, QDate>> &zeitraum)
{
    Abfrage a;
    a.art = aktuelle_datenbankart();
    a.sql = QStringLiteral("Select Bestandsaenderungen.bestand_neu, Bestandsaenderungen.timestamp1 "
                           "from Bestandsaenderungen where Bestandsaenderungen.ART_ID = ?");
    a.werte = {art_id};
    if (zeitraum) {
        a.sql += QStringLiteral(" and Bestandsaenderungen.timestamp1 between ? and ?");
        a.werte << QDateTime(zeitraum->first, QTime(0, 0))
                << QDateTime(zeitraum->second, QTime(23, 59, 59));
    }
    // The log's ID gives the order of the changes, even where two of them carry the same time.
    a.sql += QStringLiteral(" order by Bestandsaenderungen.id asc");
    ado::Recordset r = a.oeffnen();
    Bestandsverlauf v;
    // Without rows the defaults stay, with "0" as the only value and empty times. The code below
    // relies on at least one row, because first() and last() may not be called on an empty list.
    if (r.RecordCount() == 0)
        return v;
    v.anzahl = static_cast<int>(r.RecordCount());
    QStringList daten;
    QStringList zeiten;
    r.MoveFirst();
    while (!r.Eof()) {
        // A Null stock is drawn as 0 instead of being left out, so values and times stay equal in
        // number.
        const double bestand = zahl(r.Fields(0).Value()).value_or(0);
        daten << text::numberText(bestand);
        // The axis top starts at 0 and only grows: stocks of 5, 12 and 8 give 12, and stocks below
        // zero leave it at 0.
        v.achse = std::max(v.achse, bestand);
        zeiten << forms::RecordSource::displayText(r.Fields(1).Value());
        r.MoveNext();
    }
    v.daten = daten.join(QLatin1Char('*'));
    v.beschriftungen = zeiten.join(QLatin1Char('*'));
    v.erste_zeit = zeiten.first();
    v.letzte_zeit = zeiten.last();
    return v;
}

void bestandsverlauf_zeichnen(const Bestandsverlauf &v, chart::RMChart &chart)
{
    chart.show();
    chart.Reset();
    chart.SetProperties({.backColor = 0, .font = QStringLiteral("Tahoma")});
    chart::Region &r = chart.AddRegion({.left = 5, .top = 5, .width = -5, .height = -1});
    r.AddCaption({.text = QStringLiteral("Bestandsverlauf ") + v.erste_zeit + QStringLiteral(" - ")
                      + v.letzte_zeit,
                  .backColor = 0xFF669933,
                  .textColor = 0xFF000000,
                  .fontSize = 10,
                  .bold = true});
    r.AddGrid({.backColor = 0, .gradient = true});
    r.AddDataAxis({.minimum = 0,
                   .maximum = v.achse,
                   .tickCount = 11,
                   .textColor = 0xFF000000,
                   .lineColor = 0xFF000000});
    // Labels and values were collected in the same loop, so the nth label belongs to the nth point
    // of the series.
    r.AddLabelAxis({.fontSize = 7,
                    .textColor = 0xFF000000,
                    .lineColor = 0xFFB0C4DE,
                    .labels = v.beschriftungen});
    r.AddLineSeries({.color = 0xFF0000FF, .symbols = true, .data = v.daten});
    chart.Draw();
}

} // namespace artikel
