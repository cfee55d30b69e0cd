// Currency and VAT captions of the document reports and the switch that hides VAT.

#include "main/reports/DataReport_Angebot_001.h"
#include "main/reports/DataReport_Angebot_002.h"
#include "main/reports/DataReport_Mahnung_001.h"
#include "main/reports/DataReport_Mahnung_002.h"
#include "main/reports/DataReport_Rechnung_001.h"
#include "main/reports/DataReport_Rechnung_002.h"
#include "tests/main/reports/berichtstest.h"

namespace berichtstest {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class WaehrungMwSt : public Berichtstest
{
};

struct Beschriftung
{
    // Section and control name are both needed to find a caption, since the forms use the same
    // control name in different sections. text is UTF-8.
    const char *bereich, *name, *text;
};

// Checks the given captions exactly, blanks included. A mismatch does not stop the loop, so one
// run shows all wrong captions with their control names.
void beschriftungen_pruefen(report::DataReport &bericht, std::initializer_list<Beschriftung> soll)
{
    for (const Beschriftung &b : soll)
        EXPECT_EQ(st(bericht, b.bereich, b.name).Caption(), QString::fromUtf8(b.text)) << b.name;
}

// Checks a group of controls in one section for the same state; section and name are added to the
// message because the loop hides which one failed.
void sichtbar_pruefen(report::DataReport &bericht, const char *bereich,
                      std::initializer_list<const char *> namen, bool sichtbar)
{
    for (const char *name : namen)
        EXPECT_EQ(st(bericht, bereich, name).Visible(), sichtbar) << bereich << " " << name;
}

// The invoice: currency and the rates of the preset, the reduced rate without its blank.
TEST_F(WaehrungMwSt, RechnungBeschriftetWaehrungUndSaetze)
{
    // The setting has to be written before the report is built: the captions are checked straight
    // after construction.
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("€"));
    DataReport_Rechnung_001 bericht;
    // No rate preset is set here, and the captions show 19 and 7. The blank before the currency
    // belongs to the fixed part, as in "Summe netto " + "€".
    beschriftungen_pruefen(bericht,
                           {{"Fuss", "Waehrung", "Summe netto €"},
                            {"Fuss", "Waehrung2", "MwSt. Gesamt €"},
                            {"Fuss", "Waehrung2_A", "MwSt. 19%:"},
                            {"Fuss", "Waehrung2_B", "MwSt. 7%:"},
                            {"Fuss", "Waehrung3", "Summe brutto €"},
                            {"Fuss", "Waehrung4", "Versandkosten €"},
                            {"Tabelle_Kopf", "Waehrung5", "€"},
                            {"Tabelle_Kopf", "Waehrung6", "€"},
                            {"Tabelle_Kopf", "Waehrung7", "€"},
                            {"Fuss", "lbl_netto_A", "netto 19%:"},
                            {"Fuss", "lbl_netto_B", "netto 7%:"},
                            {"Fuss", "lbl_netto_0", "netto. 0%"},
                            {"Fuss", "Waehrung8", "Gesamtsumme €"},
                            {"Tabelle_Kopf", "Label_brutto1", "E. brutto"},
                            {"Tabelle_Kopf", "Label_brutto2", "Ges. brutto"}});
    // The shipping caption is filled in above but the row stays hidden in a report that holds no
    // document yet.
    sichtbar_pruefen(bericht, "Fuss", {"Waehrung4", "Versand"}, false);
    sichtbar_pruefen(bericht, "Fuss", {"Waehrung2_A", "MwSt_A", "Function1"}, true);
}

