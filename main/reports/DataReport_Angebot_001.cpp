/*
 * Lays out and prepares the quote for both of its forms. angebot_layout builds the sections and
 * controls, choosing between two coordinates where the forms differ. angebot_einrichten then
 * adapts the finished report: free texts, currency and VAT captions, hidden VAT parts, columns,
 * sender and barcodes. The two functions are tied together by name strings, so a section or
 * control renamed in one must be renamed in the other. The class at the end is the first form and
 * passes 1 to both.
 */
#include "main/reports/DataReport_Angebot_001.h"

#include "main/core/betraege.h"
#include "main/reports/angebot_layout.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

using namespace report;
using namespace berichte::gestaltung;

namespace berichte {

// Builds both forms from one list of controls, so a control added here appears in both unless it
// is guarded by z. Any value other than 2 gives the first form.
Layout angebot_layout(int variante)
{
    const bool z = variante == 2;
    // Picks the coordinate of the form being built: w(4990, 4989) is 4990 in form 1 and 4989 in
    // form 2. It returns double, hence the int casts where a section height is passed.
    const auto w = [z](double erste, double zweite) {
        return z ? zweite : erste;
    };
    Layout l(z ? QStringLiteral("DataReport_Angebot_002")
               : QStringLiteral("DataReport_Angebot_001"));
    l.caption = QStringLiteral("Angebot_Auftrag Druckansicht");
    l.reportWidth = 10665;

    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 7620);
    kopf.label(QStringLiteral("ueberschrift"), {250, w(4990, 4989), w(1743, 1809), 390},
               QStringLiteral("Angebot"), schrift(18, true));
    kopf.label(QStringLiteral("Empfaenger_Name"), {250, 3345, 4998, 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {250, w(3628, 3626), w(5007, 4998), 285}, {},
               schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {250, 3909, 4998, 285}, {}, schrift(9.75, true));
    kopf.label(QStringLiteral("Anrede"), {250, 3059, 4998, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse"), {7711, 2664, 2790, 1361}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Absender_Adresse2"), {250, 2663, 4815, 210}, {});
    kopf.label(QStringLiteral("Absender_Ort"), {w(5839, 5953), 5726, w(4650, 4536), 300}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.image(QStringLiteral("Firmenlogo"), {8334, 57, 2154, 1587});
    // The lines lie 283 or 284 apart and are 285 high, so they follow each other without a gap.
    // The last one ends at 7256 + 285 = 7541, inside the header's 7620.
    const double kopfzeilen[] = {6406, 6690, 6973, 7256};
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1), {113, kopfzeilen[i], 10374, 285},
                   {}, schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Name2"), {250, 3630, 5007, 285}, {}, schrift(9.75));
    // Exists in form 2 only and lies on the same rectangle as Empfaenger_Name2, so the two would
    // print over each other if both had text.
    if (z)
        kopf.label(QStringLiteral("Bezeichnung1"), {250, 3630, 5007, 285}, {}, schrift(9.75));
    kopf.line(QStringLiteral("Linie_absender_2"), {250, 2948, 4830, 0});
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {250, w(5386, 5385), 3090, 240}, {},
               schrift(9.75));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {w(7257, 7200), w(4819, 4698), 3285, 180}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("KU_NR"), {w(7200, 7144), w(4479, 4419), w(3330, 3337), w(285, 283)},
               {}, schrift(11.25, true, rptJustifyRight));
    kopf.label(QStringLiteral("Rechnungnummer"), {w(1982, 2097), w(4990, 4991), 3795, 450}, {},
               schrift(18, true));

    // Price and VAT captions take two rows, the name at 0 and the currency or (%) at 227. The
    // second row ends at 452, which leaves the rule at 510 clear of both.
    Section &tabelle =
        l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), int(w(525, 585)));
    // A starting text only: angebot_einrichten replaces it in Waehrung5, Waehrung6 and Waehrung7
    // with the result of waehrung_kurzname().
    const QString eur = QStringLiteral("(EUR)");
    tabelle.label(QStringLiteral("Label_brutto1"), {8617, 0, 794, 225}, QStringLiteral("E. brutto"),
                  rechts());
    tabelle.line(QStringLiteral("Line2"), {113, 510, 10425, 0});
    tabelle.label(QStringLiteral("Label_netto1"), {w(7654, 7880), 0, w(856, 737), 225},
                  QStringLiteral("E. netto"), rechts());
    tabelle.label(QStringLiteral("Label_mwst1"), {w(6973, 7086), 0, 630, 225},
                  QStringLiteral("MwSt."), rechts());
    tabelle.label(QStringLiteral("Label_mwst2"), {w(6974, 7086), 227, 630, 225},
                  QStringLiteral("(%)"), rechts());
    tabelle.label(QStringLiteral("Waehrung5"), {w(7654, 7880), 227, w(855, 681), 225}, eur,
                  rechts());
    tabelle.label(QStringLiteral("Waehrung6"), {w(8787, 8674), 227, w(630, 690), 225}, eur,
                  rechts());
    tabelle.label(QStringLiteral("Label_brutto2"), {9468, 0, 960, 225},
                  QStringLiteral("Ges. brutto"), rechts());
    tabelle.label(QStringLiteral("Waehrung7"), {9808, 227, 630, 225}, eur, rechts());
    // The digits of Label_Artikel_KZ0 to KZ4 count the article columns from left to right, in form
    // 1 at 113, 740, 1363, 1990 and 3176. The text boxes Artikel_KZ0 to KZ4 in the detail section
    // carry the same digits, so a caption and its value belong together by number, not by their
    // order in the code.
    tabelle.label(QStringLiteral("Label_Artikel_KZ4"), {3176, 0, w(3798, 3854), 225},
                  QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ0"), {113, 0, 555, 225}, QStringLiteral("Menge"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ3"), {1990, 0, w(1129, 1073), 225},
                  QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label_Artikel_KZ1"), {740, 0, w(564, 555), 225},
                  QStringLiteral("VPE"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ2"), {w(1363, 1249), 0, w(565, 617), 225},
                  QStringLiteral("Einheit"));

    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), int(w(255, 240)));
    // The third argument is the data field, so the rows behind the report have to deliver these
    // names. The totals in the footer also need VK_GESAMT_netto and VK_GESAMT.
    detail.textBox(QStringLiteral("Text5"), {8617, 0, w(789, 794), 240},
                   QStringLiteral("VK_brutto"), betrag());
    detail.textBox(QStringLiteral("Data_vk"), {w(7710, 7767), 0, w(788, 794), 240},
                   QStringLiteral("VK"), betrag());
    detail.textBox(QStringLiteral("Data_mwst"), {w(6973, 7030), 0, 675, 240},
                   QStringLiteral("MwSt_Satz"), betrag());
    detail.textBox(QStringLiteral("Text4"), {9751, 0, 675, 240}, QStringLiteral("VK_gesamt"),
                   betrag());
    detail.textBox(QStringLiteral("Artikel_KZ4"), {3176, 0, w(3797, 3849), 240},
                   QStringLiteral("Artikel_Bezeichnung"));
    detail.textBox(QStringLiteral("Artikel_KZ0"), {113, 0, 570, 240}, QStringLiteral("Menge"));
    detail.textBox(QStringLiteral("Artikel_KZ3"), {1990, 0, 1130, 240},
                   QStringLiteral("Artikel_Nr"));
    detail.textBox(QStringLiteral("Artikel_KZ1"), {740, 0, 570, 240}, QStringLiteral("VPE"));
    detail.textBox(QStringLiteral("Artikel_KZ2"), {w(1363, 1249), 0, w(617, 731), 240},
                   QStringLiteral("Einheit"));

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss =
        l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), int(w(4470, 4635)));
    // Panels behind the figures: Figur4 runs from 72 to 312 behind the net amounts per rate,
    // Figur1 from 283 to 508 behind the VAT amounts. Move a panel together with the labels on it.
    fuss.shape(QStringLiteral("Figur5"), {7030, 774, 3480, 643}, flaeche(249, 249, 249));
    fuss.shape(QStringLiteral("Figur3"), {7030, 1417, 3480, 354}, flaeche(224, 224, 224));
    fuss.shape(QStringLiteral("Figur4"), {113, 72, 10396, 240}, flaeche(224, 224, 224));
    fuss.shape(QStringLiteral("Figur1"), {113, 283, 10396, 225}, flaeche(231, 231, 231));
    fuss.shape(QStringLiteral("Figur2"), {7030, 510, 3480, 240}, flaeche(224, 224, 224));
    fuss.line(QStringLiteral("Line3"), {113, 0, 10368, 0});
    fuss.label(QStringLiteral("Fuss_Freitext07"), {113, w(3001, 3115), w(10262, 10318), 225}, {});
    fuss.label(QStringLiteral("Mitarbeiter"), {113, w(3285, 3456), w(3345, 3572), 405}, {},
               schrift(9.75));
    // In form 2 these four lines sit 57 higher, while the closing lines below them sit 114 or 171
    // lower. One common offset for the footer would therefore not do.
    const double fusszeilen[] = {w(1813, 1756), w(2097, 2040), w(2380, 2323), w(2663, 2606)};
    for (int i = 0; i < 4; ++i)
        fuss.label(QStringLiteral("Fuss_Freitext0%1").arg(i + 1), {113, fusszeilen[i], 10260, 285},
                   {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, w(3737, 3908), 10260, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, w(4078, 4249), 10260, 285}, {});
    // Function1 and Function2 take their figures from fields of the rows. MwSt, Versand and
    // Gesamtsumme are labels instead, and show 0,00 until their caption is set.
    fuss.function(QStringLiteral("Function1"), {9354, 56, 1110, 225},
                  QStringLiteral("VK_GESAMT_netto"), betrag(true));
    fuss.label(QStringLiteral("Waehrung"), {7067, 56, 1985, 225},
               QStringLiteral("Summe netto (EUR)"), schrift(8.25, true));
    fuss.function(QStringLiteral("Function2"), {9354, w(569, 567), 1125, 225},
                  QStringLiteral("VK_GESAMT"), betrag(true));
    fuss.label(QStringLiteral("Waehrung3"), {7067, w(569, 567), 1980, 225},
               QStringLiteral("Summe brutto (EUR)"), schrift(8.25, true));
    fuss.label(QStringLiteral("Waehrung2"), {7067, 306, 1980, 225}, QStringLiteral("MwSt. (EUR)"),
               schrift(8.25, true));
    fuss.label(QStringLiteral("MwSt"), {9354, 306, 1125, 225}, QStringLiteral("0,00"),
               schrift(8.25, true, rptJustifyRight));
    // The heading for further costs and the shipping line start hidden, but their room between the
    // gross total and Linie3 is kept, so showing them moves nothing.
    fuss.label(QStringLiteral("Label_weitere_kosten"), {7067, w(794, 849), 1980, 225},
               QStringLiteral("weitere Kosten:"),
               {.font = arial(8.25, false, true), .hidden = true});
    fuss.label(QStringLiteral("Waehrung4"), {7067, w(1020, 1075), 1980, 225},
               QStringLiteral("Versandkosten (EUR)"), verborgen(schrift(8.25, true)));
    fuss.label(QStringLiteral("Waehrung8"), {7029, w(1417, 1472), w(2382, 2439), w(285, 284)},
               QStringLiteral("Gesamtsumme (EUR):"), schrift(12, true));
    fuss.label(QStringLiteral("Gesamtsumme"), {8901, w(1417, 1472), w(1590, 1579), w(285, 284)},
               QStringLiteral("0,00"), schrift(12, true, rptJustifyRight));
    // Two rules 57 apart make the double line above the grand total: 1304 and 1361 in form 1, 1359
    // and 1416 in form 2.
    fuss.line(QStringLiteral("Linie3"), {7030, w(1304, 1359), 3450, 0});
    fuss.line(QStringLiteral("Linie1"), {7030, w(1361, 1416), 3450, 0});
    fuss.label(QStringLiteral("Versand"), {9355, w(1020, 1075), 1125, 225}, QStringLiteral("0,00"),
               verborgen(schrift(8.25, true, rptJustifyRight)));
    const QString null = QStringLiteral("0,00");
    // Caption and figure widths shared by the blocks of rates A and B. In form 1 the figure of A
    // ends at 3825 + 945 = 4770, in form 2 at 4779, both before the caption of B at 4919. A wider
    // figure has to stay below that edge.
    const double bez = w(1020, 1021);
    const double wert = w(945, 954);
    fuss.label(QStringLiteral("Waehrung2_A"), {2867, 306, bez, 225}, QStringLiteral("MwSt. A"));
    fuss.label(QStringLiteral("MwSt_A"), {3825, 306, wert, 225}, null, rechts());
    fuss.label(QStringLiteral("Waehrung2_B"), {4919, 305, bez, 225}, QStringLiteral("MwSt. B"));
    fuss.label(QStringLiteral("MwSt_B"), {5877, 305, wert, 225}, null, rechts());
    fuss.label(QStringLiteral("lbl_netto_A"), {2867, 78, bez, 225}, QStringLiteral("netto. A"));
    fuss.label(QStringLiteral("netto_A"), {3825, 78, wert, 225}, null, rechts());
    fuss.label(QStringLiteral("lbl_netto_B"), {4919, 77, bez, 225}, QStringLiteral("netto. B"));
    fuss.label(QStringLiteral("netto_B"), {5877, 77, wert, 225}, null, rechts());
    // The 0% block has a net amount only, since a zero rate yields no VAT to print in the row
    // below.
    fuss.label(QStringLiteral("lbl_netto_0"), {908, 57, w(795, 792), 225},
               QStringLiteral("netto. 0%"));
    fuss.label(QStringLiteral("netto_0"), {1830, 78, w(900, 897), 225}, null, rechts());
    return l;
}

