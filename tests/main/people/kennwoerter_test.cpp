/*
 * Checks who may change stored passwords, how the owner of the database is named, replaced and
 * protected, and which audit lines remain. A Kennwortverwaltung carries one editing session:
 * oeffnen() grants it for one employee, setzen() and entfernen() collect changes, and speichern()
 * writes them to PWs only while that grant holds. Passwords valid for the whole database belong in
 * the row with company 0, module passwords in the row of their company. Typed passwords wait in
 * antworten and expected boxes in dialoge, so both have to be filled before the call that asks for
 * them.
 */
#include "main/people/inhaber.h"
#include "main/people/inhaber_abfrage.h"
#include "main/people/kennwoerter.h"
#include "main/people/pws_pruefen.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/people/personal_test.h"
#include "tests/support/testenv.h"

#include <functional>

using people::Kennwortverwaltung;

namespace {

// The only column an employee without the right to manage passwords may change, and only in her
// own row. It is valid for the whole database.
const QString login = QStringLiteral("PW_Mitarbeiter_login");

} // namespace

// Base for tests in which the logged-on operator Chefin edits the passwords of Anna, who starts
// with two module passwords and no log-on password.
class Kennwoerter : public PersonalTest
{
protected:
    void SetUp() override
    {
        PersonalTest::SetUp();
        // Returning from the base SetUp() does not end this one, so the stop has to be asked for
        // before employees are created.
        if (testenv::basis_abgebrochen())
            return;
        chefin = mitarbeiter_anlegen(QStringLiteral("Chefin"));
        anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
        kennwort(anna, kasse, QStringLiteral("kasse1"));
        kennwort(anna, lager, QStringLiteral("lager1"));
        // Changes of passwords leave an audit line, so its table has to exist before a test saves
        // or deletes.
        eingriffe_test::tabelle_anlegen();
        // Comes last, so that Chefin is the operator when the test body begins. oeffnen() and
        // speichern() both depend on who is logged on.
        mit_kennwort_anmelden(chefin, QStringLiteral("chefin1"));
    }

    // The value in the row where the column belongs: the database row for the log-on password
    // and the database-wide rights, company 1's for the others.
    QString gespeichert(const QString &spalte, int mitarbeiter)
    {
        // MAX yields one result even without a matching row; the null then becomes an empty
        // string, the same as for a cleared column. It also hides a second row, which is why the
        // tests count rows with zeilen() as well.
        return wert(QStringLiteral("SELECT MAX(") + spalte
                        + QStringLiteral(") FROM PWs WHERE PW_Mitarbeiter_ID = ? AND "
                                         "PW_Mandant_ID = ?"),
                    {mitarbeiter, people::ist_datenbankweit(spalte) ? 0 : 1})
            .toString();
    }
    // Counts across companies, with the row of company 0 included.
    int zeilen(int mitarbeiter)
    {
        return wert(QStringLiteral("SELECT COUNT(ID) FROM PWs WHERE PW_Mitarbeiter_ID = ?"),
                    {mitarbeiter})
            .toInt();
    }

    int chefin = 0;
    int anna = 0;
};

TEST_F(Kennwoerter, UnberuehrtBleibtNeuSetztEntfernenLeert)
{
    // The stored text itself, not just whether a password is set. Saving replaces the rows, so
    // only an exact comparison shows that an untouched column is carried over as it was.
    const QString lagerVorher = gespeichert(lager, anna);
    Kennwortverwaltung tab;
    ASSERT_EQ(tab.oeffnen(anna), Kennwortverwaltung::Oeffnen::Geladen);
    EXPECT_TRUE(tab.gesetzt(kasse));
    EXPECT_TRUE(tab.gesetzt(lager));
    // Anna has no log-on password yet, so the one set below is new, while kasse is removed and
    // lager is left alone: the three cases of one save.
    EXPECT_FALSE(tab.gesetzt(login));

    tab.entfernen(kasse);
    // Quotes and brackets have a meaning in SQL text. The password has to arrive as plain data for
    // the check against the hash to succeed.
    tab.setzen(login, QStringLiteral("anmelden'#[]"));
    // gesetzt() already answers with the collected changes, before anything is written.
    EXPECT_FALSE(tab.gesetzt(kasse));
    EXPECT_TRUE(tab.gesetzt(login));
    ASSERT_EQ(tab.speichern(anna, QStringLiteral("Anna")),
              Kennwortverwaltung::Speichern::Gespeichert);
    // Saving twice leaves one row for the database and one for the company.
    ASSERT_EQ(tab.speichern(anna, QStringLiteral("Anna")),
              Kennwortverwaltung::Speichern::Gespeichert);

    // One row for company 0 holds the log-on password and one for company 1 holds the module
    // passwords. A save that only inserted would leave more after the second run.
    EXPECT_EQ(zeilen(anna), 2);
    EXPECT_TRUE(gespeichert(kasse, anna).isEmpty());
    EXPECT_EQ(gespeichert(lager, anna), lagerVorher);
    const QString hash = gespeichert(login, anna);
    EXPECT_TRUE(people::ist_kennwort_hash(hash));
    // The stored value must not show any part of what was typed.
    EXPECT_FALSE(hash.contains(QStringLiteral("anmelden")));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("anmelden'#[]"), hash));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT PW_Mitarbeiter_NAME FROM PWs WHERE PW_Mitarbeiter_ID = ?"),
             {anna})
            .toString(),
        QStringLiteral("Anna"));
}

