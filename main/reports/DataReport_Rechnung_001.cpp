/*
 * Describes the invoice and fits it to its settings before printing. layout() places the address
 * header, the price columns, the VAT split and the sums with default texts; DataReport_Initialize
 * then replaces the captions with the real currency and rates, can strip out everything about VAT,
 * and leaves columns, logo, sender and bar codes to the shared helpers. The labels are found by
 * name, so layout and set-up have to be changed together. When the report ends, control can go
 * back to the till window that opened it.
 */
#include "main/reports/DataReport_Rechnung_001.h"

#include "main/core/betraege.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

// The base class is built from the finished layout, so layout() has to work without an object.
DataReport_Rechnung_001::DataReport_Rechnung_001()
    : DataReport(layout())
{ }

Layout DataReport_Rechnung_001::layout()
{
    Layout l(QStringLiteral("DataReport_Rechnung_001"));
    l.caption = QStringLiteral("Rechnung");
    l.reportWidth = 10682;

    // The last header text ends at 6516 + 285 = 6801, which leaves 24 of the band's 6825.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 6825);
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse"), {7201, 2608, 3349, 1635}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse2"), {350, 2663, 4941, 210}, {}, schrift(8.25));
    kopf.line(QStringLiteral("Linie_absender_2"), {350, 2891, 4941, 0});
    kopf.label(QStringLiteral("Anrede"), {350, 3002, 4941, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Name"), {350, 3288, 4941, 285}, {}, schrift(9.75));
    // Occupies the street's strip (3573 against 3569), so the layout holds room for only one of
    // the two lines.
    kopf.label(QStringLiteral("Empfaenger_Name2"), {350, 3573, 4941, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {350, 3569, 4941, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {350, 3852, 4941, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("KU_NR"), {7257, 4309, 3285, 283}, {},
               schrift(11.25, true, rptJustifyRight));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {7257, 4592, 3285, 180}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("ueberschrift"), {250, 4928, 2041, 447}, QStringLiteral("Rechnung"),
               schrift(18, true));
    // Follows directly on the title, which ends at 250 + 2041 = 2291. A longer title would run
    // into the number.
    kopf.label(QStringLiteral("Rechnungnummer"), {2325, 4928, 3798, 450}, {}, schrift(18, true));
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {250, 5387, 3090, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Ort"), {5953, 5384, 4593, 243}, {},
               schrift(9.75, false, rptJustifyRight));
    const double kopfzeilen[] = {5666, 5950, 6233, 6516};
    // Builds Kopf_Freitext01 to Kopf_Freitext04. The tops are 283 or 284 apart and the labels 285
    // high, so the lines sit flush with no gap.
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10431, 285},
                   {}, schrift(9.75));

    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 570);
    tabelle.label(QStringLiteral("Label_Artikel_KZ0"), {113, 0, 555, 225}, QStringLiteral("Menge"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ1"), {797, 0, 555, 225}, QStringLiteral("VPE"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ2"), {1363, 0, 503, 225},
                  QStringLiteral("Einheit"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ3"), {1876, 0, 1073, 225},
                  QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label_Artikel_KZ4"), {3005, 0, 3450, 225},
                  QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label_netto1"), {6399, 0, 800, 227}, QStringLiteral("E. netto"),
                  rechts());
    // Waehrung5, 6 and 7 are the currencies under the net, gross and total gross headings. The
    // numbers differ from those in the dunning letters, where Waehrung4 stands under the net
    // price.
    tabelle.label(QStringLiteral("Waehrung5"), {6512, 227, 630, 227}, QStringLiteral("(EUR)"),
                  rechts());
    tabelle.label(QStringLiteral("Label_netto2"), {7197, 0, 800, 227}, QStringLiteral("Ges. netto"),
                  rechts());
    tabelle.label(QStringLiteral("Label_mwst1"), {7998, 0, 630, 225}, QStringLiteral("MwSt."),
                  rechts());
    tabelle.label(QStringLiteral("Label_mwst2"), {7998, 227, 630, 225}, QStringLiteral("(%)"),
                  rechts());
    tabelle.label(QStringLiteral("Label_brutto1"), {8675, 0, 800, 227}, QStringLiteral("E. brutto"),
                  rechts());
    tabelle.label(QStringLiteral("Waehrung6"), {8788, 227, 630, 227}, QStringLiteral("(EUR)"),
                  rechts());
    // Ends at 9468 + 1074 = 10542, practically level with the Text4 amounts at 9751 + 789 = 10540.
    // Keep the right edges together when changing a width.
    tabelle.label(QStringLiteral("Label_brutto2"), {9468, 0, 1074, 225},
                  QStringLiteral("Ges. brutto"), rechts());
    tabelle.label(QStringLiteral("Waehrung7"), {9922, 227, 630, 225}, QStringLiteral("(EUR)"),
                  rechts());
    tabelle.line(QStringLiteral("Line2"), {100, 510, 10425, 0});

    // The tallest boxes are 240 high, so 60 remain as the gap between two lines.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 300);
    detail.textBox(QStringLiteral("Artikel_KZ0"), {113, 0, 570, 240}, QStringLiteral("Menge"));
    detail.textBox(QStringLiteral("Artikel_KZ1"), {797, 0, 570, 240}, QStringLiteral("VPE"));
    detail.textBox(QStringLiteral("Artikel_KZ2"), {1363, 0, 617, 240}, QStringLiteral("Einheit"));
    detail.textBox(QStringLiteral("Artikel_KZ3"), {1876, 0, 1130, 240},
                   QStringLiteral("Artikel_Nr"));
    detail.textBox(QStringLiteral("Artikel_KZ4"), {3005, 0, 3450, 240},
                   QStringLiteral("Artikel_Bezeichnung"));
    // Data_vk, Data_vk_gesamt and Data_mwst are the fields that disappear when VAT is hidden;
    // Text5 and Text4 carry the gross prices and stay.
    detail.textBox(QStringLiteral("Data_vk"), {6455, 0, 732, 227}, QStringLiteral("VK"), betrag());
    detail.textBox(QStringLiteral("Data_vk_gesamt"), {7313, 0, 675, 225},
                   QStringLiteral("VK_gesamt_netto"), betrag());
    detail.textBox(QStringLiteral("Data_mwst"), {7942, 0, 675, 240}, QStringLiteral("MwSt_Satz"),
                   betrag());
    detail.textBox(QStringLiteral("Text5"), {8731, 0, 732, 227}, QStringLiteral("VK_brutto"),
                   betrag());
    detail.textBox(QStringLiteral("Text4"), {9751, 0, 789, 240}, QStringLiteral("VK_gesamt"),
                   betrag());

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    // The lowest text ends at 4363 + 285 = 4648, inside the 4710 of the band.
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 4710);
    fuss.line(QStringLiteral("Line3"), {100, 0, 10425, 0});
    // Backgrounds for the rows of sums, in the same greys as in the dunning letters, written in
    // hex here: 0xE0 is 224, 0xE7 is 231 and 0xF9 is 249. Each belongs to a fixed strip, so a row
    // and its shape have to move together.
    fuss.shape(QStringLiteral("Figur4"), {113, 57, 10398, 240}, flaeche(0xE0, 0xE0, 0xE0));
    fuss.shape(QStringLiteral("Figur1"), {113, 283, 10396, 225}, flaeche(0xE7, 0xE7, 0xE7));
    fuss.shape(QStringLiteral("Figur2"), {6973, 510, 3537, 240}, flaeche(0xE0, 0xE0, 0xE0));
    fuss.shape(QStringLiteral("Figur5"), {6973, 774, 3537, 643}, flaeche(0xF9, 0xF9, 0xF9));
    fuss.shape(QStringLiteral("Figur3"), {6973, 1417, 3537, 354}, flaeche(0xE0, 0xE0, 0xE0));
    // Net and VAT amounts split by rate: zero, A and B. They are ordinary labels with "0,00" as
    // the starting text, and the report doesn't compute them from the records.
    fuss.label(QStringLiteral("lbl_netto_0"), {908, 57, 792, 225}, QStringLiteral("netto. 0%"));
    fuss.label(QStringLiteral("netto_0"), {1830, 78, 897, 225}, QStringLiteral("0,00"), rechts());
    fuss.label(QStringLiteral("lbl_netto_A"), {2867, 78, 1021, 225}, QStringLiteral("netto. A"));
    fuss.label(QStringLiteral("netto_A"), {3825, 78, 954, 225}, QStringLiteral("0,00"), rechts());
    fuss.label(QStringLiteral("lbl_netto_B"), {4919, 77, 1021, 225}, QStringLiteral("netto. B"));
    fuss.label(QStringLiteral("netto_B"), {5877, 77, 954, 225}, QStringLiteral("0,00"), rechts());
    fuss.label(QStringLiteral("Waehrung"), {7010, 56, 1985, 225},
               QStringLiteral("Summe netto (EUR)"), schrift(8.25, true));
    // A function element on a record field, like Function2 below, unlike the labels MwSt and
    // Gesamtsumme, which only show what is written to them.
    fuss.function(QStringLiteral("Function1"), {9298, 56, 1110, 225},
                  QStringLiteral("VK_GESAMT_netto"), betrag(true));
    fuss.label(QStringLiteral("Waehrung2_A"), {2867, 306, 1021, 225}, QStringLiteral("MwSt. A"));
    fuss.label(QStringLiteral("MwSt_A"), {3825, 306, 954, 225}, QStringLiteral("0,00"), rechts());
    fuss.label(QStringLiteral("Waehrung2_B"), {4919, 305, 1021, 225}, QStringLiteral("MwSt. B"));
    fuss.label(QStringLiteral("MwSt_B"), {5877, 305, 954, 225}, QStringLiteral("0,00"), rechts());
    fuss.label(QStringLiteral("Waehrung2"), {7010, 306, 1980, 225},
               QStringLiteral("MwSt. Gesamt (EUR)"), schrift(8.25, true));
    fuss.label(QStringLiteral("MwSt"), {9297, 306, 1125, 225}, QStringLiteral("0,00"),
               schrift(8.25, true, rptJustifyRight));
    fuss.label(QStringLiteral("Waehrung3"), {7010, 567, 1980, 225},
               QStringLiteral("Summe brutto (EUR)"), schrift(8.25, true));
    fuss.function(QStringLiteral("Function2"), {9297, 567, 1125, 225}, QStringLiteral("VK_GESAMT"),
                  betrag(true));
    fuss.label(QStringLiteral("lbl_Verkauf_Art"), {113, 736, 1140, 225},
               QStringLiteral("Verkauf Art:"), schrift(8.25, true));
    fuss.label(QStringLiteral("Verkauf_Art"), {1347, 736, 1980, 225}, {}, schrift(8.25, true));
    fuss.label(QStringLiteral("Label_weitere_kosten"), {7010, 849, 1980, 225},
               QStringLiteral("weitere Kosten:"), {.font = arial(8.25, false, true)});
    fuss.label(QStringLiteral("lbl_Zahlungsart"), {113, 1021, 1140, 225},
               QStringLiteral("Zahlungsart:"), schrift(8.25, true));
    fuss.label(QStringLiteral("Zahlungsart"), {1347, 1021, 1980, 225}, {}, schrift(8.25, true));
    // The shipping caption and its amount in Versand both start hidden. Show them as a pair, or an
    // amount stands there without its name.
    fuss.label(QStringLiteral("Waehrung4"), {7010, 1132, 1980, 225},
               QStringLiteral("Versandkosten (EUR)"), verborgen(schrift(8.25, true)));
    fuss.label(QStringLiteral("Versand"), {9298, 1132, 1125, 225}, QStringLiteral("0,00"),
               verborgen(schrift(8.25, true, rptJustifyRight)));
    // Forms a double rule with Linie1, 57 further down, just above the total at 1529.
    fuss.line(QStringLiteral("Linie3"), {6973, 1416, 3507, 0});
    fuss.line(QStringLiteral("Linie1"), {6973, 1473, 3507, 0});
    fuss.label(QStringLiteral("Waehrung8"), {6972, 1529, 2212, 284},
               QStringLiteral("Gesamtsumme (EUR):"), schrift(12, true));
    fuss.label(QStringLiteral("Gesamtsumme"), {8844, 1529, 1579, 284}, QStringLiteral("0,00"),
               schrift(12, true, rptJustifyRight));
    // Fits to the left of the total and above the free texts: it ends at 113 + 6690 = 6803 across,
    // before 6972, and at 1531 + 696 = 2227 down, before 2269.
    fuss.label(QStringLiteral("Kunde_Zahlung_ZIEL_Hinweis"), {113, 1531, 6690, 696}, {},
               schrift(9.75));
    const double fusszeilen[] = {2269, 2553, 2836, 3119};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10374, 285},
                   {}, schrift(9.75));
    // Text 07 closes the block of free texts above the employee line; 05 and 06 follow below that
    // line.
    fuss.label(QStringLiteral("Fuss_Freitext07"), {113, 3402, 10365, 225}, {});
    fuss.label(QStringLiteral("Mitarbeiter"), {113, 3684, 10376, 405}, {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 4079, 10374, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 4363, 10374, 285}, {});
    return l;
}

