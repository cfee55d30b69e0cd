/*
 * Builds the letter that lists a customer's logged actions, one row each with date and status. The
 * static layout() describes the sections and controls, and the constructor hands the result to the
 * report base. DataReport_Initialize then works on the finished report through shared helpers,
 * setting the free texts and placing the logo, and the timeout hook leaves the decision to cancel
 * to another helper. Rectangles read left, top, width, height.
 */
#include "main/reports/DataReport_Aktion_Status_001.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

// layout() is static so that it can be called here, while the base object is still being
// constructed.
DataReport_Aktion_Status_001::DataReport_Aktion_Status_001()
    : DataReport(layout())
{ }

Layout DataReport_Aktion_Status_001::layout()
{
    Layout l(QStringLiteral("DataReport_Aktion_Status_001"));
    l.caption = QStringLiteral("Aktionen zu Kunde / Rechnung");
    l.reportWidth = 10380;
    l.window = {0, 0, 11520, 9000};

    // The height covers the lowest control: Kopf_Freitext04 starts at 6123 and is 285 high, so it
    // ends at 6408 of 6645.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 6645);
    kopf.image(QStringLiteral("Firmenlogo"), {7994, 113, 2160, 1590});
    kopf.label(QStringLiteral("Absender_Adresse2"), {170, 1700, 4815, 210}, {});
    kopf.line(QStringLiteral("Line4"), {170, 1927, 4815, 0});
    kopf.label(QStringLiteral("Absender_Adresse"), {7370, 1984, 2790, 900}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Anrede"), {170, 2096, 2268, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Name"), {170, 2379, 2279, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {113, 2663, 2325, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {113, 2946, 2325, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("ueberschrift"), {113, 3798, 3572, 390},
               QStringLiteral("Aktionen zu Kunde:"), schrift(18, true));
    kopf.label(QStringLiteral("Absender_Ort"), {6180, 4195, 3911, 300}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.line(QStringLiteral("Line1"), {113, 4535, 2550, 0});
    const double kopfzeilen[] = {5102, 5443, 5783, 6123};
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10260, 285},
                   {}, schrift(9.75));

    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 585);
    tabelle.label(QStringLiteral("Label4"), {227, 0, 555, 225}, QStringLiteral("Datum"));
    tabelle.label(QStringLiteral("Label3"), {1984, 0, 4020, 225}, QStringLiteral("Status"));
    tabelle.line(QStringLiteral("Line2"), {57, 510, 9808, 0});

    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 240);
    // The format leaves out the time of day, so two actions of one day show the same date. The
    // left edges 227 and 1984 repeat those of Label4 and Label3, which keeps the values under
    // their captions.
    detail.textBox(QStringLiteral("Text10"), {227, 0, 1587, 240}, QStringLiteral("timestamp1"),
                   {.format = QStringLiteral("dd.MM.yyyy")});
    detail.textBox(QStringLiteral("Text3"), {1984, 0, 4020, 240}, QStringLiteral("Status"));

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 3615);
    fuss.line(QStringLiteral("Line3"), {57, 57, 9751, 0});
    const double fusszeilen[] = {510, 851, 1191, 1531};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10260, 285},
                   {}, schrift(9.75));
    fuss.label(QStringLiteral("Label8"), {56, 1983, 1875, 225},
               QStringLiteral("Mit freundlichen Grüßen"));
    fuss.label(QStringLiteral("Mitarbeiter"), {57, 2324, 2100, 405}, {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 2891, 10260, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 3232, 10260, 285}, {});
    return l;
}

void DataReport_Aktion_Status_001::DataReport_Initialize()
{
    // The 6 matches the highest Fuss_Freitext number in this layout, so keep the two in step when
    // adding a label.
    berichte::freitexte_setzen(*this, Name(), 6);
    berichte::firmenlogo_platzieren(*this);
}

void DataReport_Aktion_Status_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    // Cancel goes on as the caller's own variable, not as a copy made here.
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