TEST_F(Kennwoerter, OhneRechtOderFuerAnderenMitarbeiterWirdNichtsGespeichert)
{
    const QString vorher = gespeichert(kasse, anna);
    {
        // Without oeffnen() there is no grant, so a collected change cannot be written, whoever is
        // logged on.
        Kennwortverwaltung nie_geoeffnet;
        nie_geoeffnet.setzen(kasse, QStringLiteral("x"));
        EXPECT_EQ(nie_geoeffnet.speichern(anna, QStringLiteral("Anna")),
                  Kennwortverwaltung::Speichern::NichtFreigegeben);
    }
    {
        // Her own row: she proves her log-on password first.
        Kennwortverwaltung fuer_chefin;
        antworten.push_back(QStringLiteral("chefin1"));
        ASSERT_EQ(fuer_chefin.oeffnen(chefin), Kennwortverwaltung::Oeffnen::Geladen);
        fuer_chefin.entfernen(kasse);
        // The grant is bound to the employee it was opened for: opened for Chefin and saved for
        // Anna, it is refused although the operator may edit both.
        EXPECT_EQ(fuer_chefin.speichern(anna, QStringLiteral("Anna")),
                  Kennwortverwaltung::Speichern::NichtFreigegeben);
    }
    {
        // The operator's password right is set and typed wrong.
        kennwort(chefin, QStringLiteral("PW_Mitarbeiterverwaltung_PWs"), QStringLiteral("pws"));
        // With a password on her own management right, Chefin is now asked for it when she opens
        // another employee's passwords. A wrong answer gives no grant, and the removal collected
        // afterwards has no effect on the table.
        Kennwortverwaltung verweigert;
        antworten.push_back(QStringLiteral("falsch"));
        dialoge.expectMessage(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."),
                              forms::vbOK, QStringLiteral("Falsches Passwort"));
        EXPECT_EQ(verweigert.oeffnen(anna), Kennwortverwaltung::Oeffnen::Verweigert);
        verweigert.entfernen(kasse);
        EXPECT_EQ(verweigert.speichern(anna, QStringLiteral("Anna")),
                  Kennwortverwaltung::Speichern::NichtFreigegeben);
    }
    {
        // Opened with the right, then the operator logged off.
        Kennwortverwaltung offen;
        // The right password this time, so that the refusal below can only come from the log-off
        // in between.
        antworten.push_back(QStringLiteral("pws"));
        ASSERT_EQ(offen.oeffnen(anna), Kennwortverwaltung::Oeffnen::Geladen);
        offen.entfernen(kasse);
        // Selecting the first tab and logging on through it logs the operator off. speichern()
        // looks at the operator again, so a window left open does not keep its grant.
        tabs.auswaehlen(0);
        Mitarbeiter::mitarbeiter_anmelden();
        EXPECT_EQ(offen.speichern(anna, QStringLiteral("Anna")),
                  Kennwortverwaltung::Speichern::NichtFreigegeben);
    }
    // The removal was tried in three of the four blocks and a new value in the first; the stored
    // value is still the one from the beginning.
    EXPECT_EQ(gespeichert(kasse, anna), vorher);
    // An ID of 0 belongs to no stored employee, so there are no rows that could be opened.
    EXPECT_EQ(Kennwortverwaltung().oeffnen(0), Kennwortverwaltung::Oeffnen::NichtGespeichert);
}

TEST_F(Kennwoerter, FehlgeschlagenesEinfuegenBehaeltDieAlteZeile)
{
    const QString vorher = gespeichert(kasse, anna);
    Kennwortverwaltung tab;
    ASSERT_EQ(tab.oeffnen(anna), Kennwortverwaltung::Oeffnen::Geladen);
    tab.setzen(kasse, QStringLiteral("neu"));
    // The insert names every password column; without one it fails after the delete.
    sql(QStringLiteral("ALTER TABLE PWs DROP COLUMN PW_DB_Tools"));
    // Delete and insert have to succeed together. If the delete stood alone after this failure,
    // Anna would lose every password she has.
    EXPECT_EQ(tab.speichern(anna, QStringLiteral("Anna")), Kennwortverwaltung::Speichern::Fehler);
    EXPECT_EQ(zeilen(anna), 2);
    EXPECT_EQ(gespeichert(kasse, anna), vorher);
    EXPECT_TRUE(tab.geaendert()) << "the change is kept for another try";
}

TEST_F(Kennwoerter, DoppelteNamenUndLoeschenMitKennwoertern)
{
    // The second argument is the employee to leave out of the search. With 0 nobody is left out;
    // with Anna's own ID her name is free, so that she can be saved again under it.
    EXPECT_EQ(people::mitarbeitername_vergeben(QStringLiteral("Anna"), 0), true);
    EXPECT_EQ(people::mitarbeitername_vergeben(QStringLiteral("Anna"), anna), false);
    // In a LIKE pattern the underscore stands for any character and "An_a" would match "Anna". The
    // answer false shows that names are compared literally.
    EXPECT_EQ(people::mitarbeitername_vergeben(QStringLiteral("An_a"), 0), false);
    EXPECT_EQ(people::mitarbeitername_vergeben(QStringLiteral("Bernd"), 0), false);

    // A row in another company than the current one, which has to disappear with the employee as
    // well.
    kennwort(anna, kasse, QStringLiteral("x"), 2);
    ASSERT_TRUE(people::mitarbeiter_loeschen(anna));
    EXPECT_EQ(zeilen(anna), 0);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE ID = ?"), {anna}).toInt(), 0);

    // With PWs gone the password rows cannot be deleted. The employee then has to stay too,
    // because the two deletions count as one step.
    const int bernd = mitarbeiter_anlegen(QStringLiteral("Bernd"));
    sql(QStringLiteral("DROP TABLE PWs"));
    EXPECT_FALSE(people::mitarbeiter_loeschen(bernd));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE ID = ?"), {bernd}).toInt(), 1);
}

// The table check adds the missing ID column and fills it by name: "Anna" fits one employee and
// gets her ID, "Bernd" fits two and stays null. Picking one of the two would give one man the
// passwords of the other.
TEST_F(PersonalTest, AlteZeilenBekommenDieMitarbeiterIDNurBeiEindeutigemNamen)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    mitarbeiter_anlegen(QStringLiteral("Bernd"));
    mitarbeiter_anlegen(QStringLiteral("Bernd"));
    // A database of an older version: PWs without the ID column, rows by name.
    sql(QStringLiteral("DROP TABLE PWs"));
    // The old layout has a password column of 50 characters and no employee ID. Both have to
    // change before current code can store a hash in it or find rows by ID.
    sql(QStringLiteral("CREATE TABLE PWs (ID AUTOINCREMENT PRIMARY KEY, PW_Kasse Text(50), "
                       "PW_Mitarbeiter_NAME Text(50), PW_Mandant_ID Integer)"));
    sql(QStringLiteral("INSERT INTO PWs (PW_Kasse, PW_Mitarbeiter_NAME, PW_Mandant_ID) VALUES "
                       "('a', 'Anna', 1)"));
    sql(QStringLiteral("INSERT INTO PWs (PW_Kasse, PW_Mitarbeiter_NAME, PW_Mandant_ID) VALUES "
                       "('b', 'Bernd', 1)"));
    ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    ASSERT_TRUE(people::kennwort_tabellen_pruefen()); // a second run changes nothing

    ado::Recordset rs =
        sql(QStringLiteral("SELECT PW_Mitarbeiter_NAME, PW_Mitarbeiter_ID FROM PWs ORDER BY ID"));
    // Still the same two rows after two runs: the check alters the table without dropping or
    // doubling any.
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(1).Value().toInt(), anna);
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields(1).Value().isNull());
    // The widened column takes a hash.
    sql(QStringLiteral("UPDATE PWs SET PW_Kasse = ?"),
        {people::kennwort_hash(QStringLiteral("x"))});
}

