// The main window as the user meets it: the language menu, the company switch, the caller label,
// the help entries, the order of the windows at the first start, and the window's placement.

#include "main/admin/Datenbank.h"
#include "main/admin/Datenbereinigung.h"
#include "main/core/einstellungen.h"
#include "main/core/preisfindung.h"
#include "main/people/Mandatenverwaltung.h"
#include "main/people/MitarbeiterVerwaltung.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_pruefen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "main/shell/erste_hinweise.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/hauptmenu.h"
#include "main/shell/language.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_bezeichnungen.h"
#include "main/shell/programm_einrichten.h"
#include "main/shell/webbrowser.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/support/testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTest>
#include <utility>

namespace hauptfenster_menue_test {

// The first-steps dialog as the task bar and the window order see it.
class erste_hinweise : public shelltest::Testmodul
{
    Q_OBJECT

public:
    // The caption differs from the class name, so the first-start test can tell which of the two a
    // task button shows.
    erste_hinweise() { setWindowTitle(QStringLiteral("Erste Schritte")); }
};

// The customer window with the two members the caller label sets.
class KundenVerwaltung : public shelltest::Testmodul
{
    Q_OBJECT

public:
    // Both controls are children of the window, so Qt deletes them together with it.
    KundenVerwaltung()
        : Combo_suche_in_Spalte(new QComboBox(this))
        , txt_Suchstring(new QLineEdit(this))
    {
        Combo_suche_in_Spalte->setObjectName(QStringLiteral("Combo_suche_in_Spalte"));
        // A filled combo box starts on its first entry, "Name". Reading "ID" after the click on
        // the caller label therefore proves that the click changed the column.
        Combo_suche_in_Spalte->addItems({QStringLiteral("Name"), QStringLiteral("ID")});
        txt_Suchstring->setObjectName(QStringLiteral("txt_Suchstring"));
    }
    QComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_Suchstring;
};

void pdf_schreiben(const QString &pfad)
{
    QPdfWriter pdf(pfad);
    // The painter is declared after the writer and so is destroyed first. That ends the painting
    // while the device still exists, and the PDF is complete when the function returns.
    QPainter maler(&pdf);
    maler.drawText(100, 100, QStringLiteral("Programmhilfe"));
}

// Where a control lies in the area of the child windows.
QRect in_flaeche(const QWidget *steuerelement, const QWidget *flaeche)
{
    // mapTo() needs flaeche to be an ancestor of the control. The result is in flaeche's own
    // coordinates, so it can be compared directly with flaeche->rect().
    return QRect(steuerelement->mapTo(flaeche, QPoint(0, 0)), steuerelement->size());
}

} // namespace hauptfenster_menue_test

class Hauptfenstermenue : public HauptfensterTest
{
protected:
    // The language code and the form held by language::instanz() outlast a single test. Both are
    // put back after the base class has finished, so the next test neither starts in another
    // language nor meets a window of this one.
    void TearDown() override
    {
        HauptfensterTest::TearDown();
        Programm_Bezeichnungen::Sprachcode = sprachcode_;
        language::instanz().setForm(nullptr);
    }

    // Runs the insert and returns the ID the database gave the new row. The entries of werte fill
    // the question marks in order.
    static int anlegen(const QString &insert, const QVariantList &werte)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(insert, werte);
        // @@IDENTITY belongs to the connection, so it has to be asked on the one that ran the
        // insert. Another connection would not report this row.
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        return rs.Fields(0).Value().toInt();
    }

private:
    // Initialised when the fixture is constructed, before SetUp() and the test body, so it holds
    // the code from before any change the test makes.
    QString sprachcode_ = Programm_Bezeichnungen::Sprachcode;
};

