/*
 * Tests the two fee calculators and the rules window through their controls, from typed text to
 * the fee handed to a sale. Before each test the default rules are saved to a temporary
 * config.ini, which the windows read. A calculator can be loaded from the menu or opened modally
 * for a sale; in the second case a callback receives the fee and answers with an empty string or a
 * reason for refusing it. Modal windows are operated by a hook that runs while they are open, so
 * it has to be installed before the window is shown.
 */
#include "main/marketplace/Angebotsgebuehr_Rechner.h"
#include "main/marketplace/Einstellungen_Verk_PROV_Einstell_GEB.h"
#include "main/marketplace/Verkaufsprovision_Rechner.h"
#include "main/marketplace/gebuehrenregeln.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <gtest/gtest.h>

namespace rechner_fenster_test {

class Rechnerfenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty return value means the save worked. The file now holds the complete defaults,
        // so later changes to single rules do not depend on the fallback for an empty file.
        ASSERT_EQ(gebuehren::speichern(gebuehren::standardwerte()), QString());
    }
    void TearDown() override
    {
        // Open windows may still hold the callback that points into this fixture, so they are
        // closed before its members go.
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        EXPECT_TRUE(dialoge.verify());
    }
    QByteArray ini() const
    {
        QFile f(ordner.datei(QStringLiteral("config.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempProgrammordner ordner;
    forms::ScriptedDialogs dialoge;
    QStringList uebernommen;
    // Stands in for the sale: it notes the fee and accepts it by returning an empty string. It
    // captures this, so it must not be used after the fixture is gone.
    gebuehren::Uebernahme aufzeichnen()
    {
        return [this](const QString &gebuehr) {
            uebernommen << gebuehr;
            return QString();
        };
    }
};

// The fee follows the price at once; a price no band matches empties the fee field, so no fee
// of an earlier price stays behind; cars with letters change nothing.
TEST_F(Rechnerfenster, VerkaufsprovisionFolgtDemPreis)
{
    Verkaufsprovision_Rechner *f = marktplatz::verkaufsprovision_rechner_laden();
    EXPECT_EQ(f->txt_Art_preis->text(), QStringLiteral("1.00"));
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("0,05"));
    f->txt_Art_preis->setText(QStringLiteral("12,50"));
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("0,62"));
    f->txt_Art_preis->setText(QStringLiteral("0,50"));
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QString());
    f->txt_Art_preis->setText(QStringLiteral("100"));
    // A blank price, unlike one without a band, leaves the fee of 100 standing: 4,50.
    f->txt_Art_preis->setText(QString());
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("4,50"));
    f->option_verk_prov_motorraeder->click();
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("20,00"));
    // Switching to cars with the price still blank computes nothing, so the motorcycle fee of
    // 20,00 stays until a valid price is typed.
    f->option_verk_prov_autos->click();
    f->txt_Art_preis->setText(QStringLiteral("abc"));
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("20,00"));
    f->txt_Art_preis->setText(QStringLiteral("10000"));
    EXPECT_EQ(f->txt_verk_prov_geb->text(), QStringLiteral("40,00"));
}

// From the counter sale the take-over hands the fee over and closes; without a band or with a
// price that is no amount it hands nothing over and says why; opened from the menu, even after
// an opening from the sale, it does nothing.
TEST_F(Rechnerfenster, VerkaufsprovisionUebernahme)
{
    struct Fall
    {
        const char *preis;
        bool autos;
        const char *meldung; // "" when taken over
        // nullptr means that nothing is handed over and the window stays open; "" means that an
        // empty fee is handed over, as for a blank price.
        const char *uebernommen;
    };
    const Fall faelle[] = {
        {"12,50", false, "", "0,62"},
        {"  ", false, "", ""},
        {"0,50", false,
         "Für den Artikelpreis \"0,50\" gibt es in den Berechnung Grundlagen keinen Preisbereich. "
         "Es wurde keine Verkaufsprovision übernommen.",
         nullptr},
        {"abc", true,
         "Der Artikelpreis \"abc\" ist kein gültiger Betrag. Es wurde keine Verkaufsprovision "
         "übernommen.",
         nullptr},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.preis);
        uebernommen.clear();
        bool noch_offen = false;
        // The guard lives for one pass of the loop, so each opening gets the hook that belongs to
        // its case.
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &f = static_cast<Verkaufsprovision_Rechner &>(form);
            if (fall.autos)
                f.option_verk_prov_autos->click();
            if (*fall.meldung)
                dialoge.expectMessage(QString::fromUtf8(fall.meldung), forms::vbOK,
                                      QStringLiteral("Verkaufsprovision berechnen"));
            f.cmd_uevergabe_verk_prov->click();
            // Read before Unload(), which would make a window that stayed open look the same as
            // one the take-over had closed.
            noch_offen = f.isLoaded();
            // Ends the modal call for the cases in which the take-over was refused; otherwise the
            // window would stay open.
            f.Unload();
        });
        marktplatz::verkaufsprovision_fuer_verkauf(QString::fromUtf8(fall.preis), aufzeichnen());
        EXPECT_EQ(noch_offen, fall.uebernommen == nullptr);
        // A list with one empty string differs from an empty list, so an empty fee that was handed
        // over is not confused with none.
        EXPECT_EQ(uebernommen,
                  fall.uebernommen ? QStringList {QString::fromUtf8(fall.uebernommen)}
                                   : QStringList());
    }

    uebernommen.clear();
    bool noch_offen = false;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &f = static_cast<Verkaufsprovision_Rechner &>(form);
        // The openings above were made for a sale, and their state must not carry over into this
        // one from the menu.
        EXPECT_FALSE(f.verkauf.LAGERVERKAUF_ACTIV);
        f.cmd_uevergabe_verk_prov->click();
        noch_offen = f.isLoaded();
        f.Unload();
    });
    marktplatz::verkaufsprovision_rechner_laden()->Show(forms::vbModal);
    EXPECT_TRUE(noch_offen);
    EXPECT_TRUE(uebernommen.isEmpty());
}

