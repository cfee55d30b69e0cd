/*
 * Prints a plain list: a bold grey heading row at the top of each page and one row of four bound
 * fields per record. The constructor hands the finished layout to the base class and the set-up
 * step changes nothing afterwards, so what layout() describes is what gets printed. A long-running
 * job goes to the same time check as in the other reports.
 */
#include "main/reports/DataReport_Gekaufte_Art_Liste_Gesamt1.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

// layout() runs before the base class exists, so it has to stay static and must not depend on the
// object.
DataReport_Gekaufte_Art_Liste_Gesamt1::DataReport_Gekaufte_Art_Liste_Gesamt1()
    : DataReport(layout())
{ }

Layout DataReport_Gekaufte_Art_Liste_Gesamt1::layout()
{
    Layout l(QStringLiteral("DataReport_Gekaufte_Art_Liste_Gesamt1"));
    l.caption = QStringLiteral("DataReport1");
    l.reportWidth = 13620;
    l.window = {0, 0, 19080, 14850};

    l.section(SectionKind::ReportHeader, QStringLiteral("Bereich4"), 0);
    Section &kopf = l.section(SectionKind::PageHeader, QStringLiteral("Bereich2"), 945);
    // Headings on the window-border grey of the classic desktop.
    const Look ueberschrift {.font = arial(8.25, true), .fill = QColor(212, 208, 200)};
    kopf.label(QStringLiteral("Bezeichnung2"), {4535, 0, 1140, 570}, QStringLiteral("Name"),
               ueberschrift);
    kopf.label(QStringLiteral("Bezeichnung29"), {7370, 0, 1701, 570}, QStringLiteral("E_Mail"),
               ueberschrift);
    kopf.label(QStringLiteral("Bezeichnung8"), {9071, 0, 1134, 570}, QStringLiteral("Straße"),
               ueberschrift);
    kopf.label(QStringLiteral("Bezeichnung6"), {11906, 0, 1700, 570}, QStringLiteral("Ort"),
               ueberschrift);

    // Each field starts at the left edge of its heading. E_Mail ends at 7370 + 1701 = 9071,
    // exactly where the street begins, and Ort ends at 11906 + 1695 = 13601, inside the report
    // width of 13620.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 258);
    detail.textBox(QStringLiteral("Text3"), {4535, 0, 1140, 240}, QStringLiteral("name"));
    detail.textBox(QStringLiteral("Text10"), {7370, 0, 1701, 240}, QStringLiteral("E_Mail"));
    detail.textBox(QStringLiteral("Text5"), {9071, 0, 1140, 240}, QStringLiteral("Strasse"));
    detail.textBox(QStringLiteral("Text8"), {11906, 0, 1695, 240}, QStringLiteral("Ort"));

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 105);
    l.section(SectionKind::ReportFooter, QStringLiteral("Bereich5"), 360);
    return l;
}

// The list prints as stored.
void DataReport_Gekaufte_Art_Liste_Gesamt1::DataReport_Initialize() { }

void DataReport_Gekaufte_Art_Liste_Gesamt1::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                         int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