TEST_F(Hauptfenstermenue, SprachmenueUebersetztDieFensterUndSetztDenHaken)
{
    pruef_DB_language::language_tabellen_pruefen();
    // Only the English text is filled in. The last step relies on this: going back to German finds
    // no text for lbl_AP, and the label keeps "Workstation:".
    sql(QStringLiteral("INSERT INTO language_global (Formular, Objekt, Index1, deaktiviert, "
                       "Bezeichnung_en) VALUES ('Start_Form', 'lbl_AP', 9999, 0, 'Workstation:')"));
    Start_Form *f = starten();

    QStringList namen, beschriftungen;
    // actions() returns the entries in menu order and includes separators, so the comparison also
    // fails on a changed order, an extra entry or a separator.
    for (const QAction *a : f->mnu_sprache->actions()) {
        namen << a->objectName();
        beschriftungen << a->text();
    }
    EXPECT_EQ(namen,
              QStringList({"mnu_sprache_german", "mnu_sprache_polski", "mnu_sprache_english",
                           "mnu_sprache_francais", "mnu_sprache_definieren"}));
    EXPECT_EQ(
        beschriftungen,
        QStringList({"Deutsch", "Polnisch", "English", "Französisch", "Sprache definieren..."}));
    // Collects every checked language instead of the first one found, so two marks at once or none
    // at all fail the comparison too.
    const auto haken = [f] {
        QStringList gesetzt;
        for (const QAction *a : {f->mnu_sprache_german, f->mnu_sprache_polski,
                                 f->mnu_sprache_english, f->mnu_sprache_francais})
            if (a->isChecked())
                gesetzt << a->text();
        return gesetzt;
    };
    EXPECT_EQ(haken(), QStringList {QStringLiteral("Deutsch")});

    f->mnu_sprache_english->trigger();
    EXPECT_EQ(Programm_Bezeichnungen::Sprachcode, QStringLiteral("en"));
    EXPECT_EQ(f->lbl_AP->text(), QStringLiteral("Workstation:"));
    EXPECT_EQ(haken(), QStringList {QStringLiteral("English")});

    // The chosen entry chosen again keeps its check mark.
    f->mnu_sprache_english->trigger();
    // Left to itself, a checkable QAction flips its state when triggered. A second trigger would
    // then clear the mark and leave this list empty.
    EXPECT_EQ(haken(), QStringList {QStringLiteral("English")});

    // No German text in the table: the caption stays as it is.
    f->mnu_sprache_german->trigger();
    EXPECT_EQ(Programm_Bezeichnungen::Sprachcode, QStringLiteral("de"));
    EXPECT_EQ(f->lbl_AP->text(), QStringLiteral("Workstation:"));
    EXPECT_EQ(haken(), QStringList {QStringLiteral("Deutsch")});
}

TEST_F(Hauptfenstermenue, SpracheDefinierenOeffnetDasSprachfenster)
{
    Start_Form *f = starten();
    f->menue_aktualisieren();
    // The entry is disabled while no language window is registered. After the registration below,
    // menue_aktualisieren() is called again before the entry is expected to be enabled.
    EXPECT_FALSE(f->mnu_sprache_definieren->isEnabled());

    registrieren<language_set>("language_set");
    // A test before this one in the same process may have set the program up with its opener.
    const auto opener = std::exchange(language_set::tabelle_bearbeiten, {});
    // The guard puts the opener back even when a failing ASSERT leaves the test early. It captures
    // by reference, which works because opener is declared before it and so outlives it.
    const auto zurueck = qScopeGuard([&] { language_set::tabelle_bearbeiten = opener; });
    f->menue_aktualisieren();
    ASSERT_TRUE(f->mnu_sprache_definieren->isEnabled());
    f->mnu_sprache_definieren->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<language_set>());
    EXPECT_TRUE(forms::instance<language_set>()->Visible());
    // Without the table explorer's opener (not set up here) its button is disabled.
    EXPECT_FALSE(forms::instance<language_set>()->vorhandene_Sprachen_verwalten->isEnabled());
    // Neither the language nor the check marks change.
    EXPECT_TRUE(f->mnu_sprache_german->isChecked());
    // The language window is open and visible, yet it does not count as a task on the task bar.
    EXPECT_EQ(f->taskleiste->Task_Anzahl, 0);
}

