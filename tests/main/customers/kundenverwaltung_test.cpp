/*
 * Drives the customer window through its buttons, boxes and message boxes on a small real
 * database. The fixture stores an ordinary customer and the walk-in customer, and closes the
 * window again after the test, answering the question about unsaved input if there is any. The
 * window's status moves from RUHE to BEARBEITEN or NEU and back on saving or cancelling, and
 * decides which boxes and buttons are locked, so the tests read it after the steps that should
 * change it. Expected messages are queued before the action that raises them. Where it matters
 * what was stored, the tests read the table and not just the window.
 */
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/geheimnisse.h"
#include "main/core/schnellhilfe.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundenkennwort.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/bank/bankverzeichnis_datei.h"
#include "tests/main/customers/kundentest.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace kunden;

namespace {

// The customer window on a small customer table, loaded as its menu entry loads it.
template<typename Art> class KundenverwaltungFenster : public kundentest::Kundendatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        kundentest::Kundendatenbank<Art>::daten_anlegen();
        // The settings table is in none of the modules that tabellen_anlegen looks through, so it
        // is created straight from its own module.
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        // tabellen_anlegen matches names without regard to case and passes over a name it does not
        // find, so a typing error here would show up just when the table is used.
        ASSERT_TRUE(kundentest::tabellen_anlegen({QStringLiteral("Rechnung"),
                                                  QStringLiteral("Lieferschein"),
                                                  QStringLiteral("Verkauf")}));
        KundenverwaltungUmgebung u;
        // The operator's name is what editing writes into the adviser box.
        u.bediener_name = [] {
            return QStringLiteral("Anna");
        };
        kundenverwaltung_umgebung_setzen(std::move(u));
        meier = this->kunde(QStringLiteral("Meier"), 1001);
        // The adviser differs from the operator Anna on purpose, so that editing has someone to
        // warn about. The line break in Kunde_Info2 is there for the multi-line box.
        this->ausfuehren(QStringLiteral("UPDATE Kunden SET Kundenberater = 'Bert', Ort = 'Köln', "
                                        "Kunde_Info2 = 'Zeile 1\nZeile 2' WHERE ID = %1")
                             .arg(meier));
        // The walk-in customer, which the window refuses to edit. Its number 1 is below Meier's
        // 1001, so the number proposed for a new customer is still 1002.
        schnell = this->kunde(QStringLiteral("Schnellkunde"), 1);
    }

    void TearDown() override
    {
        // Asked first because instance() would otherwise create a window just to close it.
        if (forms::isInstanceLoaded<Kundenverwaltung>()) {
            Kundenverwaltung *f = forms::instance<Kundenverwaltung>();
            // A script of its own, so that this answer does not mix with the messages the test
            // itself expected.
            forms::ScriptedDialogs ende;
            // A test that stopped early or ends while editing leaves unsaved input, and closing
            // then asks. Yes closes the window and drops the input.
            if (f->befehle.ungespeichert())
                ende.expectMessage(schliessen_frage, forms::vbYes, schliessen_titel);
            f->Unload();
        }
        // Deletes the closed window now, while its surroundings and the database it works on are
        // still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kundenverwaltung_umgebung_setzen({});
        kundentest::Kundendatenbank<Art>::TearDown();
    }

    // To be called before an edit begins, as the window does not change to another customer while
    // one is being edited.
    Kundenverwaltung *oeffnen(qint64 id)
    {
        Kundenverwaltung *f = kundenverwaltung_oeffnen();
        f->kunde_zeigen(id);
        return f;
    }

    // Reads what the window shows. The stored value comes from wert, and the two differ during an
    // edit.
    static QString box(Kundenverwaltung *f, int index) { return f->txtFields(index)->text(); }

    qint64 meier = 0;
    qint64 schnell = 0;
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(KundenverwaltungFenster, Datenbankarten, Artname);