// The presets of the VAT rates as the captions show them.
TEST_F(WaehrungMwSt, SaetzeJeVorgabe)
{
    struct Fall
    {
        const char *vorgabe, *satz1, *satz2, *a, *b;
    };
    // An empty preset gives 19 / 7. Preset 3 takes the own rates: "7,5" is shown with a point as
    // 7.5%, and an empty second rate becomes 0%.
    const Fall faelle[] = {
        {"", "", "", "MwSt. 19%:", "MwSt. 7%:"},
        {"1", "", "", "MwSt. 20%:", "MwSt. 10%:"},
        {"2", "", "", "MwSt. 16%:", "MwSt. 7%:"},
        {"3", "7,5", "", "MwSt. 7.5%:", "MwSt. 0%:"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.vorgabe);
        // All three settings are written on each pass, empty ones too, so the 7,5 or a preset of
        // one row cannot reach into another.
        setzen(programm, QStringLiteral("Option_MwSt_Satz_Vorgabe"), QLatin1String(f.vorgabe));
        setzen(programm, QStringLiteral("MwSt_Satz_1"), QLatin1String(f.satz1));
        setzen(programm, QStringLiteral("MwSt_Satz_2"), QLatin1String(f.satz2));
        // A quote and a dunning letter are checked for each preset, as different forms have to
        // show the same rates. The base class pointer lets both share the two checks.
        for (const bool zweites : {false, true}) {
            std::unique_ptr<report::DataReport> bericht;
            if (zweites)
                bericht = std::make_unique<DataReport_Angebot_002>();
            else
                bericht = std::make_unique<DataReport_Mahnung_001>();
            EXPECT_EQ(st(*bericht, "Fuss", "Waehrung2_A").Caption(), QLatin1String(f.a));
            EXPECT_EQ(st(*bericht, "Fuss", "Waehrung2_B").Caption(), QLatin1String(f.b));
        }
    }
}

// Without a currency the captions end after their blank; no currency is put in.
TEST_F(WaehrungMwSt, OhneWaehrungBleibtNurDerVorsatz)
{
    // Relies on the fixture starting without a currency; this test sets none.
    DataReport_Angebot_001 angebot;
    // "Gesamtsumme (EUR):" appears although no currency is set, so this caption of the first quote
    // form is fixed text and does not come from the setting.
    beschriftungen_pruefen(angebot,
                           {{"Fuss", "Waehrung", "Summe netto "},
                            {"Fuss", "Waehrung2", "MwSt. "},
                            {"Tabelle_Kopf", "Waehrung5", ""},
                            {"Tabelle_Kopf", "Waehrung7", ""},
                            {"Fuss", "Waehrung8", "Gesamtsumme (EUR):"}});
    // Control names do not mean the same in each form: Waehrung2 is a column caption here and the
    // VAT total in the footer of Rechnung_001.
    DataReport_Rechnung_002 rechnung;
    beschriftungen_pruefen(rechnung,
                           {{"Fuss", "Waehrung", "Summe "},
                            {"Tabelle_Kopf", "Waehrung2", ""},
                            {"Tabelle_Kopf", "Waehrung3", ""},
                            {"Fuss", "Waehrung8", "Gesamtsumme "},
                            {"Fuss", "Waehrung4", "Versandkosten "}});
}

// The dunning letters: the first keeps "(EUR)" under "Ges. brutto", the second names all three.
TEST_F(WaehrungMwSt, MahnungenBeschriftenIhreWaehrungsfelder)
{
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("CHF"));
    DataReport_Mahnung_001 erste;
    // With CHF set, Label15 still reads "(EUR)": it is fixed text and must not be expected to
    // follow the setting.
    beschriftungen_pruefen(erste,
                           {{"Tabelle_Kopf", "Waehrung4", "CHF"},
                            {"Tabelle_Kopf", "Waehrung5", "CHF"},
                            {"Tabelle_Kopf", "Label15", "(EUR)"},
                            {"Fuss", "Waehrung6", "Versandkosten CHF"},
                            {"Fuss", "Waehrung2", "MwSt. CHF"}});
    DataReport_Mahnung_002 zweite;
    // Waehrung6 has moved from the shipping row of the first letter to the table head of the
    // second, where Waehrung7 names the shipping costs.
    beschriftungen_pruefen(zweite,
                           {{"Tabelle_Kopf", "Waehrung4", "CHF"},
                            {"Tabelle_Kopf", "Waehrung5", "CHF"},
                            {"Tabelle_Kopf", "Waehrung6", "CHF"},
                            {"Fuss", "Waehrung7", "Versandkosten CHF"}});
    // A hidden control still gets its caption, so text and visibility are checked separately.
    EXPECT_FALSE(st(zweite, "Fuss", "Waehrung7").Visible());
}

