/*
 * Describes the till receipt as a narrow report and fills the parts that come from settings. The
 * static layout() assembles head, sale table and foot, and the constructor hands the result to the
 * base class. DataReport_Initialize then writes VAT rates, free texts and currency into labels,
 * which it finds by section name and control name. Those names are therefore shared between the
 * layout functions and the code that fills them, and both must change together.
 */
#include "main/till/DataReport_Kassenbon_0001.h"

#include "main/core/betraege.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/till/Kasse.h"
#include "platform/forms/forms.h"

namespace {

using namespace report;

// Serves as the layout's name and as the key under which the free texts and barcode settings are
// looked up.
const QString name = QStringLiteral("DataReport_Kassenbon_0001");
const QString geld = QStringLiteral("0,00");
const Look mitte {.align = rptJustifyCenter};
const Look rechts {.align = rptJustifyRight};

// The rectangles are left, top, width and height in twips. Labels created with an empty text are
// places to be filled by name later; Kopf_Freitext01 to 04 get their text in
// DataReport_Initialize.
void kopfteil(Layout &l)
{
    Section &s = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 3480);
    s.label(QStringLiteral("Absender_Adresse"), {55, 57, 3303, 913}, QString(), mitte);
    s.label(QStringLiteral("Kopf_Freitext01"), {57, 1020, 3288, 150}, QString(), mitte);
    s.label(QStringLiteral("Kopf_Freitext02"), {57, 1191, 3288, 150}, QString(), mitte);
    s.label(QStringLiteral("Kopf_Freitext03"), {57, 1361, 3288, 150}, QString(), mitte);
    s.label(QStringLiteral("Kopf_Freitext04"), {57, 1587, 3288, 150}, QString(), mitte);
    s.label(QStringLiteral("Label9"), {56, 1816, 1245, 225}, QStringLiteral("Rechnung Nr.:"));
    s.label(QStringLiteral("Rechnungsnummer"), {1360, 1816, 1928, 240}, QString());
    s.label(QStringLiteral("BarCode_Rechnungnummer"), {57, 1984, 3225, 240}, QString());
    s.label(QStringLiteral("Label_kunde"), {57, 2268, 735, 225}, QStringLiteral("Kunde:"));
    s.label(QStringLiteral("KU_NR"), {850, 2268, 2430, 210}, QString(), rechts);
    s.label(QStringLiteral("Empfaenger_Name"), {57, 2552, 3235, 225}, QString());
    s.label(QStringLiteral("Empfaenger_Strasse"), {56, 2779, 3225, 285}, QString());
    s.label(QStringLiteral("Empfaenger_Ort"), {56, 3005, 3225, 285}, QString());
    s.label(QStringLiteral("BarCode_KU_NR"), {57, 3288, 3240, 120}, QString(), mitte);
}

// A label here has a fixed text, while a textBox names the data field it shows for the current
// sale line. The record set behind the report must therefore offer Artikel_Bezeichnung, VK_GESAMT,
// Menge and VK_brutto.
void tabelle(Layout &l)
{
    Section &kopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 270);
    kopf.label(QStringLiteral("Label3"), {56, 0, 2268, 225}, QStringLiteral("Artikel"));
    kopf.label(QStringLiteral("Waehrung"), {2438, 0, 850, 225}, QStringLiteral("Preis "), rechts);

    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 411);
    zeile.textBox(QStringLiteral("Label_Artikel_KZ4"), {57, 0, 2325, 240},
                  QStringLiteral("Artikel_Bezeichnung"));
    zeile.textBox(QStringLiteral("Text1"), {2324, 0, 953, 240}, QStringLiteral("VK_GESAMT"),
                  {.align = rptJustifyRight, .format = geld});
    // The second row of the block reads as quantity, "x" and unit price. It starts at 171 twips,
    // under the article name and the line total.
    zeile.textBox(QStringLiteral("Artikel_KZ0"), {161, 171, 570, 240}, QStringLiteral("Menge"));
    zeile.label(QStringLiteral("Bezeichnung1"), {794, 170, 165, 225}, QStringLiteral("x"));
    zeile.textBox(QStringLiteral("Text5"), {956, 171, 840, 240}, QStringLiteral("VK_brutto"),
                  {.format = geld});

    // Height 0: the page footer takes up no paper.
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);
}