TEST_F(Hauptfenstermenue, AnruferlabelZeigtDenKundenUndOeffnetIhn)
{
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        // The customer table has to exist before the insert below and before the main window looks
        // up the caller.
        schema::tabelle_pruefen(c, pruef_DB_Kunden::tabellen().at(0));
    }
    const int meier = anlegen(QStringLiteral("INSERT INTO Kunden (Name, Tel1) VALUES (?, ?)"),
                              {QStringLiteral("Meier"), QStringLiteral("0351123")});
    // The registered name is what leads the main window to this class. shelltest has a
    // KundenVerwaltung of its own, but the click test needs the one with the search column and the
    // search text.
    registrieren<hauptfenster_menue_test::KundenVerwaltung>("KundenVerwaltung");
    schreiben("Programmeinstellungen", "Check_Anruferkennung_aktiv", QStringLiteral("1"));
    Start_Form *f = starten();
    QLabel *label = f->lbl_letze_Anruf_Name;
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("kein Anruf erkannt"));

    f->letze_Anruf_Nr = QStringLiteral("0351123");
    // Setting the number is one step, evaluating it another: this call finds Meier by Tel1 and
    // fills both the label and letze_Anruf_Name_ID.
    f->letze_Anruf_Nr_aktualisieren();
    EXPECT_EQ(label->text(), QStringLiteral("Anruf: Meier (0351123)"));
    EXPECT_EQ(f->letze_Anruf_Name_ID, QString::number(meier));

    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_TRUE(forms::isInstanceLoaded<hauptfenster_menue_test::KundenVerwaltung>());
    auto *kunden = forms::instance<hauptfenster_menue_test::KundenVerwaltung>();
    EXPECT_TRUE(kunden->Visible());
    // The click hands the customer over as a search: the column is switched to "ID" and the ID
    // found for the caller becomes the search text.
    EXPECT_EQ(kunden->Combo_suche_in_Spalte->currentText(), QStringLiteral("ID"));
    EXPECT_EQ(kunden->txt_Suchstring->text(), QString::number(meier));
    // The window has to be gone here, otherwise the last check could not tell a window left open
    // from one opened by the second click.
    kunden->Unload();

    // A hidden number: nobody known, and a click opens nothing, although a customer was found
    // before.
    f->letze_Anruf_Nr = QStringLiteral("anonym");
    f->letze_Anruf_Nr_aktualisieren();
    EXPECT_EQ(label->text(), QStringLiteral("unbekannt"));
    // The ID must be emptied along with the text. If Meier's ID stayed behind, the click below
    // could still open his record under the label "unbekannt".
    EXPECT_TRUE(f->letze_Anruf_Name_ID.isEmpty());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(forms::isInstanceLoaded<hauptfenster_menue_test::KundenVerwaltung>());
}

TEST_F(Hauptfenstermenue, ErsterStartZeigtDieErstenSchritteVorDemKachelmenue)
{
    schreiben("Hauptmenu", "Hauptmenu_Start", QStringLiteral("0"));
    registrieren<Hauptmenu>("Hauptmenu");
    registrieren<hauptfenster_menue_test::erste_hinweise>("erste_hinweise");
    // With the company ID at 0, the start is expected to bring up the first-steps dialog in
    // addition to the tile menu.
    Hauptfenster::AKT_MANDANT_ID = 0;
    Start_Form *f = starten();

    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    ASSERT_TRUE(forms::isInstanceLoaded<hauptfenster_menue_test::erste_hinweise>());
    QWidget *erste = forms::instance<hauptfenster_menue_test::erste_hinweise>()->container();
    // StackingOrder runs from the bottom to the top: first() is the rearmost window, last() the
    // one in front.
    const QList<QMdiSubWindow *> stapel = f->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stapel.isEmpty());
    EXPECT_EQ(stapel.first(), forms::instance<Hauptmenu>()->container());
    EXPECT_EQ(stapel.last(), erste);
    EXPECT_EQ(f->mdiArea()->currentSubWindow(), erste);
    // The focus passing on to the tile menu (as when another window closes) leaves it behind.
    f->mdiArea()->setActiveSubWindow(stapel.first());
    // stapel is a copy from before the activation, so the order has to be read anew.
    EXPECT_EQ(f->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), erste);
    // The task button shows the dialog's caption, not its design name.
    EXPECT_EQ(f->taskleiste->beschriftungen(), QStringList {QStringLiteral("Erste Schritte")});
    // Two windows are open but both lists hold one entry: the tile menu gets no task button.
    EXPECT_EQ(f->taskleiste->fensternamen(), QStringList {QStringLiteral("erste_hinweise")});
}