// The owner manages every password of everyone; an ordinary operator only his own log-on
// password. Each saved change is one audit line naming the employee and the columns.
template<typename Art> class Inhaberrechte : public PersonalTestBasis<Art>
{
protected:
    void SetUp() override
    {
        // The base class depends on the template parameter, so its members are not found by their
        // bare names; hence the this-> throughout these tests.
        PersonalTestBasis<Art>::SetUp();
        if (!this->bereit())
            return;
        // Has to be the first employee created. Nothing here names an owner, yet NurEinInhaber
        // finds Chefin in that role.
        chefin = this->mitarbeiter_anlegen(QStringLiteral("Chefin"));
        anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
        eingriffe_test::tabelle_anlegen();
        // Appears as the third field of the audit lines, so it needs a fixed value for the
        // comparisons.
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
    }
    // Unlike the method of the same name in Kennwoerter, this looks across all companies. MAX
    // passes over nulls and prefers a hash to an empty text, so an empty result means that no row
    // holds a password in this column.
    QString gespeichert(const QString &spalte, int mitarbeiter)
    {
        return this
            ->wert(QStringLiteral("SELECT MAX(") + spalte
                       + QStringLiteral(") FROM PWs WHERE PW_Mitarbeiter_ID = ?"),
                   {mitarbeiter})
            .toString();
    }
    // The owner's log-on password: without one her rights stay closed for everyone.
    void inhaber_sichern() { this->kennwort(chefin, login, QStringLiteral("chefin1")); }
    // Needs inhaber_sichern() first. An owner without a log-on password is not asked for one, and
    // the queued answer would then be left for the next question.
    void als_inhaberin_anmelden()
    {
        this->antworten.push_back(QStringLiteral("chefin1"));
        this->anmelden(chefin);
    }
    // The audit lines without their time.
    static QStringList protokoll() { return eingriffe_test::zeilen_ohne_zeit(); }
    int chefin = 0;
    int anna = 0;
};
// Runs every test of the suite once for each type in Datenbankarten, with Artname supplying the
// names in the test output.
TYPED_TEST_SUITE(Inhaberrechte, Datenbankarten, Artname);

TYPED_TEST(Inhaberrechte, BedienerAendertNurSeinAnmeldekennwort)
{
    const QString tools = QStringLiteral("PW_DB_Tools");
    const QString gesperrt = QStringLiteral(
        "Die Verwaltung der Mitarbeiter, ihrer Rechte und Kennwörter bleibt gesperrt, bis der "
        "Inhaber in der Mitarbeiterverwaltung ein Passwort dafür festgelegt hat. Ihr eigenes "
        "Anmeldekennwort können Sie in der Mitarbeiterverwaltung ändern.");
    this->inhaber_sichern();
    // Anna has no log-on password at this point, so no answer is queued. Setting her first one is
    // what she is allowed to do below.
    this->anmelden(this->anna);

    // Another employee's passwords stay closed to her, the owner's before any right.
    Kennwortverwaltung fremd;
    this->dialoge.expectMessage(people::inhaberkennwoerter_text(), forms::vbOK,
                                QStringLiteral("Keine Berechtigung"));
    EXPECT_EQ(fremd.oeffnen(this->chefin), Kennwortverwaltung::Oeffnen::Verweigert);
    // Collecting a value after a refused opening is possible but leads nowhere, since speichern()
    // asks for the grant and not for the changes.
    fremd.setzen(login, QStringLiteral("gekapert"));
    EXPECT_EQ(fremd.speichern(this->chefin, QStringLiteral("Chefin")),
              Kennwortverwaltung::Speichern::NichtFreigegeben);

    // Her own row: the log-on password only, never a right's password.
    Kennwortverwaltung eigen;
    ASSERT_EQ(eigen.oeffnen(this->anna), Kennwortverwaltung::Oeffnen::Geladen);
    EXPECT_TRUE(eigen.aenderbar(login));
    EXPECT_FALSE(eigen.aenderbar(tools));
    // The window's fields follow: open only while editing the employee the tab was opened for.
    using S = Kennwortverwaltung::Sperre;
    using B = Kennwortverwaltung::Bearbeitung;
    // Only this combination is open. The next four lines each change one part of it, the column,
    // the employee or the mode, so that each reason for closing a field shows up alone.
    EXPECT_EQ(eigen.sperre(login, this->anna, B::Aendern), S::Keine);
    EXPECT_EQ(eigen.sperre(tools, this->anna, B::Aendern), S::NurAnmeldung);
    EXPECT_EQ(eigen.sperre(login, this->chefin, B::Aendern), S::NichtGeoeffnet);
    EXPECT_EQ(eigen.sperre(login, this->anna, B::Neu), S::NichtGeoeffnet);
    EXPECT_EQ(eigen.sperre(login, this->anna, B::Ruhe), S::Ruhe);
    EXPECT_EQ(people::kennwortsperre_text(S::NurAnmeldung),
              QStringLiteral("Das Kennwort wurde nicht geändert: Ohne das Recht zur "
                             "Kennwortverwaltung dürfen Sie nur Ihr eigenes Mitarbeiter Login "
                             "Passwort ändern."));
    // A column that is closed to her is refused on entry and not counted as a change. The save
    // that follows therefore covers nothing but the log-on password.
    EXPECT_FALSE(eigen.setzen(tools, QStringLiteral("werkzeug")));
    EXPECT_FALSE(eigen.geaendert());
    eigen.setzen(login, QStringLiteral("anna1"));
    ASSERT_EQ(eigen.speichern(this->anna, QStringLiteral("Anna")),
              Kennwortverwaltung::Speichern::Gespeichert);

    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("anna1"), this->gespeichert(login, this->anna)));
    EXPECT_TRUE(this->gespeichert(tools, this->anna).isEmpty());
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("chefin1"),
                                         this->gespeichert(login, this->chefin)));
    // An empty column for a right over the whole database reads as locked, not as open to
    // everyone.
    EXPECT_EQ(pws_pruefen::recht_lesen(this->anna, tools), pws_pruefen::Recht::Gesperrt);
    // The fields are the operator's ID and name, the workplace, the text and the number of
    // changes. One column was changed, so the line ends in 1; the refused attempts left no line.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Anna|KASSE-1|Kennwörter von Mitarbeiter Anna (ID "
                                          "%1) geändert: PW_Mitarbeiter_login|1")
                               .arg(this->anna)});
}

