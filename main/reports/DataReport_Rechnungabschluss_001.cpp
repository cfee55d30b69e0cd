/*
 * Builds and captions the closing report, in a full form with one line per record and in a summary
 * form chosen by variante 3. The layout and the set-up are free functions in the berichte
 * namespace, and the class at the end only calls them with its own number. Both must receive the
 * same number, because the set-up addresses labels that the summary layout leaves out. The VAT
 * setting decides the row captions, while the figures go into labels that start empty.
 */
#include "main/reports/DataReport_Rechnungabschluss_001.h"

#include "main/core/mwst_saetze.h"
#include "main/reports/abschluss_layout.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"
#include "platform/text/vb.h"

using namespace report;
using namespace berichte::gestaltung;

namespace berichte {

// Any variante other than 3 yields the full form under the name ending in 001. Both forms share
// the header block with the totals; they differ in its column positions and height, in the record
// table and in the page footer.
Layout abschluss_layout(int variante)
{
    const bool schmal = variante == 3;
    Layout l(schmal ? QStringLiteral("datareport_rechnungabschluss_003")
                    : QStringLiteral("DataReport_Rechnungabschluss_001"));
    l.caption = QStringLiteral("Rechnungsabschluss");
    l.reportWidth = 10665;
    l.window = {45, 315, 12705, 15000};

    // The three amount columns: narrower, and the first two further right, in the summary alone.
    const double brutto = schmal ? 3402 : 3231;
    // Worked out for the net column: the full form spans 4932 to 4932 + 1533 = 6465, the summary
    // 5046 to 5046 + 1305 = 6351. Both end before the VAT column at 6577, which is the limit for
    // any widening.
    const double netto = schmal ? 5046 : 4932;
    const double mwst = 6577;
    // Takes the width of the full form and cuts 228 from it in the summary, so 1533 becomes 1305.
    // Widths of the amount columns should go through here, or the two forms drift apart.
    const auto breite = [schmal](double weit) {
        return schmal ? weit - 228 : weit;
    };

    Section &kopf =
        l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), schmal ? 5835 : 3795);
    const Look fett = schrift(8.25, true);
    const Look wert = schrift(9.75);
    const Look spaltenkopf {.font = arial(8.25, true, true)};
    kopf.label(QStringLiteral("ueberschrift"), {283, 226, 3629, 390},
               QStringLiteral("Rechnungabschluss"), schrift(18, true));
    kopf.label(QStringLiteral("Rechnungnummer"), {850, 678, 2003, 240}, {}, wert);
    kopf.label(QStringLiteral("Label9"), {283, 680, 397, 225}, QStringLiteral("Nr.:"), fett);
    kopf.line(QStringLiteral("Line1"), {283, 1701, 10205, 0});
    // The captions of the two rate rows are only beginnings; abschluss_einrichten replaces them
    // with rate and currency. If the VAT setting matches none of its cases, they print as they
    // stand here.
    kopf.label(QStringLiteral("lblPro7_19_2"), {1134, 2665, 1927, 225}, QStringLiteral("Verkäufe "),
               fett);
    kopf.label(QStringLiteral("lblPro7_19_3"), {1134, 2948, 1927, 225}, QStringLiteral("Verkäufe "),
               fett);
    // The 0% row has a net amount only, in lbl_netto_0: without tax, gross equals net and the VAT
    // is zero. Its caption is fixed and is not touched by the set-up.
    kopf.label(QStringLiteral("Label22"), {1134, 3288, 1360, 225}, QStringLiteral("Verkäufe 0%:"),
               fett);
    kopf.label(QStringLiteral("lbl_brutto"), {brutto, 2098, breite(1532), 285}, {}, wert);
    // The endings _7 and _16 mark the upper and the lower rate row, not the rate itself. With the
    // 10% and 20% preset, for example, lbl_brutto_7 stands in the row captioned 10%.
    kopf.label(QStringLiteral("lbl_brutto_7"), {brutto, 2665, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("lbl_brutto_16"), {brutto, 2948, breite(1533), 240}, {}, wert);
    kopf.label(QStringLiteral("Label28"), {brutto, 1814, breite(1532), 225},
               QStringLiteral("brutto"), spaltenkopf);
    kopf.label(QStringLiteral("lbl_netto"), {netto, 2098, breite(1533), 285}, {}, wert);
    kopf.label(QStringLiteral("lbl_netto_7"), {netto, 2665, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("lbl_netto_16"), {netto, 2948, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("lbl_netto_0"), {netto, 3288, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("Label33"), {netto, 1814, breite(1533), 225}, QStringLiteral("netto"),
               spaltenkopf);
    kopf.label(QStringLiteral("lbl_MwSt_Summe"), {mwst, 2098, breite(1533), 285}, {}, wert);
    kopf.label(QStringLiteral("lbl_MwSt_7"), {mwst, 2665, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("lbl_MwSt_16"), {mwst, 2948, breite(1533), 225}, {}, wert);
    kopf.label(QStringLiteral("Label38"), {mwst, 1814, breite(1533), 225}, QStringLiteral("MwSt."),
               spaltenkopf);
    kopf.label(QStringLiteral("lblPro7_19_1"), {397, 2098, 2730, 225},
               QStringLiteral("Verkäufe gesamt:"), fett);
    kopf.label(QStringLiteral("Label3"), {397, 2381, 680, 340}, QStringLiteral("davon:"),
               {.font = arial(9, false, false, true)});
    kopf.label(QStringLiteral("Abschluss"), {283, 1020, 5273, 341}, {}, wert);
    kopf.line(QStringLiteral("Linie1"), {57, 3685, 10425, 0});
    kopf.line(QStringLiteral("Linie2"), {57, 3742, 10425, 0});
    kopf.label(QStringLiteral("Absender_Adresse"), {7711, 227, 2790, 900}, {}, wert);
    kopf.label(QStringLiteral("Absender_Ort"), {6010, 1191, 4488, 300}, {},
               schrift(9.75, false, rptJustifyRight));
    kopf.image(QStringLiteral("Firmenlogo"), {9354, 1757, 1125, 915});
    kopf.label(QStringLiteral("Zeitraum"), {283, 1304, 5273, 240}, {}, wert);
    kopf.label(QStringLiteral("Waehrung"), {1928, 2098, 630, 225}, QStringLiteral("(EUR)"));

    // Both references are taken before either is filled, so this relies on section() leaving
    // earlier references valid when it adds another. The two sections exist in the summary as
    // well, but without any controls.
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 585);
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 285);
    if (!schmal) {
        const QString eur = QStringLiteral("(EUR)");
        tabelle.label(QStringLiteral("Label5"), {2494, 0, 630, 225}, QStringLiteral("E. brutto"),
                      rechts());
        tabelle.line(QStringLiteral("Line2"), {0, 510, 10425, 0});
        tabelle.label(QStringLiteral("Label7"), {1644, 0, 743, 225}, QStringLiteral("E. netto"),
                      rechts());
        tabelle.label(QStringLiteral("Label10"), {4421, 0, 630, 225}, QStringLiteral("MwSt. Satz"),
                      rechts());
        tabelle.label(QStringLiteral("Label11"), {4421, 227, 630, 225}, QStringLiteral("(%)"),
                      rechts());
        tabelle.label(QStringLiteral("Waehrung2"), {1757, 227, 630, 225}, eur, rechts());
        tabelle.label(QStringLiteral("Waehrung3"), {2494, 227, 630, 225}, eur, rechts());
        tabelle.label(QStringLiteral("Label1"), {3344, 0, 630, 225}, QStringLiteral("MwSt."),
                      rechts());
        tabelle.label(QStringLiteral("Waehrung4"), {3345, 227, 630, 225}, eur, rechts());

        // Across the page the columns run net, gross, VAT amount, VAT rate, which is not the order
        // of these calls. Each box has to stay under its heading: Text1 at 1587 belongs to "E.
        // netto" at 1644, Text2 at 4422 to "MwSt. Satz" at 4421.
        detail.textBox(QStringLiteral("Text5"), {2551, 0, 675, 240}, QStringLiteral("VK_gesamt"),
                       betrag());
        detail.textBox(QStringLiteral("Text1"), {1587, 0, 845, 240},
                       QStringLiteral("VK_gesamt_netto"), betrag());
        detail.textBox(QStringLiteral("Text2"), {4422, 0, 675, 240}, QStringLiteral("MwSt_Satz"),
                       betrag());
        detail.textBox(QStringLiteral("Text3"), {3402, 0, 675, 240}, QStringLiteral("MwSt"),
                       betrag());
    }
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), schmal ? 0 : 150);
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 300);
    fuss.line(QStringLiteral("Line3"), {57, 57, 10368, 0});
    return l;
}

