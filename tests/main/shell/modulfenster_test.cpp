/*
 * Clicks the main window's menu entries through menueintrag_Click and checks what follows: the
 * right asked for, the window loaded, the message shown and the returned flag. The table test
 * replaces only the rights check and sets up company, employee and operator for real, so each row
 * shows where the chain of checks stops. The other tests use the real rights check, a first
 * employee added while the program runs, and the link between the window table and the menu. They
 * need starten() first, and messages must be scripted before the click that brings them up.
 */
#include "main/people/pws_pruefen.h"
#include "tests/main/shell/hauptfenster_test.h"

#include <QAction>

// The first five members set up a case, the last three are what it must lead to. recht can be
// false and still have no effect: Menu_ArtikelSuche asks for no right and opens its window all the
// same.
struct ModulFall
{
    const char *eintrag;
    bool recht; // what the right check answers
    int mandant;
    bool mitarbeiter; // an employee exists
    bool bediener; // an operator is logged on
    const char *gefragtes_recht; // "" when the right is not asked
    const char *geoeffnet; // the window that opens; nullptr for none
    const char *meldung; // the message shown; nullptr for none
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ModulFall. A
// failing row then reads like "Menu_Kasse R1 C0 E0 O0".
void PrintTo(const ModulFall &f, std::ostream *os)
{
    *os << f.eintrag << " R" << f.recht << " C" << f.mandant << " E" << f.mitarbeiter << " O"
        << f.bediener;
}

const char *const kein_mitarbeiter_text =
    "Bitte legen Sie zuerst in der Mitarbeiterverwaltung einen Mitarbeiter an.";
const char *const kein_bediener_text = "Bitte zuerst als Mitarbeiter (Bediener) anmelden!";

class Modulpruefung : public HauptfensterTest, public ::testing::WithParamInterface<ModulFall>
{
};

// The main window is left out because it stays loaded throughout. Whatever else is open is listed,
// so a second, unwanted window shows up in the comparison.
QStringList geladene_modulfenster()
{
    QStringList namen;
    for (forms::Form *f : forms::loadedForms()) {
        if (f->formName() != QLatin1String("Start_Form"))
            namen << f->formName();
    }
    return namen;
}

TEST_P(Modulpruefung, PrueftInDerReihenfolgeRechtMandantMitarbeiterBediener)
{
    const ModulFall &fall = GetParam();
    // The id stays 0 without an employee. Rows with an operator therefore need mitarbeiter true as
    // well, or reiter_von would look for a tab of nobody.
    const int anna = fall.mitarbeiter ? mitarbeiter_anlegen(QStringLiteral("Anna")) : 0;
    Start_Form *f = starten();
    if (fall.bediener) {
        f->tab_waehlen(reiter_von(f, anna));
        Mitarbeiter::mitarbeiter_anmelden();
        // Stops here if the log-on failed; otherwise the case would run on as one without an
        // operator and fail for a misleading reason.
        ASSERT_EQ(pws_pruefen::aktueller_bediener(), anna);
    }
    // Set after the log-on and directly, so the row's company holds whatever the start has chosen.
    Hauptfenster::AKT_MANDANT_ID = fall.mandant;
    QStringList gefragt;
    // Captures the locals by reference, so it may run only while this test body does. It records
    // each question, which shows both the right asked for and how often.
    f->pruefumgebung.recht = [&](const QString &recht) {
        gefragt << recht;
        return fall.recht;
    };
    if (fall.meldung)
        dialoge.expectMessage(QString::fromUtf8(fall.meldung), forms::vbOK,
                              QStringLiteral("Information"));

    const bool geoeffnet = f->menueintrag_Click(QString::fromUtf8(fall.eintrag));

    // A right asked twice would join to "PW_Kasse,PW_Kasse" and fail; no question at all joins to
    // the empty text of the rows without a right.
    EXPECT_EQ(gefragt.join(QLatin1Char(',')), QString::fromUtf8(fall.gefragtes_recht));
    // The entry opened its own window (the first-steps dialog and the employee window are not).
    const bool eigenes_fenster = fall.geoeffnet
        && shell::menueintrag(QString::fromUtf8(fall.eintrag))->fenster
            == QString::fromUtf8(fall.geoeffnet);
    // Menu_Kasse without a company loads erste_hinweise, which is not the window its table entry
    // names, so the click must return false although a window opened.
    EXPECT_EQ(geoeffnet, eigenes_fenster);
    EXPECT_EQ(geladene_modulfenster(),
              fall.geoeffnet ? QStringList {QString::fromUtf8(fall.geoeffnet)} : QStringList {});
    EXPECT_EQ(dialoge.shown().size(), fall.meldung ? 1u : 0u);
}

// Rows that lack several things at once prove the order: with company, employee and operator all
// missing, Menu_Kasse leads to erste_hinweise, and with the company present the missing employee
// is reported before the missing operator. Other rows show checks an entry skips: Mnu_Tickets
// without an employee goes straight to the operator message.
INSTANTIATE_TEST_SUITE_P(
    Menueintraege, Modulpruefung,
    ::testing::Values(
        // entry, right, company, employee, operator -> right asked, window, message
        ModulFall {"Menu_Kasse", true, 1, true, true, "PW_Kasse", "Kasse", nullptr},
        ModulFall {"Menu_Kasse", false, 1, true, true, "PW_Kasse", nullptr, nullptr},
        ModulFall {"Menu_Kasse", true, 0, false, false, "PW_Kasse", "erste_hinweise", nullptr},
        ModulFall {"Menu_Kasse", true, 1, false, false, "PW_Kasse", "MitarbeiterVerwaltung",
                   kein_mitarbeiter_text},
        ModulFall {"Menu_Kasse", true, 1, true, false, "PW_Kasse", nullptr, kein_bediener_text},
        ModulFall {"Menu_ArtikelSuche", false, 0, true, true, "", "Artikelsuche", nullptr},
        ModulFall {"Menu_ArtikelSuche", true, 0, false, false, "", "MitarbeiterVerwaltung",
                   kein_mitarbeiter_text},
        ModulFall {"Menu_KundenVerwaltung", true, 0, true, true, "PW_Kundenverwaltung",
                   "KundenVerwaltung", nullptr},
        ModulFall {"Mnu_Tickets", true, 1, false, false, "PW_Terminbuch", nullptr,
                   kein_bediener_text},
        ModulFall {"Mnu_Tickets", true, 0, true, true, "PW_Terminbuch", "erste_hinweise", nullptr},
        ModulFall {"Menu_Mandatenverwaltung", true, 0, false, false, "PW_Mandantenverwaltung",
                   "Mandatenverwaltung", nullptr},
        ModulFall {"Menu_MitarbeiterVerwaltung", true, 0, false, false, "PW_Mitarbeiterverwaltung",
                   "erste_hinweise", nullptr},
        ModulFall {"Menu_MitarbeiterVerwaltung", true, 1, false, false, "PW_Mitarbeiterverwaltung",
                   "MitarbeiterVerwaltung", nullptr},
        ModulFall {"Mnu_Konfiguration", true, 0, false, false, "PW_Konfiguration", "Konfiguration",
                   nullptr},
        ModulFall {"Mnu_Konfiguration", false, 1, true, true, "PW_Konfiguration", nullptr, nullptr},
        // The article tables the explorer is handed need the article right.
        ModulFall {"mnu_Lagerorte_edit", false, 1, true, true, "PW_Artikelverwaltung", nullptr,
                   nullptr},
        ModulFall {"mnu_artikel_kategorien_edit", false, 1, true, true, "PW_Artikelverwaltung",
                   nullptr, nullptr},
        ModulFall {"mnu_Spalten_biblio_edit", false, 1, true, true, "PW_Artikelverwaltung", nullptr,
                   nullptr}));

// The real rights check: with nobody logged on a protected module refuses and says why.
TEST_F(HauptfensterTest, OhneBedienerVerweigertDasRechtDenModul)
{
    mitarbeiter_anlegen(QStringLiteral("Anna"));
    Start_Form *f = starten();
    dialoge.expectMessage(QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie "
                                         "sich zuerst über Ihren Mitarbeiter-Reiter an."),
                          forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(f->menueintrag_Click(QStringLiteral("Menu_Kasse")));
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
}

// The first employee counts as soon as it exists, without a restart.
TEST_F(HauptfensterTest, ErsterMitarbeiterZaehltSofort)
{
    Start_Form *f = starten();
    dialoge.expectMessage(QString::fromUtf8(kein_mitarbeiter_text), forms::vbOK,
                          QStringLiteral("Information"));
    // This entry asks for neither right nor company, so only the employee and operator checks can
    // stop it.
    EXPECT_FALSE(f->menueintrag_Click(QStringLiteral("Menu_ArtikelSuche")));
    // The refusal also opened the employee window; it is closed before the employee is added.
    forms::instance<shelltest::MitarbeiterVerwaltung>()->Unload();

    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    Mitarbeiter::mitarbeiter_tabs_laden();
    f->tab_waehlen(0);
    // The test does not call mitarbeiter_anmelden itself: the click on the tab has to make Anna
    // the operator.
    klicken(f, reiter_von(f, anna));
    ASSERT_EQ(pws_pruefen::aktueller_bediener(), anna);
    EXPECT_TRUE(f->menueintrag_Click(QStringLiteral("Menu_ArtikelSuche")));
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Artikelsuche>());
}