TYPED_TEST(KundenverwaltungFenster, LaedtInRuheMitGesperrtenFeldern)
{
    Kundenverwaltung *f = this->oeffnen(this->meier);
    EXPECT_EQ(f->objectName(), QStringLiteral("KundenVerwaltung"));
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));
    EXPECT_EQ(f->txtFields.Count(), 100);
    EXPECT_EQ(this->box(f, feld::Name), QStringLiteral("Meier"));
    EXPECT_EQ(this->box(f, feld::Kunde_Info2), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->meier));
    // Covers the indexes 0 to 99 that the count above has confirmed, and names the box that is not
    // locked.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(f->txtFields(i)->isReadOnly()) << i;
    EXPECT_TRUE(f->cmd_neu_DS->isEnabled());
    EXPECT_TRUE(f->cmd_bearbeite_DS->isEnabled());
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_EQ(f->Combo_suche_in_Spalte->count(), 14);
    EXPECT_EQ(f->Combo_suche_in_Spalte->currentText(), QStringLiteral("Ku_Nr"));
    EXPECT_EQ(f->Combo_Statistik_Auswahl->currentText(),
              QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f->txt_DATUM_bis->Value().date(), QDate::currentDate().addDays(1));
    EXPECT_TRUE(f->txtFields(feld::Kunde_Info2)->mehrzeilig());
    // The password column must not be offered for searching; -1 means the entry was not found.
    EXPECT_EQ(f->Combo_suche_in_Spalte->findText(QStringLiteral("Login_PW")), -1);
    EXPECT_EQ(suchspalten(true, true).size(), 28) << "29 entries of old, without the password";
    EXPECT_TRUE(this->dialoge.verify());
}

// Edit stamps the adviser and warns about the other one; cancel brings every box back.
TYPED_TEST(KundenverwaltungFenster, BearbeitenUndAbbrechen)
{
    Kundenverwaltung *f = this->oeffnen(this->meier);
    f->cmd_bearbeite_DS->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("BEARBEITEN"));
    // Just the box has changed so far. The row still names Bert, and cancelling brings him back
    // below.
    EXPECT_EQ(this->box(f, feld::Kundenberater), QStringLiteral("Anna"));
    EXPECT_EQ(f->lbl_Kundenberater->text(),
              QStringLiteral("Achtung. Der Datensatz wurde zuletzt von einem anderen Mitarbeiter "
                             "(Bert) geändert!"));
    EXPECT_FALSE(f->txtFields(feld::Name)->isReadOnly());
    // The grid is locked so that it cannot be used to move to another row during the edit.
    EXPECT_FALSE(f->grdDataGrid->isEnabled());
    EXPECT_TRUE(f->Combo_Anrede->isEnabled());
    f->txtFields(feld::Name)->setText(QStringLiteral("Meyer"));
    f->Combo_Anrede->setCurrentText(QStringLiteral("Familie"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));
    EXPECT_EQ(this->box(f, feld::Name), QStringLiteral("Meier"));
    EXPECT_EQ(this->box(f, feld::Kundenberater), QStringLiteral("Bert"));
    // No title was ever stored for Meier, so going back means an empty box and not the "Familie"
    // just chosen.
    EXPECT_EQ(this->box(f, feld::Anrede), QString());
    EXPECT_EQ(f->lbl_Kundenberater->text(), QString());
    EXPECT_TRUE(f->txtFields(feld::Name)->isReadOnly());
    // Read from the table, to show that the changed name never got there.
    EXPECT_EQ(this->wert(this->meier, QStringLiteral("Name")).toString(), QStringLiteral("Meier"));
    EXPECT_TRUE(this->dialoge.verify());
}