// Adapts a report whose layout came from angebot_layout; variante has to be the number that layout
// was built with. Several steps depend on earlier ones, so the order is not free.
void angebot_einrichten(DataReport &bericht, int variante)
{
    const QString abschnitt = bericht.Name();
    const QString kopf = QStringLiteral("Tabelle_Kopf");
    const QString fuss = QStringLiteral("Fuss");
    // One fresh object per run, handed to the column, sender and barcode steps below in that
    // order.
    Ablauf ablauf;
    fenster_platzieren(bericht);
    const QString waehrung = waehrung_kurzname();
    // The texts are set first, so that collapsing and moving up work on the texts of this printout
    // and not on the empty labels of the layout.
    freitexte_setzen(bericht, abschnitt);
    freitexte_einklappen(bericht);
    fuss_aufruecken(bericht);

    // The forms load the VAT rates at different points, but both do so before the first satz_a()
    // or satz_b(). The two captions in between hold only the currency, so the later load of form 2
    // does not affect them.
    if (variante != 2)
        Public::mwst_saetze_laden();
    beschriften(bericht, fuss, QStringLiteral("Waehrung"),
                QStringLiteral("Summe netto ") + waehrung);
    beschriften(bericht, fuss, QStringLiteral("Waehrung2"), QStringLiteral("MwSt. ") + waehrung);
    if (variante == 2)
        Public::mwst_saetze_laden();
    // If satz_a() gives 19, the caption reads "MwSt. 19%:". The rate in the caption thus follows
    // the loaded rates, while the layout has only the neutral "MwSt. A".
    beschriften(bericht, fuss, QStringLiteral("Waehrung2_A"),
                QStringLiteral("MwSt. ") + satz_a() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("Waehrung2_B"),
                QStringLiteral("MwSt. ") + satz_b() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("Waehrung3"),
                QStringLiteral("Summe brutto ") + waehrung);
    beschriften(bericht, fuss, QStringLiteral("Waehrung4"),
                QStringLiteral("Versandkosten ") + waehrung);
    beschriften(bericht, kopf, QStringLiteral("Waehrung5"), waehrung);
    beschriften(bericht, kopf, QStringLiteral("Waehrung6"), waehrung);
    beschriften(bericht, kopf, QStringLiteral("Waehrung7"), waehrung);
    beschriften(bericht, fuss, QStringLiteral("lbl_netto_A"),
                QStringLiteral("netto ") + satz_a() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("lbl_netto_B"),
                QStringLiteral("netto ") + satz_b() + QStringLiteral("%:"));

    // A trader who shows no VAT shows none at all: the VAT per rate goes with the rest, in both
    // forms (the second one printed it, and on a small-business document it would be owed).
    if (mwst_ausblenden_gewaehlt()) {
        // The net unit price goes together with the rate, because a net price beside the gross one
        // would still reveal the VAT.
        ausblenden(bericht, kopf, {"Label_mwst1", "Label_mwst2", "Label_netto1", "Waehrung5"});
        ausblenden(bericht, QStringLiteral("Bereich1"), {"Data_mwst", "Data_vk"});
        ausblenden(bericht, fuss,
                   {"Waehrung2", "MwSt", "Waehrung2_A", "MwSt_A", "Waehrung2_B", "MwSt_B",
                    "Function1", "Waehrung"});
        // Overwrites the "Summe brutto" caption set above, so it has to stay after it. With the
        // net total hidden, the gross total in Function2 is the one sum left, and the two
        // remaining price columns likewise lose the word "brutto".
        beschriften(bericht, fuss, QStringLiteral("Waehrung3"),
                    QStringLiteral("Summe ") + waehrung);
        beschriften(bericht, kopf, QStringLiteral("Label_brutto1"), QStringLiteral("Einzelpreis"));
        beschriften(bericht, kopf, QStringLiteral("Label_brutto2"), QStringLiteral("Gesamtpreis"));
        ausblenden(bericht, fuss,
                   {"lbl_netto_A", "lbl_netto_B", "lbl_netto_0", "netto_0", "netto_A", "netto_B"});
    }

    firmenlogo_platzieren(bericht);
    // artikelspalten() supplies the column presets for the quote; the purchase order passes a set
    // of its own to the same helper.
    spalten_beschriften(bericht, abschnitt, artikelspalten());
    spalten_platzieren(bericht, abschnitt, ablauf);
    // Linie_absender_2 is the rule just under Absender_Adresse2, so it is listed with the
    // addresses; otherwise it could be left standing without text.
    absender_ausblenden(bericht, abschnitt,
                        {QStringLiteral("Absender_Adresse"), QStringLiteral("Absender_Adresse2"),
                         QStringLiteral("Linie_absender_2")},
                        ablauf);
    barcodes_einrichten(bericht, abschnitt, ablauf);
}

} // namespace berichte

DataReport_Angebot_001::DataReport_Angebot_001()
    : DataReport(layout())
{ }

Layout DataReport_Angebot_001::layout()
{
    return berichte::angebot_layout(1);
}

void DataReport_Angebot_001::DataReport_Initialize()
{
    // The number has to match the one in layout(), since the setup addresses the controls of that
    // form.
    berichte::angebot_einrichten(*this, 1);
}

void DataReport_Angebot_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                          long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
