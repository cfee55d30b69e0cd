/*
 * Builds the fixed layout of a gross-price invoice and adapts it to the settings when the report
 * starts. The constructor hands the finished Layout to the base class, and the three DataReport
 * hooks then act on the sections and controls by name. Those names are the link between the two
 * halves: DataReport_Initialize addresses "Fuss", "Tabelle_Kopf" and the labels in them exactly as
 * layout() spells them. On closing, control can go back to the till through a callback held in the
 * shared report environment.
 */
#include "main/reports/DataReport_Rechnung_002.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

// layout() has to stay static: it runs in the initialiser list, before the base class and the
// members of this object exist.
DataReport_Rechnung_002::DataReport_Rechnung_002()
    : DataReport(layout())
{ }

// Rectangles are left, top, width and height, with tops counted from the start of their own
// section. Controls created with {} as text start empty and depend on being filled by name later,
// so renaming one here means following that name to the code that uses it.
Layout DataReport_Rechnung_002::layout()
{
    Layout l(QStringLiteral("DataReport_Rechnung_002"));
    l.caption = QStringLiteral("Rechnung");
    // The control reaching furthest right is Line2 in the table head, which ends at 113 + 10425 =
    // 10538 and so stays inside this width.
    l.reportWidth = 10620;

    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 6915);
    kopf.label(QStringLiteral("ueberschrift"), {250, 4989, 2094, 390}, QStringLiteral("Rechnung"),
               schrift(18, true));
    kopf.label(QStringLiteral("Empfaenger_Name"), {350, 3345, 5117, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {350, 3626, 5118, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {350, 3909, 5118, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("Anrede"), {350, 3059, 5112, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse"), {7200, 2664, 3244, 1475}, {}, schrift(9.75));
    // The one-line sender above the recipient and Linie_absender_2 belong together: the text ends
    // at 2663 + 210 = 2873 and the line follows at 2891 with the same left edge and width. Both
    // names are therefore in the list given to absender_ausblenden; moving or hiding one alone
    // would leave the other stranded.
    kopf.label(QStringLiteral("Absender_Adresse2"), {350, 2663, 4941, 210}, {});
    kopf.label(QStringLiteral("Absender_Ort"), {5953, 5441, 4536, 243}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.image(QStringLiteral("Firmenlogo"), {8277, 57, 2154, 1587});
    // Tops of Kopf_Freitext01 to Kopf_Freitext04, index 0 giving the name ending in 01. The last
    // row ends at 6572 + 285 = 6857, just inside the section height of 6915, so a fifth row would
    // need a taller section.
    const double kopfzeilen[] = {5722, 6006, 6289, 6572};
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10374, 285},
                   {}, schrift(9.75));
    kopf.label(QStringLiteral("KU_NR"), {7200, 4248, 3282, 287}, {},
               schrift(11.25, true, rptJustifyRight));
    // Takes nearly the same rectangle as Empfaenger_Strasse (top 3630 against 3626). Filling both
    // without moving one of them prints the two texts over each other.
    kopf.label(QStringLiteral("Empfaenger_Name2"), {350, 3630, 5121, 285}, {}, schrift(9.75));
    kopf.line(QStringLiteral("Linie_absender_2"), {350, 2891, 4941, 0});
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {250, 5444, 3090, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {7200, 4535, 3285, 180}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Rechnungnummer"), {2325, 4991, 3795, 450}, {}, schrift(18, true));

    // The column heads repeat at the top of each page and must line up with the text boxes in
    // Bereich1. Label_Artikel_KZ0 to KZ4 pair with Artikel_KZ0 to KZ4 by number, not by the order
    // of the calls; printed from left to right they run KZ0, KZ1, KZ2, KZ3, KZ4.
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 585);
    tabelle.label(QStringLiteral("Label_Artikel_KZ4"), {3860, 0, 4020, 225},
                  QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ0"), {113, 0, 555, 225}, QStringLiteral("Menge"));
    tabelle.label(QStringLiteral("Label_brutto1"), {8277, 0, 970, 225},
                  QStringLiteral("Einzelpreis"), rechts());
    tabelle.line(QStringLiteral("Line2"), {113, 510, 10425, 0});
    tabelle.label(QStringLiteral("Waehrung2"), {8617, 227, 630, 225}, QStringLiteral("(EUR)"),
                  rechts());
    tabelle.label(QStringLiteral("Label_brutto2"), {9468, 0, 960, 225}, QStringLiteral("Gesamt"),
                  rechts());
    tabelle.label(QStringLiteral("Waehrung3"), {9808, 227, 630, 225}, QStringLiteral("(EUR)"),
                  rechts());
    tabelle.label(QStringLiteral("Label_Artikel_KZ3"), {2104, 0, 1757, 225},
                  QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label_Artikel_KZ1"), {626, 0, 555, 225}, QStringLiteral("VPE"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ2"), {1363, 0, 503, 225},
                  QStringLiteral("Einheit"));

    // Printed once per record. The last argument of each text box is the field it shows, so the
    // record source has to supply these field names. The row height of 244 barely exceeds the 240
    // of the boxes, which keeps the lines close together.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 244);
    detail.textBox(QStringLiteral("Artikel_KZ4"), {3860, 0, 4020, 240},
                   QStringLiteral("Artikel_Bezeichnung"));
    detail.textBox(QStringLiteral("Artikel_KZ0"), {113, 0, 570, 240}, QStringLiteral("Menge"));
    detail.textBox(QStringLiteral("Text5"), {8617, 0, 675, 240}, QStringLiteral("VK_brutto"),
                   betrag());
    detail.textBox(QStringLiteral("Text4"), {9751, 0, 675, 240}, QStringLiteral("VK_gesamt"),
                   betrag());
    detail.textBox(QStringLiteral("Artikel_KZ3"), {2103, 0, 1815, 240},
                   QStringLiteral("Artikel_Nr"));
    detail.textBox(QStringLiteral("Artikel_KZ1"), {626, 0, 741, 240}, QStringLiteral("VPE"));
    detail.textBox(QStringLiteral("Artikel_KZ2"), {1363, 0, 617, 240}, QStringLiteral("Einheit"));

    // A height of 0 keeps the page footer from taking room away from the item rows.
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 4320);
    // Three shaded bands stacked without overlap: 243 to 483 behind the sum, 489 to 1246 behind
    // the extra costs, and 1246 to 1600 behind the grand total. Labels moved in one of these rows
    // need their band moved too.
    fuss.shape(QStringLiteral("Figur5"), {7144, 489, 3366, 757}, flaeche(249, 249, 249));
    fuss.shape(QStringLiteral("Figur3"), {7144, 1246, 3366, 354}, flaeche(224, 224, 224));
    fuss.shape(QStringLiteral("Figur4"), {7144, 243, 3366, 240}, flaeche(224, 224, 224));
    fuss.label(QStringLiteral("Fuss_Freitext07"), {113, 3005, 10376, 225}, {});
    fuss.label(QStringLiteral("Mitarbeiter"), {113, 3289, 10375, 405}, {}, schrift(9.75));
    // This figure is calculated by the report from the VK_GESAMT field of the records. Versand and
    // Gesamtsumme below are plain labels that start at "0,00" and show whatever is written into
    // them, so they do not follow this sum by themselves.
    fuss.function(QStringLiteral("Function2"), {9297, 225, 1125, 225}, QStringLiteral("VK_GESAMT"),
                  betrag(true));
    fuss.label(QStringLiteral("Waehrung"), {7181, 225, 1980, 225}, QStringLiteral("Summe (EUR)"),
               schrift(8.25, true));
    // Only the first four footer texts are evenly spaced and share one size. Fuss_Freitext05 to 07
    // have other places and are created singly, 07 above the Mitarbeiter line and 05 and 06 below
    // it.
    const double fusszeilen[] = {1590, 1874, 2157, 2440};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10374, 285},
                   {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 3740, 10374, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 4024, 10374, 285}, {});
    fuss.label(QStringLiteral("lbl_Zahlungsart"), {113, 507, 1125, 225},
               QStringLiteral("Zahlungsart:"), schrift(8.25, true));
    fuss.label(QStringLiteral("Zahlungsart"), {1348, 507, 1995, 225}, {}, schrift(8.25, true));
    fuss.label(QStringLiteral("Kunde_Zahlung_ZIEL_Hinweis"), {113, 850, 6804, 693}, {},
               schrift(9.75));
    fuss.label(QStringLiteral("Label_weitere_kosten"), {7181, 507, 1980, 225},
               QStringLiteral("weitere Kosten:"),
               {.font = arial(8.25, false, true), .hidden = true});
    // The shipping caption and its amount in Versand both start hidden, so they have to be made
    // visible as a pair.
    fuss.label(QStringLiteral("Waehrung4"), {7200, 850, 1980, 225},
               QStringLiteral("Versandkosten (EUR)"), verborgen(schrift(8.25, true)));
    fuss.line(QStringLiteral("Linie3"), {7201, 1131, 3279, 0});
    fuss.line(QStringLiteral("Linie1"), {7201, 1188, 3279, 0});
    const Look grau {.font = arial(8.25, true), .fore = QColor(64, 64, 64)};
    fuss.label(QStringLiteral("lbl_Verkauf_Art"), {113, 223, 1140, 225},
               QStringLiteral("Verkauf Art:"), grau);
    fuss.label(QStringLiteral("Verkauf_Art"), {1347, 223, 1980, 225}, {}, grau);
    fuss.label(QStringLiteral("Versand"), {9298, 847, 1125, 225}, QStringLiteral("0,00"),
               verborgen(schrift(8.25, true, rptJustifyRight)));
    fuss.label(QStringLiteral("Waehrung8"), {7200, 1247, 2268, 285},
               QStringLiteral("Gesamtsumme (EUR):"), schrift(12, true));
    fuss.label(QStringLiteral("Gesamtsumme"), {8844, 1244, 1579, 284}, QStringLiteral("0,00"),
               schrift(12, true, rptJustifyRight));
    return l;
}