// The VAT switch at exactly 1 leaves gross prices only, in every form that has VAT, the second
// quote form included (it used to print the VAT per rate).
TEST_F(WaehrungMwSt, MwStAusblendenZeigtNurBruttopreise)
{
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    // The switch is read as the number at the start of the text. Leading blanks and zeros, a ".0"
    // and words after the number do not matter, so all five texts count as 1.
    for (const char *schalter : {"1", " 1", "1.0", "01", "1 und mehr"}) {
        setzen(programm, QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
               QLatin1String(schalter));
        // The reports are created inside the loop, after the switch is set, so each value is
        // tested on fresh ones. The name next to each report is for the failure message.
        std::vector<std::pair<const char *, std::unique_ptr<report::DataReport>>> berichte;
        berichte.emplace_back("Angebot_001", std::make_unique<DataReport_Angebot_001>());
        berichte.emplace_back("Angebot_002", std::make_unique<DataReport_Angebot_002>());
        berichte.emplace_back("Rechnung_001", std::make_unique<DataReport_Rechnung_001>());
        berichte.emplace_back("Mahnung_001", std::make_unique<DataReport_Mahnung_001>());
        berichte.emplace_back("Mahnung_002", std::make_unique<DataReport_Mahnung_002>());
        for (auto &[name, bericht] : berichte) {
            SCOPED_TRACE(testing::Message() << name << " '" << schalter << "'");
            sichtbar_pruefen(*bericht, "Tabelle_Kopf",
                             {"Label_mwst1", "Label_mwst2", "Label_netto1"}, false);
            sichtbar_pruefen(*bericht, "Bereich1", {"Data_mwst", "Data_vk"}, false);
            // Captions and figures are listed in pairs, such as MwSt_A with Waehrung2_A; hiding
            // one alone would leave a number or a label standing by itself.
            sichtbar_pruefen(*bericht, "Fuss",
                             {"Waehrung2", "MwSt", "Waehrung2_A", "MwSt_A", "Waehrung2_B", "MwSt_B",
                              "Function1", "Waehrung", "lbl_netto_A", "lbl_netto_B", "lbl_netto_0",
                              "netto_0", "netto_A", "netto_B"},
                             false);
            sichtbar_pruefen(*bericht, "Bereich1", {"Text5", "Text4"}, true);
            sichtbar_pruefen(*bericht, "Fuss", {"Function2", "Waehrung3", "Waehrung8"}, true);
            // With gross prices alone the word "brutto" has no counterpart, so "Summe brutto EUR"
            // becomes "Summe EUR", "E. brutto" becomes "Einzelpreis" and "Ges. brutto" becomes
            // "Gesamtpreis".
            beschriftungen_pruefen(*bericht,
                                   {{"Fuss", "Waehrung3", "Summe EUR"},
                                    {"Tabelle_Kopf", "Label_brutto1", "Einzelpreis"},
                                    {"Tabelle_Kopf", "Label_brutto2", "Gesamtpreis"}});
        }
        // The currency under the net price goes; those under the gross prices stay.
        DataReport_Angebot_002 angebot;
        // These controls are checked outside the loop because their numbers differ by form: the
        // currency that goes is Waehrung5 in the second quote form and Waehrung4 in the first
        // dunning letter.
        sichtbar_pruefen(angebot, "Tabelle_Kopf", {"Waehrung5"}, false);
        sichtbar_pruefen(angebot, "Tabelle_Kopf", {"Waehrung6", "Waehrung7"}, true);
        DataReport_Mahnung_001 mahnung;
        sichtbar_pruefen(mahnung, "Tabelle_Kopf", {"Waehrung4", "Label_netto2"}, false);
        sichtbar_pruefen(mahnung, "Tabelle_Kopf", {"Waehrung5", "Label15"}, true);
        sichtbar_pruefen(mahnung, "Bereich1", {"Data_vk_gesamt"}, false);
    }
}

TEST_F(WaehrungMwSt, AndereSchalterwerteLassenDieMwSt)
{
    // None of these reads as exactly 1. "10" begins with the same digit but is the number 10, and
    // "ja" and the empty text hold no number at all.
    for (const char *schalter : {"0", "2", "-1", "10", "ja", ""}) {
        SCOPED_TRACE(schalter);
        setzen(programm, QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
               QLatin1String(schalter));
        DataReport_Angebot_002 angebot;
        sichtbar_pruefen(angebot, "Fuss", {"Waehrung2_A", "MwSt_A", "Function1", "lbl_netto_0"},
                         true);
        // The normal caption shows that the renaming to "Einzelpreis" is tied to the switch as
        // well, not just the hiding.
        EXPECT_EQ(st(angebot, "Tabelle_Kopf", "Label_brutto1").Caption(), "E. brutto");
        DataReport_Rechnung_001 rechnung;
        sichtbar_pruefen(rechnung, "Bereich1", {"Data_vk_gesamt", "Data_mwst"}, true);
    }
}

} // namespace berichtstest