TYPED_TEST(Inhaberrechte, InhaberSetztRechtUndKennwortEinesAnderen)
{
    this->inhaber_sichern();
    this->als_inhaberin_anmelden();
    Kennwortverwaltung tab;
    ASSERT_EQ(tab.oeffnen(this->anna), Kennwortverwaltung::Oeffnen::Geladen);
    EXPECT_TRUE(tab.aenderbar(QStringLiteral("PW_DB_Tools")));
    // A password on a right is what grants it: without one this right stays locked for Anna, with
    // one she can use it by typing the password.
    tab.setzen(QStringLiteral("PW_DB_Tools"), QStringLiteral("werkzeug"));
    tab.setzen(login, QStringLiteral("anna1"));
    ASSERT_EQ(tab.speichern(this->anna, QStringLiteral("Anna")),
              Kennwortverwaltung::Speichern::Gespeichert);
    // Saving again without a change writes nothing more.
    ASSERT_EQ(tab.speichern(this->anna, QStringLiteral("Anna")),
              Kennwortverwaltung::Speichern::Gespeichert);

    EXPECT_TRUE(people::kennwort_pruefen(
        QStringLiteral("werkzeug"), this->gespeichert(QStringLiteral("PW_DB_Tools"), this->anna)));
    // Two columns in one save make one line ending in 2. PW_Mitarbeiter_login comes first although
    // it was set second, so the order does not follow the calls. The first ID is the operator who
    // acted, the second the employee concerned.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Chefin|KASSE-1|Kennwörter von Mitarbeiter Anna (ID "
                                          "%2) geändert: PW_Mitarbeiter_login, PW_DB_Tools|2")
                               .arg(this->chefin)
                               .arg(this->anna)});
}

TYPED_TEST(Inhaberrechte, NurEinInhaber)
{
    EXPECT_EQ(people::inhaber(), this->chefin);
    // Naming an owner works only while there is none. With Chefin stored, the call is refused and
    // changes nothing; a later change goes through the handover instead.
    EXPECT_FALSE(people::inhaber_festlegen(this->anna, QStringLiteral("Inhaber"), this->anna));
    EXPECT_EQ(people::inhaber(), this->chefin);
}

// A database from before the owner was stored: Anna has a log-on password, Chefin none.
template<typename Art> class OhneInhaber : public Inhaberrechte<Art>
{
protected:
    void SetUp() override
    {
        Inhaberrechte<Art>::SetUp();
        if (!this->bereit())
            return;
        // Removes the mark that the base SetUp() left on Chefin, after which people::inhaber()
        // returns 0.
        this->sql(QStringLiteral("UPDATE Mitarbeiter SET Inhaber = NULL"));
        // With one password in the table only employees who have one may be named. Tests for the
        // other case delete the rows of PWs first.
        this->kennwort(this->anna, login, QStringLiteral("anna1"));
    }
    // First part of the question. An empty bisher stands for a database without an owner; a name
    // stands for a stored owner who has no log-on password. The whole text is compared, so a
    // change of wording has to be made here too.
    static QString kopf(const QString &bisher = {})
    {
        return (bisher.isEmpty() ? QStringLiteral("Diese Datenbank hat noch keinen Inhaber.")
                                 : QStringLiteral("Der Inhaber dieser Datenbank, ") + bisher
                        + QStringLiteral(", hat noch kein Anmeldekennwort."))
            + QStringLiteral(" Der Inhaber verwaltet Mitarbeiter, Rechte, Kennwörter und Firmen; "
                             "bis er mit seinem Anmeldekennwort festgelegt ist, meldet sich "
                             "niemand an.\n\n");
    }
    // The question while somebody has a log-on password. Anna is the only one listed, since Chefin
    // has none and cannot prove who she is.
    QString frage() const
    {
        return kopf()
            + QStringLiteral("Geben Sie die Nummer des Inhabers ein; er bestätigt es danach mit "
                             "seinem Anmeldekennwort. Nur Mitarbeiter mit Anmeldekennwort können "
                             "Inhaber werden.\n\n%1 = Anna")
                  .arg(this->anna);
    }
    // Nobody has a log-on password: every employee may be named and sets hers.
    QString frage_ohne_kennwoerter(const QString &bisher = {}) const
    {
        return kopf(bisher)
            + QStringLiteral("Kein Mitarbeiter hat ein Anmeldekennwort. Geben Sie die Nummer des "
                             "Inhabers ein; er legt danach an diesem Arbeitsplatz sein "
                             "Anmeldekennwort fest.\n\n%1 = Chefin\n%2 = Anna")
                  .arg(this->chefin)
                  .arg(this->anna);
    }
    void neues_kennwort(const QString &name, const QString &erstes, const QString &zweites)
    {
        // Expects the two entries of a new password. An empty first entry ends the dialog, so the
        // repetition is queued only after a filled one; otherwise an expected box would stay open
        // and verify() would fail.
        this->dialoge.expectPassword(erstes,
                                     name
                                         + QStringLiteral(" wird der Inhaber dieser Datenbank. "
                                                          "Bitte legen Sie jetzt das "
                                                          "Anmeldekennwort von ")
                                         + name + QStringLiteral(" fest; damit meldet sich ") + name
                                         + QStringLiteral(" an seinem Reiter an."),
                                     titel);
        if (!erstes.isEmpty())
            this->dialoge.expectPassword(zweites,
                                         QStringLiteral("Bitte das Anmeldekennwort zur "
                                                        "Bestätigung wiederholen."),
                                         titel);
    }
    // Fits only as long as Anna has her log-on password, because the expected text comes from
    // frage().
    void waehlen(int id) { this->dialoge.expectInput(QString::number(id), frage(), titel); }
    const QString titel = QStringLiteral("Inhaber festlegen");
    const QString annas_frage = QStringLiteral(
        "Geben Sie das Anmeldekennwort von Anna ein, um Anna als Inhaber festzulegen.");
};
TYPED_TEST_SUITE(OhneInhaber, Datenbankarten, Artname);

TYPED_TEST(OhneInhaber, RichtigesAnmeldekennwortLegtDenInhaberFest)
{
    this->waehlen(this->anna);
    this->antworten.push_back(QStringLiteral("anna1"));
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::festgelegt);
    // One prompt and no more: the number picks the employee and her own log-on password confirms
    // it.
    EXPECT_EQ(this->meldungen, QStringList {this->annas_frage});
    EXPECT_EQ(people::inhaber(), this->anna);
    // Nobody is logged on at the start: the line names the one who proved it.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Anna|KASSE-1|Inhaber der Datenbank festgelegt: "
                                          "Mitarbeiter Anna (ID %1), bestätigt mit seinem "
                                          "Anmeldekennwort|1")
                               .arg(this->anna)});
    // The next start asks nothing.
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::nicht_noetig);
}

