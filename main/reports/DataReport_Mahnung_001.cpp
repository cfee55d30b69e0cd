/*
 * Holds the layout and the set-up of both dunning letters, so that the two can't drift apart.
 * mahnung_layout() builds the bands for a level, choosing between two sets of measurements, and
 * mahnung_einrichten() later adapts the built report: free texts, currency, VAT rates, columns,
 * logo, sender and bar codes. Both take the level separately, and it must be the same for one
 * report, because a few labels have different names in the two letters. The report class at the
 * end does no more than pass on level 1 and forward the time check.
 */
#include "main/reports/DataReport_Mahnung_001.h"

#include "main/core/betraege.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"
#include "main/reports/mahnung_layout.h"

using namespace report;
using namespace berichte::gestaltung;

namespace berichte {

// Only level 2 gives the second letter; any other number falls back to the first.
Layout mahnung_layout(int stufe)
{
    const bool z = stufe == 2;
    // Picks a measurement: the left value is for the first letter, the right one for the second.
    // w(10650, 10599) is 10650 at level 1 and 10599 at level 2, so a change to one letter touches
    // one side only.
    const auto w = [z](double erste, double zweite) {
        return z ? zweite : erste;
    };
    // The name is more than a title: mahnung_einrichten() uses bericht.Name() as the section for
    // its settings, and each letter therefore has settings of its own.
    Layout l(z ? QStringLiteral("DataReport_Mahnung_002")
               : QStringLiteral("DataReport_Mahnung_001"));
    l.caption = z ? QStringLiteral("2. Mahnung") : QStringLiteral("1. Mahnung");
    l.reportWidth = w(10650, 10599);

    // w() returns a double, hence the cast; the heights are whole numbers and lose nothing. The
    // lowest header text ends at 6686 + 285 = 6971 in the first letter and at 6629 + 285 = 6914 in
    // the second, both inside the band.
    Section &kopf =
        l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), int(w(7005, 6975)));
    // The printed title differs from the caption: the first letter says "Zahlungserinnerung", the
    // second just "Mahnung". The shorter word needs a narrower label, and the invoice number
    // further down starts further left to match.
    kopf.label(QStringLiteral("ueberschrift"), {250, 4989, w(3570, 2094), 447},
               z ? QStringLiteral("Mahnung") : QStringLiteral("Zahlungserinnerung"),
               schrift(18, true));
    kopf.label(QStringLiteral("Empfaenger_Name"), {350, w(3345, 3288), w(5055, 4998), 285}, {},
               schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {350, w(3628, 3569), w(5064, 4998), 285}, {},
               schrift(9.75));
    kopf.label(QStringLiteral("Empfaenger_Ort"), {350, w(3910, 3852), w(5055, 4998), 285}, {},
               schrift(9.75, true));
    // The order of the calls is not the order on paper: the form of address stands at 3059, above
    // the name at 3345. Go by the second number in the braces when looking for what lies above
    // what.
    kopf.label(QStringLiteral("Anrede"), {350, w(3059, 3002), w(5055, 4998), 240}, {},
               schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse"),
               {w(7427, 6633), w(2607, 3006), w(3131, 3811), w(1873, 1588)}, {}, schrift(9.75));
    kopf.label(QStringLiteral("Absender_Adresse2"), {350, 2663, 4941, 210}, {});
    kopf.label(QStringLiteral("Absender_Ort"), {w(5953, 5839), 5498, 4593, w(229, 300)}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    const double kopfzeilen[] = {w(5836, 5779), w(6120, 6063), w(6403, 6346), w(6686, 6629)};
    for (int i = 0; i < 4; ++i)
        kopf.label(QStringLiteral("Kopf_Freitext0%1").arg(i + 1),
                   {113, kopfzeilen[i], w(10431, 10317), 285}, {}, schrift(9.75));
    kopf.label(QStringLiteral("KU_NR"), {w(7257, 7201), w(4535, 4590), w(3285, 3223), w(276, 286)},
               {}, schrift(11.25, true, rptJustifyRight));
    // Lies on the street line, 3628 for both in the first letter and 3573 against 3569 in the
    // second. Only one of them has room unless something is moved at run time.
    kopf.label(QStringLiteral("Empfaenger_Name2"), {350, w(3628, 3573), w(5010, 5007), 285}, {},
               schrift(9.75));
    kopf.line(QStringLiteral("Linie_absender_2"), {350, w(2948, 2891), 4941, 0});
    kopf.label(QStringLiteral("BarCode_Rechnungnummer"), {250, 5443, 3090, 240}, {}, schrift(9.75));
    kopf.label(QStringLiteral("BarCode_KU_NR"), {w(7257, 7143), w(4820, 4877), 3285, 183}, {},
               schrift(9.75, false, rptJustifyRight));
    // Starts about where the title ends: 250 + 3570 = 3820 against 3807, and 250 + 2094 = 2344
    // against 2325. A longer title needs a new width above and a new left edge here and for
    // Label9.
    kopf.label(QStringLiteral("Rechnungnummer"), {w(3807, 2325), w(4985, 4991), w(3798, 3795), 450},
               {}, schrift(18, true));
    kopf.label(QStringLiteral("Label9"), {w(3799, 2325), w(4763, 4820), 1230, 225},
               QStringLiteral("Rechnung Nr.:"), schrift(8.25, true));

    // Two rows of headings, at 0 and at 227, with the rule below them at 510. The calls are not in
    // column order; the printed sequence follows from the left edges.
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 585);
    const QString eur = QStringLiteral("(EUR)");
    tabelle.label(QStringLiteral("Label_Artikel_KZ4"), {w(3290, 3119), 0, w(3108, 3165), 225},
                  QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label_Artikel_KZ0"), {113, 0, 555, 225}, QStringLiteral("Menge"));
    tabelle.label(QStringLiteral("Label_brutto1"), {w(8504, 8561), 0, w(857, 848), 225},
                  QStringLiteral("E. brutto"), rechts());
    tabelle.line(QStringLiteral("Line2"), {113, 510, 10425, 0});
    tabelle.label(QStringLiteral("Label_netto1"), {w(6285, 6172), 0, w(800, 913), 225},
                  QStringLiteral("E. netto"), rechts());
    tabelle.label(QStringLiteral("Label_mwst1"), {w(7884, 7885), 0, 630, 225},
                  QStringLiteral("MwSt."), rechts());
    tabelle.label(QStringLiteral("Label_mwst2"), {w(7884, 7885), 227, 630, 225},
                  QStringLiteral("(%)"), rechts());
    tabelle.label(QStringLiteral("Waehrung4"), {6455, 227, 630, 225}, eur, rechts());
    tabelle.label(QStringLiteral("Waehrung5"), {w(8731, 8788), 227, 630, 225}, eur, rechts());
    // Heading and amounts share a right edge, not a left one: this label ends at 9411 + 1074 =
    // 10485 and the field Text4 at 9808 + 675 = 10483.
    tabelle.label(QStringLiteral("Label_brutto2"), {9411, 0, 1074, 225},
                  QStringLiteral("Ges. brutto"), rechts());
    // The currency under "Ges. brutto": only the second letter names it as a currency label.
    tabelle.label(z ? QStringLiteral("Waehrung6") : QStringLiteral("Label15"),
                  {9865, 227, 630, 225}, eur, rechts());
    tabelle.label(QStringLiteral("Label_Artikel_KZ3"), {w(1705, 1762), 0, w(1472, 1358), 225},
                  QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label_Artikel_KZ1"), {626, 0, 555, 225}, QStringLiteral("VPE"));
    tabelle.label(QStringLiteral("Label_netto2"), {7083, 0, 800, 227}, QStringLiteral("Ges. netto"),
                  rechts());
    tabelle.label(QStringLiteral("Label_Artikel_KZ2"), {1192, 0, 503, 225},
                  QStringLiteral("Einheit"));

    // The boxes are 240 high, so the band height sets the gap between two lines: 45 in the first
    // letter and 15 in the second.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), int(w(285, 255)));
    detail.textBox(QStringLiteral("Artikel_KZ4"), {w(3290, 3119), 0, w(3108, 3165), 240},
                   QStringLiteral("Artikel_Bezeichnung"));
    detail.textBox(QStringLiteral("Artikel_KZ0"), {113, 0, 570, 240}, QStringLiteral("Menge"));
    detail.textBox(QStringLiteral("Text5"), {w(8674, 8561), 0, w(732, 902), 240},
                   QStringLiteral("VK_brutto"), betrag());
    detail.textBox(QStringLiteral("Data_vk"), {w(6398, 6285), 0, w(732, 788), 240},
                   QStringLiteral("VK"), betrag());
    // The rate takes the same betrag() look as the money columns, so a change to that look changes
    // it as well.
    detail.textBox(QStringLiteral("Data_mwst"), {w(7885, 7829), 0, 675, 240},
                   QStringLiteral("MwSt_Satz"), betrag());
    detail.textBox(QStringLiteral("Text4"), {9808, 0, 675, 240}, QStringLiteral("VK_gesamt"),
                   betrag());
    detail.textBox(QStringLiteral("Artikel_KZ3"), {w(1705, 1762), 0, w(1529, 1415), 240},
                   QStringLiteral("Artikel_Nr"));
    detail.textBox(QStringLiteral("Artikel_KZ1"), {626, 0, 570, 240}, QStringLiteral("VPE"));
    detail.textBox(QStringLiteral("Data_vk_gesamt"), {w(7196, 7139), 0, 675, 227},
                   QStringLiteral("VK_gesamt_netto"), betrag());
    detail.textBox(QStringLiteral("Artikel_KZ2"), {1192, 0, w(509, 560), 240},
                   QStringLiteral("Einheit"));

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    // Fuss_Freitext06 is the lowest element and ends at 3796 + 285 = 4081, close to the 4095 of
    // the first letter.
    Section &fuss =
        l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), int(w(4095, 4140)));
    // The filled shapes are the backgrounds of the sum rows: Figur4 for net, Figur1 for VAT,
    // Figur2 for gross, Figur5 for further costs and Figur3 for the total. Figur5 reaches from 774
    // to 1417, where Figur3 begins. Whoever moves a row has to move its shape too.
    fuss.shape(QStringLiteral("Figur5"), {7030, 774, 3480, 643}, flaeche(249, 249, 249));
    fuss.shape(QStringLiteral("Figur3"), {7030, 1417, 3480, 354}, flaeche(224, 224, 224));
    fuss.shape(QStringLiteral("Figur4"), {113, 72, 10396, 240}, flaeche(224, 224, 224));
    fuss.shape(QStringLiteral("Figur1"), {113, 283, 10396, 225}, flaeche(231, 231, 231));
    fuss.shape(QStringLiteral("Figur2"), {7030, 510, 3480, 240}, flaeche(224, 224, 224));
    fuss.line(QStringLiteral("Line3"), {113, 0, 10425, 0});
    fuss.label(QStringLiteral("Fuss_Freitext07"), {113, w(2778, 2834), w(10365, 10376), 225}, {});
    fuss.label(QStringLiteral("Mitarbeiter"), {113, 3061, w(10379, 10382), 405}, {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext01"), {113, 1476, 6783, 285}, {}, schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext02"), {113, 1817, w(10374, 6783), 285}, {},
               schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext03"), {113, w(2157, 2271), w(10374, 10317), 285}, {},
               schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext04"), {113, w(2440, 2554), w(10374, 10317), 285}, {},
               schrift(9.75));
    fuss.label(QStringLiteral("Fuss_Freitext05"), {113, 3512, 10374, 285}, {});
    fuss.label(QStringLiteral("Fuss_Freitext06"), {113, 3796, 10374, 285}, {});
    // The net and gross sums are function elements that the report works out from the record
    // fields. MwSt and Gesamtsumme below are plain labels that keep "0,00" until something writes
    // to them.
    fuss.function(QStringLiteral("Function1"), {w(9354, 9411), 56, 1110, 225},
                  QStringLiteral("VK_GESAMT_netto"), betrag(true));
    fuss.label(QStringLiteral("Waehrung"), {w(7067, 7124), 56, 1985, 225},
               QStringLiteral("Summe netto (EUR)"), schrift(8.25, true));
    fuss.function(QStringLiteral("Function2"), {w(9354, 9411), w(510, 567), 1125, 225},
                  QStringLiteral("VK_GESAMT"), betrag(true));
    fuss.label(QStringLiteral("Waehrung3"), {w(7067, 7124), w(510, 567), 1980, 225},
               QStringLiteral("Summe brutto (EUR)"), schrift(8.25, true));
    fuss.label(QStringLiteral("Waehrung2"), {7124, 306, 1980, 225}, QStringLiteral("MwSt. (EUR)"),
               schrift(8.25, true));
    fuss.label(QStringLiteral("MwSt"), {w(9354, 9411), 306, 1125, 225}, QStringLiteral("0,00"),
               schrift(8.25, true, rptJustifyRight));
    // This heading, the shipping caption and the amount in Versand all start hidden. They belong
    // together, so show them together.
    fuss.label(QStringLiteral("Label_weitere_kosten"), {w(7067, 7124), w(792, 849), 1980, 225},
               QStringLiteral("weitere Kosten:"),
               {.font = arial(8.25, false, true), .hidden = true});
    // The second letter already uses Waehrung6 in the page header, so its shipping caption is
    // Waehrung7. mahnung_einrichten() repeats this choice and has to agree with it.
    fuss.label(z ? QStringLiteral("Waehrung7") : QStringLiteral("Waehrung6"),
               {w(7067, 7124), w(1018, 1075), 1980, 225}, QStringLiteral("Versandkosten (EUR)"),
               verborgen(schrift(8.25, true)));
    fuss.label(QStringLiteral("Waehrung8"), {w(7029, 7086), w(1415, 1472), w(2269, 2268), 284},
               QStringLiteral("Gesamtsumme (EUR):"), schrift(12, true));
    fuss.label(QStringLiteral("Gesamtsumme"), {w(8901, 8958), w(1415, 1472), 1579, 284},
               QStringLiteral("0,00"), schrift(12, true, rptJustifyRight));
    fuss.line(QStringLiteral("Linie3"), {w(7030, 7087), w(1302, 1359), w(3507, 3450), 0});
    fuss.line(QStringLiteral("Linie1"), {w(7030, 7087), w(1359, 1416), w(3507, 3450), 0});
    fuss.label(QStringLiteral("lbl_Verkauf_Art"), {113, 793, 1140, 225},
               QStringLiteral("Verkauf Art:"), schrift(8.25, true));
    fuss.label(QStringLiteral("Verkauf_Art"), {w(1347, 1461), 793, w(2094, 1980), 225}, {},
               schrift(8.25, true));
    fuss.label(QStringLiteral("Bezeichnung1"), {113, w(1158, 1101), 1169, 225},
               QStringLiteral("Zahlungsziel:"), schrift(8.25, true));
    fuss.label(QStringLiteral("Zahlung_Ziel"), {w(1354, 1468), w(1134, 1077), w(1638, 1980), 225},
               QStringLiteral("-"), schrift(8.25, true));
    fuss.label(QStringLiteral("Versand"), {9355, w(1018, 1075), 1125, 225}, QStringLiteral("0,00"),
               verborgen(schrift(8.25, true, rptJustifyRight)));
    // German for zero: the text "0,00", not a null string.
    const QString null = QStringLiteral("0,00");
    fuss.label(QStringLiteral("Waehrung2_A"), {2867, 306, 1021, 225}, QStringLiteral("MwSt. A"));
    fuss.label(QStringLiteral("MwSt_A"), {3825, 306, 954, 225}, null, rechts());
    fuss.label(QStringLiteral("Waehrung2_B"), {4919, 305, 1021, 225}, QStringLiteral("MwSt. B"));
    fuss.label(QStringLiteral("MwSt_B"), {5877, 305, 954, 225}, null, rechts());
    fuss.label(QStringLiteral("lbl_netto_A"), {2867, 78, 1021, 225}, QStringLiteral("netto. A"));
    fuss.label(QStringLiteral("netto_A"), {3825, 78, 954, 225}, null, rechts());
    fuss.label(QStringLiteral("lbl_netto_B"), {4919, 77, 1021, 225}, QStringLiteral("netto. B"));
    fuss.label(QStringLiteral("netto_B"), {5877, 77, 954, 225}, null, rechts());
    fuss.label(QStringLiteral("lbl_netto_0"), {908, 57, 792, 225}, QStringLiteral("netto. 0%"));
    fuss.label(QStringLiteral("netto_0"), {1830, 78, 897, 225}, null, rechts());
    return l;
}