TEST_F(Hauptfenstermenue, KachelmenueZeigtAlleKachelnImHauptfenster)
{
    schreiben("Hauptmenu", "Hauptmenu_Start", QStringLiteral("0"));
    registrieren<Hauptmenu>("Hauptmenu");
    Start_Form *f = starten();
    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    auto *menue = forms::instance<Hauptmenu>();
    // The viewport is the part of the area that is on show, without frame and scroll bars, so a
    // tile hidden behind a scroll bar counts as outside.
    const QWidget *flaeche = f->mdiArea()->viewport();
    const QRect sichtbar = flaeche->rect();

    QList<const QWidget *> steuerelemente = {menue->label_Programmende, menue->cmd_abbruch,
                                             menue->pic_info};
    // The tiles and the category hotspots come from the menu's own tables, so an entry added there
    // is checked without a change to this test.
    for (const Hauptmenu::KachelEintrag &k : Hauptmenu::kacheln())
        steuerelemente << menue->kachel(k.steuerelement);
    for (const Hauptmenu::Kategorie &k : Hauptmenu::kategorien())
        steuerelemente << menue->kachel(k.hotspot);
    for (const QWidget *w : steuerelemente) {
        // Stops the test at a name for which the menu has no control, before in_flaeche() would
        // dereference the null pointer.
        ASSERT_NE(w, nullptr);
        // contains() wants the whole rectangle inside. In a viewport 800 wide, a tile at x = 780
        // with a width of 40 would end at 819 and fail, although half of it shows.
        EXPECT_TRUE(sichtbar.contains(hauptfenster_menue_test::in_flaeche(w, flaeche)))
            << w->objectName().toStdString() << " liegt ausserhalb";
    }
}

TEST_F(Hauptfenstermenue, LokaleHilfeErscheintMaximiertVorDemKachelmenue)
{
    schreiben("Hauptmenu", "Hauptmenu_Start", QStringLiteral("0"));
    registrieren<Hauptmenu>("Hauptmenu");
    const QString hilfe = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/hilfe.pdf");
    // The file is written under the working path before the menu entry is triggered, and the same
    // path is later compared with the viewer's target.
    hauptfenster_menue_test::pdf_schreiben(hilfe);
    Start_Form *f = starten();

    f->menu(QStringLiteral("mnu_hilfe_lokal"))->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<WebBrowser>());
    auto *ansicht = forms::instance<WebBrowser>();
    EXPECT_EQ(ansicht->aktuellesZiel(), hilfe);
    EXPECT_TRUE(ansicht->Visible());
    // The maximised state is that of the window's container in the child area, not of the form
    // inside it.
    EXPECT_TRUE(ansicht->container()->isMaximized());
    EXPECT_EQ(f->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), ansicht->container());
    EXPECT_EQ(f->mdiArea()->currentSubWindow(), ansicht->container());
}