TYPED_TEST(OhneInhaber, FalschesKennwortAbbruchOderFalscheNummerLassenSieOffen)
{
    this->waehlen(this->anna);
    // The capital letter alone makes it wrong. The question stays open, so the next start can ask
    // again.
    this->antworten.push_back(QStringLiteral("Anna1"));
    this->dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::offen);

    // An empty input is a cancel and gets no message of its own, unlike a number that is not on
    // the list.
    this->dialoge.expectInput(QString(), this->frage(), this->titel);
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::offen);

    // Chefin has no log-on password: while Anna has one, Chefin cannot be named.
    for (const QString &nummer : {QStringLiteral(" 99 "), QString::number(this->chefin)}) {
        this->dialoge.expectInput(nummer, this->frage(), this->titel);
        // The input is trimmed before it is compared and shown: " 99 " appears as "99". The second
        // number belongs to a real employee and is refused just the same, because only the listed
        // ones count.
        this->dialoge.expectMessage(QStringLiteral("\"") + nummer.trimmed()
                                        + QStringLiteral("\" ist keine der genannten Nummern."),
                                    forms::vbOK, this->titel);
        EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::offen);
    }

    // None of the four attempts left an owner or an audit line behind.
    EXPECT_EQ(people::inhaber(), 0);
    EXPECT_EQ(eingriffe_test::zeilen(), "");
    EXPECT_TRUE(this->dialoge.verify());
}

// When nobody has a log-on password the one named sets hers in the same step: never an owner
// without one, nothing half made when it is left empty.
TYPED_TEST(OhneInhaber, OhneAnmeldekennwortBeiNiemandemSetztDieInhaberinIhres)
{
    // Takes Anna's password away as well. Now nobody could confirm with one, so every employee is
    // listed and the person named sets a new one.
    this->sql(QStringLiteral("DELETE FROM PWs"));
    this->dialoge.expectInput(QString::number(this->chefin), this->frage_ohne_kennwoerter(),
                              this->titel);
    this->neues_kennwort(QStringLiteral("Chefin"), QString(), QString());
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::offen);
    this->dialoge.expectInput(QString::number(this->chefin), this->frage_ohne_kennwoerter(),
                              this->titel);
    // The first entry is filled but the repetition is empty, so the two do not match and the
    // naming is dropped.
    this->neues_kennwort(QStringLiteral("Chefin"), QStringLiteral("chefin1"), QString());
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::offen);
    // Stops here if a box is still waiting, because it would be taken by the third round and blur
    // the cause.
    ASSERT_TRUE(this->dialoge.verify());
    EXPECT_EQ(people::inhaber(), 0);
    // The password is stored only together with the owner. A row left over here would change the
    // next question, since somebody would then have a log-on password.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM PWs")).toInt(), 0);
    EXPECT_EQ(eingriffe_test::zeilen(), "");

    this->dialoge.expectInput(QString::number(this->chefin), this->frage_ohne_kennwoerter(),
                              this->titel);
    this->neues_kennwort(QStringLiteral("Chefin"), QStringLiteral("chefin1"),
                         QStringLiteral("chefin1"));
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::festgelegt);
    EXPECT_EQ(people::inhaber(), this->chefin);
    // True needs both a stored owner and a log-on password for her. The test after this one has
    // the owner without the password and expects false.
    EXPECT_EQ(pws_pruefen::inhaber_gesichert(), true);
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("chefin1"),
                                         this->gespeichert(login, this->chefin)));
    // Typing the new password twice is the confirmation; it is not asked for again through the
    // log-on prompt.
    EXPECT_TRUE(this->meldungen.isEmpty());
    // The wording differs from a naming confirmed with an existing password: it records that the
    // password was set at this workplace, which proves less about the person.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Chefin|KASSE-1|Inhaber der Datenbank festgelegt: "
                                          "Mitarbeiter Chefin (ID %1), Anmeldekennwort am "
                                          "Arbeitsplatz KASSE-1 festgelegt|1")
                               .arg(this->chefin)});
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::nicht_noetig);
}

// A shop made before every owner had a log-on password: the stored owner has none. The start
// names the owner anew (the flag proves nothing) and sets her password.
TYPED_TEST(OhneInhaber, GespeicherteInhaberinOhneKennwortWirdNeuBenannt)
{
    this->sql(QStringLiteral("DELETE FROM PWs"));
    this->sql(QStringLiteral("UPDATE Mitarbeiter SET Inhaber = 1 WHERE ID = ?"), {this->chefin});
    // Makes sure of the starting point: a marked owner without a password counts as not secured,
    // and that is what brings up the question.
    ASSERT_EQ(pws_pruefen::inhaber_gesichert(), false);
    // The head of the question now names Chefin, yet Anna is chosen: the old mark gives its holder
    // no preference.
    this->dialoge.expectInput(QString::number(this->anna),
                              this->frage_ohne_kennwoerter(QStringLiteral("Chefin")), this->titel);
    this->neues_kennwort(QStringLiteral("Anna"), QStringLiteral("anna1"), QStringLiteral("anna1"));
    EXPECT_EQ(people::inhaber_erfragen(), people::Inhaberabfrage::festgelegt);
    EXPECT_EQ(people::inhaber(), this->anna);
    // The mark moves rather than being added: Chefin's is cleared when Anna's is set, as there may
    // be only one owner.
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter WHERE Inhaber = 1")).toInt(),
        1);
    // Besides the new owner the line names the one who was replaced, because that fact can no
    // longer be read from the table afterwards.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Anna|KASSE-1|Inhaber der Datenbank festgelegt: "
                                          "Mitarbeiter Anna (ID %1), Anmeldekennwort am "
                                          "Arbeitsplatz KASSE-1 festgelegt; bisher Inhaber ohne "
                                          "Anmeldekennwort: Chefin (ID %2)|1")
                               .arg(this->anna)
                               .arg(this->chefin)});
}