// Brings a rate from the settings into one form for the captions, whether it was written with a
// comma or a point. "7,50" becomes "7.50", is read as 7.5 and comes back as "7.5". The second
// replacement makes the result independent of the decimal separator that CStr uses.
QString satz_beschriftung(const QString &satz)
{
    QString wert = satz;
    wert.replace(QLatin1Char(','), QLatin1Char('.'));
    return text::CStr(zahlwert(wert.trimmed())).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Writes the currency and the VAT rates into the captions that the layout left general. The steps
// go through one Ablauf, so how a failure is treated is decided once, at the top, before the first
// step runs.
void abschluss_einrichten(DataReport &bericht, int variante)
{
    Ablauf ablauf;
    // The summary alone passes over what fails (its page header has no currency labels).
    if (variante == 3)
        ablauf.fehler_ueberspringen();
    const QString kopf = QStringLiteral("Kopfteil");
    fenster_platzieren(bericht, ablauf, false);
    // Declared outside the step because the lambda fills it by reference. If a failure is passed
    // over, c stays empty and the captions end in "():".
    QString c;
    ablauf([&] { c = waehrung_kurzname(); });
    // Closes the bracket that each caption opens: with "EUR" this is "EUR):", and "Verkäufe 7% ("
    // turns into "Verkäufe 7% (EUR):".
    const QString schluss = c + QStringLiteral("):");

    // Plain char pointers holding UTF-8, which is why they are converted with fromUtf8; reading
    // them as Latin-1 would garble the umlaut.
    struct Vorgabe
    {
        const char *gesamt, *erste, *zweite;
    };
    // The position in this table is the value of mwst.vorgabe, so the order must not change: 0
    // stands for 7% and 19%, 1 for 10% and 20%, 2 for 7% and 16%.
    static const Vorgabe vorgaben[] = {
        {"Verkäufe gesamt (", "Verkäufe 7% (", "Verkäufe 19% ("},
        {"Verkäufe gesamt (", "Verkäufe 10% (", "Verkäufe 20% ("},
        {"Verkäufe gesamt (", "Verkäufe 7% (", "Verkäufe 16% ("},
    };
    // The company's rates, as every window and the till books them.
    const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
    // The range check protects the table access. Value 3 means freely entered rates and is handled
    // below, so a further preset cannot simply be appended as a fourth row. Any other value leaves
    // the layout's captions in place.
    if (mwst.vorgabe >= 0 && mwst.vorgabe < 3) {
        const Vorgabe &v = vorgaben[mwst.vorgabe];
        beschriften(bericht, kopf, QStringLiteral("lblPro7_19_1"),
                    QString::fromUtf8(v.gesamt) + schluss, ablauf);
        beschriften(bericht, kopf, QStringLiteral("lblPro7_19_2"),
                    QString::fromUtf8(v.erste) + schluss, ablauf);
        beschriften(bericht, kopf, QStringLiteral("lblPro7_19_3"),
                    QString::fromUtf8(v.zweite) + schluss, ablauf);
    } else if (mwst.vorgabe == 3) {
        beschriften(bericht, kopf, QStringLiteral("lblPro7_19_1"),
                    QStringLiteral("Verkäufe gesamt  (") + schluss, ablauf);
        // The upper row holds the second rate's figures (lbl_*_7), the lower the first's, as
        // with the presets and on the A4 page.
        ablauf([&] {
            beschriften(bericht, kopf, QStringLiteral("lblPro7_19_2"),
                        QStringLiteral("Verkäufe ") + satz_beschriftung(mwst.satz_2)
                            + QStringLiteral("%   (") + schluss);
        });
        // Converting the rate happens inside the step, so a failure there is treated like one in
        // the labelling. A first rate of "19" with "EUR" gives "Verkäufe 19%  (EUR):".
        ablauf([&] {
            beschriften(bericht, kopf, QStringLiteral("lblPro7_19_3"),
                        QStringLiteral("Verkäufe ") + satz_beschriftung(mwst.satz_1)
                            + QStringLiteral("%  (") + schluss);
        });
    }

    // These four labels receive the bare short name, without the brackets that the layout's
    // "(EUR)" has.
    beschriften(bericht, kopf, QStringLiteral("Waehrung"), c, ablauf);
    for (const char *name : {"Waehrung2", "Waehrung3", "Waehrung4"})
        beschriften(bericht, QStringLiteral("Tabelle_Kopf"), QLatin1String(name), c, ablauf);
}

} // namespace berichte

DataReport_Rechnungabschluss_001::DataReport_Rechnungabschluss_001()
    : DataReport(layout())
{ }

Layout DataReport_Rechnungabschluss_001::layout()
{
    return berichte::abschluss_layout(1);
}

// Passes the same 1 as layout(). Failures are not set to be passed over for this number, so the
// currency labels named in the set-up must exist in the page header, as they do in the full form.
void DataReport_Rechnungabschluss_001::DataReport_Initialize()
{
    berichte::abschluss_einrichten(*this, 1);
}

void DataReport_Rechnungabschluss_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                    int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