TEST_F(Hauptfenstermenue, SchliessenBeendetUeberDenShutdownUndBehaeltDiePlatzierung)
{
    Start_Form *f = starten();
    EXPECT_FALSE(f->isMaximized());
    {
        // The object lives for this block only, so it is gone before the main window starts again,
        // and the second close gets one of its own.
        testenv::ErwartetesProgrammende ende;
        f->setGeometry(QRect(40, 50, 600, 400));
        f->close();
        EXPECT_TRUE(ende.angefordert());
    }
    EXPECT_FALSE(forms::isInstanceLoaded<Start_Form>());
    // The shutdown ran: the selected operator tab is stored.
    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_1"), QStringLiteral("0"));
    // deleteLater() normally waits for the event loop. Sending the deferred deletes by hand clears
    // away the old main window before starten() creates the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f = starten();
    // The position and size set before the first close come back: x 40, y 50, 600 wide and 400
    // high.
    EXPECT_EQ(f->geometry(), QRect(40, 50, 600, 400));
    {
        testenv::ErwartetesProgrammende ende;
        f->showMaximized();
        f->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second round covers the other kind of placement: a window closed while maximised comes
    // back maximised.
    EXPECT_TRUE(starten()->isMaximized());
}

// The program's own wiring (programm_einrichten) on the main window.
class Verdrahtung : public Hauptfenstermenue
{
protected:
    void SetUp() override
    {
        Hauptfenstermenue::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        // Set, so the bar-code font hint of the log-in does not come up.
        schreiben("Programmeinstellungen", "BARCODE_FONT", QStringLiteral("Arial"));
        // Title and window list have to be read before programm_einrichten() changes them, because
        // TearDown() restores the one and compares against the other.
        titel_ = forms::applicationTitle();
        vorher_ = shell::registrierte_modulfenster();
        shell::programm_einrichten();
        // Replaced after the wiring, so that the wiring cannot overwrite it. A log-in then raises
        // a counter instead of checking the schema.
        frmLogin_Mandant::umgebung().schema_pruefen = [this] {
            ++schemapruefungen;
        };
    }

    void TearDown() override
    {
        Hauptfenstermenue::TearDown();
        // The counting function holds a pointer to this fixture, so it must not stay set after the
        // fixture is destroyed.
        frmLogin_Mandant::umgebung() = frmLogin_Mandant::standard_umgebung();
        // These names are removed even if they were registered before the test, whereas the loop
        // below spares whatever vorher_ contains.
        for (const char *fenster :
             {"MitarbeiterVerwaltung", "Mandatenverwaltung", "Taschenrechner", "Hauptmenu",
              "erste_hinweise", "fehlerprot", "language_set", "frmLogin_Mandant", "KundenSuche"})
            shell::modulfenster_entfernen(QString::fromLatin1(fenster));
        // Every window the program's wiring registered goes too: a later test that finds a real
        // window registered would open it without a database.
        for (const QString &fenster : shell::registrierte_modulfenster())
            if (!vorher_.contains(fenster))
                shell::modulfenster_entfernen(fenster);
        // The hooks are static and would carry over into later tests. They are emptied after the
        // base class's TearDown(), so anything that closes there still finds them set.
        Hauptmenu::programmende = {};
        erste_hinweise::anbindung = {};
        people::mitarbeiterverwaltung_umgebung_setzen({});
        Mandatenverwaltung::umgebung_setzen({});
        Public::schemapruefung_registrieren({});
        Public::preisauswahl_registrieren({});
        pruef_DB_Mitarbeiter::setDatenquellenWahl({});
        forms::setApplicationTitle(titel_);
    }

    // Returns the row's ID, which is what AKT_MANDANT_ID holds; nummer goes into Mandant_Nr. The
    // values follow the column order, number before name, the reverse of the parameters.
    int mandant(const char *name, int nummer)
    {
        return anlegen(
            QStringLiteral("INSERT INTO Mandanten (Mandant_Nr, Name, Progr_PW) VALUES (?, ?, '')"),
            {nummer, QString::fromUtf8(name)});
    }

    int schemapruefungen = 0;

private:
    QString titel_;
    QStringList vorher_;
};

TEST_F(Verdrahtung, MandantWechselMeldetAnUndLaesstDieFensterOffen)
{
    const int erste = mandant("Erste GmbH", 1);
    const int zweite = mandant("Zweite KG", 2);
    Hauptfenster::AKT_MANDANT_ID = erste;
    Hauptfenster::lbl_Mandant = QStringLiteral("Erste GmbH");
    Start_Form *f = starten();
    f->menue_aktualisieren();
    ASSERT_TRUE(f->menu(QStringLiteral("Menu_Mandant_Wechsel"))->isEnabled());
    forms::instance<shelltest::Kasse>()->Show();
    // Leaves German first, since otherwise the reset to German after the log-in could not be seen.
    f->mnu_sprache_english->trigger();

    f->menu(QStringLiteral("Menu_Mandant_Wechsel"))->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<frmLogin_Mandant>());
    auto *anmeldung = forms::instance<frmLogin_Mandant>();
    EXPECT_TRUE(anmeldung->isVisible());
    // Positions count from 0, so 1 selects the second company, "Zweite KG".
    anmeldung->grdDataGrid->recordSource()->setPosition(1);
    anmeldung->cmdOK->click();

    EXPECT_FALSE(forms::isInstanceLoaded<frmLogin_Mandant>());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, zweite);
    // The same pointer as before: the change updates the running main window and does not build a
    // new one.
    EXPECT_EQ(forms::instance<Start_Form>(), f);
    EXPECT_EQ(f->lbl_Mandant->text(), QStringLiteral("Zweite KG"));
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(schemapruefungen, 1);
    // The log-in sets the language back to German, and so does the menu.
    EXPECT_EQ(Programm_Bezeichnungen::Sprachcode, QStringLiteral("de"));
    EXPECT_TRUE(f->mnu_sprache_german->isChecked());
    EXPECT_FALSE(f->mnu_sprache_english->isChecked());

    // A single company without password: logged into at once, nothing stays open of the log-in.
    sql(QStringLiteral("DELETE FROM Mandanten WHERE ID = ?"), {zweite});
    f->menu(QStringLiteral("Menu_Mandant_Wechsel"))->trigger();
    EXPECT_FALSE(forms::isInstanceLoaded<frmLogin_Mandant>());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, erste);
    EXPECT_EQ(f->lbl_Mandant->text(), QStringLiteral("Erste GmbH"));
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    // The log-in without a dialog runs the schema check as well: one for each of the two changes.
    EXPECT_EQ(schemapruefungen, 2);
}

