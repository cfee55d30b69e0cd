/*
 * Opens the customer window on a small embedded database and checks what switching its tabs loads,
 * withholds or refuses. The fixture fills the tables, then installs an environment whose
 * permission check records the permission asked for and answers from a flag, so a test can grant
 * or refuse while the window is open. Each test opens the window on the one customer and reads its
 * widgets. Teardown unloads the window before the environment and the database go.
 */
#include "main/core/programmwerte.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kontaktbereiche.h"
#include "main/customers/kontakte.h"
#include "main/customers/notizen.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundentest.h"

#include <QApplication>

using namespace kunden;

namespace {

// The customer window on one customer with points, a premium, a contact and appointments; the
// tabs are switched as the user switches them. The tab switch loads the same on both kinds.
class KundenReiter : public kundentest::Kundendatenbank<JetArt>
{
protected:
    void daten_anlegen() override
    {
        kundentest::Kundendatenbank<JetArt>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        ASSERT_TRUE(kundentest::tabellen_anlegen({QStringLiteral("Rechnung"),
                                                  QStringLiteral("Lieferschein"),
                                                  QStringLiteral("Verkauf")}));
        KundenverwaltungUmgebung u;
        // The callback holds this and reads the flag at each call, so it must be replaced before
        // the fixture is destroyed; TearDown does that.
        u.recht_pruefen = [this](const QString &recht) {
            gepruefte_rechte << recht;
            return statistik_erlaubt;
        };
        kundenverwaltung_umgebung_setzen(std::move(u));
        meier = kunde(QStringLiteral("Meier"), 1001);
        // 120 points earned here and 50 spent on the premium below leave the balance of 70 that
        // the finance tab has to show.
        ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Rechnung_Nr, Bonuspunkte) VALUES "
                                  "(%1, 1, 120)")
                       .arg(meier));
        ausfuehren(QStringLiteral("INSERT INTO bonus (Ku_ID, Praemie, Bonuspunkte) VALUES (%1, "
                                  "'Tasse', -50)")
                       .arg(meier));
        ausfuehren(QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Mandant_ID, Termintext) "
                                  "VALUES (%1, 1, 'Beratung')")
                       .arg(meier));
        ansprechpartner_hinzufuegen(meier, QStringLiteral("Frau Öztürk"));
        // This setting is static and outlives the test; the value is kept so that TearDown can put
        // it back.
        preise_vorher_ = Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE;
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Kundenverwaltung>()) {
            Kundenverwaltung *f = forms::instance<Kundenverwaltung>();
            forms::ScriptedDialogs ende;
            // A test that ends in the middle of an edit makes the window ask before it closes; the
            // question is answered with Yes so that Unload can finish.
            if (f->befehle.ungespeichert())
                ende.expectMessage(schliessen_frage, forms::vbYes, schliessen_titel);
            f->Unload();
        }
        // No event loop runs here, so objects handed to deleteLater would stay alive. They are
        // deleted now, while the environment and the database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kundenverwaltung_umgebung_setzen({});
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = preise_vorher_;
        kundentest::Kundendatenbank<JetArt>::TearDown();
    }

    Kundenverwaltung *oeffnen()
    {
        Kundenverwaltung *f = kundenverwaltung_oeffnen();
        f->kunde_zeigen(meier);
        return f;
    }

    qint64 meier = 0;
    bool statistik_erlaubt = true;
    QStringList gepruefte_rechte;
    forms::ScriptedDialogs dialoge;

private:
    QString preise_vorher_;
};

TEST_F(KundenReiter, JederReiterLaedtSeinenTeilDesKunden)
{
    Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = QStringLiteral("0");
    Kundenverwaltung *f = oeffnen();

    f->SSTab1->setCurrentIndex(tab_online);
    ASSERT_EQ(f->ansprechpartner->Combo_Ansprechpartner->ListCount(), 1);
    EXPECT_EQ(f->ansprechpartner->Combo_Ansprechpartner->List(0), QStringLiteral("Frau Öztürk"));

    f->SSTab1->setCurrentIndex(tab_finanzen);
    // 120 - 50 = 70 in the first field; the second shows the 120 invoice points without the
    // premium.
    EXPECT_EQ(f->bonus->txt_bonuspunkte->text(), QStringLiteral("70"));
    EXPECT_EQ(f->bonus->txt_bonuspunkte_einloesen->text(), QStringLiteral("120"));
    EXPECT_EQ(f->bonus->DataGrid_Bonuspunkte->model()->rowCount(), 1);
    EXPECT_EQ(f->bonus->DataGrid_Bonuspunkte_praemie->model()->rowCount(), 1);
    EXPECT_FALSE(f->lbl_individuelle_Preise_pro_Artikel->isHidden());

    // Chosen while the notes tab is still hidden: entering that tab has to jump back to the first
    // info page, so the appointments are selected again below.
    f->SSTab_Notizen->setCurrentIndex(notiz_termine);
    f->SSTab1->setCurrentIndex(tab_notizen);
    EXPECT_EQ(f->SSTab_Notizen->currentIndex(), notiz_info1);
    f->SSTab_Notizen->setCurrentIndex(notiz_termine);
    EXPECT_EQ(f->termine->grdDataGrid_Termin_Liste->model()->rowCount(), 1);
    EXPECT_EQ(f->termine->lbl_Kunde_Termin->text(), f->Kundenname->text());
    f->SSTab_Notizen->setCurrentIndex(notiz_behandlung);
    EXPECT_EQ(f->behandlung->Behandlung(7)->text(), QStringLiteral("Info:  7"));
    // The record's free fields stand on the page, each in its place.
    for (int n = 1; n <= 28; ++n)
        EXPECT_EQ(f->txtFields(behandlungsfeld(n))->parentWidget(), f->behandlung) << n;
}

TEST_F(KundenReiter, WaehrendDerBearbeitungWirdNichtsGeladen)
{
    Kundenverwaltung *f = oeffnen();
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("BEARBEITEN"));
    f->txtFields(feld::Name)->setText(QStringLiteral("Meier-Schulz"));
    f->SSTab1->setCurrentIndex(tab_finanzen);
    // The stored balance is 70; the "0" shows that the switch loaded nothing, and so could not
    // overwrite the typed name either.
    EXPECT_EQ(f->bonus->txt_bonuspunkte->text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtFields(feld::Name)->text(), QStringLiteral("Meier-Schulz"));
}

TEST_F(KundenReiter, StatistikOhneRechtBleibtAufDerListe)
{
    Kundenverwaltung *f = oeffnen();
    // Refused after opening. The list of exactly one permission below also shows that opening the
    // window asked for none.
    statistik_erlaubt = false;
    f->SSTab1->setCurrentIndex(tab_statistik);
    EXPECT_EQ(f->SSTab1->currentIndex(), tab_liste);
    EXPECT_EQ(gepruefte_rechte, QStringList {QStringLiteral("PW_Art_Kunden_Statistik")});

    statistik_erlaubt = true;
    f->SSTab1->setCurrentIndex(tab_statistik);
    EXPECT_EQ(f->SSTab1->currentIndex(), tab_statistik);
    EXPECT_TRUE(f->lbl_kundenname_statistik->text().startsWith(QStringLiteral("Kunde: \nMeier\n")));
}

} // namespace
