/*
 * Drives the column editor of the article window's own view on every database kind in
 * Datenbankarten and checks which column list is stored afterwards. A test writes a starting list
 * with speichern(), lets bearbeiten() open the modal editor and work its controls from a hook, and
 * reads the result back through eigene_ansicht_lesen(). The list belongs to the workstation named
 * in Hauptfenster::lbl_computer_name, a global that the first test switches and TearDown() sets
 * back. Messages are answered from one script per test, which is checked at the end with verify().
 */
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/eigene_Ansicht_Editor.h"
#include "main/articles/listenansichten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace artikel;

namespace {

template<typename Art> class EigeneAnsicht : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
    }
    // Open windows are closed and their pending deletions delivered before the base class tears
    // down the database. The workstation name is static and outlives the fixture, so a test that
    // changed it would otherwise pass its name on to the next one.
    void TearDown() override
    {
        artikelfenster_schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
        ArtTestdatenbank<Art>::TearDown();
    }

    // Writes the text without going through the editor, so a test can also store lists with gaps,
    // unknown names or duplicates.
    static void speichern(const QString &wert)
    {
        Public::config_db_speichern(fenster_artikelverwaltung, eigene_ansicht_objekt(),
                                    QStringLiteral("Felder"), wert);
    }
    static QStringList eintraege(const forms::ListBox *liste)
    {
        QStringList e;
        for (int i = 0; i < liste->ListCount(); ++i)
            e << liste->List(i);
        return e;
    }
    // Opens the editor as the article window does and lets `bedienen` work it.
    static void bearbeiten(const std::function<void(eigene_Ansicht_Editor &)> &bedienen)
    {
        // The expectations in `bedienen` run only if the editor really opens. Without this flag a
        // call that opened nothing would pass unnoticed.
        bool gezeigt = false;
        // The hook must be in place before eigene_ansicht_bearbeiten(), because the clicks happen
        // while that call is still running. The cast is to a reference, so a different form throws
        // std::bad_cast instead of being worked by mistake.
        forms::ModalHookGuard hook([&](forms::Form &form) {
            gezeigt = true;
            bedienen(dynamic_cast<eigene_Ansicht_Editor &>(form));
        });
        eigene_ansicht_bearbeiten();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gezeigt);
    }
    // Selects by exact text, so tests don't depend on column positions. A missing entry fails the
    // test but doesn't stop it, and the earlier selection stays.
    static void waehlen(forms::ListBox *liste, const QString &eintrag)
    {
        for (int i = 0; i < liste->ListCount(); ++i) {
            if (liste->List(i) == eintrag) {
                liste->setListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "nicht in der Liste: " << eintrag.toStdString();
    }

    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(EigeneAnsicht, Datenbankarten, Artname);

TYPED_TEST(EigeneAnsicht, ReihenfolgeKommtUeberDenEditorZurueck)
{
    // The gap between the two commas must vanish on loading: four parts are stored, three entries
    // appear.
    this->speichern(QStringLiteral("Artikel_Nr,,EAN,VK_brutto"));
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("eigene Tabellenvorschau editieren"));
        EXPECT_TRUE(
            this->eintraege(e.Combo_spalte).contains(QStringLiteral("Artikel_Bezeichnung")));
        EXPECT_EQ(lesbar(this->eintraege(e.List_uebernommene_Felder)),
                  lesbar(QStringList({"Artikel_Nr", "EAN", "VK_brutto"})));
        // VK_brutto starts at index 2 and climbs to 1, then 0; the third click has no place left
        // to go. The following down and up cancel each other (0, 1, 0), so it is saved in front.
        this->waehlen(e.List_uebernommene_Felder, QStringLiteral("VK_brutto"));
        e.cmd_schiebe_hoch->click();
        e.cmd_schiebe_hoch->click();
        e.cmd_schiebe_hoch->click(); // already first: nothing
        EXPECT_EQ(e.List_uebernommene_Felder->ListIndex(), 0);
        e.cmd_schiebe_runter->click();
        e.cmd_schiebe_hoch->click();
        e.cmd_SPEICHERN_exit->click();
    });
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("VK_brutto,Artikel_Nr,EAN"));

    // Another workstation keeps its own list.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        EXPECT_EQ(e.List_uebernommene_Felder->ListCount(), 0);
        this->waehlen(e.Combo_spalte, QStringLiteral("EAN"));
        e.cmd_uebernehme_Feld->click();
        e.cmd_SPEICHERN_exit->click();
    });
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("EAN"));
    // Back on the first workstation its list must be unchanged by what KASSE_2 saved.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("VK_brutto,Artikel_Nr,EAN"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(EigeneAnsicht, NurEchteSpaltenEinmalUndOhneID)
{
    // A stored list of an older version or from outside: only real columns survive.
    this->speichern(QStringLiteral("EAN,ID,Gibtsnicht,ean,Artikel_Nr; DROP TABLE Artikel"));
    // One message is scripted although two choices are turned down: ID is refused without a word,
    // the second EAN with this text.
    this->dialoge.expectMessage(QStringLiteral("Es dürfen keine Felder doppelt verwendet werden!"));
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        // Of the five stored parts one is left: ID is not allowed, Gibtsnicht is no column, "ean"
        // repeats EAN in another case, and the last part as a whole is no column name.
        EXPECT_EQ(lesbar(this->eintraege(e.List_uebernommene_Felder)),
                  lesbar(QStringList({"EAN"})));
        this->waehlen(e.Combo_spalte, QStringLiteral("ID"));
        e.cmd_uebernehme_Feld->click(); // silently ignored
        this->waehlen(e.Combo_spalte, QStringLiteral("EAN"));
        Q_EMIT e.Combo_spalte->DblClick(); // the duplicate message
        this->waehlen(e.Combo_spalte, QStringLiteral("SN"));
        Q_EMIT e.Combo_spalte->DblClick();
        this->waehlen(e.Combo_spalte, QStringLiteral("Farbe"));
        e.cmd_uebernehme_Feld->click();
        // Removing by button and by the Delete key; afterwards nothing is chosen.
        this->waehlen(e.List_uebernommene_Felder, QStringLiteral("EAN"));
        e.cmd_entferne_Feld->click();
        // With the choice cleared, the next removal has to select its own entry first; a second
        // click can't take a neighbour by accident.
        EXPECT_EQ(e.List_uebernommene_Felder->ListIndex(), -1);
        this->waehlen(e.List_uebernommene_Felder, QStringLiteral("Farbe"));
        QTest::keyClick(e.List_uebernommene_Felder, Qt::Key_Delete);
        e.cmd_SPEICHERN_exit->click();
    });
    // EAN, SN and Farbe were in the list; the button took EAN and the Delete key took Farbe.
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("SN"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(EigeneAnsicht, ZuLangeListeWirdNichtAbgeschnitten)
{
    this->speichern(QStringLiteral("EAN"));
    this->dialoge.expectMessage(QStringLiteral(
        "Die gewählten Felder sind zusammen länger als 200 Zeichen und können so nicht "
        "gespeichert werden. Bitte entfernen Sie einige Felder."));
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        // EAN is skipped because it is already in the list and would bring up the duplicate
        // message, which isn't scripted here. All other columns but ID are added to push the text
        // past 200 characters.
        for (int i = 0; i < e.Combo_spalte->ListCount(); ++i) {
            if (e.Combo_spalte->List(i) != QLatin1String("ID")
                && e.Combo_spalte->List(i) != QLatin1String("EAN")) {
                e.Combo_spalte->setListIndex(i);
                e.cmd_uebernehme_Feld->click();
            }
        }
        e.cmd_SPEICHERN_exit->click(); // refused; the window stays
        EXPECT_TRUE(e.isLoaded());
        e.Unload(); // closed without saving: nothing kept
    });
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("EAN"));

    // An empty list is stored as an empty text.
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        this->waehlen(e.List_uebernommene_Felder, QStringLiteral("EAN"));
        e.cmd_artikel_loeschen->click();
        e.cmd_SPEICHERN_exit->click();
    });
    // QString compares a null and an empty text as equal, so this holds for either form coming
    // back from the database.
    EXPECT_EQ(eigene_ansicht_lesen(), QString());
    EXPECT_TRUE(this->dialoge.verify());
}