// A company change closes every window opened under a right that the new company does not grant
// the operator without a password: the tools window and the clean-up it opened. A window opened
// under a right that is open there stays, and so does one opened under none.
TEST_F(Verdrahtung, FirmenwechselSchliesstFensterOhneDasRechtDerNeuenFirma)
{
    const int erste = mandant("Erste GmbH", 1);
    const int zweite = mandant("Zweite KG", 2);
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    Hauptfenster::AKT_MANDANT_ID = erste;
    Hauptfenster::lbl_Mandant = QStringLiteral("Erste GmbH");
    Start_Form *f = starten();
    f->menue_aktualisieren();
    // The operator's tab is chosen before the sign-on, which then makes Anna the current operator.
    // Her rights decide below which windows stay open.
    f->tab_waehlen(reiter_von(f, anna));
    Mitarbeiter::mitarbeiter_anmelden();
    ASSERT_EQ(pws_pruefen::aktueller_bediener(), anna);
    // The right as typed in company 1.
    f->pruefumgebung.recht = [](const QString &recht) {
        return recht == QLatin1String("PW_DB_Tools");
    };
    ASSERT_TRUE(f->menueintrag_Click(QStringLiteral("mnu_Datenbank_admin")));
    auto *werkzeuge = forms::instance<Datenbank>();
    // The test attaches no right to the clean-up window. It is expected to close because it was
    // opened from the tools window.
    werkzeuge->Cmd_Datenbereinigung->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Datenbereinigung>());
    auto *kasse = forms::instance<shelltest::Kasse>();
    kasse->Show();
    // Kasse is shown directly and not through the menu, so the right it counts as opened under has
    // to be recorded by hand.
    shell::unter_recht_geoeffnet(kasse, QStringLiteral("PW_Kasse"));
    auto *kunden = forms::instance<shelltest::KundenVerwaltung>();
    kunden->Show();

    f->menu(QStringLiteral("Menu_Mandant_Wechsel"))->trigger();
    auto *anmeldung = forms::instance<frmLogin_Mandant>();
    anmeldung->grdDataGrid->recordSource()->setPosition(1);
    anmeldung->cmdOK->click();
    // Without a completed change the checks that follow would say nothing, so the test ends here
    // if it failed.
    ASSERT_EQ(Hauptfenster::AKT_MANDANT_ID, zweite);
    EXPECT_FALSE(forms::isInstanceLoaded<Datenbank>());
    EXPECT_FALSE(forms::isInstanceLoaded<Datenbereinigung>());
    // The test has added no PWs row yet: PW_Kasse then counts as open in the new company, while
    // PW_DB_Tools does not.
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::KundenVerwaltung>());

    // A right behind a password in the new company closes its window at the next change.
    sql(QStringLiteral("INSERT INTO PWs (PW_Mandant_ID, PW_Mitarbeiter_ID, PW_Kasse) VALUES (?, "
                       "?, 'x')"),
        {erste, anna});
    f->menu(QStringLiteral("Menu_Mandant_Wechsel"))->trigger();
    // Fetched again because the earlier log-in window was unloaded after its change and the old
    // pointer no longer refers to a live window.
    anmeldung = forms::instance<frmLogin_Mandant>();
    anmeldung->grdDataGrid->recordSource()->setPosition(0);
    anmeldung->cmdOK->click();
    ASSERT_EQ(Hauptfenster::AKT_MANDANT_ID, erste);
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
    // Opened under no right, this window outlasts both changes.
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::KundenVerwaltung>());
}

TEST_F(Verdrahtung, ProgrammendeDesKachelmenuesLaeuftUeberDenShutdown)
{
    schreiben("Hauptmenu", "Hauptmenu_Start", QStringLiteral("0"));
    starten();
    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    // Has to exist before the click, so that it is in place when the request to end the program
    // arrives.
    testenv::ErwartetesProgrammende ende;
    forms::instance<Hauptmenu>()->label_Programmende->click();
    EXPECT_TRUE(ende.angefordert());
    EXPECT_FALSE(forms::isInstanceLoaded<Start_Form>());
    // The stored operator tab is the trace the shutdown leaves, the same one that closing the main
    // window produces.
    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_1"), QStringLiteral("0"));
}

#include "hauptfenster_menue_test.moc"
