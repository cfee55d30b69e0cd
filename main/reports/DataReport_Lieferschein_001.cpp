/*
 * Describes the delivery note as a set of named bands and then adapts it to its settings. layout()
 * fixes positions, default captions and the bound fields; DataReport_Initialize runs the shared
 * helpers over the built report, with the report's name as the settings section. Helpers and
 * layout meet only through the element names, which are plain strings the compiler can't check, so
 * a rename has to be made in both places.
 */
#include "main/reports/DataReport_Lieferschein_001.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

DataReport_Lieferschein_001::DataReport_Lieferschein_001()
    : DataReport(layout())
{ }

Layout DataReport_Lieferschein_001::layout()
{
    Layout l(QStringLiteral("DataReport_Lieferschein_001"));
    l.caption = QStringLiteral("Lieferschein");
    l.reportWidth = 10725;

    // The last header text starts at 6515 and is 285 high, so it ends at 6800 within the 6840 of
    // this band. Raise the band height before moving anything further down.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 6840);
    kopf.image(QStringLiteral("Firmenlogo"), {8448, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse"), {6917, 2494, 3698, 1645}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse2"), {350, 2664, 4815, 210}, {}, schrift(8.25));
    kopf.line(QStringLiteral("Linie_absender_2"), {350, 2948, 4830, 0});
    kopf.label(QStringLiteral("Anrede"), {350, 3062, 5055, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Name"), {350, 3343, 5055, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {350, 3627, 5055, 285}, {}, schrift(9.75));
    // Shares its strip with the street (3630 against 3627, both 285 high). The layout has room for
    // one of the two; showing both needs a move at run time.
    kopf.label(QStringLiteral("Empfaenger_Name2"), {350, 3630, 5007, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {350, 3910, 5055, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("KU_NR"), {7258, 4248, 3337, 283}, {},
               schrift(11.25, true, rptJustifyRight));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {7314, 4535, 3285, 183}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("ueberschrift"), {250, 4990, 2265, 390},
               QStringLiteral("Lieferschein"), schrift(18, true));
    kopf.label(QStringLiteral("Lieferscheinnummer"), {2495, 4990, 3685, 390}, {},
               schrift(18, true));
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {250, 5387, 3090, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Ort"), {5613, 5387, 4990, 243}, {},
               schrift(9.75, false, rptJustifyRight));
    const double kopfzeilen[] = {5665, 5949, 6232, 6515};
    // The names count from 1 while the array counts from 0: i = 0 gives Kopf_Freitext01 at 5665.
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10488, 285},
                   {}, schrift(9.75));

    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 330);
    // tabelle is still used after this call, so section() has to keep earlier references valid
    // when it adds a band.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 240);
    struct Spalte
    {
        // One left edge serves heading and field; only the widths differ. The texts go through
        // QLatin1String below, so they must stay plain ASCII: an umlaut in UTF-8 source would turn
        // into two wrong characters.
        double links, kopfbreite, kopfhoehe, feldbreite;
        const char *ueberschrift, *feld;
    };
    const Spalte spalten[] = {
        {113, 555, 227, 570, "Menge", "Menge"},
        {683, 555, 225, 570, "VPE", "VPE"},
        {1306, 503, 225, 509, "Einheit", "Einheit"},
        {1990, 1871, 225, 1928, "Artikel Nr.", "Artikel_Nr"},
        {3974, 4020, 225, 6401, "Artikel", "Artikel_Bezeichnung"},
    };
    // The bound has to match the rows of spalten. Row 4 gives Label_Artikel_KZ4 and Artikel_KZ4,
    // the numbering that the invoice and the dunning letters use too.
    for (int n = 0; n < 5; ++n) {
        const Spalte &s = spalten[n];
        tabelle.label(QStringLiteral("Label_Artikel_KZ%1").arg(n),
                      {s.links, 0, s.kopfbreite, s.kopfhoehe}, QLatin1String(s.ueberschrift));
        detail.textBox(QStringLiteral("Artikel_KZ%1").arg(n), {s.links, 0, s.feldbreite, 240},
                       QLatin1String(s.feld));
    }
    tabelle.line(QStringLiteral("Line2"), {113, 282, 10425, 0});

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 2850);
    fuss.line(QStringLiteral("Line3"), {113, 57, 10425, 0});
    const double fusszeilen[] = {165, 449, 732, 1015};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10431, 285},
                   {}, schrift(9.75));
    // Text 07 stands above the employee line and 05 and 06 below it, so the numbers don't follow
    // the printed order.
    fuss.label(QStringLiteral("Fuss_Freitext07"), {113, 1466, 10433, 225}, {}, schrift(8.25));
    fuss.label(QStringLiteral("Mitarbeiter"), {113, 1750, 3969, 405}, {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 2258, 10431, 285}, {}, schrift(8.25));
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 2542, 10431, 285}, {}, schrift(8.25));
    return l;
}

void DataReport_Lieferschein_001::DataReport_Initialize()
{
    const QString abschnitt = Name();
    berichte::Ablauf ablauf;
    berichte::fenster_platzieren(*this);
    berichte::freitexte_setzen(*this, abschnitt);
    // Folding up and moving the footer get only the report, not the settings section, so the free
    // texts must already be in place.
    berichte::freitexte_einklappen(*this);
    berichte::fuss_aufruecken(*this);
    berichte::spalten_beschriften(*this, abschnitt, berichte::artikelspalten());
    berichte::spalten_platzieren(*this, abschnitt, ablauf);
    berichte::firmenlogo_platzieren(*this, ablauf);
    berichte::absender_ausblenden(*this, abschnitt,
                                  {QStringLiteral("Absender_Adresse"),
                                   QStringLiteral("Absender_Adresse2"),
                                   QStringLiteral("Linie_absender_2")},
                                  ablauf);
    berichte::barcodes_einrichten(*this, abschnitt, ablauf);
}

void DataReport_Lieferschein_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                               int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