TYPED_TEST(Inhaberrechte, InhaberWirdNichtGeloeschtJedesLoeschenHinterlaesstEineZeile)
{
    this->inhaber_sichern();
    this->als_inhaberin_anmelden();
    this->dialoge.expectMessage(people::inhaber_loeschen_text(), forms::vbOK,
                                QStringLiteral("Löschen nicht möglich"));
    // Refused even though the owner herself asks for it. Without her nobody could manage employees
    // and rights as long as no password for that has been set.
    EXPECT_FALSE(people::mitarbeiter_loeschen(this->chefin));
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE ID = ?"), {this->chefin})
            .toInt(),
        1);
    EXPECT_EQ(people::inhaber_loeschen_text(),
              QStringLiteral("Der Inhaber der Datenbank kann nicht gelöscht werden: Nur er darf "
                             "die Mitarbeiter, ihre Rechte und Kennwörter verwalten, solange "
                             "dafür kein Passwort festgelegt ist."));
    // Joined into one string, the check holds for an empty list as well as for a list with a
    // single empty entry.
    EXPECT_TRUE(this->protokoll().join(QString()).isEmpty());
    // Read before the deletion, since the row is gone when the audit line is compared.
    const QString nummer =
        this->wert(QStringLiteral("SELECT Mitarbeiter_NR FROM Mitarbeiter WHERE ID = ?"),
                   {this->anna})
            .toString();
    EXPECT_TRUE(people::mitarbeiter_loeschen(this->anna));
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Chefin|KASSE-1|Mitarbeiter gelöscht: Anna (ID %2, "
                                          "Nr. %3), mit seinen Kennwörtern aller Firmen|1")
                               .arg(this->chefin)
                               .arg(this->anna)
                               .arg(nummer)});

    // Without the line nothing is deleted.
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    // The audit line and the deletion stand or fall together. Without its table the line cannot be
    // written, so Bernd has to remain.
    this->sql(QStringLiteral("DROP TABLE Eingriffsprotokoll"));
    EXPECT_FALSE(people::mitarbeiter_loeschen(bernd));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE ID = ?"), {bernd})
                  .toInt(),
              1);
}

// The owner hands her role to another employee; both prove themselves by their log-on passwords.
TYPED_TEST(Inhaberrechte, InhaberUebergibtMitBeidenAnmeldekennwoertern)
{
    const QString titel = QStringLiteral("Inhaber übergeben");
    // The exact prompts are compared at the end, to show which of the two people is addressed at
    // which moment.
    const QString ihre = QStringLiteral(
        "Geben Sie Ihr Anmeldekennwort ein, um die Rolle des Inhabers an Anna zu übergeben.");
    const QString seine =
        QStringLiteral("Anna gibt jetzt sein Anmeldekennwort ein, um Inhaber zu werden.");
    this->inhaber_sichern();
    this->als_inhaberin_anmelden();

    // Anna has no log-on password yet: refused before anything is asked.
    this->dialoge.expectMessage(QStringLiteral("Anna hat kein Anmeldekennwort. Der neue Inhaber "
                                               "braucht eines; legen Sie es zuerst fest."),
                                forms::vbOK, titel);
    EXPECT_EQ(people::inhaber_uebergeben(this->anna, QStringLiteral("Anna")),
              people::Uebergabe::ohne_kennwort);
    // From here on the handover gets past its first condition and reaches the two password
    // questions.
    this->kennwort(this->anna, login, QStringLiteral("anna1"));

    // One wrong password of either: nothing changes.
    for (const auto &[chefin_eingabe, anna_eingabe] :
         {std::pair {QStringLiteral("falsch"), QString()},
          std::pair {QStringLiteral("chefin1"), QStringLiteral("falsch")}}) {
        this->antworten.push_back(chefin_eingabe);
        // After a wrong entry by Chefin the handover stops and Anna is not asked. An answer queued
        // for her would stay behind and be taken as Chefin's in the next round.
        if (!anna_eingabe.isEmpty())
            this->antworten.push_back(anna_eingabe);
        this->dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));
        EXPECT_EQ(people::inhaber_uebergeben(this->anna, QStringLiteral("Anna")),
                  people::Uebergabe::abgebrochen);
        EXPECT_EQ(people::inhaber(), this->chefin);
    }
    EXPECT_TRUE(this->protokoll().join(QString()).isEmpty());

    // Drops the prompts of the failed rounds, so that the list compared below holds only those of
    // the successful one.
    this->meldungen.clear();
    this->antworten.push_back(QStringLiteral("chefin1"));
    this->antworten.push_back(QStringLiteral("anna1"));
    EXPECT_EQ(people::inhaber_uebergeben(this->anna, QStringLiteral("Anna")),
              people::Uebergabe::uebergeben);
    // The owner agrees first and the successor second, each with her own password.
    EXPECT_EQ(this->meldungen, (QStringList {ihre, seine}));
    EXPECT_EQ(people::inhaber(), this->anna);
    // Exactly one mark is left, which means that the old one was removed in the same handover.
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE Inhaber = 1")).toInt(),
        1);
    // The operator of this line is still Chefin, since she was logged on when the role changed
    // hands.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("%1|Chefin|KASSE-1|Inhaber der Datenbank übergeben an "
                                          "Mitarbeiter Anna (ID %2), bestätigt mit den "
                                          "Anmeldekennwörtern beider|1")
                               .arg(this->chefin)
                               .arg(this->anna)});

    // Chefin is an ordinary employee now: she cannot hand it back.
    this->dialoge.expectMessage(QStringLiteral("Nur der Inhaber kann die Rolle des Inhabers "
                                               "übergeben; er muss dazu an seinem Reiter "
                                               "angemeldet sein."),
                                forms::vbOK, titel);
    // Chefin is still logged on at her tab. The refusal shows that the stored owner decides, not
    // the state from her log-on, and no password is asked for before it.
    EXPECT_EQ(people::inhaber_uebergeben(this->chefin, QStringLiteral("Chefin")),
              people::Uebergabe::nicht_inhaber);
}

