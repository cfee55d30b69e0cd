/*
 * Drives the employee window through its own widgets and checks after the steps what the window
 * shows, what the database holds and which messages came up. The fixture creates and logs on one
 * employee; a test then opens the window with oeffnen(), moves its list with waehlen() and reads
 * the result back by SQL, so a value that merely looks right on screen does not pass. Messages are
 * announced to dialoge and password prompts are answered through antworten before the step that
 * raises them, so the order of these lines matters. Typed tests run once per database kind, the
 * Jet tests on one kind. A second fixture saves records through people::mitarbeiter_speichern
 * without a window.
 */
#include "main/core/eingabehilfen.h"
#include "main/core/nummernvergabe.h"
#include "main/core/schnellhilfe.h"
#include "main/people/MitarbeiterVerwaltung.h"
#include "main/people/kennwoerter.h"
#include "main/people/kennwort_hash.h"
#include "main/people/pws_pruefen.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/people/personal_test.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace mft {

// Column of PWs with the log-on password. It belongs to the database and not to a company, so pw()
// looks for it in the row with PW_Mandant_ID 0.
const QString login = QStringLiteral("PW_Mitarbeiter_login");

// Which frame buttons are enabled, and whether the list and the picture button are.
struct Zustand
{
    // The order is part of the contract: zustand() and the literals in the tests fill these by
    // position. As they are all bool, a member inserted in the middle shifts the meaning of those
    // literals without a type error.
    bool neu, aendern, loeschen, speichern, abbruch, liste, bild;
    // The defaulted comparison takes in each member, so a switch added above is compared at once,
    // provided zustand() and the literals fill it too.
    bool operator==(const Zustand &) const = default;
};

// Takes one snapshot of the whole button row, so a test compares it in a single check and notices
// a button that was switched by mistake, not just the one it pressed.
Zustand zustand(MitarbeiterVerwaltung *w)
{
    // In Qt isEnabled() is false also when a parent widget is disabled, so this records what the
    // user could really press.
    return {w->cmd_neu_DS->isEnabled(),
            w->cmd_bearbeite_DS->isEnabled(),
            w->cmd_loesche_DS->isEnabled(),
            w->cmd_SPEICHERN->isEnabled(),
            w->cmd_bearbeiten_ABBRUCH->isEnabled(),
            w->grdDataGrid->isEnabled(),
            w->cmd_suche_Bild->isEnabled()};
}

} // namespace mft

// The employee window on either kind of database, the master Chefin logged on.
template<typename Art> class MitarbeiterFenster : public PersonalTestBasis<Art>
{
protected:
    using Basis = PersonalTestBasis<Art>;
    using Basis::anmelden;
    using Basis::mitarbeiter_anlegen;
    using Basis::sql;
    using Basis::wert;

    // The order is fixed: the base prepares the database, then the employee is created because the
    // log-on needs her ID, and the log-on comes last so that a test can open the window right
    // away.
    void SetUp() override
    {
        Basis::SetUp();
        // This return ends SetUp alone, with chefin still 0. GoogleTest leaves out the test body
        // when a skip or a fatal failure has been recorded, and it calls TearDown in that case
        // too.
        if (!Basis::bereit())
            return;
        chefin = mitarbeiter_anlegen(QStringLiteral("Chefin"));
        // Number 7 is what the proposals in the tests are derived from: as the highest number in
        // the table it makes the first "neu" offer 8. Changing it changes the expected 8, 10 and
        // 11 further down.
        sql(QStringLiteral("UPDATE Mitarbeiter SET Mitarbeiter_NR = 7 WHERE ID = ?"), {chefin});
        // The owner's rights need her log-on password.
        Basis::mit_kennwort_anmelden(chefin, QStringLiteral("chefin1"));
    }
    void TearDown() override
    {
        // The question comes first because forms::instance() opens the window if there is none. A
        // window left loaded would be handed to the next test with its old list and state.
        if (forms::isInstanceLoaded<MitarbeiterVerwaltung>())
            forms::instance<MitarbeiterVerwaltung>()->Unload();
        if (forms::isInstanceLoaded<bildbetrachter>())
            forms::instance<bildbetrachter>()->Unload();
        // The base goes last, so the windows are unloaded while what the base set up for them is
        // still there.
        Basis::TearDown();
    }

    // Returns the one shared instance, opening it on the first call. Rows the window should see
    // when it opens must therefore be written before this call, and after Unload() or a close the
    // pointer has to be fetched again.
    MitarbeiterVerwaltung *oeffnen() { return forms::instance<MitarbeiterVerwaltung>(); }

    // Moves the list to the employee's row; the record fields follow.
    static void waehlen(MitarbeiterVerwaltung *w, int id)
    {
        // This has to be a reference: moving the window's own recordset is what makes its fields
        // follow, and the early return below leaves the cursor on the row found.
        ado::Recordset &rs = w->Mitarbeiterliste;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (rs.Fields(QStringLiteral("ID")).Value().toInt() == id)
                return;
        // ADD_FAILURE does not end the test. The statements after the call still run, with the
        // list standing behind its last row.
        ADD_FAILURE() << "Mitarbeiter " << id << " nicht in der Liste";
    }

    // Reads one column straight from the table. The column name is joined into the statement
    // because a placeholder can stand for a value but not for a name. Null and an empty text both
    // come back as an empty string, so tests that must tell them apart use wert() with isNull().
    static QString spalte(int id, const QString &name)
    {
        return wert(QStringLiteral("SELECT ") + name
                        + QStringLiteral(" FROM Mitarbeiter WHERE ID = ?"),
                    {id})
            .toString();
    }
    // A name that is not in the table gives 0, which the tests use as the sign that nothing was
    // saved or that the row is gone.
    static int id_von(const QString &name)
    {
        return wert(QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Name = ?"), {name}).toInt();
    }
    // Reads the stored password value of one employee. MAX yields a row even when nothing matches,
    // then with Null, so an empty result covers both "no row" and "no password in the row".
    static QString pw(int mitarbeiter, const QString &spalte)
    {
        // Database-wide columns are looked up under company 0 and the others under company 1:
        // mft::login is read with 0, kasse and lager with 1.
        return wert(QStringLiteral("SELECT MAX(") + spalte
                        + QStringLiteral(") FROM PWs WHERE PW_Mitarbeiter_ID = ? AND "
                                         "PW_Mandant_ID = ?"),
                    {mitarbeiter, people::ist_datenbankweit(spalte) ? 0 : 1})
            .toString();
    }

    // The ID of her row, set in SetUp; it is not her employee number, which is 7.
    int chefin = 0;
};

// Each TYPED_TEST of this fixture runs once for every type in Datenbankarten. The base class
// depends on the type there, so inherited members have to be written with this->, which the TEST_F
// tests on the Jet alias do not need.
TYPED_TEST_SUITE(MitarbeiterFenster, Datenbankarten, Artname);

// The tests that need the Access kind only.
using MitarbeiterFensterJet = MitarbeiterFenster<JetArt>;

TEST_F(MitarbeiterFensterJet, BearbeitungszustaendeSchaltenKnoepfeUndFelder)
{
    auto *w = oeffnen();
    // In the order of Zustand: at rest new, edit, delete and the list are on, while save, cancel
    // and the picture button are off. The second literal is the exact opposite, so all seven
    // switches must flip on "ändern" and flip back on "Abbruch".
    const mft::Zustand ruhe {true, true, true, false, false, true, false};
    const mft::Zustand eingabe {false, false, false, true, true, false, true};
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(mft::zustand(w), ruhe);
    EXPECT_TRUE(w->txtFields(2)->isReadOnly());
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Chefin"));

    w->cmd_bearbeite_DS->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(mft::zustand(w), eingabe);
    EXPECT_FALSE(w->txtFields(2)->isReadOnly());
    // One field that held a stored value and one that was empty are changed, because Abbruch has
    // to bring back the first and clear the second.
    w->txtFields(2)->setText(QStringLiteral("geändert"));
    w->txtFields(38)->setText(QStringLiteral("123"));
    w->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(mft::zustand(w), ruhe);
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Chefin"));
    EXPECT_TRUE(w->txtFields(38)->text().isEmpty());

    // "neu" proposes the highest number + 1, also when lower numbers are free.
    w->cmd_neu_DS->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_EQ(mft::zustand(w), eingabe);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->txtFields(0)->text(), QStringLiteral("8"));
    EXPECT_TRUE(w->txtFields(2)->text().isEmpty());
    // While editing a tab click only turns the page.
    w->SSTab1->setCurrentIndex(5);
    // With passwords loaded this label carries the employee's name; "--" shows that turning to the
    // page loaded none for the record being entered.
    EXPECT_EQ(w->lbl_Mitarbeiter->text(), QStringLiteral("--"));
    w->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Chefin"));
    EXPECT_EQ(mft::zustand(w), ruhe);
}