TEST_F(HauptfensterTest, EintragOhneGebautesFensterIstGesperrt)
{
    Start_Form *f = starten();
    EXPECT_TRUE(f->menu(QStringLiteral("Menu_Kasse"))->isEnabled());
    EXPECT_FALSE(f->menu(QStringLiteral("Menu_Bestellung"))->isEnabled());
    EXPECT_FALSE(f->update->isEnabled());
    // The calculator window exists already.
    EXPECT_TRUE(f->menu(QStringLiteral("Mnu_Taschenrechner"))->isEnabled());

    // The entry is matched by the registered name, so the form class behind it does not matter
    // here.
    registrieren<shelltest::Journal>("Bestellung");
    f->menue_aktualisieren();
    EXPECT_TRUE(f->menu(QStringLiteral("Menu_Bestellung"))->isEnabled());
}

// Every entry of the window table has its menu entry, under the caption the menu shows.
TEST_F(HauptfensterTest, JederTabelleneintragHatSeinenMenueeintrag)
{
    Start_Form *f = starten();
    for (const shell::Menueintrag &e : shell::menueintraege()) {
        QAction *a = f->menu(e.menu);
        // Fatal, because the next lines dereference the action.
        ASSERT_NE(a, nullptr) << e.menu.toStdString();
        EXPECT_EQ(a->text(), e.beschriftung);
        EXPECT_EQ(a->objectName(), e.menu);
    }
}