// The order matters: texts before folding, rates before the captions that show them, general
// captions before the VAT branch that overrides some of them.
void DataReport_Rechnung_001::DataReport_Initialize()
{
    // The report's own name selects its settings, so renaming the layout also means renaming that
    // section.
    const QString abschnitt = Name();
    const QString kopf = QStringLiteral("Tabelle_Kopf");
    const QString detail = QStringLiteral("Bereich1");
    const QString fuss = QStringLiteral("Fuss");
    // One object for the column, logo, sender and bar code steps further down; the caption calls
    // don't get it.
    berichte::Ablauf ablauf;
    berichte::fenster_platzieren(*this);
    const QString waehrung = berichte::waehrung_kurzname();
    berichte::freitexte_setzen(*this, abschnitt);
    // This step and the next take no settings section and can only work on texts that are already
    // in the report.
    berichte::freitexte_einklappen(*this);
    berichte::fuss_aufruecken(*this);

    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung"),
                          QStringLiteral("Summe netto ") + waehrung);
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung2"),
                          QStringLiteral("MwSt. Gesamt ") + waehrung);
    // Has to precede satz_a() and satz_b(). With "19" as the text for A the labels read "MwSt.
    // 19%:" and "netto 19%:".
    Public::mwst_saetze_laden();
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung2_A"),
                          QStringLiteral("MwSt. ") + berichte::satz_a() + QStringLiteral("%:"));
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung2_B"),
                          QStringLiteral("MwSt. ") + berichte::satz_b() + QStringLiteral("%:"));
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung3"),
                          QStringLiteral("Summe brutto ") + waehrung);
    // In this report Waehrung4 is the shipping caption in the footer. It gets its text even though
    // the label starts hidden, so it is ready if it is shown later.
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung4"),
                          QStringLiteral("Versandkosten ") + waehrung);
    berichte::beschriften(*this, kopf, QStringLiteral("Waehrung5"), waehrung);
    berichte::beschriften(*this, fuss, QStringLiteral("lbl_netto_A"),
                          QStringLiteral("netto ") + berichte::satz_a() + QStringLiteral("%:"));
    berichte::beschriften(*this, fuss, QStringLiteral("lbl_netto_B"),
                          QStringLiteral("netto ") + berichte::satz_b() + QStringLiteral("%:"));
    berichte::beschriften(*this, kopf, QStringLiteral("Waehrung6"), waehrung);
    berichte::beschriften(*this, kopf, QStringLiteral("Waehrung7"), waehrung);
    berichte::beschriften(*this, fuss, QStringLiteral("Waehrung8"),
                          QStringLiteral("Gesamtsumme ") + waehrung);

    // Takes out each trace of VAT at once: headings, record fields, and the split and sums in the
    // footer. A new VAT element has to be added to the list of its own band.
    if (berichte::mwst_ausblenden_gewaehlt()) {
        berichte::ausblenden(
            *this, kopf,
            {"Label_mwst1", "Label_mwst2", "Label_netto1", "Label_netto2", "Waehrung5"});
        // Text5 and Text4 are left out on purpose of the list, since the gross prices are what the
        // customer still sees.
        berichte::ausblenden(*this, detail, {"Data_mwst", "Data_vk", "Data_vk_gesamt"});
        berichte::ausblenden(*this, fuss,
                             {"Waehrung2", "MwSt", "Waehrung2_A", "MwSt_A", "Waehrung2_B", "MwSt_B",
                              "Function1", "Waehrung", "lbl_netto_A", "lbl_netto_B", "lbl_netto_0",
                              "netto_0", "netto_A", "netto_B"});
        // Overwrites the caption set above, so "Summe brutto" becomes "Summe" plus the currency.
        // Placed before the general captions it would be lost again.
        berichte::beschriften(*this, fuss, QStringLiteral("Waehrung3"),
                              QStringLiteral("Summe ") + waehrung);
        // With the net columns gone the gross ones are simply the unit price and the total price.
        berichte::beschriften(*this, kopf, QStringLiteral("Label_brutto1"),
                              QStringLiteral("Einzelpreis"));
        berichte::beschriften(*this, kopf, QStringLiteral("Label_brutto2"),
                              QStringLiteral("Gesamtpreis"));
    }

    // The column helpers also serve the delivery note and the dunning letters; they share the
    // names Label_Artikel_KZ0 to 4 and Artikel_KZ0 to 4.
    berichte::spalten_beschriften(*this, abschnitt, berichte::artikelspalten());
    berichte::spalten_platzieren(*this, abschnitt, ablauf);
    berichte::firmenlogo_platzieren(*this, ablauf);
    // Both addresses and the rule between them and the recipient go in one list, so that the rule
    // doesn't remain without the text it belongs to.
    berichte::absender_ausblenden(*this, abschnitt,
                                  {QStringLiteral("Absender_Adresse"),
                                   QStringLiteral("Absender_Adresse2"),
                                   QStringLiteral("Linie_absender_2")},
                                  ablauf);
    berichte::barcodes_einrichten(*this, abschnitt, ablauf);
}

// The kind of job and its cookie play no part: printing and other jobs are held to the same check.
// Cancel refers to the caller's variable, and nothing is written to it here directly.
void DataReport_Rechnung_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                           long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

// Goes back to article entry at the till once the report ends, but only if the till opened it.
void DataReport_Rechnung_001::DataReport_Terminate()
{
    const auto &zurueck = berichte::umgebung().kasse_artikeleingabe;
    // Both tests are needed: the text must be exactly "Kasse", case included, and the callback
    // must be set before it is called. In any other case the report just closes.
    if (Uebergabe_fenster == QLatin1String("Kasse") && zurueck)
        zurueck();
}