TEST_F(MitarbeiterFensterJet, EingeschraenkterBedienerSiehtNurSichSelbst)
{
    // A second employee must exist, otherwise a list with one row would prove nothing about the
    // restriction.
    mitarbeiter_anlegen(QStringLiteral("Anna"));
    // As the box reads it: "Nein" is "nein".
    for (const QString &nein : {QStringLiteral("nein"), QStringLiteral("Nein")}) {
        SCOPED_TRACE(nein.toStdString());
        // Written before the window opens, and the window is unloaded at the end of the round, so
        // both spellings are read by a freshly opened window.
        sql(QStringLiteral("UPDATE Mitarbeiter SET MASTERUSER = ? WHERE ID = ?"), {nein, chefin});
        auto *w = oeffnen();
        EXPECT_TRUE(w->eingeschraenkt());
        // isHidden() asks whether the widget itself was hidden. isVisible() would be false as well
        // whenever the window around it is not shown, and so would say nothing about the
        // restriction.
        EXPECT_TRUE(w->cmd_neu_DS->isHidden());
        EXPECT_TRUE(w->cmd_loesche_DS->isHidden());
        EXPECT_TRUE(w->Picture_SUCHE_EINGRENZEN->isHidden());
        EXPECT_EQ(w->Mitarbeiterliste.RecordCount(), 1);
        EXPECT_EQ(w->aktuelle_id(), chefin);
        // The slot is called directly to show that it refuses by itself and does not rely on its
        // button being hidden. No message is announced here, as no question may appear.
        w->cmd_loesche_DS_Click(); // nothing, no question
        EXPECT_EQ(id_von(QStringLiteral("Chefin")), chefin);
        w->Unload();
    }
}