// New with typing, a refused save that keeps the entry, then a save that goes through.
TYPED_TEST(KundenverwaltungFenster, NeuerKundeUeberDieKnoepfe)
{
    Kundenverwaltung *f = this->oeffnen(this->meier);
    f->cmd_neu_DS->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("NEU"));
    EXPECT_EQ(f->SSTab1->currentIndex(), tab_adresse);
    // The next number after 1001, the highest one in the table.
    EXPECT_EQ(this->box(f, feld::Ku_Nr), QStringLiteral("1002"));
    EXPECT_EQ(this->box(f, feld::Name), QString());
    f->txtFields(feld::Name)->setText(QStringLiteral("D'Angelo"));
    // Has the right form but names a day that does not exist, so checking the form alone would let
    // it through.
    f->txtFields(feld::Geburtsdatum)->setText(QStringLiteral("30.02.1990"));
    this->dialoge.expectMessage(
        QStringLiteral("\"30.02.1990\" ist kein gültiges Geburtsdatum. Bitte das Datum als "
                       "TT.MM.JJJJ eingeben (z.B. 17.05.1980) oder das Feld leer lassen."),
        forms::vbOK, speichern_titel);
    // The button that saves and closes is used on purpose: a refused save has to stop the closing
    // as well.
    f->cmd_SPEICHERN_exit->click();
    EXPECT_TRUE(forms::isInstanceLoaded<Kundenverwaltung>()) << "a refused save does not close";
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("NEU"));
    EXPECT_FALSE(f->txtFields(feld::Name)->isReadOnly());
    EXPECT_EQ(this->box(f, feld::Name), QStringLiteral("D'Angelo"));

    // Just the date is corrected. The name is still the one typed before the refusal, and it is
    // the one stored.
    f->txtFields(feld::Geburtsdatum)->setText(QStringLiteral("28.02.1990"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));
    // Exactly one row with this name and number, so the refused attempt has left none behind. The
    // apostrophe in the name must reach the table unchanged.
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = ? AND "
                                          "Ku_NR = 1002"),
                           {QStringLiteral("D'Angelo")}),
              1);
    EXPECT_TRUE(this->dialoge.verify());
}

// Closing with unsaved input asks; No keeps the window and the input.
TYPED_TEST(KundenverwaltungFenster, SchliessenFragtBeiUngespeichertenEingaben)
{
    Kundenverwaltung *f = this->oeffnen(this->meier);
    f->cmd_bearbeite_DS->click();
    f->txtFields(feld::Ort)->setText(QStringLiteral("Bonn"));
    this->dialoge.expectMessage(schliessen_frage, forms::vbNo, schliessen_titel);
    // Unload returns false when the user keeps the window open, so the caller can tell that it has
    // not closed.
    EXPECT_FALSE(f->Unload());
    EXPECT_TRUE(forms::isInstanceLoaded<Kundenverwaltung>());
    EXPECT_EQ(this->box(f, feld::Ort), QStringLiteral("Bonn"));
    this->dialoge.expectMessage(schliessen_frage, forms::vbYes, schliessen_titel);
    EXPECT_TRUE(f->Unload());
    // Yes closes without saving: the table still holds Köln and not the Bonn that was typed.
    EXPECT_EQ(this->wert(this->meier, QStringLiteral("Ort")).toString(), QStringLiteral("Köln"));
    EXPECT_TRUE(this->dialoge.verify());
}