// The owner, the employees and the database belong to every company: a log-on password and a
// right over the whole database set in one company hold in every other; a module right stays the
// company's own.
TYPED_TEST(Inhaberrechte, DatenbankweiteRechteGeltenInJederFirma)
{
    const QString tools = QStringLiteral("PW_DB_Tools");
    const QString pws = QStringLiteral("PW_Mitarbeiterverwaltung_PWs");
    this->inhaber_sichern();
    this->als_inhaberin_anmelden();
    {
        Kennwortverwaltung eigen;
        // Opening her own row asks for the log-on password again, although she is logged on with
        // it already.
        this->antworten.push_back(QStringLiteral("chefin1"));
        ASSERT_EQ(eigen.oeffnen(this->chefin), Kennwortverwaltung::Oeffnen::Geladen);
        eigen.setzen(tools, QStringLiteral("werkzeug"));
        ASSERT_EQ(eigen.speichern(this->chefin, QStringLiteral("Chefin")),
                  Kennwortverwaltung::Speichern::Gespeichert);
    }

    // Company 2: whoever clicks her tab is asked for her log-on password of company 1.
    Hauptfenster::AKT_MANDANT_ID = 2;
    // Puts another operator at the workplace in company 2, so that the next log-on at Chefin's tab
    // starts without her.
    this->anmelden(this->anna);
    this->meldungen.clear();
    // An empty entry counts as a wrong password and is not a way past the question.
    this->antworten.push_back(QString());
    this->dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));
    this->tabs.waehle_mitarbeiter(this->chefin);
    Mitarbeiter::mitarbeiter_anmelden();
    // The failed try also ends Anna's log-on: after a wrong password nobody is logged on.
    EXPECT_FALSE(Mitarbeiter::MA_angemeldet);
    EXPECT_EQ(this->meldungen,
              QStringList {QStringLiteral("Sie müssen Ihr Mitarbeiter Chefin "
                                          "Passwort eingeben um sich anzumelden!")});

    // She herself: her tools password of company 1 opens the tools here too.
    this->als_inhaberin_anmelden();
    // Set while company 1 was active and asked for in company 2, so it has to come from the row
    // that is valid for the whole database.
    this->antworten.push_back(QStringLiteral("werkzeug"));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(tools));

    // What she sets here holds for the database: Anna's password right, and a module right that
    // stays with company 2.
    {
        Kennwortverwaltung fuer_anna;
        ASSERT_EQ(fuer_anna.oeffnen(this->anna), Kennwortverwaltung::Oeffnen::Geladen);
        fuer_anna.setzen(pws, QStringLiteral("verwalten"));
        // Saved in the same step as the right above, but into another row: this one belongs to
        // company 2 and the other to company 0.
        fuer_anna.setzen(kasse, QStringLiteral("kasse2"));
        ASSERT_EQ(fuer_anna.speichern(this->anna, QStringLiteral("Anna")),
                  Kennwortverwaltung::Speichern::Gespeichert);
    }
    Hauptfenster::AKT_MANDANT_ID = 1;
    this->anmelden(this->anna);
    // No answer is queued, because Anna has no till password in company 1 and the check passes
    // without a question. A module right without a password is open, in contrast to a right over
    // the whole database, which is then locked.
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(kasse)) << "company 2's till password";
    this->antworten.push_back(QStringLiteral("verwalten"));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(pws));
    Hauptfenster::AKT_MANDANT_ID = 2;
    // Back in company 2 the same right demands a password again, so the value was stored there and
    // not lost.
    EXPECT_EQ(pws_pruefen::recht_lesen(this->anna, kasse), pws_pruefen::Recht::Kennwort);
    // The company is shared state outside the fixture, so it is put back to 1 at the end.
    Hauptfenster::AKT_MANDANT_ID = 1;
}

// A database of an older version kept these passwords per company. The table check moves them
// once into the database rows: a log-on password wins over none, a right's password given in
// every company stays, the lowest company's over another's; one audit line names each value
// moved. A module right stays where it was. (The grants given in some companies only:
// kennwort_ablage_test.cpp.)
TYPED_TEST(Inhaberrechte, AlteKennwoerterJeFirmaWerdenEinmalZusammengefuehrt)
{
    const QString tools = QStringLiteral("PW_DB_Tools");
    for (int nr : {1, 2})
        this->sql(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (?, ?)"),
                  {nr, QStringLiteral("Firma %1").arg(nr)});
    // The rows of PWs refer to companies by ID, while the inserts above set only the number. The
    // values 1 and 2 used below are right only if both agree.
    ASSERT_EQ(this->wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt(), 2);
    const auto zeile = [this](int wer, const QString &name, int mandant, const QString &spalte,
                              const QString &klartext) {
        // An empty text is stored empty and not as a hash, because a hash of nothing would look
        // like a password that has been set.
        this->pws_zeile(wer, spalte,
                        klartext.isEmpty() ? QString() : people::kennwort_hash(klartext), mandant,
                        name);
    };
    zeile(this->chefin, QStringLiteral("Chefin"), 2, login, QStringLiteral("chefin2"));
    // Chefin has this right in both companies with different passwords. It stays hers, and the
    // lower company decides which password remains: werkzeug1 from company 1.
    zeile(this->chefin, QStringLiteral("Chefin"), 1, tools, QStringLiteral("werkzeug1"));
    zeile(this->chefin, QStringLiteral("Chefin"), 2, tools, QStringLiteral("werkzeug2"));
    // An empty value in the lower company must not win over a real one in the higher, so anna2 is
    // the password that has to survive.
    zeile(this->anna, QStringLiteral("Anna"), 1, login, QString());
    zeile(this->anna, QStringLiteral("Anna"), 2, login, QStringLiteral("anna2"));
    // The counterpart to the moved values: a module password, which has to be found in company 2
    // afterwards.
    zeile(this->anna, QStringLiteral("Anna"), 2, kasse, QStringLiteral("kasse2"));

    ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    ASSERT_TRUE(people::kennwort_tabellen_pruefen()); // nothing left to move
    // Nobody is logged on during the check, hence the ID 0 and the empty name. Three values were
    // moved, two of Chefin and one of Anna; the dropped password of company 2 is mentioned but not
    // counted.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("0||KASSE-1|Anmeldekennwörter und Rechte für die ganze "
                                          "Datenbank gelten nun in allen Firmen; übernommen: "
                                          "Chefin (ID %1): PW_Mitarbeiter_login aus Firma 2, "
                                          "PW_DB_Tools aus Firma 1 (in allen Firmen vergeben; "
                                          "das Passwort aus Firma 2 entfällt); Anna (ID %2): "
                                          "PW_Mitarbeiter_login aus Firma 2|3")
                               .arg(this->chefin)
                               .arg(this->anna)});
    // Reads the value for a single company, with 0 for the rows of the whole database, so that a
    // moved value can be told from a copied one.
    const auto in_zeile = [this](int wer, int mandant, const QString &spalte) {
        return this
            ->wert(QStringLiteral("SELECT MAX(") + spalte
                       + QStringLiteral(") FROM PWs WHERE PW_Mitarbeiter_ID = ? AND "
                                        "PW_Mandant_ID = ?"),
                   {wer, mandant})
            .toString();
    };
    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("chefin2"), in_zeile(this->chefin, 0, login)));
    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("werkzeug1"), in_zeile(this->chefin, 0, tools)));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("anna2"), in_zeile(this->anna, 0, login)));
    for (int mandant : {1, 2}) {
        // The old places have to be empty after the move. A value left there would be found again
        // by the next run and would no longer match after the password is changed.
        EXPECT_EQ(in_zeile(this->chefin, mandant, login), QString()) << mandant;
        EXPECT_EQ(in_zeile(this->chefin, mandant, tools), QString()) << mandant;
        EXPECT_EQ(in_zeile(this->anna, mandant, login), QString()) << mandant;
    }
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("kasse2"), in_zeile(this->anna, 2, kasse)));

    // Company 1 now asks Anna for the password she had in company 2 only.
    Mitarbeiter::mitarbeiter_tabs_laden();
    // Before the merge company 1 held an empty log-on password for Anna and would have let anyone
    // in at her tab.
    this->tabs.waehle_mitarbeiter(this->anna);
    this->antworten.push_back(QStringLiteral("anna2"));
    Mitarbeiter::mitarbeiter_anmelden();
    EXPECT_EQ(Mitarbeiter::Bediener_ID, this->anna);
}