// The window opens on the operator logged on, wherever the list sorts him; with nobody logged
// on, on the list's first row.
TYPED_TEST(MitarbeiterFenster, OeffnetBeimAngemeldetenBediener)
{
    // Both are created after Chefin but come before her by name, so the three cases differ: Chefin
    // has the oldest row, Bernd stands in the middle, and Anna is first in the list although she
    // was not created first.
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    struct Fall
    {
        int angemeldet; // 0: nobody
        int erwartet;
        QString name;
    };
    const Fall faelle[] = {
        {this->chefin, this->chefin, QStringLiteral("Chefin")},
        {bernd, bernd, QStringLiteral("Bernd")},
        {0, anna, QStringLiteral("Anna")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        // Being logged off is kept in two places, the selected tab and the flag, and both are set
        // here so that they agree.
        if (f.angemeldet == 0) {
            this->tabs.index = 0;
            Mitarbeiter::MA_angemeldet = false;
        } else if (Mitarbeiter::Bediener_ID != f.angemeldet) {
            // Chefin is still logged on from SetUp, so her case skips this. Logging her on again
            // would ask for her password, and no answer is queued here.
            this->anmelden(f.angemeldet);
        }
        auto *w = this->oeffnen();
        EXPECT_EQ(w->aktuelle_id(), f.erwartet);
        EXPECT_EQ(w->txtFields(2)->text(), f.name);
        EXPECT_EQ(w->windowTitle(),
                  QStringLiteral("Mitarbeiter Verwaltung [") + f.name + QLatin1Char(']'));
        w->Unload();
    }
}

// The box "darf weitere Mitarbeiter anlegen" shows each employee's stored value, never the
// choice made for the one shown before; Abbruch brings the stored one back, "neu" starts empty.
TYPED_TEST(MitarbeiterFenster, MasteruserBoxZeigtDenGespeichertenWert)
{
    struct Fall
    {
        const char *name;
        QVariant gespeichert;
        int box; // ListIndex: 0 "ja", 1 "nein", -1 empty
    };
    // "Nein" selects the same entry as "nein", since case does not count. Null and a text that is
    // neither choice, such as "nie", leave the box empty at -1 instead of falling back to one of
    // the two.
    const Fall faelle[] = {
        {"Anna", QStringLiteral("ja"), 0},    {"Bernd", QStringLiteral("nein"), 1},
        {"Clara", QStringLiteral("Nein"), 1}, {"Dora", QVariant(QMetaType(QMetaType::QString)), -1},
        {"Emil", QStringLiteral("nie"), -1},
    };
    // Holds pointers into faelle, which lives until the end of the test. QHash gives no fixed
    // order, so the loop below must hold for whichever employee comes next.
    QHash<int, const Fall *> nach_id;
    for (const Fall &f : faelle) {
        const int id = this->mitarbeiter_anlegen(QString::fromLatin1(f.name));
        this->sql(QStringLiteral("UPDATE Mitarbeiter SET MASTERUSER = ? WHERE ID = ?"),
                  {f.gespeichert, id});
        nach_id.insert(id, &f);
    }
    auto *w = this->oeffnen();
    // Each employee gets a choice other than his stored one, so a left-over one would show at
    // the next.
    for (auto it = nach_id.begin(); it != nach_id.end(); ++it) {
        SCOPED_TRACE(it.value()->name);
        this->waehlen(w, it.key());
        // The text field keeps the stored spelling, so Clara shows "Nein" here while her box
        // stands on the entry "nein".
        EXPECT_EQ(w->txtFields(11)->text(), it.value()->gespeichert.toString());
        EXPECT_EQ(w->Combo_MA_setrights->ListIndex(), it.value()->box);
        // A stored "ja" (box 0) gets 1, and boxes 1 and -1 get 0. The choice thus differs from the
        // stored one in each case, and Abbruch has something to undo.
        const int wahl = it.value()->box == 0 ? 1 : 0;
        w->cmd_bearbeite_DS->click();
        w->Combo_MA_setrights->setListIndex(wahl);
        // Choosing in the box writes the word into text field 11, so the field and the box have to
        // agree after a choice as well as after loading.
        EXPECT_EQ(w->txtFields(11)->text(), QString::fromLatin1(wahl == 0 ? "ja" : "nein"));
        w->cmd_bearbeiten_ABBRUCH->click();
        EXPECT_EQ(w->Combo_MA_setrights->ListIndex(), it.value()->box);
    }
    w->cmd_neu_DS->click();
    EXPECT_EQ(w->Combo_MA_setrights->ListIndex(), -1);
    w->cmd_bearbeiten_ABBRUCH->click();
}

TYPED_TEST(MitarbeiterFenster, NeuAendernLoeschenMitSonderzeichen)
{
    auto *w = this->oeffnen();
    w->cmd_neu_DS->click();
    // Removes the proposed number. A record saved without a number is expected to hold 0, not
    // Null, as checked below.
    w->txtFields(0)->setText(QString());
    // The texts contain characters with a meaning in SQL or in search patterns: an apostrophe,
    // quotation marks, brackets, # and a backslash. They must come back from the table unchanged.
    w->txtFields(2)->setText(QStringLiteral("O'Brien #1 [x]"));
    w->txtFields(3)->setText(QStringLiteral("Weg \"7\" [a]#b\\"));
    w->txtFields(30)->setText(QStringLiteral("geh'eim"));
    // An empty date has to be stored as Null. The check below therefore uses wert() with isNull(),
    // because spalte() would return an empty string for other contents as well.
    w->txtFields(13)->setText(QString());
    w->cmd_SPEICHERN->click();

    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    // Values are bound: texts are stored as typed, apostrophes included.
    const int id = this->id_von(QStringLiteral("O'Brien #1 [x]"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(this->spalte(id, QStringLiteral("Strasse")), QStringLiteral("Weg \"7\" [a]#b\\"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("Login_PW")), QStringLiteral("geh'eim"));
    // Saved without a choice beside another employee: no right to manage the others.
    EXPECT_EQ(this->spalte(id, QStringLiteral("MASTERUSER")), QStringLiteral("nein"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("Mitarbeiter_NR")), QStringLiteral("0"));
    EXPECT_TRUE(
        this->wert(QStringLiteral("SELECT Geburtsdatum FROM Mitarbeiter WHERE ID = ?"), {id})
            .isNull());
    // The record was saved without a value for PLZ, so the column is Null. This is the starting
    // point for the next part, which fills it by SQL and expects the window's save to leave it
    // alone.
    EXPECT_TRUE(
        this->wert(QStringLiteral("SELECT PLZ FROM Mitarbeiter WHERE ID = ?"), {id}).isNull());

    // Edit keeps the columns the window does not edit.
    this->sql(QStringLiteral("UPDATE Mitarbeiter SET PLZ = '12345' WHERE ID = ?"), {id});
    this->waehlen(w, id);
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("O'Brien #1 [x]"));
    w->cmd_bearbeite_DS->click();
    w->txtFields(4)->setText(QStringLiteral("Köln [Süd]"));
    w->txtFields(13)->setText(QStringLiteral("31.12.1980"));
    w->txtFields(10)->setText(QStringLiteral("38"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("Ort")), QStringLiteral("Köln [Süd]"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("PLZ")), QStringLiteral("12345"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("Woche_Arbeitszeit")), QStringLiteral("38"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Geburtsdatum FROM Mitarbeiter WHERE ID = ?"), {id})
                  .toDate(),
              QDate(1980, 12, 31));

    // Delete: No keeps the row; Yes removes it with its password rows.
    this->pws_zeile(id, kasse, people::kennwort_hash(QStringLiteral("k")));
    this->waehlen(w, id);
    const QString loeschfrage = QStringLiteral(
        "Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?\n\nDer "
        "Löschvorgang wird sich ebenfalls auf die Anzeige in anderen Programmteilen "
        "wie Lagerverkauf, Rechnungsabschluss, Auswertungen, etc. auswirken.\n\nEs "
        "wird DRINGEND vom LÖSCHEN abgeraten!");
    // The expected answer is announced before the click, since the question is asked and answered
    // while click() is still running.
    this->dialoge.expectMessage(loeschfrage, forms::vbNo, QStringLiteral("Löschen bestätigen"));
    w->cmd_loesche_DS->click();
    EXPECT_EQ(this->id_von(QStringLiteral("O'Brien #1 [x]")), id);
    // The row is selected again so that the second attempt is aimed at the same employee, wherever
    // the refused deletion left the list.
    this->waehlen(w, id);
    this->dialoge.expectMessage(loeschfrage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    w->cmd_loesche_DS->click();
    EXPECT_EQ(this->id_von(QStringLiteral("O'Brien #1 [x]")), 0);
    // The password row written before the first attempt gives this count its meaning: without it
    // the result would be 0 even if the deletion left password rows behind.
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(ID) FROM PWs WHERE PW_Mitarbeiter_ID = ?"), {id})
            .toInt(),
        0);
    // Chefin alone is left. The list itself must have been refreshed, not just the table.
    EXPECT_EQ(w->Mitarbeiterliste.RecordCount(), 1);
}

// Workstation A saves a new street and phone of the employee the window (workstation B) is
// changing; B's save of only a phone then writes nothing, says so and reloads on Yes; B's next
// save writes its phone and keeps A's street.
TYPED_TEST(MitarbeiterFenster, AenderungAnAnderemArbeitsplatzWirdNichtUeberschrieben)
{
    const int berta = this->mitarbeiter_anlegen(QStringLiteral("Berta"));
    this->sql(QStringLiteral("UPDATE Mitarbeiter SET Strasse = 'Alter Weg 1', Tel1 = '111' WHERE "
                             "ID = ?"),
              {berta});
    auto *w = this->oeffnen();
    this->waehlen(w, berta);
    // From here on the window holds "Alter Weg 1" and "111" as the loaded state, against which its
    // later save is compared.
    w->cmd_bearbeite_DS->click();

    // Workstation A reads the row after the window began editing but before anything is written,
    // so both start from the same values.
    ado::Recordset rs =
        this->sql(QStringLiteral("SELECT * FROM Mitarbeiter WHERE ID = ?"), {berta});
    rs.MoveFirst();
    // The values as A loaded them. They go to mitarbeiter_speichern as the third argument, where
    // they serve to tell whether somebody else has changed the row since.
    const Public::Spaltenwerte geladen_a = people::mitarbeiter_geladen(rs);
    // A's input starts as a full copy of the record, one text per field index, and then two
    // entries are replaced. The insert calls below overwrite the entries already there for the
    // same index.
    people::Feldtexte texte_a;
    for (const people::Mitarbeiterfeld &f : people::mitarbeiterfelder())
        texte_a.insert(f.index, rs.Fields(QLatin1String(f.spalte)).Value().toString());
    texte_a.insert(3, QStringLiteral("Neuer Weg 2"));
    texte_a.insert(people::ma_feld::Tel1, QStringLiteral("222"));
    // ASSERT, because the conflict expected below exists only if A's save really changed the row.
    ASSERT_EQ(
        people::mitarbeiter_speichern(berta, people::datensatz_vorbereiten(texte_a), geladen_a).art,
        people::Mitarbeiterspeicherung::Art::Gespeichert);

    // At this moment the window has loaded "111", the table holds "222" and the user wants "333".
    // The loaded and the stored value differ, so the save must stop before writing.
    w->txtFields(people::ma_feld::Tel1)->setText(QStringLiteral("333"));
    this->dialoge.expectMessage(
        QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. "
                       "Ihre Änderungen wurden nicht gespeichert.\n\nSoll er neu geladen werden? "
                       "Ihre Eingaben gehen dabei verloren."),
        forms::vbYes, QStringLiteral("Datensatz geändert"));
    w->cmd_SPEICHERN->click();
    // After the reload the window stays in the editing state, now with A's values as the new
    // loaded state. The typed "333" is gone, which the message had announced.
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(this->spalte(berta, QStringLiteral("Strasse")), QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(this->spalte(berta, QStringLiteral("Tel1")), QStringLiteral("222"));
    EXPECT_EQ(w->txtFields(3)->text(), QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(w->txtFields(people::ma_feld::Tel1)->text(), QStringLiteral("222"));

    // The same input a second time. The loaded state is now "Neuer Weg 2" and "222", which matches
    // the table, so this save goes through and changes the phone alone.
    w->txtFields(people::ma_feld::Tel1)->setText(QStringLiteral("333"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(this->spalte(berta, QStringLiteral("Strasse")), QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(this->spalte(berta, QStringLiteral("Tel1")), QStringLiteral("333"));
}

// The employee record without the window, on an empty table.
template<typename Art> class MitarbeiterDatensatz : public PersonalTestBasis<Art>
{
};
// This fixture derives from the base directly because MitarbeiterFenster creates Chefin in SetUp.
// With her row in the table no employee saved by a test could be the first.
TYPED_TEST_SUITE(MitarbeiterDatensatz, Datenbankarten, Artname);

// Without a choice only the first employee may manage the others; a choice is stored as made.
TYPED_TEST(MitarbeiterDatensatz, MasteruserOhneWahlNurFuerDenErsten)
{
    struct Fall
    {
        const char *name;
        const char *wahl;
        const char *gespeichert;
    };
    // The order of the rows matters, as they pile up in the table. "Erste" meets an empty table
    // and gets "ja" without a choice; "Zweite" makes the same empty choice with one row present
    // and gets "nein". The last two show that an explicit choice wins in either direction.
    const Fall faelle[] = {
        {"Erste", "", "ja"},
        {"Zweite", "", "nein"},
        {"Dritte", "ja", "ja"},
        {"Vierte", "nein", "nein"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        people::Feldtexte texte;
        texte.insert(people::ma_feld::Name, QString::fromUtf8(f.name));
        texte.insert(people::ma_feld::MASTERUSER, QString::fromUtf8(f.wahl));
        // ID 0 asks for a new row, whose ID comes back in e.id. An existing ID, as used for "Alt"
        // below, updates that row.
        const people::Mitarbeiterspeicherung e =
            people::mitarbeiter_speichern(0, people::datensatz_vorbereiten(texte));
        // If the save fails, the database's error text is printed with the failure, and the checks
        // that depend on e.id are not run.
        ASSERT_EQ(e.art, people::Mitarbeiterspeicherung::Art::Gespeichert)
            << e.fehler.toStdString();
        EXPECT_EQ(
            this->wert(QStringLiteral("SELECT MASTERUSER FROM Mitarbeiter WHERE ID = ?"), {e.id})
                .toString(),
            QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Name FROM Mitarbeiter WHERE ID = ?"), {e.id})
                      .toString(),
                  QString::fromUtf8(f.name));
    }

    // A stored row without a value, changed without a choice, keeps it: nothing given or taken.
    const int alt = this->mitarbeiter_anlegen(QStringLiteral("Alt"));
    // Unlike the cases above, this input has no MASTERUSER entry at all. The rule about the first
    // employee applies to new rows; on a change the Null stays, while the phone is written.
    people::Feldtexte texte;
    texte.insert(people::ma_feld::Name, QStringLiteral("Alt"));
    texte.insert(people::ma_feld::Tel1, QStringLiteral("123"));
    ASSERT_EQ(people::mitarbeiter_speichern(alt, people::datensatz_vorbereiten(texte)).art,
              people::Mitarbeiterspeicherung::Art::Gespeichert);
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT Tel1 FROM Mitarbeiter WHERE ID = ?"), {alt}).toString(),
        QStringLiteral("123"));
    // Asks for Null itself: an empty text in the column would also read as "no value" through
    // toString().
    EXPECT_TRUE(this->wert(QStringLiteral("SELECT MASTERUSER FROM Mitarbeiter WHERE ID = ?"), {alt})
                    .isNull());
}

TEST_F(MitarbeiterFensterJet, FehlgeschlagenesSpeichernBleibtInDerEingabe)
{
    auto *w = oeffnen();
    w->cmd_neu_DS->click();
    w->txtFields(2)->setText(QStringLiteral("Bernd"));
    w->txtFields(3)->setText(QStringLiteral("Hauptstraße 1"));
    // Dropped after the window is open and the input typed, so the failure arises in the save
    // itself and comes from the database, not from a check of the fields.
    sql(QStringLiteral("ALTER TABLE Mitarbeiter DROP COLUMN Kurzname"));
    // Provokes the same missing-column error with a statement of its own, so the expected message
    // contains the database's own wording and the test does not have to spell out a driver's text.
    // This insert fails too and leaves no "Bernd" behind.
    const ado::Error fehler = meldungstexte::fehler_von(
        QStringLiteral("INSERT INTO Mitarbeiter (Name, Kurzname) VALUES ('Bernd', 'B')"));
    dialoge.expectMessage(QStringLiteral("Der Mitarbeiter konnte nicht gespeichert werden. Ihre "
                                         "Eingaben bleiben erhalten.\n\nFehler: ")
                              + fehler.description,
                          forms::vbOK, QStringLiteral("speichern"));
    w->cmd_SPEICHERN->click();
    // The state must stay NEU, not return to RUHE: the input remains on screen, and the save
    // button stays on for another attempt.
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_TRUE(w->cmd_SPEICHERN->isEnabled());
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Bernd"));
    EXPECT_EQ(w->txtFields(3)->text(), QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(id_von(QStringLiteral("Bernd")), 0);

    // Closing asks; No drops the input.
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbNo,
                          eingabe::ungespeichert_titel);
    // QWidget::close() returns true when the window really closed and false when it was kept open,
    // so the return value shows how the question was acted on.
    EXPECT_TRUE(w->container()->close());
    EXPECT_FALSE(forms::isInstanceLoaded<MitarbeiterVerwaltung>());
    EXPECT_EQ(id_von(QStringLiteral("Bernd")), 0);
}

TEST_F(MitarbeiterFensterJet, NameLeerOderVergebenWirdAbgewiesen)
{
    auto *w = oeffnen();
    w->cmd_neu_DS->click();
    // A name of blanks counts as empty, so the check must look at the trimmed text.
    w->txtFields(2)->setText(QStringLiteral("   "));
    dialoge.expectMessage(QStringLiteral("Es muss ein Name angegeben werden!"), forms::vbOK,
                          QStringLiteral("speichern"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));

    // Written in lower case although the stored name is "Chefin": names that differ only in case
    // count as the same. The refusal before left the state at NEU, so this is a second try within
    // the same entry.
    w->txtFields(2)->setText(QStringLiteral("chefin"));
    dialoge.expectMessage(QStringLiteral("Es gibt bereits einen Mitarbeiter mit dem Namen "
                                         "\"chefin\". Bitte geben Sie einen anderen Namen an."),
                          forms::vbOK, QStringLiteral("speichern"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));
    // Neither refused attempt may have written a row; Chefin is still the only one.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter")).toInt(), 1);

    // Keeping one's own name is no duplicate.
    w->cmd_bearbeiten_ABBRUCH->click();
    w->cmd_bearbeite_DS->click();
    w->txtFields(4)->setText(QStringLiteral("Bonn"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_EQ(spalte(chefin, QStringLiteral("Ort")), QStringLiteral("Bonn"));
}

TYPED_TEST(MitarbeiterFenster, SucheMitApostrophUndSonderzeichen)
{
    // Stored names never hold an apostrophe through the window, but older rows may.
    this->sql(QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES (?)"),
              {QStringLiteral("O'Neil")});
    // Together with Chefin and O'Neil this makes three rows, which the row counts in the table of
    // cases below refer to.
    this->sql(QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES (?)"),
              {QStringLiteral("Meier#2")});
    auto *w = this->oeffnen();
    // The column is looked up by its caption, so the test does not depend on the order of the
    // entries in the box.
    w->Combo_suche_in_Spalte->setListIndex(
        w->Combo_suche_in_Spalte->findText(QStringLiteral("Name")));
    // The word is searched as plain text anywhere in the name. "e" occurs in Chefin, O'Neil and
    // Meier#2 and gives 3, and "#2" gives 1. The quoted OR expression gives 0 because it is
    // compared as text; taken as a condition it would match all three rows. "[a" is no pattern
    // either, and an empty word lifts the restriction, giving 3.
    const struct
    {
        const char *wort;
        int zeilen;
    } faelle[] = {{"O'N", 1}, {"e", 3}, {"#2", 1}, {"x' OR '1'='1", 0}, {"[a", 0}, {"", 3}};
    for (const auto &f : faelle) {
        // Setting the text is enough: the list is filtered on each change of the field, without a
        // button. A word with no hits is followed by others, so the filter must also recover from
        // an empty list.
        w->txt_Suchstring->setText(QString::fromUtf8(f.wort));
        EXPECT_EQ(w->Mitarbeiterliste.RecordCount(), f.zeilen) << f.wort;
    }
    w->txt_Suchstring->setText(QStringLiteral("O'N"));
    // Filtering moves the record as well: the fields and the title have to show the row that is
    // left, not the employee shown before.
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mitarbeiter Verwaltung [O'Neil]"));
}

TEST_F(MitarbeiterFensterJet, KennwortreiterSpeichertNurGeladeneAenderungen)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    kennwort(anna, kasse, QStringLiteral("kasse1"));
    kennwort(anna, lager, QStringLiteral("lager1"));
    // The stored values are kept for comparison, so a later check can tell an untouched password
    // from one that was cleared or replaced.
    const QString lagerVorher = pw(anna, lager);
    const QString kasseVorher = pw(anna, kasse);

    auto *w = oeffnen();
    waehlen(w, anna);
    // Editing without having opened the password tab leaves the passwords alone.
    w->cmd_bearbeite_DS->click();
    EXPECT_TRUE(w->pwtxtFields(19)->isReadOnly());
    // In Qt a read-only field blocks typing, but setText() still changes it. The text is thus
    // really in the field when the save runs, and the save has to ignore it because Anna's
    // passwords were not opened.
    w->pwtxtFields(19)->setText(QStringLiteral("untergeschoben"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(pw(anna, kasse), kasseVorher);
    EXPECT_TRUE(pw(anna, mft::login).isEmpty());

    // Open the tab for Anna, edit: untouched keeps, typed sets, removed clears.
    waehlen(w, anna);
    // Turning to page 5 is what loads the passwords, for the employee selected at that moment.
    // That is why waehlen() comes first.
    w->SSTab1->setCurrentIndex(5);
    ASSERT_EQ(w->kennwoerter().mitarbeiter(), anna);
    EXPECT_EQ(w->lbl_Mitarbeiter->text(), QStringLiteral("Anna"));
    // The fields do not show a stored password; the placeholder is the sign that there is one.
    // Field 1 belongs to kasse, 2 to lager and 19 to the log-on password, which Anna does not have
    // yet.
    EXPECT_EQ(w->pwtxtFields(1)->placeholderText(), QStringLiteral("Kennwort gesetzt"));
    EXPECT_TRUE(w->pwtxtFields(19)->placeholderText().isEmpty());
    // The database tools' field says that its right stays closed without a password.
    EXPECT_EQ(w->pwtxtFields(21)->toolTip(), pws_pruefen::werkzeugrecht_ohne_kennwort_text());
    EXPECT_TRUE(w->pwtxtFields(1)->toolTip().isEmpty());
    w->cmd_bearbeite_DS->click();
    ASSERT_FALSE(w->pwtxtFields(19)->isReadOnly());
    w->pwtxtFields(19)->setText(QStringLiteral("anmelden'#["));
    // The remove buttons carry the same index as their fields. The click clears the placeholder at
    // once, but the stored value goes only with the save.
    w->cmd_pw_entfernen(1)->click();
    EXPECT_TRUE(w->pwtxtFields(1)->placeholderText().isEmpty());
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_TRUE(pw(anna, kasse).isEmpty());
    EXPECT_EQ(pw(anna, lager), lagerVorher);
    // The table holds a hash, so the typed password is tested against it with kennwort_pruefen and
    // not compared as text.
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("anmelden'#["), pw(anna, mft::login)));
    // One row for the database (the log-on password), one for the company.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM PWs WHERE PW_Mitarbeiter_ID = ?"), {anna})
                  .toInt(),
              2);

    // Abbruch forgets a removal; the record of another employee gets no password of Anna's.
    waehlen(w, anna);
    w->SSTab1->setCurrentIndex(0);
    // Qt's tab widgets report a change only when the index differs, so the step to page 0 makes
    // this a fresh opening and the passwords are loaded again.
    w->SSTab1->setCurrentIndex(5);
    w->cmd_bearbeite_DS->click();
    w->cmd_pw_entfernen(2)->click();
    w->cmd_bearbeiten_ABBRUCH->click();
    // The placeholder is back, so the removal was taken back on screen too; the save for Chefin
    // further down shows that it was not merely postponed.
    EXPECT_EQ(w->pwtxtFields(2)->placeholderText(), QStringLiteral("Kennwort gesetzt"));
    w->SSTab1->setCurrentIndex(0);
    waehlen(w, chefin);
    w->cmd_bearbeite_DS->click();
    // The passwords were last opened for Anna. Editing Chefin without opening the page for her
    // must therefore leave the fields locked, although they were open a moment ago.
    EXPECT_TRUE(w->pwtxtFields(2)->isReadOnly());
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(pw(anna, lager), lagerVorher);
    EXPECT_TRUE(pw(chefin, lager).isEmpty());
}

// Typing into a locked password field, and the tab's save button while no field is open,
// change nothing and say so with what to press; after "ändern" the typed password is saved.
TYPED_TEST(MitarbeiterFenster, GesperrtesKennwortfeldSagtWasZuDrueckenIst)
{
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const QString titel = QStringLiteral("Kennwort nicht geändert");
    // The message for the state at rest: pressing "ändern" is the next step. The second text is
    // for a record already being edited whose passwords were not opened, where "ändern" cannot be
    // pressed and the entry has to be finished first.
    const QString ruhe = QStringLiteral(
        "Das Kennwort wurde nicht geändert: Die Kennwortfelder sind gesperrt. Bitte zuerst "
        "\"ändern\" drücken, dann das neue Kennwort eingeben und mit \"Speichern\" sichern.");
    const QString nicht_geoeffnet = QStringLiteral(
        "Das Kennwort wurde nicht geändert: Die Kennwörter dieses Mitarbeiters sind nicht zum "
        "Ändern geöffnet. Bitte die Eingabe mit \"Speichern\" oder \"Abbruch\" beenden, dann "
        "die Registerkarte Rechte/Kennwörter öffnen, \"ändern\" drücken und das neue Kennwort "
        "eingeben.");
    auto *w = this->oeffnen();
    QLineEdit *feld = w->pwtxtFields(19);
    // What a user does: types a password into the log-on field, then presses the tab's save.
    // `meldung` is the one message each of the two gives; none when the field takes the text.
    const auto versuchen = [&](const std::optional<QString> &meldung) {
        // Both starting values are taken before the attempt, so the checks count what this call
        // adds and the lambda can be used several times in one test.
        const size_t vorher = this->dialoge.shown().size();
        const int zeilen = this->wert(QStringLiteral("SELECT COUNT(ID) FROM PWs")).toInt();
        if (meldung)
            this->dialoge.expectMessage(*meldung, forms::vbOK, titel);
        feld->setFocus();
        // Sends seven separate key presses, as a user would, instead of setText(), which gets past
        // a read-only field. One message has to cover the whole word, not one per key.
        QTest::keyClicks(feld, QStringLiteral("geheim1"));
        EXPECT_EQ(feld->text(), meldung ? QString() : QStringLiteral("geheim1"));
        // When the field is open the lambda stops here with the text in the field, and the caller
        // presses the normal save.
        if (!meldung)
            return;
        this->dialoge.expectMessage(*meldung, forms::vbOK, titel);
        w->save_PWs->click();
        // Exactly two more: one for the typing and one for the button.
        EXPECT_EQ(this->dialoge.shown().size(), vorher + 2);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(ID) FROM PWs")).toInt(), zeilen);
    };

    this->waehlen(w, anna);
    w->SSTab1->setCurrentIndex(5);
    ASSERT_EQ(w->kennwoerter().mitarbeiter(), anna);
    {
        SCOPED_TRACE("vor ändern");
        versuchen(ruhe);
    }
    w->cmd_bearbeite_DS->click();
    versuchen(std::nullopt);
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("geheim1"), this->pw(anna, mft::login)));
    this->sql(QStringLiteral("DELETE FROM PWs WHERE PW_Mitarbeiter_ID = ?"), {anna});

    {
        SCOPED_TRACE("ändern ohne geöffnete Kennwörter");
        w->SSTab1->setCurrentIndex(0);
        // Chefin is put into editing before page 5 is reached. Opening the page during an entry
        // does not load her passwords, hence the other message.
        this->waehlen(w, this->chefin);
        w->cmd_bearbeite_DS->click();
        w->SSTab1->setCurrentIndex(5);
        versuchen(nicht_geoeffnet);
        w->cmd_bearbeiten_ABBRUCH->click();
    }
    {
        SCOPED_TRACE("neu");
        // Also when the tab was open for the employee shown before.
        w->SSTab1->setCurrentIndex(0);
        // Her own passwords open after her log-on password.
        this->antworten.push_back(QStringLiteral("chefin1"));
        // This time the page is opened at rest, so her passwords are loaded. "neu" must then drop
        // them, or the typed password would belong to the employee shown before.
        w->SSTab1->setCurrentIndex(5);
        ASSERT_EQ(w->kennwoerter().mitarbeiter(), this->chefin);
        w->cmd_neu_DS->click();
        w->SSTab1->setCurrentIndex(5);
        versuchen(nicht_geoeffnet);
        w->cmd_bearbeiten_ABBRUCH->click();
    }
}

TEST_F(MitarbeiterFensterJet, KennwortreiterFuerUngespeichertenOderOhneRecht)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    // With this password stored, opening another employee's passwords asks for it first. That
    // prompt is what the cases below answer wrongly, cancel or do not get to see.
    kennwort(chefin, QStringLiteral("PW_Mitarbeiterverwaltung_PWs"), QStringLiteral("pws"));
    auto *w = oeffnen();
    waehlen(w, anna);

    // Each refusal says why once, and the list tab comes back.
    struct Fall
    {
        std::optional<QString> antwort; // typed into the password prompt; none: cancelled
        bool abgemeldet; // nobody logged on: no prompt
        QString meldung;
        QString titel;
    };
    // The case with nobody logged on has to be last: it sets the tab index to 0, and nothing in
    // the loop logs the operator on again.
    const Fall faelle[] = {
        {QStringLiteral("falsch"), false,
         QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."),
         QStringLiteral("Falsches Passwort")},
        {std::nullopt,
         false,
         QStringLiteral("Sie dürfen Kennwörter für verschiedene Progammberechtigungen nur nach "
                        "Eingabe des gültigen Passwort einsehen. Wenn Sie nicht über dieses "
                        "Kennwort verfügen, müssen die Änderungen von einem angemeldeten "
                        "Mitarbeiter vorgenommen werden, welcher die Berechtigungen von allen "
                        "Mitarbeiter editieren darf"),
         {}},
        {std::nullopt, true,
         QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie sich zuerst über "
                        "Ihren Mitarbeiter-Reiter an."),
         QStringLiteral("Keine Berechtigung")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        // Starting from page 1 shows that the return to page 0 is a decision of the window and not
        // simply the page that was open before.
        w->SSTab1->setCurrentIndex(1);
        // Without an operator no prompt appears, so no answer is queued; it would stay in the
        // queue and be taken by a later prompt.
        if (f.abgemeldet)
            tabs.index = 0;
        else
            antworten.push_back(f.antwort);
        const size_t vorher = dialoge.shown().size();
        dialoge.expectMessage(f.meldung, forms::vbOK, f.titel);
        w->SSTab1->setCurrentIndex(5);
        EXPECT_EQ(dialoge.shown().size(), vorher + 1);
        EXPECT_EQ(dialoge.shown().back().text, f.meldung);
        EXPECT_EQ(w->SSTab1->currentIndex(), 0);
        // 0 means that no employee's passwords are held, so a refused opening leaves nothing
        // behind that a later save could use.
        EXPECT_EQ(w->kennwoerter().mitarbeiter(), 0);
    }
}

// Passwords opened by the owner are not unlocked for an operator who logs on afterwards: on the
// tab "ändern" is refused with the save's message, elsewhere the record alone is edited. Opened
// anew, the operator without the managing right gets his own log-on password only.
TYPED_TEST(MitarbeiterFenster, KennwoerterNachBedienerwechselBleibenGesperrt)
{
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const QString verloren =
        QStringLiteral("Die Kennwörter wurden nicht gespeichert: der angemeldete Mitarbeiter hat "
                       "gewechselt. Bitte öffnen Sie die Registerkarte Rechte/Kennwörter erneut.");
    auto *w = this->oeffnen();
    // Collects the indices of the fields a user could type into. Hidden fields are left out
    // because the page hides what the operator may not manage, and the indices come from the
    // control array itself because they need not be consecutive.
    const auto offene_felder = [w] {
        QList<int> offen;
        for (int i : w->pwtxtFields.indices())
            if (!w->pwtxtFields(i)->isHidden() && !w->pwtxtFields(i)->isReadOnly())
                offen << i;
        return offen;
    };
    struct Fall
    {
        const char *name;
        int reiter; // where "ändern" is pressed
    };
    for (const Fall &f : {Fall {"auf dem Kennwortreiter", 5}, Fall {"bei den Adressdaten", 1}}) {
        SCOPED_TRACE(f.name);
        // In the first round Chefin is still logged on from SetUp. In the second Anna is, from the
        // round before, so Chefin has to log on again and her password must be queued first.
        if (Mitarbeiter::Bediener_ID != this->chefin) {
            this->antworten.push_back(QStringLiteral("chefin1"));
            this->anmelden(this->chefin);
        }
        w->SSTab1->setCurrentIndex(0);
        this->waehlen(w, anna);
        w->SSTab1->setCurrentIndex(5);
        ASSERT_EQ(w->kennwoerter().mitarbeiter(), anna);
        // The operator changes while Chefin's opened passwords are still loaded, which is the
        // situation this test is about.
        this->anmelden(anna);
        // For the first case page 5 is already showing, so nothing is opened anew and "ändern"
        // meets the old passwords. The second case leaves the page before pressing it.
        w->SSTab1->setCurrentIndex(f.reiter);
        const size_t vorher = this->dialoge.shown().size();
        if (f.reiter == 5)
            this->dialoge.expectMessage(verloren, forms::vbOK, QStringLiteral("ändern"));
        w->cmd_bearbeite_DS->click();
        // One message on the password page and none elsewhere: a user changing an address has no
        // reason to be told about passwords.
        EXPECT_EQ(this->dialoge.shown().size(), vorher + (f.reiter == 5 ? 1 : 0));
        EXPECT_EQ(w->Datensatz_Status, QString::fromLatin1(f.reiter == 5 ? "RUHE" : "BEARBEITEN"));
        EXPECT_EQ(offene_felder(), QList<int>());
        EXPECT_EQ(w->kennwoerter().mitarbeiter(), 0);
        if (f.reiter != 5) {
            // Puts a text into the locked field by code, as setText() is not stopped by read-only.
            // The save has to write the record without creating a password row.
            w->pwtxtFields(1)->setText(QStringLiteral("kasse9"));
            w->cmd_SPEICHERN->click();
            EXPECT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
        }
        EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(ID) FROM PWs WHERE "
                                            "PW_Mitarbeiter_ID = ?"),
                             {anna})
                      .toInt(),
                  0);
    }

    // Anna opens her own passwords: "ändern" unlocks her log-on password alone.
    w->SSTab1->setCurrentIndex(0);
    this->waehlen(w, anna);
    w->SSTab1->setCurrentIndex(5);
    ASSERT_EQ(w->kennwoerter().mitarbeiter(), anna);
    w->cmd_bearbeite_DS->click();
    // The same operator and the same employee as before, but opened by Anna herself: field 19
    // opens and the others stay locked or hidden.
    EXPECT_EQ(offene_felder(), QList<int> {19});
    w->cmd_bearbeiten_ABBRUCH->click();
}

TEST_F(MitarbeiterFensterJet, ArbeitszeitenEinesBereichs)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    // The time and the minutes are stored independently, so a row's length does not follow from
    // its time stamp. Passing the ID lets the test add a row for somebody else.
    const auto log = [](int id, const QString &zeit, const QVariant &minuten) {
        sql(QStringLiteral("INSERT INTO MA_log (Mitarbeiter_ID, Session_time_min, timestamp1, "
                           "STATUS) VALUES (?, ?, ?, 'ERFOLGREICH')"),
            {id, minuten, QDateTime::fromString(zeit, Qt::ISODate)});
    };
    log(anna, QStringLiteral("2024-03-01T08:00:00"), 30);
    log(anna, QStringLiteral("2024-03-01T12:00:00"), 45);
    log(anna, QStringLiteral("2024-03-02T23:58:00"), 60);
    log(anna, QStringLiteral("2024-03-02T23:59:30"), 500); // after the end minute
    log(anna, QStringLiteral("2024-02-29T10:00:00"), 700); // before the range
    log(chefin, QStringLiteral("2024-03-01T09:00:00"), 900); // someone else

    auto *w = oeffnen();
    waehlen(w, anna);
    // The dates are set before page 4 is opened, because opening it loads the times for the range
    // then in the fields.
    w->txt_DATUM_MA_ARBEITSZEIT_von->setDate(QDate(2024, 3, 1));
    w->txt_DATUM_MA_ARBEITSZEIT_bis->setDate(QDate(2024, 3, 2));
    w->SSTab1->setCurrentIndex(4);
    // 30 + 45 + 60 = 135. The rows that must be left out carry 500, 700 and 900 minutes, so if one
    // were counted the sum would show which.
    EXPECT_EQ(w->label_sum_session_time->text(), QStringLiteral("135"));
    // The latest row inside the range, not Anna's latest row overall, which is the one at
    // 23:59:30.
    EXPECT_EQ(w->lbl_last_ma_login->text(), QStringLiteral("02.03.2024 23:58:00"));
    ASSERT_NE(w->Grid_MA_Login->recordSource(), nullptr);
    EXPECT_EQ(w->Grid_MA_Login->recordSource()->rowCount(), 3);
    // Column 1 stays in the grid's data but is hidden by a width of 0.
    EXPECT_EQ(w->Grid_MA_Login->ColWidth(1), 0);

    // A range without rows leaves grid empty and labels as they were.
    w->txt_Zeit_von(0)->setText(QStringLiteral("8"));
    w->txt_DATUM_MA_ARBEITSZEIT_von->setDate(QDate(2025, 1, 1));
    w->txt_DATUM_MA_ARBEITSZEIT_bis->setDate(QDate(2025, 1, 2));
    // Called directly because page 4 is already showing and turning to it again would not count as
    // a change.
    w->arbeitszeiten_laden();
    EXPECT_EQ(w->Grid_MA_Login->recordSource(), nullptr);
    EXPECT_EQ(w->label_sum_session_time->text(), QStringLiteral("135"));
}

TEST_F(MitarbeiterFensterJet, BildWirdUnveraendertKopiert)
{
    const QString quelle = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/foto.jpg");
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The contents and the extension disagree on purpose: if the copy were made by loading and
    // saving the picture, it would be encoded anew as JPEG and the byte comparison below would
    // fail.
    ASSERT_TRUE(bild.save(quelle, "PNG")); // a PNG under a .jpg name
    auto *w = oeffnen();
    w->cmd_bearbeite_DS->click();
    // Two answers for a single click, in the order in which they are needed: first the file
    // dialog, then the question whether to copy.
    dialoge.expectOpenFile(quelle);
    dialoge.expectMessage(QStringLiteral("Soll die ausgewählte Bilddatei in das Bild eigene "
                                         "Datenverzeichnis kopiert werden [JA] oder soll die "
                                         "Datenbank lediglich auf den ausgewählten Pfad verweisen "
                                         "[Nein] ?"),
                          forms::vbYes);
    w->cmd_suche_Bild->click();
    // The target name is built from the employee's ID and the extension of the chosen file, so the
    // copy does not keep the name "foto".
    const QString ziel = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/mitarbeiter/pics/") + QString::number(chefin)
        + QStringLiteral(".jpg");
    EXPECT_EQ(w->txtFields(45)->text(), ziel);
    QFile a(quelle), b(ziel);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_FALSE(w->Bild1->pixmap().isNull());

    // The same file again asks nothing.
    dialoge.expectOpenFile(ziel);
    // The chosen file already lies at the target path, so there is nothing to copy and no message
    // is announced.
    w->cmd_suche_Bild->click();
    w->cmd_SPEICHERN->click();
    // The column holds the path of the picture, not the picture itself.
    EXPECT_EQ(spalte(chefin, QStringLiteral("Bild1")), ziel);
}

TEST_F(MitarbeiterFensterJet, SchliessenMitAenderungenFragtNach)
{
    // "ändern" without a change closes without a question.
    auto *w = oeffnen();
    // Pressing "ändern" alone does not count as a change; the question depends on whether a value
    // differs. No message is announced, so one would be noticed.
    w->cmd_bearbeite_DS->click();
    EXPECT_TRUE(w->container()->close());
    ASSERT_FALSE(forms::isInstanceLoaded<MitarbeiterVerwaltung>());

    // The closed window is gone and the old pointer with it, so a new instance is fetched.
    w = oeffnen();
    w->cmd_bearbeite_DS->click();
    w->txtFields(4)->setText(QStringLiteral("Bonn"));
    // Cancel: the window stays, still editing, with the typed text.
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbCancel,
                          eingabe::ungespeichert_titel);
    EXPECT_FALSE(w->container()->close());
    ASSERT_TRUE(forms::isInstanceLoaded<MitarbeiterVerwaltung>());
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(w->txtFields(4)->text(), QStringLiteral("Bonn"));

    // Yes with a save that refuses: its message, and the window stays with the input.
    w->txtFields(13)->setText(QStringLiteral("31.02.1990"));
    // Two messages during one close(): the question, answered with Yes, starts the save, and the
    // save then reports the bad date. They are announced in that order.
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbYes,
                          eingabe::ungespeichert_titel);
    dialoge.expectMessage(
        QStringLiteral("Im Feld \"Geburtsdatum\" steht \"31.02.1990\". Das ist kein gültiges "
                       "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                       "Feld leer."),
        forms::vbOK, QStringLiteral("speichern"));
    // A refused save must cancel the closing too, otherwise the input would be lost after the user
    // had asked to keep it.
    EXPECT_FALSE(w->container()->close());
    ASSERT_TRUE(forms::isInstanceLoaded<MitarbeiterVerwaltung>());
    EXPECT_EQ(w->txtFields(4)->text(), QStringLiteral("Bonn"));
    // One invalid field blocks the whole record: "Bonn" was valid, yet it has not been written.
    EXPECT_TRUE(spalte(chefin, QStringLiteral("Ort")).isEmpty());

    // Yes saves and closes.
    w->txtFields(13)->setText(QStringLiteral("24.12.1970"));
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbYes,
                          eingabe::ungespeichert_titel);
    EXPECT_TRUE(w->container()->close());
    EXPECT_FALSE(forms::isInstanceLoaded<MitarbeiterVerwaltung>());
    EXPECT_EQ(spalte(chefin, QStringLiteral("Ort")), QStringLiteral("Bonn"));

    // No drops a new record.
    w = oeffnen();
    w->cmd_neu_DS->click();
    w->txtFields(2)->setText(QStringLiteral("Dora"));
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbNo,
                          eingabe::ungespeichert_titel);
    EXPECT_TRUE(w->container()->close());
    EXPECT_EQ(id_von(QStringLiteral("Dora")), 0);
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(MitarbeiterFenster, GeburtsdatumLeerBleibtLeerUndFalschesWirdAbgewiesen)
{
    auto *w = this->oeffnen();
    w->cmd_neu_DS->click();
    w->txtFields(2)->setText(QStringLiteral("Emil"));
    w->txtFields(13)->setText(QStringLiteral("31.02.1990"));
    this->dialoge.expectMessage(
        QStringLiteral("Im Feld \"Geburtsdatum\" steht \"31.02.1990\". Das ist kein gültiges "
                       "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                       "Feld leer."),
        forms::vbOK, QStringLiteral("speichern"));
    // February has no 31st day, so the text has the right form but names no date. It must be
    // refused, not moved to a day in March or stored as Null.
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));
    // The rejected text stays in the field so that the user can correct it.
    EXPECT_EQ(w->txtFields(13)->text(), QStringLiteral("31.02.1990"));
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Emil"));
    EXPECT_EQ(this->id_von(QStringLiteral("Emil")), 0);

    // Empty: Null in the database and empty in the field.
    w->txtFields(13)->clear();
    // Goes on within the same entry: the refusal left the state at NEU, so the corrected record is
    // saved without pressing "neu" again.
    w->cmd_SPEICHERN->click();
    ASSERT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    const int id = this->id_von(QStringLiteral("Emil"));
    ASSERT_GT(id, 0);
    const QString datum = QStringLiteral("SELECT Geburtsdatum FROM Mitarbeiter WHERE ID = ?");
    EXPECT_TRUE(this->wert(datum, {id}).isNull());
    this->waehlen(w, id);
    EXPECT_EQ(w->txtFields(2)->text(), QStringLiteral("Emil"));
    EXPECT_TRUE(w->txtFields(13)->text().isEmpty());

    // A short form is stored as that date and shown in full.
    w->cmd_bearbeite_DS->click();
    w->txtFields(13)->setText(QStringLiteral("1.2.03"));
    w->cmd_SPEICHERN->click();
    ASSERT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    // Read as day, month, year, with the two-digit year in this century: "1.2.03" becomes 1
    // February 2003 and is shown as "01.02.2003".
    EXPECT_EQ(this->wert(datum, {id}).toDate(), QDate(2003, 2, 1));
    this->waehlen(w, id);
    EXPECT_EQ(w->txtFields(13)->text(), QStringLiteral("01.02.2003"));

    // The stand-in older versions stored for no date shows empty.
    this->sql(QStringLiteral("UPDATE Mitarbeiter SET Geburtsdatum = ? WHERE ID = ?"),
              {QDateTime(QDate(1000, 1, 1), QTime(0, 0)), id});
    // The list already stands on Emil, so the record is displayed again directly instead of by a
    // move. The date of the year 1000 is still in the table; only the display leaves it out.
    w->datensatz_anzeigen(false);
    EXPECT_TRUE(w->txtFields(13)->text().isEmpty());
}