// The listing fee: computed before it is shown, the price boxes always show the stored rules,
// the take-over hands the shown fee to the sale that opened it.
TEST_F(Rechnerfenster, AngebotsgebuehrRechnetUndUebernimmt)
{
    Angebotsgebuehr_Rechner *f = marktplatz::angebotsgebuehr_rechner_laden();
    EXPECT_EQ(f->txt_gebuehr->text(), QStringLiteral("0,25"));
    EXPECT_EQ(f->preise.value(QStringLiteral("untertitel"))->text(), QStringLiteral("0.50"));
    f->optionen.value(QStringLiteral("untertitel"))->click();
    f->optionen.value(QStringLiteral("in_2_kategorie"))->click();
    // (0,25 + 0,50) × 2 = 1,50, since the second category doubles the sum.
    EXPECT_EQ(f->txt_gebuehr->text(), QStringLiteral("1,50"));
    f->txt_geb_anz_bilder->setText(QStringLiteral("3"));
    // Three pictures add 0,30 before the doubling: (0,25 + 0,50 + 0,30) × 2 = 2,10.
    EXPECT_EQ(f->txt_gebuehr->text(), QStringLiteral("2,10"));
    f->txt_geb_menge->setText(QStringLiteral("abc"));
    EXPECT_EQ(f->txt_gebuehr->text(), QString());
    f->txt_geb_menge->clear();
    // An empty quantity counts as 0, so the band fee drops out and the options remain: (0,50 +
    // 0,30) × 2 = 1,60. Letters, in contrast, emptied the field.
    EXPECT_EQ(f->txt_gebuehr->text(), QStringLiteral("1,60"));
    f->Option_Autos->click();
    // The flat 10,00 for cars is doubled as well: (10,00 + 0,80) × 2 = 21,60.
    EXPECT_EQ(f->txt_gebuehr->text(), QStringLiteral("21,60"));
    // Rules saved meanwhile apply from the next computation.
    gebuehren::Regelwerte werte = gebuehren::standardwerte();
    werte.insert(QStringLiteral("ebay_geb_untertitel"), QStringLiteral("1"));
    ASSERT_EQ(gebuehren::speichern(werte), QString());
    f->Option_Normale_Auktion->click();
    EXPECT_EQ(f->preise.value(QStringLiteral("untertitel"))->text(), QStringLiteral("1"));
    f->cmd_uebergabe->click(); // from the menu: nothing
    EXPECT_TRUE(f->isLoaded());
    // Closed before the sale opens the calculator, so that the opening below starts with fresh
    // input instead of the options chosen here.
    f->Unload();

    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &a = static_cast<Angebotsgebuehr_Rechner &>(form);
        EXPECT_EQ(a.txt_startpreis->text(), QStringLiteral("1.00"));
        // 0,25 + 0,75 = 1,00, the amount expected at the end. A subtitle or second category left
        // from the first window would raise it.
        a.optionen.value(QStringLiteral("galerie"))->click();
        a.cmd_uebergabe->click();
        EXPECT_FALSE(a.isLoaded());
    });
    marktplatz::angebotsgebuehr_fuer_verkauf(aufzeichnen());
    EXPECT_EQ(uebernommen, QStringList {QStringLiteral("1,00")});
}