// The free texts are set first because the layout creates them empty; collapsing and moving up the
// footer come after, when it is known which of them carry text. The later steps share one Ablauf,
// while the earlier calls do without it.
void DataReport_Rechnung_002::DataReport_Initialize()
{
    const QString abschnitt = Name();
    const QString fuss = QStringLiteral("Fuss");
    const QString kopf = QStringLiteral("Tabelle_Kopf");
    berichte::Ablauf ablauf;
    berichte::fenster_platzieren(*this);
    const QString waehrung = berichte::waehrung_kurzname();
    berichte::freitexte_setzen(*this, abschnitt);
    berichte::freitexte_einklappen(*this);
    berichte::fuss_aufruecken(*this);
    // Replaces the whole caption, including the brackets of the layout's "(EUR)": a short name of
    // "EUR" gives "Summe EUR". Brackets appear only if waehrung_kurzname() returns them.
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung"),
                          QStringLiteral("Summe ") + waehrung);
    berichte::beschriften(*this, kopf, QStringLiteral("Waehrung2"), waehrung);
    berichte::beschriften(*this, kopf, QStringLiteral("Waehrung3"), waehrung);
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung8"),
                          QStringLiteral("Gesamtsumme ") + waehrung);
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung4"),
                          QStringLiteral("Versandkosten ") + waehrung);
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

// Cancel is passed on by reference, so the shared check can decide whether processing stops; the
// job type and cookie play no part in it.
void DataReport_Rechnung_002::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                           long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

// The till gets its article entry back only if Uebergabe_fenster is exactly "Kasse", case
// included, and a callback is registered. With the field left empty, closing the report has no
// further effect. The check on zurueck matters because calling an empty callback would fail.
void DataReport_Rechnung_002::DataReport_Terminate()
{
    const auto &zurueck = berichte::umgebung().kasse_artikeleingabe;
    if (Uebergabe_fenster == QLatin1String("Kasse") && zurueck)
        zurueck();
}