// The article window's "..." (shown on the own view only) opens the editor; the list shows the
// saved columns at once.
TYPED_TEST(EigeneAnsicht, ArtikelfensterZeigtDieGespeichertenSpaltenSofort)
{
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN) "
                                                         "VALUES ('A-1', '4001234')")),
              QString());
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Verkauf::tabellen()));
    pruef_DB_Bestellung::bestellung_tabellen_pruefen();
    this->speichern(QStringLiteral("Artikel_Nr"));
    Artikelverwaltung *f = artikelverwaltung_oeffnen();
    ASSERT_EQ(f->SSTab1_Ansicht->currentIndex(), eigene_ansicht);
    // isVisibleTo() asks whether the button would show if the window did, so the check works
    // whether or not the window is on screen.
    EXPECT_TRUE(f->cmd_Vorschau_Tabelle_Ansicht_editieren->isVisibleTo(f));
    // The grid has one column more than the stored list: Artikel_Nr alone gives 2, and Artikel_Nr
    // with EAN gives 3, which puts EAN at index 2 further down.
    ASSERT_EQ(f->grdDataGrid->model()->columnCount(), 2);
    this->bearbeiten([&](eigene_Ansicht_Editor &e) {
        EXPECT_EQ(e.Formular, QStringLiteral("Artikelverwaltung"));
        EXPECT_EQ(e.VorschautabelleObjekt, QStringLiteral("grdDataGrid_Ansicht_4"));
        this->waehlen(e.Combo_spalte, QStringLiteral("EAN"));
        e.cmd_uebernehme_Feld->click();
        e.cmd_SPEICHERN_exit->click();
    });
    // bearbeiten() ran the editor directly; the window's button does the same and reloads.
    forms::ModalHookGuard hook([](forms::Form &form) {
        dynamic_cast<eigene_Ansicht_Editor &>(form).cmd_SPEICHERN_exit->click();
    });
    // The editor opened here saves the list unchanged. The new column therefore comes from the
    // reload after the editor closes, not from an edit made in it.
    f->cmd_Vorschau_Tabelle_Ansicht_editieren->click();
    ASSERT_EQ(f->grdDataGrid->model()->columnCount(), 3);
    EXPECT_EQ(f->grdDataGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("EAN"));
    f->SSTab1_Ansicht->setCurrentIndex(0);
    EXPECT_FALSE(f->cmd_Vorschau_Tabelle_Ansicht_editieren->isVisibleTo(f));
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace
