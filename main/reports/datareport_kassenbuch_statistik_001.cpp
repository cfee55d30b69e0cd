/*
 * Defines the cash-book report in two stages. The static layout describes sections, controls and
 * data fields and is handed to the base class on construction; DataReport_Initialize then adapts
 * the finished controls to the settings, using the shared set-up steps. Those steps find controls
 * by section and name, so the names in the layout must agree with the ones they use. Positions and
 * sizes are in twips.
 */
#include "main/reports/datareport_kassenbuch_statistik_001.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

#include <array>

using namespace report;
using namespace berichte::gestaltung;

// layout() has to be static: it runs before the base class exists, so it cannot use any member of
// the object.
datareport_kassenbuch_statistik_001::datareport_kassenbuch_statistik_001()
    : DataReport(layout())
{ }

Layout datareport_kassenbuch_statistik_001::layout()
{
    Layout l(QStringLiteral("datareport_kassenbuch_statistik_001"));
    l.caption = QStringLiteral("Kassenbuch Monatsübersicht");
    l.reportWidth = 10740;

    const Look text = schrift(8.25);
    const Look gross = schrift(9.75);
    // Labels given an empty caption here, such as Monat, Jahr and the sender lines, are not filled
    // by DataReport_Initialize, apart from the free texts.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 8580);
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse2"), {227, 2447, 4815, 210}, {}, text);
    kopf.label(QStringLiteral("Absender_Ort"), {227, 2730, 4545, 300}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Absender_Adresse"), {7654, 3068, 2790, 900}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.line(QStringLiteral("Line4"), {227, 3126, 4815, 0});
    kopf.label(QStringLiteral("ueberschrift"), {227, 3180, 2265, 390}, QStringLiteral("Kassenbuch"),
               schrift(18, true));
    kopf.label(QStringLiteral("Label9"), {228, 3633, 1080, 225}, QStringLiteral("Zeitraum"), gross);
    kopf.label(QStringLiteral("Monat"), {1474, 3632, 1260, 240}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Jahr"), {2842, 3632, 1245, 240}, {}, gross);
    kopf.line(QStringLiteral("Line1"), {227, 3918, 3855, 0});
    // The names must come out as Kopf_Freitext01 to 04, the form freitexte_setzen looks up. The
    // cast to double is required, because braces do not accept a narrowing from int.
    for (int n = 0; n < 4; ++n)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(n + 1),
                   {227, double(std::array {4088, 4372, 4655, 4938}[n]), 10260, 285}, {}, gross);
    kopf.image(QStringLiteral("Image1"), {227, 5334, 10260, 3165});

    // Both references are used together in the column loop, so the first must stay valid after the
    // second section is added.
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 510);
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 330);
    // One row describes a heading and the field beneath it. Each has its own left edge and width,
    // so moving a column means changing both pairs.
    struct Spalte
    {
        const char *kopfname, *kopftext;
        double kopf_links, kopf_breite;
        const char *feldname, *feld;
        double feld_links, feld_breite;
        bool rechts;
    };
    static const Spalte spalten[] = {
        {"Label1", "STATUS", 114, 850, "Text3", "STATUS", 113, 1248, false},
        {"Label2", "Buchungstag", 1418, 1134, "Text1", "Buchungstag", 1417, 1020, false},
        {"Bezeichnung1", "Beleg Nr.", 2552, 907, "Text2", "Beleg_NR", 2550, 852, false},
        {"Label3", "Gechäftsvorfall", 3515, 1587, "Text4", "Geschäftsvorfall", 3516, 1757, false},
        {"Label4", "Beleg Art", 5386, 1245, "Text5", "Beleg_Art", 5389, 1361, false},
        {"Bezeichnung2", "Einnahme", 6803, 907, "Text7", "Einnahme_in_Kasse", 6864, 855, true},
        {"Bezeichnung3", "Ausgabe", 7880, 855, "Text8", "Ausgabe_durch_Kasse", 7880, 907, true},
        {"Bezeichnung4", "MwSt%", 8787, 794, "Text9", "MwST_Satz", 8845, 680, true},
        {"Bezeichnung5", "USt./Vorst.", 9581, 964, "Text10", "Umsatzsteuer", 9641, 795, true},
    };
    for (const Spalte &s : spalten) {
        const Alignment a = s.rechts ? rptJustifyRight : rptJustifyLeft;
        // Control names are plain ASCII, but captions and field names can hold umlauts, as in
        // "Geschäftsvorfall", and so are read as UTF-8.
        tabelle.label(QLatin1String(s.kopfname), {s.kopf_links, 0, s.kopf_breite, 225},
                      QString::fromUtf8(s.kopftext), schrift(8.25, true, a));
        detail.textBox(QLatin1String(s.feldname), {s.feld_links, 0, s.feld_breite, 240},
                       QString::fromUtf8(s.feld), {.align = a});
    }

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 60);
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 1665);
    fuss.line(QStringLiteral("Line3"), {57, 57, 10368, 0});
    // The caption is only a start value; DataReport_Initialize replaces it with "Summe " and the
    // stored currency name.
    fuss.label(QStringLiteral("Waehrung"), {57, 113, 1755, 225}, QStringLiteral("Summe (EUR)"),
               schrift(8.25, true));
    // The functions name the same record fields as the detail columns Text7, Text8 and Text10;
    // renaming a field means changing both places.
    fuss.function(QStringLiteral("Function1"), {6860, 57, 825, 225},
                  QStringLiteral("Einnahme_in_Kasse"), betrag(true));
    fuss.function(QStringLiteral("Function2"), {7767, 57, 960, 225},
                  QStringLiteral("Ausgabe_durch_Kasse"), betrag(true));
    // A copy of the look, so the red colour applies to the Umsatzsteuer total alone.
    Look rot = betrag(true);
    rot.fore = Qt::red;
    fuss.function(QStringLiteral("Funktion1"), {9638, 57, 960, 225}, QStringLiteral("Umsatzsteuer"),
                  rot);
    for (int n = 0; n < 4; ++n)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(n + 1),
                   {3005, double(std::array {453, 737, 1020, 1303}[n]), 7560, 285}, {}, text);
    for (int n = 0; n < 2; ++n)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(n + 5),
                   {114, double(std::array {453, 737}[n]), 2721, 285}, {}, text);
    fuss.label(QStringLiteral("Mitarbeiter"), {113, 1190, 2100, 405}, {}, gross);
    return l;
}

void datareport_kassenbuch_statistik_001::DataReport_Initialize()
{
    // The empty Ablauf does not skip errors, so the first failing statement ends the set-up.
    // Passing false keeps the stored window width, against which the logo is placed below.
    berichte::fenster_platzieren(*this, {}, false);
    // Passes 6 because this layout has no Fuss_Freitext07; the default of 7 would look for it and
    // fail.
    berichte::freitexte_setzen(*this, Name(), 6);
    berichte::beschriften(*this, QStringLiteral("Fuss"), QStringLiteral("Waehrung"),
                          QStringLiteral("Summe ") + berichte::waehrung_kurzname());
    berichte::firmenlogo_platzieren(*this);
}

void datareport_kassenbuch_statistik_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                       int JobType, long Cookie)
{
    // Job type and cookie play no part, so every kind of job gets the same time limits.
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