// The foot is printed once after the last sale line. Its tops are absolute within the section, so
// a control moved down needs the ones below it, and the section height of 3849, checked as well.
void fuss(Layout &l)
{
    Section &s = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 3849);
    s.line(QStringLiteral("Line3"), {57, 0, 3345, 0});
    s.label(QStringLiteral("Label6"), {113, 56, 960, 225}, QStringLiteral("Summe"));
    // The total is bound to the detail field VK_GESAMT. The VAT and net amounts that follow are
    // plain labels, which read "0,00" until something writes to them.
    s.function(QStringLiteral("Function1"), {1928, 56, 1335, 225}, QStringLiteral("VK_GESAMT"),
               {.align = rptJustifyRight, .format = geld});
    const QString null = QStringLiteral("0,00");
    s.label(QStringLiteral("Waehrung2_A"), {105, 363, 890, 225}, QStringLiteral("MwSt. A"));
    s.label(QStringLiteral("MwSt_A"), {1018, 363, 669, 225}, null, rechts);
    s.label(QStringLiteral("lbl_netto_A"), {1784, 363, 793, 225}, QStringLiteral("netto. A"));
    s.label(QStringLiteral("netto_A"), {2480, 363, 783, 225}, null, rechts);
    s.label(QStringLiteral("Waehrung2_B"), {105, 600, 900, 225}, QStringLiteral("MwSt. B"));
    s.label(QStringLiteral("MwSt_B"), {973, 600, 705, 225}, null, rechts);
    s.label(QStringLiteral("lbl_netto_B"), {1784, 600, 795, 225}, QStringLiteral("netto. B"));
    s.label(QStringLiteral("netto_B"), {2480, 600, 795, 225}, null, rechts);
    s.label(QStringLiteral("lbl_netto_0"), {1784, 820, 780, 225}, QStringLiteral("netto. 0%"));
    s.label(QStringLiteral("netto_0"), {2537, 820, 735, 225}, null, rechts);
    s.line(QStringLiteral("Line2"), {0, 1191, 3345, 0});
    s.label(QStringLiteral("lbl_Zahlungsart"), {57, 1309, 1635, 225},
            QStringLiteral("Zahlungsart"));
    s.label(QStringLiteral("Zahlungsart"), {1774, 1303, 1515, 225}, QString(), rechts);
    // Each payment line below the one above it: a line's box is taller than the gap to the
    // next, and one drawn into the other reads as a wrong amount. Room is left before Label8.
    s.label(QStringLiteral("Bezeichnung2"), {56, 1536, 1635, 225}, QStringLiteral("gegeben:"));
    s.label(QStringLiteral("gegeben"), {1855, 1538, 1434, 225}, QString(), rechts);
    s.label(QStringLiteral("Bezeichnung3"), {56, 1763, 1635, 225}, QStringLiteral("Wechselgeld:"));
    s.label(QStringLiteral("Wechselgeld"), {1855, 1765, 1434, 225}, QString(), rechts);
    s.label(QStringLiteral("Label8"), {56, 2047, 1245, 225}, QStringLiteral("Es bediente Sie:"));
    s.label(QStringLiteral("Mitarbeiter"), {1474, 2047, 1815, 240}, QString());
    s.label(QStringLiteral("Label1"), {859, 2331, 2430, 240}, QStringLiteral("%D"));
    s.label(QStringLiteral("Label7"), {57, 2343, 675, 228}, QStringLiteral("Datum:"));
    // The gaps between the five lines are uneven, so the tops are listed. n = 0 gives the name
    // Fuss_Freitext01 at 2615 and n = 4 gives Fuss_Freitext05 at 3408.
    const double oben[] = {2615, 2841, 3011, 3181, 3408};
    for (int n = 0; n < 5; ++n)
        s.label(QStringLiteral("Fuss_Freitext%1").arg(n + 1, 2, 10, QLatin1Char('0')),
                {56, oben[n], 3228, 150}, QString());
}

} // namespace

