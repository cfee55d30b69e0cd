/*
 * Builds the purchase order: one row per article with quantity, purchase price, EAN, number and
 * name, then totals of price and quantity. layout() fixes the sections and controls, and
 * DataReport_Initialize adapts them through the helpers shared with the other reports, which are
 * given the report's name and, for the columns, the presets of bestellspalten(). Free texts are
 * set before the steps that collapse them and move the footer up, and one Ablauf goes through the
 * sender, column and barcode steps.
 */
#include "main/reports/DataReport_Bestellung_001.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

namespace {

// The purchase order's own columns: purchase price, EAN, VAT rate, article name.
const berichte::Spaltenvorgaben &bestellspalten()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each pair holds a wording and a field name, which can differ, as in "MwSt Satz" and
    // "MWST_Satz".
    static const berichte::Spaltenvorgaben vorgaben {{
        {QStringLiteral("EK"), QStringLiteral("EK")},
        {QStringLiteral("EAN"), QStringLiteral("EAN")},
        {QStringLiteral("MwSt Satz"), QStringLiteral("MWST_Satz")},
        {QStringLiteral("Artikel Bezeichnung"), QStringLiteral("Artikel_Bezeichnung")},
    }};
    return vorgaben;
}

} // namespace

DataReport_Bestellung_001::DataReport_Bestellung_001()
    : DataReport(layout())
{ }

Layout DataReport_Bestellung_001::layout()
{
    Layout l(QStringLiteral("DataReport_Bestellung_001"));
    l.caption = QStringLiteral("Bestellung");
    l.reportWidth = 10604;

    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 6495);
    kopf.label(QStringLiteral("ueberschrift"), {113, 4368, 2265, 390}, QStringLiteral("Bestellung"),
               schrift(18, true));
    kopf.label(QStringLiteral("Empfaenger_Name"), {350, 3348, 4086, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {350, 3632, 4086, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {350, 3915, 4086, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("Anrede"), {350, 3065, 4086, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse"), {6520, 2381, 3915, 1635}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("KU_Nr"), {6576, 4082, 3849, 240}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Absender_Adresse2"), {350, 2669, 4815, 210}, {});
    // Absender_Ort, Label1 and Label2 form one line at 4762. The place is right-justified and ends
    // at 6066 + 2490 = 8556, just before ", d." at 8561, so a short place name still stands
    // directly beside it.
    kopf.label(QStringLiteral("Label2"), {8957, 4762, 1440, 300}, QStringLiteral("%d"),
               schrift(9.75));
    kopf.label(QStringLiteral("Absender_Ort"), {6066, 4762, 2490, 300}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Label1"), {8561, 4762, 330, 300}, QStringLiteral(", d."),
               schrift(9.75));
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    const double kopfzeilen[] = {5216, 5500, 5783, 6066};
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10260, 285},
                   {}, schrift(9.75));
    kopf.line(QStringLiteral("Linie1"), {350, 2939, 4773, 0});
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {113, 4819, 3090, 345}, {}, schrift(9.75));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {7143, 4309, 3285, 283}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Rechnungnummer"), {2438, 4365, 2745, 341}, {}, schrift(18, true));

    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 375);
    // The digit after KZ ties a caption to its text box in the detail section and rises from left
    // to right, although the controls are added in another order.
    tabelle.label(QStringLiteral("Label_Artikel_KZ0"), {108, 0, 555, 225}, QStringLiteral("Menge"));
    tabelle.line(QStringLiteral("Line2"), {57, 283, 10536, 0});
    tabelle.label(QStringLiteral("Label_Artikel_KZ4"), {5281, 0, 5323, 225},
                  QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ3"), {3469, 0, 1467, 225},
                  QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label_Artikel_KZ1"), {739, 0, 1020, 225},
                  QStringLiteral("EK GESAMT"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ2"), {1759, 0, 1590, 225}, QStringLiteral("EAN"));

    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 240);
    detail.textBox(QStringLiteral("Artikel_KZ0"), {108, 0, 570, 240}, QStringLiteral("Menge"));
    detail.textBox(QStringLiteral("Artikel_KZ4"), {5110, 0, 5494, 240},
                   QStringLiteral("Artikel_Bezeichnung"));
    detail.textBox(QStringLiteral("Artikel_KZ3"), {3469, 0, 1974, 240},
                   QStringLiteral("Artikel_Nr"));
    // Shows the field EK as delivered under the caption "EK GESAMT"; the layout does not multiply
    // it by Menge.
    detail.textBox(QStringLiteral("Artikel_KZ1"), {739, 0, 1080, 240}, QStringLiteral("EK"));
    detail.textBox(QStringLiteral("Artikel_KZ2"), {1759, 0, 1926, 240}, QStringLiteral("EAN"));

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 3615);
    // One look for both totals, so a change to the format affects the price and the quantity
    // alike. Members not named here keep their defaults.
    const Look summe {.font = arial(8.25, true), .format = QStringLiteral("0,00")};
    // Totals the same EK field that the rows print, so rows of 10 and 5 give 15 whatever their
    // quantities are.
    fuss.function(QStringLiteral("Function1"), {2287, 170, 1110, 225}, QStringLiteral("EK"), summe);
    fuss.label(QStringLiteral("Label6"), {113, 170, 1644, 225}, QStringLiteral("Summe EK:"),
               schrift(8.25, true));
    fuss.line(QStringLiteral("Line3"), {57, 57, 10539, 0});
    // Starts with a fixed greeting, whereas the label of this name in the quote starts empty. It
    // fits between Fuss_Freitext04, which ends at 1759 + 285 = 2044, and Mitarbeiter at 2381.
    fuss.label(QStringLiteral("Fuss_Freitext07"), {56, 2097, 4668, 225},
               QStringLiteral("Mit freundlichen Grüßen"));
    fuss.label(QStringLiteral("Mitarbeiter"), {57, 2381, 10318, 456}, {}, schrift(9.75));
    const double fusszeilen[] = {909, 1193, 1476, 1759};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10260, 285},
                   {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 2834, 10260, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 3118, 10260, 285}, {});
    fuss.function(QStringLiteral("Funktion1"), {2287, 455, 1110, 225}, QStringLiteral("Menge"),
                  summe);
    fuss.label(QStringLiteral("Bezeichnung1"), {113, 455, 1985, 225},
               QStringLiteral("Gesamt Anzahl Artikel:"), schrift(8.25, true));
    return l;
}

void DataReport_Bestellung_001::DataReport_Initialize()
{
    const QString abschnitt = Name();
    berichte::Ablauf ablauf;
    berichte::fenster_platzieren(*this);
    // Collapsing comes after this call, so that it finds the texts of this printout in place.
    berichte::freitexte_setzen(*this, abschnitt);
    berichte::freitexte_einklappen(*this);
    berichte::fuss_aufruecken(*this, true);
    berichte::firmenlogo_platzieren(*this);
    // The sender step runs before the column steps here, while the quote runs it after them; both
    // hand the same ablauf on to the barcodes last.
    berichte::absender_ausblenden(
        *this, abschnitt, {QStringLiteral("Absender_Adresse"), QStringLiteral("Absender_Adresse2")},
        ablauf);
    // Passes the order's own presets, which offer the purchase price and EAN as columns.
    berichte::spalten_beschriften(*this, abschnitt, bestellspalten());
    berichte::spalten_platzieren(*this, abschnitt, ablauf);
    berichte::barcodes_einrichten(*this, abschnitt, ablauf);
}