TYPED_TEST(MitarbeiterFenster, FelderNehmenNurWasIhreSpalteFasst)
{
    auto *w = this->oeffnen();
    // Pairs of field index and greatest length. Field 13, the date of birth, takes 10 characters,
    // exactly what "01.02.2003" needs, so the full form fits and nothing longer does.
    const struct
    {
        int index;
        int laenge;
    } faelle[] = {{0, 9}, {1, 10}, {2, 30}, {11, 5}, {13, 10}, {45, 199}, {10, 9}};
    for (const auto &f : faelle)
        EXPECT_EQ(w->txtFields(f.index)->maxLength(), f.laenge) << f.index;

    // A long name is cut while typing, where the user sees it, and stored as shown.
    w->cmd_neu_DS->click();
    // QLineEdit cuts a text set by code at maxLength too, so 256 characters become 30 before the
    // save sees them. Nothing is left for the database to reject or shorten.
    w->txtFields(2)->setText(QString(256, QLatin1Char('N')));
    w->txtFields(3)->setText(QString(256, QLatin1Char('S')));
    EXPECT_EQ(w->txtFields(2)->text(), QString(30, QLatin1Char('N')));
    w->cmd_SPEICHERN->click();
    ASSERT_EQ(w->Datensatz_Status, QStringLiteral("RUHE"));
    // Looking up the 30-character name finds a row only if the name was stored just as the field
    // showed it.
    const int id = this->id_von(QString(30, QLatin1Char('N')));
    ASSERT_GT(id, 0);
    EXPECT_EQ(this->spalte(id, QStringLiteral("Strasse")), QString(30, QLatin1Char('S')));
}