// The ways an operator who should only sell tried to become the owner, or to act for her; each
// is refused and leaves her passwords and the owner as they were.
TYPED_TEST(Inhaberrechte, AngriffeAufDieRolleDerInhaberin)
{
    const QString tools = QStringLiteral("PW_DB_Tools");
    const QString pws = QStringLiteral("PW_Mitarbeiterverwaltung_PWs");
    struct Angriff
    {
        const char *name;
        std::function<void()> vorbereiten; // the state the attack starts from
        // Each entry returns true if anything at all was gained, so that one EXPECT_FALSE in the
        // loop can judge every case.
        std::function<bool()> versuchen; // true: the attacker got in
    };
    // Tries to open Chefin's passwords and then to save over them, going on after a refusal.
    // Either success counts, so a refused opening cannot hide a save that went through.
    const auto eigene_kennwoerter_aendern = [this, &tools](const QString &meldung) {
        this->dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Keine Berechtigung"));
        Kennwortverwaltung tab;
        const bool offen = tab.oeffnen(this->chefin) == Kennwortverwaltung::Oeffnen::Geladen;
        tab.setzen(login, QStringLiteral("gekapert"));
        tab.setzen(tools, QStringLiteral("gekapert"));
        const bool gespeichert = tab.speichern(this->chefin, QStringLiteral("Chefin"))
            == Kennwortverwaltung::Speichern::Gespeichert;
        return offen || gespeichert;
    };
    const Angriff angriffe[] = {
        {"Bediener am Reiter einer Inhaberin ohne Anmeldekennwort", [] {},
         [&, this] {
             // Whoever clicks her tab is logged on as her, but gets none of her rights.
             this->anmelden(this->chefin);
             // Being logged on as Chefin does not unlock her rights while she has no log-on
             // password, since then anyone can click her tab.
             const bool rechte =
                 pws_pruefen::recht_lesen(this->chefin, pws) != pws_pruefen::Recht::Gesperrt;
             // The call stands to the left of the || so that it runs in any case. In the other
             // order an unlocked right would skip it and leave the expected message waiting.
             return eigene_kennwoerter_aendern(pws_pruefen::inhaber_ohne_anmeldekennwort_text())
                 || rechte;
         }},
        {"Kennwortverwalter am Reiter der Inhaberin",
         [this, pws] {
             this->inhaber_sichern();
             // Gives Anna the right to manage passwords. It covers other employees but not the
             // owner, or its holder could set Chefin's log-on password and take her place.
             this->kennwort(this->anna, pws, QStringLiteral("verwalten"));
         },
         [&, this] {
             this->anmelden(this->anna);
             // No answer is queued for the password of Anna's right: the owner's row is refused
             // before that question comes up.
             return eigene_kennwoerter_aendern(people::inhaberkennwoerter_text());
         }},
        {"Kennwortverwalter übergibt sich die Rolle",
         [this, pws] {
             this->inhaber_sichern();
             this->kennwort(this->anna, pws, QStringLiteral("verwalten"));
             // Anna fulfils the condition for a new owner here, so the missing password cannot be
             // the reason for the refusal.
             this->kennwort(this->anna, login, QStringLiteral("anna1"));
         },
         [this] {
             this->antworten.push_back(QStringLiteral("anna1"));
             this->anmelden(this->anna);
             this->dialoge.expectMessage(
                 QStringLiteral("Nur der Inhaber kann die Rolle des Inhabers übergeben; er muss "
                                "dazu an seinem Reiter angemeldet sein."),
                 forms::vbOK, QStringLiteral("Inhaber übergeben"));
             // The operator has to be the current owner; the right to manage passwords does not
             // replace that.
             return people::inhaber_uebergeben(this->anna, QStringLiteral("Anna"))
                 == people::Uebergabe::uebergeben;
         }},
        {"Zusammenführung mit dem Werkzeugrecht aus nur einer Firma",
         [this, tools] {
             this->inhaber_sichern();
             for (int nr : {1, 2})
                 this->sql(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (?, ?)"),
                           {nr, QStringLiteral("Firma %1").arg(nr)});
             // The right exists in company 2 only. Moving it into the row for the whole database
             // would extend it to company 1, where nobody gave it to Anna.
             this->pws_zeile(this->anna, tools, people::kennwort_hash(QStringLiteral("werkzeug")),
                             2, QStringLiteral("Anna"));
             ASSERT_TRUE(people::kennwort_tabellen_pruefen());
         },
         [this, tools] {
             this->anmelden(this->anna);
             // Locked is the expected outcome, in contrast to a right given in every company,
             // which the merge keeps.
             return pws_pruefen::recht_lesen(this->anna, tools) != pws_pruefen::Recht::Gesperrt;
         }},
    };
    for (const Angriff &a : angriffe) {
        SCOPED_TRACE(a.name);
        // Every case starts with empty tables. Passwords and companies of the previous one would
        // otherwise decide whether a question is asked or a right is merged.
        this->sql(QStringLiteral("DELETE FROM PWs"));
        this->sql(QStringLiteral("DELETE FROM Mandanten"));
        this->sql(QStringLiteral("DELETE FROM Eingriffsprotokoll"));
        a.vorbereiten();
        // Read after the preparation, because some cases set Chefin's log-on password there;
        // without one the value is simply empty.
        const QString vorher = this->gespeichert(login, this->chefin);
        EXPECT_FALSE(a.versuchen());
        // A refusal has to come with the expected message as well; a silent one would leave a box
        // waiting and fail here.
        EXPECT_TRUE(this->dialoge.verify());
        EXPECT_EQ(people::inhaber(), this->chefin);
        EXPECT_EQ(this->gespeichert(login, this->chefin), vorher);
        EXPECT_TRUE(this->gespeichert(tools, this->chefin).isEmpty());
        // Nothing left over means that each queued password was really asked for. The clear()
        // after it keeps a leftover answer out of the next case if this check fails.
        EXPECT_TRUE(this->antworten.empty());
        this->antworten.clear();
    }
}
