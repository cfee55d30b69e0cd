/*
 * Builds a small report layout and the record sets that feed it. The layout binds its controls to
 * fields by name, and verkaeufe creates columns with just these names, so a field has to be
 * renamed in both places. DataReport_Beispiel hands the layout to the report base class; a test
 * then sets the record set as its data source and exports, prints or shows it. The expected texts
 * and positions in the report tests rest on the captions, sizes and names given here.
 */
#pragma once

// A sample designer, laid out as a designer of the program is: sales per customer with a sum per
// customer and a total. Used by the report tests and benchmarks.

#include "platform/ado/recordset.h"
#include "platform/report/datareport.h"
#include "platform/text/currency.h"

namespace beispiel {

inline report::Layout layout()
{
    using namespace report;
    const Font fett {QStringLiteral("Arial"), 8.25, true};
    Layout l(QStringLiteral("DataReport_Beispiel"));
    l.caption = QStringLiteral("Umsätze Druckansicht");
    // Positions and sizes are in twips, as {left, top, width, height}. The widest controls end at
    // this width: the amount column at 7000 + 2000 = 9000.
    l.reportWidth = 9000;

    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 900);
    kopf.label(QStringLiteral("ueberschrift"), {0, 0, 6000, 450}, QStringLiteral("Umsätze"),
               {.font = Font {QStringLiteral("Arial"), 18, true}});
    // The report puts the current date in place of %d when it is laid out.
    kopf.label(QStringLiteral("Datum"), {6000, 0, 3000, 240}, QStringLiteral("Stand: %d"),
               {.align = rptJustifyRight});

    Section &seitenkopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 400);
    seitenkopf.label(QStringLiteral("lbl_Kunde"), {0, 0, 2500, 240}, QStringLiteral("Kunde"),
                     {.font = fett});
    seitenkopf.label(QStringLiteral("lbl_Artikel"), {2600, 0, 3500, 240}, QStringLiteral("Artikel"),
                     {.font = fett});
    seitenkopf.label(QStringLiteral("lbl_Betrag"), {7000, 0, 2000, 240}, QStringLiteral("Betrag"),
                     {.font = fett, .align = rptJustifyRight});
    seitenkopf.line(QStringLiteral("Line1"), {0, 300, 9000, 0});

    // Repeated for each record. The text boxes are 240 high, so 15 twips remain as a gap between
    // two lines.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 255);
    detail.textBox(QStringLiteral("Text1"), {0, 0, 2500, 240}, QStringLiteral("Kunde"));
    detail.textBox(QStringLiteral("Text2"), {2600, 0, 3500, 240}, QStringLiteral("Artikel"));
    detail.textBox(QStringLiteral("Text3"), {7000, 0, 2000, 240}, QStringLiteral("VK_Gesamt"),
                   {.align = rptJustifyRight, .format = QStringLiteral("#.##0,00")});

    // Closes each run of records with the same Kunde, so records of one customer have to follow
    // each other.
    Section &gruppe = l.groupFooter(QStringLiteral("Gruppenfuss"), 400, QStringLiteral("Kunde"));
    gruppe.label(QStringLiteral("lbl_Summe"), {2600, 60, 3500, 240}, QStringLiteral("Summe Kunde"));
    // Sums the same field as Function2 in the report footer; the section decides the range, here
    // one customer, there all records.
    gruppe.function(QStringLiteral("Function1"), {7000, 60, 2000, 240}, QStringLiteral("VK_Gesamt"),
                    {.font = fett, .align = rptJustifyRight, .format = QStringLiteral("#.##0,00")});

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 600);
    fuss.line(QStringLiteral("Line3"), {0, 40, 9000, 0});
    fuss.label(QStringLiteral("Waehrung"), {2600, 120, 3500, 240},
               QStringLiteral("Gesamtsumme (EUR)"), {.font = fett});
    fuss.function(QStringLiteral("Function2"), {7000, 120, 2000, 240}, QStringLiteral("VK_Gesamt"),
                  {.font = fett, .align = rptJustifyRight, .format = QStringLiteral("#.##0,00")});
    // Stays hidden unless a test makes it visible; it fills the last 200 twips of the section.
    fuss.label(QStringLiteral("Hinweis"), {0, 400, 9000, 200},
               QStringLiteral("nur bei Bedarf gezeigt"), {.hidden = true});
    return l;
}

class DataReport_Beispiel : public report::DataReport
{
public:
    DataReport_Beispiel()
        : DataReport(beispiel::layout())
    { }
};

struct Verkauf
{
    QString kunde;
    QString artikel;
    QString betrag; // stored form, "1234.50"
};

// A record set with the fields Kunde, Artikel and VK_Gesamt (money), sorted by customer.
inline ado::Recordset verkaeufe(const std::vector<Verkauf> &zeilen)
{
    ado::ResultTable tabelle;
    // Only the amount is typed as Currency, so that sums and formats work on a money value and not
    // on text.
    tabelle.columns = {{QStringLiteral("Kunde")},
                       {QStringLiteral("Artikel")},
                       {QStringLiteral("VK_Gesamt"), ado::DataType::Currency}};
    // Rows keep the order they are passed in; nothing is sorted here. Each betrag must be text
    // that Currency::fromText can read.
    for (const Verkauf &v : zeilen)
        tabelle.rows.push_back(
            {v.kunde, v.artikel, text::Currency::fromText(v.betrag).value().toVariant()});
    return ado::Recordset::fromResult(tabelle);
}

// n lines for customers of ten lines each.
inline ado::Recordset vieleVerkaeufe(int n)
{
    std::vector<Verkauf> zeilen;
    // Row i = 0 gives "Kunde 001", "Artikel 1", "1.25"; row 199 gives "Kunde 020", "Artikel 200",
    // "200.25". The padding to three digits keeps text order and number order alike up to customer
    // 999.
    for (int i = 0; i < n; ++i)
        zeilen.push_back({QStringLiteral("Kunde %1").arg(i / 10 + 1, 3, 10, QLatin1Char('0')),
                          QStringLiteral("Artikel %1").arg(i + 1),
                          QStringLiteral("%1.25").arg(i + 1)});
    return verkaeufe(zeilen);
}

} // namespace beispiel