DataReport_Kassenbon_0001::DataReport_Kassenbon_0001()
    : DataReport(layout())
{ }

// Static, because the constructor needs the finished layout before the object itself exists.
Layout DataReport_Kassenbon_0001::layout()
{
    Layout l(name);
    l.caption = QStringLiteral("Kassenbon");
    // The controls span 3360 twips (about 59 mm): a receipt roll of 80 mm holds it with its
    // margins, an ordinary page prints it at the left.
    l.reportWidth = 3420;
    // With 3420 for the controls, the two side margins of 280 make 3980 twips, about 70 mm, which
    // leaves room on an 80 mm roll.
    l.leftMargin = 280;
    l.rightMargin = 280;
    l.topMargin = 280;
    l.bottomMargin = 280;
    kopfteil(l);
    tabelle(l);
    fuss(l);
    return l;
}

// Runs on the finished layout and replaces its neutral captions. Sale data is not touched here:
// amounts, customer and payment are left as they are.
void DataReport_Kassenbon_0001::DataReport_Initialize()
{
    using berichte::beschriften;
    // Loads the rates before satz_a() and satz_b() are asked for them just below.
    Public::mwst_saetze_laden();
    const QString a = berichte::satz_a();
    const QString b = berichte::satz_b();
    const QString f = QStringLiteral("Fuss");
    // With a rate text of "19" the caption changes from "MwSt. A" to "MwSt. 19%:".
    beschriften(*this, f, QStringLiteral("Waehrung2_A"), QStringLiteral("MwSt. ") + a + "%:");
    beschriften(*this, f, QStringLiteral("Waehrung2_B"), QStringLiteral("MwSt. ") + b + "%:");
    beschriften(*this, f, QStringLiteral("lbl_netto_A"), QStringLiteral("netto ") + a + "%:");
    beschriften(*this, f, QStringLiteral("lbl_netto_B"), QStringLiteral("netto ") + b + "%:");

    // The control name doubles as the settings key. The number is padded to two digits, so n = 1
    // gives Kopf_Freitext01, and it has to match the name in kopfteil().
    for (int n = 1; n <= 4; ++n) {
        const QString frei = QStringLiteral("Kopf_Freitext%1").arg(n, 2, 10, QLatin1Char('0'));
        beschriften(*this, QStringLiteral("Kopfteil"), frei, berichte::einstellung(name, frei));
    }
    for (int n = 1; n <= 5; ++n) {
        const QString frei = QStringLiteral("Fuss_Freitext%1").arg(n, 2, 10, QLatin1Char('0'));
        beschriften(*this, f, frei, berichte::einstellung(name, frei));
    }
    beschriften(*this, QStringLiteral("Tabelle_Kopf"), QStringLiteral("Waehrung"),
                QStringLiteral("Preis ") + berichte::waehrung_kurzname());

    // Hides the VAT and net rows of both rates and the net amount at 0%, each with its caption.
    // The total stays. A new VAT control in fuss() has to be added to this list too.
    if (berichte::mwst_ausblenden_gewaehlt())
        berichte::ausblenden(*this, f,
                             {"Waehrung2_A", "MwSt_A", "Waehrung2_B", "MwSt_B", "lbl_netto_A",
                              "lbl_netto_B", "lbl_netto_0", "netto_0", "netto_A", "netto_B"});
    berichte::barcodes_einrichten(*this, name, {});
    berichte::fenster_platzieren(*this, {}, false);
    setWidth(4725);
}

// Runs when the report ends and puts the cashier back where the next article is entered.
void DataReport_Kassenbon_0001::DataReport_Terminate()
{
    // The second test keeps the report from asking for the till's instance when no till is loaded.
    if (Uebergabe_fenster.toString() == QLatin1String("Kasse") && forms::isInstanceLoaded<Kasse>())
        forms::instance<Kasse>()->Springe_zu_neu_artikel_Eingabe();
}

void DataReport_Kassenbon_0001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                             long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    // The shared check decides through Cancel whether a long-running job is stopped; job type and
    // cookie play no part.
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