// Expects a report built by mahnung_layout() with the same level. With a different one the names
// chosen below would miss their labels or hit others.
void mahnung_einrichten(DataReport &bericht, int stufe)
{
    const QString abschnitt = bericht.Name();
    const QString kopf = QStringLiteral("Tabelle_Kopf");
    const QString detail = QStringLiteral("Bereich1");
    const QString fuss = QStringLiteral("Fuss");
    Ablauf ablauf;
    fenster_platzieren(bericht);
    const QString waehrung = waehrung_kurzname();
    // The texts go in first because the next two steps get only the report: they can judge which
    // lines are empty only once these are set.
    freitexte_setzen(bericht, abschnitt);
    freitexte_einklappen(bericht);
    fuss_aufruecken(bericht);

    beschriften(bericht, fuss, QStringLiteral("Waehrung"),
                QStringLiteral("Summe netto ") + waehrung);
    beschriften(bericht, fuss, QStringLiteral("Waehrung2"), QStringLiteral("MwSt. ") + waehrung);
    // Load the rates before satz_a() and satz_b() go into the captions. A rate text of "19" gives
    // "MwSt. 19%:" and "netto 19%:".
    Public::mwst_saetze_laden();
    beschriften(bericht, fuss, QStringLiteral("Waehrung2_A"),
                QStringLiteral("MwSt. ") + satz_a() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("Waehrung2_B"),
                QStringLiteral("MwSt. ") + satz_b() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("Waehrung3"),
                QStringLiteral("Summe brutto ") + waehrung);
    beschriften(bericht, fuss, QStringLiteral("lbl_netto_A"),
                QStringLiteral("netto ") + satz_a() + QStringLiteral("%:"));
    beschriften(bericht, fuss, QStringLiteral("lbl_netto_B"),
                QStringLiteral("netto ") + satz_b() + QStringLiteral("%:"));
    // Only the second letter has a Waehrung6 in its page header. In the first that name belongs to
    // the shipping caption in the footer, which is set further down.
    if (stufe == 2) {
        beschriften(bericht, kopf, QStringLiteral("Waehrung5"), waehrung);
        beschriften(bericht, kopf, QStringLiteral("Waehrung6"), waehrung);
        beschriften(bericht, kopf, QStringLiteral("Waehrung4"), waehrung);
    } else {
        beschriften(bericht, kopf, QStringLiteral("Waehrung4"), waehrung);
        beschriften(bericht, kopf, QStringLiteral("Waehrung5"), waehrung);
    }
    beschriften(bericht, fuss, QStringLiteral("Waehrung8"),
                QStringLiteral("Gesamtsumme ") + waehrung);
    beschriften(bericht, fuss,
                stufe == 2 ? QStringLiteral("Waehrung7") : QStringLiteral("Waehrung6"),
                QStringLiteral("Versandkosten ") + waehrung);

    // Without VAT only the gross columns and one sum remain. This has to come after the general
    // captions, since it replaces some of them.
    if (mwst_ausblenden_gewaehlt()) {
        // Waehrung4 is the currency under the net price here. In the invoice that label is
        // Waehrung5, and Waehrung4 is the shipping caption, so the lists can't be copied from one
        // report to the other.
        ausblenden(bericht, kopf,
                   {"Label_mwst1", "Label_mwst2", "Label_netto1", "Label_netto2", "Waehrung4"});
        ausblenden(bericht, detail, {"Data_mwst", "Data_vk"});
        // From here on the steps of this branch are given ablauf. The same object goes on to the
        // logo, column, sender and bar code steps below, so what is set here reaches past this
        // block, but only when VAT is hidden.
        ablauf.fehler_ueberspringen();
        ausblenden(bericht, detail, {"Data_vk_gesamt"}, ablauf);
        ausblenden(bericht, fuss, {"Waehrung2", "MwSt", "Function1", "Waehrung"}, ablauf);
        // If the step inside ablauf doesn't complete, neu stays empty and the caption reads just
        // "Summe ".
        QString neu;
        ablauf([&] { neu = waehrung_kurzname(); });
        // Replaces "Summe brutto": with the net sum gone there is nothing left to tell it apart
        // from.
        beschriften(bericht, fuss, QStringLiteral("Waehrung3"), QStringLiteral("Summe ") + neu,
                    ablauf);
        ausblenden(bericht, fuss,
                   {"lbl_netto_A", "lbl_netto_B", "lbl_netto_0", "netto_0", "netto_A", "netto_B",
                    "Waehrung2_A", "MwSt_A", "Waehrung2_B", "MwSt_B"},
                   ablauf);
        // The gross prices are now the only ones, so their headings lose the word "brutto" too.
        beschriften(bericht, kopf, QStringLiteral("Label_brutto1"), QStringLiteral("Einzelpreis"),
                    ablauf);
        beschriften(bericht, kopf, QStringLiteral("Label_brutto2"), QStringLiteral("Gesamtpreis"),
                    ablauf);
    }

    firmenlogo_platzieren(bericht, ablauf);
    spalten_beschriften(bericht, abschnitt, artikelspalten());
    spalten_platzieren(bericht, abschnitt, ablauf);
    // These names must match the sender elements in the layout; the rule is in the list so that it
    // doesn't stay behind alone.
    absender_ausblenden(bericht, abschnitt,
                        {QStringLiteral("Absender_Adresse"), QStringLiteral("Absender_Adresse2"),
                         QStringLiteral("Linie_absender_2")},
                        ablauf);
    barcodes_einrichten(bericht, abschnitt, ablauf);
}

} // namespace berichte

DataReport_Mahnung_001::DataReport_Mahnung_001()
    : DataReport(layout())
{ }

Layout DataReport_Mahnung_001::layout()
{
    return berichte::mahnung_layout(1);
}

// The level has to be the one passed in layout().
void DataReport_Mahnung_001::DataReport_Initialize()
{
    berichte::mahnung_einrichten(*this, 1);
}

void DataReport_Mahnung_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                          long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