// A refused take-over (the sale is gone) is said and keeps the window open.
TEST_F(Rechnerfenster, AbgelehnteUebernahmeWirdGemeldet)
{
    const QString grund = QStringLiteral("Der Verkaufsvorgang ist nicht mehr geöffnet.");
    bool noch_offen = false;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &a = static_cast<Angebotsgebuehr_Rechner &>(form);
        dialoge.expectMessage(grund, forms::vbOK, QStringLiteral("Angebotsgebuehr berechnen"));
        a.cmd_uebergabe->click();
        noch_offen = a.isLoaded();
        a.Unload();
    });
    // A non-empty answer from the callback refuses the fee, and its text is shown to the user
    // unchanged.
    marktplatz::angebotsgebuehr_fuer_verkauf([&](const QString &) { return grund; });
    EXPECT_TRUE(noch_offen);
}

// The rules window: defaults when no bound or rate is stored (the file untouched), a save that
// refuses what is no amount with the boxes kept, a save that normalises the boxes, the checks.
TEST_F(Rechnerfenster, RegelfensterLaedtSpeichertUndPrueft)
{
    // SetUp has stored the defaults, so the file has to go before the window can show its own
    // fallback.
    QFile::remove(ordner.datei(QStringLiteral("config.ini")));
    auto *f = forms::instance<Einstellungen_Verk_PROV_Einstell_GEB>();
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_a2"))->text(), QStringLiteral("50.01"));
    EXPECT_EQ(f->feld(QStringLiteral("txt_geb_verk_prov_motorräder"))->objectName(),
              QStringLiteral("txt_geb_verk_prov_motorräder"));
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(ordner.datei(QStringLiteral("config.ini"))));

    dialoge.expectMessage(QStringLiteral("Keine Fehler gefunden."), forms::vbOK,
                          QStringLiteral("Fehlerprüfung"));
    f->cmd_pruef_einst_geb->click();
    // The lower bound of this band is 1, so an upper bound of 0,5 turns it round. The check of the
    // listing fees looked at its own bands and ran before this change.
    f->feld(QStringLiteral("ebay_geb_b1"))->setText(QStringLiteral("0,5"));
    dialoge.expectMessage(
        QStringLiteral("Der Preis VON: 1 ist größer als der Preis BIS :0,5!\rUm Fehler bei der "
                       "späteren Berechnung zu vermeiden, muss der Preis BIS mindestens 0.01 "
                       "größer als der Preis VON sein.\r\r"),
        forms::vbOK, QStringLiteral("Fehlerprüfung"));
    f->cmd_pruef_verk_prov->click();

    f->feld(QStringLiteral("ebay_geb_galerie"))->setText(QStringLiteral("abc"));
    dialoge.expectMessage(QStringLiteral("Im Feld \"Galerie\" steht \"abc\". Das ist kein gültiger "
                                         "Betrag (zum Beispiel 0,25 oder 12).\rEs wurde nichts "
                                         "gespeichert."),
                          forms::vbOK, QStringLiteral("Berechnung Grundlagen"));
    f->cmd_speichern->click();
    // After the refusal the comma is still there: the boxes take over the normalised spelling just
    // after a successful save.
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_b1"))->text(), QStringLiteral("0,5"));
    EXPECT_FALSE(QFile::exists(ordner.datei(QStringLiteral("config.ini"))));

    // Correcting this one box is enough. The first band still runs from 1 to 0,5, but saving tests
    // whether the values are amounts, not whether the bands make sense.
    f->feld(QStringLiteral("ebay_geb_galerie"))->setText(QStringLiteral(" 0,80 "));
    f->cmd_speichern->click();
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_galerie"))->text(), QStringLiteral("0.80"));
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_b1"))->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(f->isLoaded());
    EXPECT_TRUE(ini().contains("ebay_geb_galerie=0.80\r\n"));

    // Defaults shown, then cancelled: the file stays.
    const QByteArray vorher = ini();
    // Fills the boxes with the defaults, 0.75 instead of the saved 0.80, without writing them;
    // that would take a save.
    f->cmd_geb_standard_herstelen->click();
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_galerie"))->text(), QStringLiteral("0.75"));
    f->Cmd_abbruch->click();
    // Cancelling has unloaded the window, so the old pointer must not be used any more and a new
    // instance is fetched below.
    EXPECT_FALSE(forms::isInstanceLoaded<Einstellungen_Verk_PROV_Einstell_GEB>());
    EXPECT_EQ(ini(), vorher);
    // The next opening shows what the file holds.
    f = forms::instance<Einstellungen_Verk_PROV_Einstell_GEB>();
    EXPECT_EQ(f->feld(QStringLiteral("ebay_geb_galerie"))->text(), QStringLiteral("0.80"));
}

} // namespace rechner_fenster_test
