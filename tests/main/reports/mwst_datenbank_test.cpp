// The closing reports and the evaluations take the company's VAT rates from the database, on
// both kinds: a workstation whose config.ini holds no rates (or other ones) prints the company's.

#include "main/core/einstellungen.h"
#include "main/core/mwst_saetze.h"
#include "main/reports/Auswertungen.h"
#include "main/reports/DataReport_Rechnungabschluss_001.h"
#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/datareport_rechnungabschluss_003.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace {

// Creates the settings and sales tables for each kind of database and swaps the report environment
// for the length of a test.
template<typename Art> class MwStAusDerDatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        // The list holds addresses, so each tabellen() has to return a reference to a list that
        // lives on; the loop copies the tables into one list for a single check.
        for (const auto *modul : {&pruef_DB_Datenbank_Einstellungen::tabellen(),
                                  &pruef_DB_Artikelverwaltung::tabellen(),
                                  &pruef_DB_Verkauf::tabellen(), &DB_pruef_Abfragen::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // The reports get a fixed main window height here, so no real main window is needed.
        berichte::Umgebung u;
        u.hauptfenster_hoehe = [] {
            return 11400.0;
        };
        // Setting an environment hands back the one before it. It is kept because the setting
        // outlives the fixture.
        vorher_ = berichte::umgebung_setzen(std::move(u));
        // This short name is what the expected captions show in "(EUR)".
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    }
    // The old environment goes back first, then the base class tears down the database. Without
    // this step later tests in the same process would run with the height fixed above.
    void TearDown() override
    {
        berichte::umgebung_setzen(vorher_);
        ArtTestdatenbank<Art>::TearDown();
    }

private:
    berichte::Umgebung vorher_;
};
TYPED_TEST_SUITE(MwStAusDerDatenbank, Datenbankarten, Artname);

// The three row captions of a closing report's header.
QStringList zeilen(report::DataReport &bericht)
{
    QStringList texte;
    // The order is total, second rate, first rate. With 20 / 10 the second text names 10 % and the
    // third 20 %.
    for (const char *name : {"lblPro7_19_1", "lblPro7_19_2", "lblPro7_19_3"})
        texte
            << bericht.Sections(QStringLiteral("Kopfteil")).Controls(QLatin1String(name)).Caption();
    return texte;
}

// Rates 20 % / 10 %, as the preset and as own rates, while config.ini holds none or 19 / 7.
TYPED_TEST(MwStAusDerDatenbank, UeberschriftenUndVorgabenNachDenSaetzenDerFirma)
{
    const struct
    {
        // Preset number, then the first and second own rate. Preset 1 carries no rates and stands
        // for 20 / 10; preset 3 takes the two texts.
        Public::MwStEinstellung gespeichert;
        const char *ini_vorgabe;
        // Reports 001 and 003 share one set of captions, the A4 report 002 has its own. The blanks
        // count in the comparison: for preset 1 "gesamt (EUR)" has one blank in the first set and
        // two in the A4 set.
        QStringList abschluss, a4;
    } faelle[] = {
        {{1, {}, {}},
         "",
         {"Verkäufe gesamt (EUR):", "Verkäufe 10% (EUR):", "Verkäufe 20% (EUR):"},
         {"Verkäufe gesamt  (EUR):", "Verkäufe 10%   (EUR):", "Verkäufe 20%  (EUR):"}},
        {{3, QStringLiteral("20"), QStringLiteral("10")},
         "0",
         // Both pages name the row of the second rate's figures (lbl_*_7) with that rate.
         {"Verkäufe gesamt  (EUR):", "Verkäufe 10%   (EUR):", "Verkäufe 20%  (EUR):"},
         {"Verkäufe gesamt  (EUR):", "Verkäufe 10%   (EUR):", "Verkäufe 20%  (EUR):"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.gespeichert.vorgabe);
        ASSERT_TRUE(Public::mwst_einstellung_speichern(f.gespeichert));
        // The ini file is made to disagree with the saved setting, empty in the first case and "0"
        // in the second. A report that read its rates from there would not show 20 and 10.
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Option_MwSt_Satz_Vorgabe"),
                                     QLatin1String(f.ini_vorgabe));

        // The reports are built anew in each case, after the rates are saved, because their
        // captions are already checked right after construction.
        DataReport_Rechnungabschluss_001 mit_zeilen;
        datareport_rechnungabschluss_003 nur_summen;
        DataReport_Rechnungabschluss_002 a4;
        EXPECT_EQ(zeilen(mit_zeilen), f.abschluss);
        EXPECT_EQ(zeilen(nur_summen), f.abschluss);
        EXPECT_EQ(zeilen(a4), f.a4);

        // The evaluations window must follow the same rates: number 1 is the first rate, 20, and
        // number 2 the second, 10, in the boxes as well as in the frame titles.
        auto *w = forms::instance<Auswertungen>();
        EXPECT_EQ(w->Combo_MwST_Satz_1->currentText(), "20");
        EXPECT_EQ(w->Combo_MwST_Satz_2->currentText(), "10");
        EXPECT_EQ(w->Frame_MwST_Satz_1(0)->title(), "Verkäufe mit 20 % MwSt.");
        EXPECT_EQ(w->Frame_MwST_Satz_2(1)->title(), "Verkäufe mit 10 % MwSt.");
        // Without unloading, the next case would get this window again with the rates it has
        // already loaded.
        w->Unload();
    }
}

} // namespace