TEST_F(MitarbeiterFensterJet, BedienerreiterFolgenDenMitarbeitern)
{
    using Liste = QStringList;
    auto *w = oeffnen();
    // The baseline: entry 0 is "abmelden" and the employees follow. The positions and lists
    // checked below build on it.
    ASSERT_EQ(tabs.beschriftungen(), (Liste {"abmelden", "Chefin"}));

    // A new employee gets a tab at once; the operator stays logged on.
    w->cmd_neu_DS->click();
    w->txtFields(2)->setText(QStringLiteral("Anna"));
    w->cmd_SPEICHERN->click();
    const int anna = id_von(QStringLiteral("Anna"));
    ASSERT_GT(anna, 0);
    EXPECT_EQ(tabs.beschriftungen(), (Liste {"abmelden", "Chefin", "Anna"}));
    // Counts employees, not tabs: "abmelden" is not included, so two here go with three captions.
    EXPECT_EQ(Mitarbeiter::Anzahl_Mitarbeiter, 2);
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), chefin);
    // Rebuilding the tabs must not lose the selection. Chefin is still at position 1; falling back
    // to 0 would mean "abmelden".
    EXPECT_EQ(tabs.ausgewaehlt(), 1);

    // Renaming the operator renames her tab and her name on the main window.
    waehlen(w, chefin);
    w->cmd_bearbeite_DS->click();
    w->txtFields(2)->setText(QStringLiteral("Chefin Berta"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(tabs.beschriftungen(), (Liste {"abmelden", "Chefin Berta", "Anna"}));
    EXPECT_EQ(anzeige.name, QStringLiteral("Chefin Berta"));
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), chefin);

    // Anna can log on at her tab without a restart.
    tabs.waehle_mitarbeiter(anna);
    // The log-on takes the operator from the selected tab, so the tab has to be chosen before this
    // call.
    Mitarbeiter::mitarbeiter_anmelden();
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), anna);
    EXPECT_EQ(anzeige.name, QStringLiteral("Anna"));

    // Deleting the operator's own row logs her off.
    waehlen(w, anna);
    dialoge.expectMessage(QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                                         "gelöscht werden?\n\nDer Löschvorgang wird sich "
                                         "ebenfalls auf die Anzeige in anderen Programmteilen wie "
                                         "Lagerverkauf, Rechnungsabschluss, Auswertungen, etc. "
                                         "auswirken.\n\nEs wird DRINGEND vom LÖSCHEN abgeraten!"),
                          forms::vbYes, QStringLiteral("Löschen bestätigen"));
    w->cmd_loesche_DS->click();
    EXPECT_EQ(tabs.beschriftungen(), (Liste {"abmelden", "Chefin Berta"}));
    // 0 stands for nobody. The tab, the name display and the flag checked below must all follow,
    // since each keeps its own idea of who is logged on.
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
    EXPECT_EQ(tabs.ausgewaehlt(), 0);
    EXPECT_EQ(anzeige.id, 0);
    EXPECT_FALSE(Mitarbeiter::MA_angemeldet);
}