// Showing another customer is refused while one is edited; the walk-in customer is not edited.
TYPED_TEST(KundenverwaltungFenster, SperrenWaehrendDerEingabe)
{
    Kundenverwaltung *f = this->oeffnen(this->schnell);
    this->dialoge.expectMessage(schnellkunde_text, forms::vbOK, schnellkunde_titel);
    // The click just raises the message; the window does not enter the editing state.
    f->cmd_bearbeite_DS->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));

    // Allowed here, because the refused edit has left the window in RUHE.
    f->kunde_zeigen(this->meier);
    f->cmd_neu_DS->click();
    // The text is fetched for the status NEU, so the test does not repeat its wording.
    this->dialoge.expectMessage(*erweiterte_suche_sperre(Status::NEU), forms::vbOK, QString());
    f->erweiterte_suche({this->schnell});
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("NEU"));
    // The refused list of hits is not kept for later either.
    EXPECT_TRUE(f->ERWEITERTE_SUCHE_IDS.isEmpty());
    // A scanned code while typing on the address tab becomes the customer number.
    f->serielle_scanner_daten_uebergabe(QStringLiteral("4242"));
    // The scan replaces the number that the click on New had put into the box.
    EXPECT_EQ(this->box(f, feld::Ku_Nr), QStringLiteral("4242"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_TRUE(this->dialoge.verify());
}

// The help symbols of the finance tab open the quick help with their own texts, one window.
TYPED_TEST(KundenverwaltungFenster, HilfesymboleZeigenIhreSchnellhilfe)
{
    // The switch is global and outlives the window, so it gets a known value before the window
    // opens and is set back at the end.
    public3::Hilfe_Symbole_sichtbar = false;
    Kundenverwaltung *f = this->oeffnen(this->meier);
    // The tab must be in front, as widgets on a hidden page do not count as visible.
    f->SSTab1->setCurrentIndex(tab_finanzen);
    f->show_help->click();
    // The second click meets a help window that is already open and must replace its text: first
    // the text for 1, then the one for 0.
    for (int n : {1, 0}) {
        ASSERT_TRUE(f->help(n)->isVisible()) << n;
        QTest::mouseClick(f->help(n), Qt::LeftButton);
        ASSERT_TRUE(forms::isInstanceLoaded<Quick_help>()) << n;
        Quick_help *hilfe = forms::instance<Quick_help>();
        EXPECT_TRUE(hilfe->isVisible());
        EXPECT_EQ(hilfe->info->toPlainText(), public3::quick_help_text(fenstername, n));
    }
    // Checks fixed words of the text for symbol 0, the last one clicked. The comparison in the
    // loop alone would also pass if the lookup gave an empty text.
    EXPECT_TRUE(forms::instance<Quick_help>()->info->toPlainText().startsWith(
        QStringLiteral("Bei aktivierter Option wird beim Verkauf eines Artikel an den aktuellen "
                       "Kunden der aktuelle Verkaufspreis protokolliert.")));
    forms::instance<Quick_help>()->Unload();
    f->show_help->click();
    public3::Hilfe_Symbole_sichtbar = false;
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace

namespace {

// The stored remote password appears only on request and only with the customer right; without
// a bank file of its own the bank picker takes the system's Bundesbank list.
TYPED_TEST(KundenverwaltungFenster, KennwortNurAufAnfrageMitRechtUndBankverzeichnisDesSystems)
{
    // Stored encrypted with the program's own secret store, so that the window can turn it back
    // into the readable text for the message.
    this->ausfuehren(
        QStringLiteral("UPDATE Kunden SET Login_PW = '%1' WHERE ID = %2")
            .arg(Public::Geheimnisspeicher::programm().verschluesseln(QStringLiteral("fern-pw")))
            .arg(this->meier));
    bool recht = false;
    QStringList gefragt;
    KundenverwaltungUmgebung u;
    u.recht_pruefen = [&](const QString &r) {
        gefragt << r;
        return recht;
    };
    // The function refers to variables of this test, so the test can grant the right later without
    // setting the surroundings again. TearDown replaces it.
    kundenverwaltung_umgebung_setzen(u);
    Kundenverwaltung *f = this->oeffnen(this->meier);
    EXPECT_EQ(this->box(f, feld::Login_PW), QString()) << "never loaded into the window";
    f->cmd_Kennwort_anzeigen->click(); // refused: nothing shown
    recht = true;
    this->dialoge.expectMessage(QStringLiteral("Login Kennwort: fern-pw"), forms::vbOK,
                                kennwort_titel);
    f->cmd_Kennwort_anzeigen->click();
    // One question for each of the two clicks: the first refusal is not remembered, and the right
    // is asked again before the password is shown.
    EXPECT_EQ(gefragt, QStringList(2, QStringLiteral("PW_Kundenverwaltung")));

    f->cmd_bearbeite_DS->click();
    f->txtFields(feld::BLZ)->setText(QStringLiteral("10020030")); // not listed
    f->cmd_suche_Bank->click();
    EXPECT_EQ(this->box(f, feld::Bankname), QString());
    f->txtFields(feld::BLZ)->setText(QStringLiteral("10020200"));
    f->cmd_suche_Bank->click();
    EXPECT_EQ(this->box(f, feld::Bankname), QStringLiteral("BHF-BANK"));
    // A count this large shows that the system's list was loaded and not a small file of the
    // shop's own.
    EXPECT_GT(f->Combo_Bankname->count(), 1000);
    EXPECT_EQ(f->Combo_Bankname->placeholderText(), QString());
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_TRUE(this->dialoge.verify());
}

// A bank whose name is longer than the record's field comes in by its short name, from the
// search and from the list, and the record is stored as filled.
TYPED_TEST(KundenverwaltungFenster, LangerBanknameKommtMitKurznamenUndWirdGespeichert)
{
    Kundenverwaltung *f = this->oeffnen(this->meier);
    // The limit comes from the description of the column, so the test follows a change of its
    // length.
    const int breite = kunden::spalte_von_feld(feld::Bankname)->laenge;
    // Checks the whole list before a bank is picked, since a chosen entry goes into the record as
    // it stands. A failure prints the name that is too long.
    for (int i = 0; i < f->Combo_Bankname->count(); ++i)
        ASSERT_LE(f->Combo_Bankname->itemText(i).size(), breite)
            << f->Combo_Bankname->itemText(i).toStdString();
    f->cmd_bearbeite_DS->click();
    // "Postbank Ndl der DB Privat- und Firmenkundenbank" in the list of names.
    f->txtFields(feld::BLZ)->setText(QStringLiteral("10010010"));
    f->cmd_suche_Bank->click();
    EXPECT_EQ(this->box(f, feld::Bankname), QStringLiteral("Postbank Ndl DB PFK"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));
    // Read back from the table, so the short name was stored in full and not cut on the way.
    EXPECT_EQ(this->wert(this->meier, QStringLiteral("Bankname")).toString(),
              QStringLiteral("Postbank Ndl DB PFK"));

    // "DB Privat- und Firmenkundenbank (Deutsche Bank PGK) F 700" picked by its short name: the
    // first bank of that name gives the code.
    f->cmd_bearbeite_DS->click();
    f->Combo_Bankname->setCurrentText(QStringLiteral("DB PFK (Deutsche Bank PGK)"));
    // The test sets the text without a click in the list, so it calls the handler itself. This is
    // the way from the name to the code; the search button goes from the code to the name.
    f->Combo_Bankname_Click();
    EXPECT_EQ(this->box(f, feld::BLZ), QStringLiteral("10070024"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS(), QStringLiteral("RUHE"));
    EXPECT_EQ(this->wert(this->meier, QStringLiteral("Bankname")).toString(),
              QStringLiteral("DB PFK (Deutsche Bank PGK)"));
    // Name and code must be stored together, as the code came from the name and replaced the
    // earlier 10010010.
    EXPECT_EQ(this->wert(this->meier, QStringLiteral("BLZ")).toString(),
              QStringLiteral("10070024"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(KundenverwaltungFenster, BankverzeichnisFuelltBanknameUndBankleitzahl)
{
    // Must come before the window opens, as the list is filled while it loads. With this file it
    // has 6 entries in place of the system's long list.
    bankverzeichnis_anlegen();
    Kundenverwaltung *f = this->oeffnen(this->meier);
    EXPECT_EQ(f->Combo_Bankname->count(), 6);
    f->cmd_bearbeite_DS->click();
    f->txtFields(feld::BLZ)->setText(QStringLiteral("20050550"));
    f->cmd_suche_Bank->click();
    EXPECT_EQ(this->box(f, feld::Bankname), QStringLiteral("Hamburger Sparkasse"));
    f->txtFields(feld::BLZ)->setText(QStringLiteral("99999999"));
    f->cmd_suche_Bank->click(); // not listed: the name stays
    EXPECT_EQ(this->box(f, feld::Bankname), QStringLiteral("Hamburger Sparkasse"));
    f->Combo_Bankname->setCurrentText(QStringLiteral("O'Brien Bank"));
    f->Combo_Bankname_Click();
    EXPECT_EQ(this->box(f, feld::Bankname), QStringLiteral("O'Brien Bank"));
    // The name with an apostrophe must be found in the directory like any other.
    EXPECT_EQ(this->box(f, feld::BLZ), QStringLiteral("70020270"));
    // A name of the bank's own list longer than the field, which has no short name: cut.
    f->Combo_Bankname->setCurrentText(QStringLiteral("Targobank Düsseldorf Niederlas"));
    f->Combo_Bankname_Click();
    // The chosen entry is the name cut to 30 characters, and the code is found all the same, so
    // the lookup has to work with the cut form.
    EXPECT_EQ(this->box(f, feld::BLZ), QStringLiteral("30020900"));
    f->cmd_bearbeiten_ABBRUCH->click();
    // Cancelling also takes back what the bank lookup filled in. Meier has no bank code stored, so
    // the box is empty again.
    EXPECT_EQ(this->box(f, feld::BLZ), QString());
}

} // namespace