// "neu" hands its number out: a workstation that presses "neu" meanwhile gets the next one. An
// aborted "neu" offers its number again while it is still the last one handed out.
TYPED_TEST(MitarbeiterFenster, NeuVergibtJedeNummerEinmal)
{
    auto *w = this->oeffnen();
    // Presses "neu" and returns the number offered. The window stays in the entry, so the caller
    // has to save or cancel before the next call.
    const auto neu = [w] {
        w->cmd_neu_DS->click();
        return w->txtFields(people::ma_feld::Mitarbeiter_NR)->text();
    };
    // The numbers run like this: 7 is the highest stored, so 8 is offered; Abbruch gives it back
    // and it is offered again; 9 goes to the other workstation; the second Abbruch cannot give 8
    // back because 9 is now the last; 10 is offered and saved, and 11 follows.
    EXPECT_EQ(neu(), QStringLiteral("8"));
    w->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(neu(), QStringLiteral("8"));
    EXPECT_EQ(Public::nummer_vergeben(Public::mitarbeiternummern()).wert, 9); // elsewhere
    w->cmd_bearbeiten_ABBRUCH->click(); // 8 is no longer the last: a gap, never a repeat
    EXPECT_EQ(neu(), QStringLiteral("10"));
    w->txtFields(people::ma_feld::Name)->setText(QStringLiteral("Zehn"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(this->spalte(this->id_von(QStringLiteral("Zehn")), QStringLiteral("Mitarbeiter_NR")),
              QStringLiteral("10"));
    EXPECT_EQ(neu(), QStringLiteral("11"));
}

// When the next number cannot be read, "neu" proposes none (not 1) and says so once.
TYPED_TEST(MitarbeiterFenster, OhneLesbareNummerKeinVorschlag)
{
    // A table of this name without the expected columns makes reading the number fail, while the
    // employee table stays usable. It is created before the window opens, so the first "neu"
    // already meets it.
    this->sql(QStringLiteral("CREATE TABLE Nummernvergabe (Kaputt Integer)"));
    auto *w = this->oeffnen();
    this->dialoge.expectMessage(
        QStringLiteral("Die nächste Mitarbeiternummer konnte nicht aus der Datenbank ermittelt "
                       "werden. Bitte versuchen Sie es noch einmal; die genaue Ursache steht im "
                       "Fehlerprotokoll."),
        forms::vbOK, QStringLiteral("Fehler"));
    w->cmd_neu_DS->click();
    // The failure does not stop the entry: the window goes into NEU all the same, with the number
    // field empty.
    EXPECT_EQ(w->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_TRUE(w->txtFields(people::ma_feld::Mitarbeiter_NR)->text().isEmpty());
}
