/*
 * Drives the company window and the record functions beneath it against fresh databases, then
 * compares the stored columns, the visible boxes and the audit lines. A shared fixture logs the
 * owner on and swaps the window's hooks for recorders. Tests then click buttons or call the people
 * functions directly, where a save passes back the state from an earlier read so that foreign
 * changes show. Dialog answers and password entries are queued before the click that needs them.
 * Much of the state is global (current company, operator, message switch, paths), so fixtures and
 * small guards put it back.
 */
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/geheimnisse.h"
#include "main/core/nummernvergabe.h"
#include "main/core/online_datenbank.h"
#include "main/core/programmwerte.h"
#include "main/people/Mandatenverwaltung.h"
#include "main/people/mandant_datensatz.h"
#include "main/people/mandant_online.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/people/personal_test.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QUuid>
#include <functional>

namespace {

// The question after the first company is stored.
const QString mitarbeiter_frage =
    QStringLiteral("Es muss ebenfalls mindestens 1 Mitarbeiter angelegt werden. Soll die "
                   "Mitarbeiterverwaltung jetzt geöffnet werden?");

// Queued with both No and Yes by the tests that delete through the window. The refusals (no right,
// current company, company with data) come before this question, so the tests for them queue the
// refusal alone.
const QString loeschfrage =
    QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?\n\nDer "
                   "Löschvorgang wird sich ebenfalls auf die Anzeige in anderen Programmteilen "
                   "wie Lagerverkauf, Rechnungsabschluss, Auswertungen, etc. auswirken.\n\nEs "
                   "wird DRINGEND vom LÖSCHEN abgeraten!");

// The refusals of a save or deletion without the right to manage the companies.
const QString ohne_recht = QStringLiteral(
    "Die Mandanten darf nur der Inhaber der Datenbank verwalten und wer von ihm in der "
    "Mitarbeiterverwaltung ein Passwort für \"Mandantenverwaltung\" erhalten hat. Der "
    "angemeldete Mitarbeiter hat diese Berechtigung nicht.");
// Stands for two situations in the tests below: nobody is logged on, or the selected employee tab
// belongs to someone other than the person logged on.
const QString niemand_angemeldet =
    QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie sich zuerst über Ihren "
                   "Mitarbeiter-Reiter an.");
// Expected when the table PWs is gone. A failed read of the rights counts as a refusal with its
// own reason, neither as a missing right nor as permission.
const QString recht_nicht_lesbar =
    QStringLiteral("Es konnte nicht geprüft werden, ob der angemeldete Mitarbeiter die Mandanten "
                   "verwalten darf. Es wurde nichts geändert.");
// The record functions return this text bare in their error result. The window puts its own
// sentence about the kept input in front of it, so the window test concatenates the two.
const QString nicht_protokolliert = QStringLiteral(
    "Der Eingriff wurde nicht ausgeführt: Er konnte nicht im Eingriffsprotokoll vermerkt werden.");

// Kept with the spaces between the groups, because the tests compare the stored column and the
// quoted audit values character by character with these constants.
const QString iban_alt = QStringLiteral("DE02 1203 0000 0000 2020 51");
const QString iban_neu = QStringLiteral("DE89 3704 0044 0532 0130 00");

// The company window on a fresh database of either kind, the owner logged on: managing the
// companies is hers (a first run without any employee is tested on its own).
template<typename Art> class MandantenTest : public PersonalTestBasis<Art>
{
protected:
    using Basis = PersonalTestBasis<Art>;
    using Basis::sql;
    using Basis::wert;

    // The base must have set up the database before an employee can be stored, and the employee
    // must exist before the logon. The window's New, Edit and Delete buttons refuse without a
    // logged-on person who has the right, so nearly every window test here depends on this logon.
    void SetUp() override
    {
        Basis::SetUp();
        // Without a usable database nothing below may run, since the next line already stores a
        // row. GoogleTest still calls TearDown after this early return.
        if (testenv::basis_abgebrochen() || !this->bereit())
            return;
        chefin = this->mitarbeiter_anlegen(QStringLiteral("Chefin"));
        this->mit_kennwort_anmelden(chefin, QStringLiteral("chefin1"));
        // The current company is a global that outlives a test. With 0 no stored company counts as
        // the current one; tests that need one, for example to see its deletion refused, set it
        // themselves.
        Hauptfenster::AKT_MANDANT_ID = 0;
        // The online runners verify the test server's certificate against its own authority.
        Public::DB_Online_TLS_CA = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
        // The window builds the access ID of a new company from this customer number, so a company
        // with ID 5 gets "_K123_5". Tests that call the record functions directly pass their own
        // number, such as K9, as an argument.
        Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                     QStringLiteral("Kundennummer"), QStringLiteral("K123"));
        // The hooks are given by position: the first counts openings of the employee window, the
        // third notes the company ID for which the query window is opened, and the others stay
        // empty. The lambdas capture this fixture, so they must be taken out again before it is
        // destroyed.
        Mandatenverwaltung::umgebung_setzen({[this] { ++mitarbeiterfenster; },
                                             {},
                                             [this](int id) { abfragefenster << id; },
                                             {},
                                             {}});
        // Addresses are recorded instead of being handed to a real program, and true reports them
        // as opened. The opener that was active before is kept so that TearDown can put it back.
        vorheriger_oeffner = people::adressoeffner_setzen([this](const QUrl &url) {
            geoeffnet << url.toString();
            return true;
        });
    }
    // The window goes first: unloading it calls a hook, and hooks installed by the fixture point
    // into this object. Only then are the hooks, the opener and the globals reset, and the base
    // closes down last because the steps before it may still need its database.
    void TearDown() override
    {
        // forms::instance loads the window when it is not loaded yet. Without this question a test
        // that never opened the window, or closed it itself, would load one here just to unload it
        // again.
        if (forms::isInstanceLoaded<Mandatenverwaltung>())
            forms::instance<Mandatenverwaltung>()->Unload();
        Mandatenverwaltung::umgebung_setzen({});
        people::adressoeffner_setzen(vorheriger_oeffner);
        Hauptfenster::lbl_Mandant.clear();
        Public::DB_Online_TLS_CA.clear();
        Public::datenbank_slots_schliessen();
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        Basis::TearDown();
    }

    // A stored company; returns its ID.
    static int mandant(const QString &name, int nr, const QString &progr_pw = {})
    {
        // Inserts straight into the table, past the rights check, the handing out of numbers, the
        // hashing and the audit trail. That is what lets a test plant a clear-text company
        // password or start with an empty audit trail. Nothing else inserts meanwhile, so the
        // highest ID is the new row.
        sql(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Progr_PW) VALUES (?, ?, ?)"),
            {nr, name, progr_pw});
        return wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    }
    static QString spalte(int id, const QString &name)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text, and callers
        // pass literals. The conversion to a string turns NULL into an empty string. A test that
        // must tell the two apart asks wert() for isNull() instead, as the one for Geburtsdatum
        // does.
        return wert(QStringLiteral("SELECT ") + name
                        + QStringLiteral(" FROM Mandanten WHERE ID = ?"),
                    {id})
            .toString();
    }

    // The window listing all companies.
    Mandatenverwaltung *fenster()
    {
        // Returns the one shared instance, loading it if needed. After a close the pointer has to
        // be fetched again through this method.
        auto *f = forms::instance<Mandatenverwaltung>();
        f->Option_Firma_Auswahl(1)->setChecked(true);
        return f;
    }
    // Chooses the list row of that company.
    static void waehle(Mandatenverwaltung *f, int id)
    {
        // Moves the list's record position, which makes the window show that row, instead of
        // filling the boxes by hand. The ASSERT macros need a function returning void, and they
        // leave just this helper: the calling test goes on after a failure here.
        forms::RecordSource *liste = f->grdDataGrid->recordSource();
        ASSERT_TRUE(liste);
        const int spalte = liste->fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < liste->rowCount(); ++r)
            if (liste->value(r, spalte).toInt() == id) {
                liste->setPosition(r);
                // Confirms that the window followed the list. Without it a later edit or deletion
                // could act on the company shown before and the test would blame the wrong step.
                ASSERT_EQ(f->ID_Nummer->text(), QString::number(id));
                return;
            }
        FAIL() << "Mandant " << id << " nicht in der Liste";
    }
    // The state after a finished save or abort: saving is off, New is on, the list can be used
    // again and the boxes are locked. Box 2, the name, stands in for the other boxes.
    static void in_ruhe(Mandatenverwaltung *f)
    {
        EXPECT_EQ(f->Datensatz_Status, QStringLiteral("RUHE"));
        EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
        EXPECT_TRUE(f->cmd_neu_DS->isEnabled());
        EXPECT_TRUE(f->txtFields(2)->isReadOnly());
        EXPECT_TRUE(f->grdDataGrid->isEnabled());
    }

    // The audit lines, one a line: operator ID, operator, what, rows.
    static std::string protokoll()
    {
        // The local list hides the static method of the same name, hence the qualified call at the
        // end. Rows come in the order they were written, with their four columns joined by bars,
        // for example "3|Chefin|Mandant gelöscht: ...|1". An empty table skips MoveFirst and gives
        // an empty string.
        QStringList zeilen;
        ado::Recordset rs = sql(QStringLiteral(
            "SELECT Bediener_ID, Bediener, Eingriff, Zeilen FROM Eingriffsprotokoll ORDER BY ID"));
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                zeilen << QStringList {rs.Fields(0).Value().toString(),
                                       rs.Fields(1).Value().toString(),
                                       rs.Fields(2).Value().toString(),
                                       rs.Fields(3).Value().toString()}
                              .join(u'|');
        return MandantenTest::zeilen(zeilen);
    }
    // Gives std::string because GoogleTest prints it readably when a comparison fails. Expected
    // and actual lines both pass through here, so they are joined the same way.
    static std::string zeilen(const QStringList &zeilen)
    {
        return zeilen.join(u'\n').toStdString();
    }

    // ID of the logged-on owner. It stays 0 when SetUp stopped early, and it opens each audit line
    // that her changes write.
    int chefin = 0;
    int mitarbeiterfenster = 0;
    // Company IDs in the order the query window was opened for them. An empty list therefore
    // proves that a connection test ended before that step.
    QList<int> abfragefenster;
    QStringList geoeffnet;
    people::Adressoeffner vorheriger_oeffner;
};

// Each TYPED_TEST below runs once for every database kind in Datenbankarten. The fixture is then a
// dependent base, which is why those tests reach its members through "this->", while the TEST_F
// tests on the fixed Access kind can name them directly.
TYPED_TEST_SUITE(MandantenTest, Datenbankarten, Artname);

// The tests that need the Access kind only.
using MandantenTestJet = MandantenTest<JetArt>;

// Takes one company through new, edit, abort and deletion in a single window, so each step starts
// from the state the step before left behind. The second company, 41, stays untouched throughout
// and must be the only one left at the end.
TYPED_TEST(MandantenTest, NeuAendernLoeschen)
{
    const int alt = this->mandant(QStringLiteral("Alt"), 41);
    // Makes the existing company the current one, so the test can see that saving another neither
    // replaces it nor borrows its ID for the access ID. It also leaves the new company deletable,
    // since the current one is refused.
    Hauptfenster::AKT_MANDANT_ID = alt;
    auto *f = this->fenster();

    f->cmd_neu_DS->click();
    EXPECT_EQ(f->txtFields(0)->text(), QStringLiteral("42")); // highest number plus one
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f->grdDataGrid->isEnabled());
    // Apostrophe, quotes, hash, brackets and backslash have a meaning in SQL text or in Access
    // patterns. Stored and read back unchanged, they show that the values never became part of a
    // statement.
    f->txtFields(2)->setText(QStringLiteral("O'Neil #1 [Haupt]"));
    f->txtFields(3)->setText(QStringLiteral("Weg \"7\" [a]#b\\"));
    f->txtFields(53)->setText(QStringLiteral("01067"));
    f->txtFields(4)->setText(QStringLiteral("Dresden"));
    f->txtFields(46)->setText(QStringLiteral("DE02 1203 0000 0000 2020 51"));
    f->cmd_SPEICHERN->click();

    this->in_ruhe(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    const int neu = this->wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    ASSERT_GT(neu, alt);
    // Values are bound: texts are stored as typed, apostrophes included.
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Name")), QStringLiteral("O'Neil #1 [Haupt]"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("PLZ")), QStringLiteral("01067")); // text, zero kept
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Strasse")), QStringLiteral("Weg \"7\" [a]#b\\"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Mandant_NR")), QStringLiteral("42"));
    EXPECT_TRUE(this->wert(QStringLiteral("SELECT Geburtsdatum FROM Mandanten WHERE ID = ?"), {neu})
                    .isNull());
    // Its own ID, not the one of the company shown before New.
    EXPECT_EQ(this->spalte(neu, QStringLiteral("SYNC_ZugangID")),
              QStringLiteral("_K123_%1").arg(neu));
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, alt); // not the first company

    this->waehle(f, neu);
    EXPECT_EQ(f->txtFields(2)->text(), QStringLiteral("O'Neil #1 [Haupt]"));
    EXPECT_TRUE(f->txtFields(13)->text().isEmpty());
    f->cmd_bearbeite_DS->click(); // no password set: no prompt
    ASSERT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    f->txtFields(4)->setText(QStringLiteral("Köln"));
    // A company number is cut after its leading digits, so "12abc" is stored as 12. The save goes
    // through without a message.
    f->txtFields(0)->setText(QStringLiteral("12abc"));
    f->cmd_SPEICHERN->click();
    this->in_ruhe(f);
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Ort")), QStringLiteral("Köln"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Mandant_NR")), QStringLiteral("12"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("PLZ")), QStringLiteral("01067"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("SYNC_ZugangID")),
              QStringLiteral("_K123_%1").arg(neu));

    // Abort restores what Edit found.
    this->waehle(f, neu);
    f->cmd_bearbeite_DS->click();
    f->txtFields(4)->setText(QStringLiteral("Bonn"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(f->txtFields(4)->text(), QStringLiteral("Köln"));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Ort")), QStringLiteral("Köln"));

    this->waehle(f, neu);
    // The answer is queued before the click, because the click runs the question and returns only
    // after it has been answered. With No both rows must still be there; the same steps with Yes
    // then leave one.
    this->dialoge.expectMessage(loeschfrage, forms::vbNo, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
    this->waehle(f, neu);
    this->dialoge.expectMessage(loeschfrage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 1);
    EXPECT_EQ(this->spalte(alt, QStringLiteral("Name")), QStringLiteral("Alt"));
}

// Two workstations change the same company: the second save, made on what it loaded before the
// first, writes nothing and says so; loaded again, it writes its phone and keeps the street.
TYPED_TEST(MandantenTest, AenderungAnAnderemArbeitsplatzWirdNichtUeberschrieben)
{
    // Fields are addressed by their box number: 0 is the company number, 2 the name, 3 the street
    // and 5 the first phone. ID 0 in the save means a new row, and the ID it was given comes back
    // in the result.
    people::MandantFelder felder;
    felder[0] = QStringLiteral("1");
    felder[2] = QStringLiteral("Laden");
    felder[3] = QStringLiteral("Alter Weg 1");
    felder[5] = QStringLiteral("111");
    const auto neu = people::mandant_speichern(0, felder, {}, QStringLiteral("K9"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    // Both copies are read before either is saved, so they carry the same loaded state. That state
    // goes back as the last argument of the save, which compares it with the row as it is then.
    const auto a = people::mandant_lesen(neu.id);
    const auto b = people::mandant_lesen(neu.id);
    ASSERT_TRUE(a && b);

    people::MandantFelder felder_a = a->felder;
    felder_a[3] = QStringLiteral("Neuer Weg 2");
    felder_a[5] = QStringLiteral("222");
    // Run between changing the fields and saving them. It brings dates to their full form and
    // leaves the texts as they are.
    people::felder_vorbereiten(felder_a);
    const auto von_a =
        people::mandant_speichern(neu.id, felder_a, {}, QStringLiteral("K9"), a->geladen);
    ASSERT_TRUE(von_a.ok()) << von_a.fehler.toStdString();

    people::MandantFelder felder_b = b->felder;
    felder_b[5] = QStringLiteral("333");
    people::felder_vorbereiten(felder_b);
    const auto von_b =
        people::mandant_speichern(neu.id, felder_b, {}, QStringLiteral("K9"), b->geladen);
    // The flag sets a foreign change apart from other failures; a refusal for lack of rights
    // leaves it false. The row still holds the first save's "Neuer Weg 2" and "222". Had the
    // second save gone through, its old copy would have brought back "Alter Weg 1".
    EXPECT_TRUE(von_b.geaendert);
    EXPECT_FALSE(von_b.ok());
    auto gelesen = people::mandant_lesen(neu.id);
    EXPECT_EQ(gelesen->felder[3], QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(gelesen->felder[5], QStringLiteral("222"));

    // The second attempt starts from a fresh read, so its fields contain the new street and its
    // loaded state matches the row. Now 333 replaces 222 and the street survives.
    felder_b = gelesen->felder;
    felder_b[5] = QStringLiteral("333");
    people::felder_vorbereiten(felder_b);
    const auto erneut =
        people::mandant_speichern(neu.id, felder_b, {}, QStringLiteral("K9"), gelesen->geladen);
    ASSERT_TRUE(erneut.ok()) << erneut.fehler.toStdString();
    gelesen = people::mandant_lesen(neu.id);
    EXPECT_EQ(gelesen->felder[3], QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(gelesen->felder[5], QStringLiteral("333"));
    EXPECT_EQ(gelesen->sync_zugang_id, QStringLiteral("_K9_%1").arg(neu.id));
}

TYPED_TEST(MandantenTest, MailKennwortVerschluesseltUndUnveraendertBleibtEsStehen)
{
    people::MandantFelder felder;
    felder[0] = QStringLiteral("1");
    felder[2] = QStringLiteral("Laden");
    felder[people::feld_mail_passwort] = QStringLiteral("o'neill");
    const auto neu = people::mandant_speichern(0, felder, {}, QStringLiteral("K9"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    // Reads the raw column anew on every call, past the decryption in mandant_lesen. This way the
    // stored form itself can be compared before and after a save, not just the password it stands
    // for.
    const auto spalte = [&neu] {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT E_Mail_MAIL_PASSWORT FROM Mandanten WHERE ID = ?"), {neu.id});
    };
    const QString gespeichert = spalte();
    EXPECT_TRUE(Public::ist_verschluesselt(gespeichert)) << gespeichert.toStdString();
    auto gelesen = people::mandant_lesen(neu.id);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->felder[people::feld_mail_passwort], QStringLiteral("o'neill"));

    // Saving other fields keeps the stored form as it is.
    people::MandantFelder f = gelesen->felder;
    f[3] = QStringLiteral("Weg 1");
    people::felder_vorbereiten(f);
    ASSERT_TRUE(
        people::mandant_speichern(neu.id, f, {}, QStringLiteral("K9"), gelesen->geladen).ok());
    EXPECT_EQ(spalte(), gespeichert);

    // Without the key file: nothing shown, and an empty box never overwrites the stored one.
    ASSERT_TRUE(QFile::remove(Public::Geheimnisspeicher::programm().schluesseldatei()));
    gelesen = people::mandant_lesen(neu.id);
    EXPECT_EQ(gelesen->felder[people::feld_mail_passwort], QString());
    // The empty box alone could also mean that no password is stored. This message carries the
    // difference, and the save below must then treat the empty box as "leave it" and not as
    // "delete it".
    EXPECT_FALSE(gelesen->mail_passwort_meldung.isEmpty());
    f = gelesen->felder;
    f[3] = QStringLiteral("Weg 2");
    people::felder_vorbereiten(f);
    ASSERT_TRUE(
        people::mandant_speichern(neu.id, f, {}, QStringLiteral("K9"), gelesen->geladen).ok());
    EXPECT_EQ(spalte(), gespeichert);
}

// The online server's password goes through the secret store: encrypted, never loaded, kept by
// an empty box, an old clear one encrypted on the next save; a workstation without the key file
// is told and changes nothing.
TYPED_TEST(MandantenTest, ServerPasswortVerschluesseltUndNieGezeigt)
{
    // Used to decrypt what the column holds, since the record functions do not hand this password
    // out, and to find the key file that is removed further down.
    const Public::Geheimnisspeicher speicher = Public::Geheimnisspeicher::programm();
    const auto gespeichert = [](qint64 id) {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT SYNC_passwort FROM Mandanten WHERE ID = ?"), {id});
    };
    people::MandantFelder felder;
    felder[0] = QStringLiteral("1");
    felder[2] = QStringLiteral("Laden");
    felder[61] = QStringLiteral("Server'PW");
    const auto neu = people::mandant_speichern(0, felder, {}, QStringLiteral("K9"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    const QString verschluesselt = gespeichert(neu.id);
    EXPECT_TRUE(Public::ist_verschluesselt(verschluesselt)) << verschluesselt.toStdString();
    EXPECT_EQ(speicher.lesen(verschluesselt).text, QStringLiteral("Server'PW"));

    // Loaded without it; saved with the empty box: kept as it was.
    auto gelesen = people::mandant_lesen(neu.id);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->felder[61], QString());
    // Another field is changed so that the save has something to write. Field 61 stays as it was
    // read, that is empty, which must keep the stored password.
    gelesen->felder[4] = QStringLiteral("Ulm");
    ASSERT_TRUE(people::mandant_speichern(neu.id, gelesen->felder, {}, QStringLiteral("K9"),
                                          gelesen->geladen)
                    .ok());
    EXPECT_EQ(gespeichert(neu.id), verschluesselt);

    // An old clear value is encrypted by the next save.
    this->sql(QStringLiteral("UPDATE Mandanten SET SYNC_passwort = 'alt-klar' WHERE ID = ?"),
              {neu.id});
    gelesen = people::mandant_lesen(neu.id);
    // No password is typed here either. The save alone turns the clear text into the encrypted
    // form, and the password read back from it must still be "alt-klar".
    ASSERT_TRUE(people::mandant_speichern(neu.id, gelesen->felder, {}, QStringLiteral("K9"),
                                          gelesen->geladen)
                    .ok());
    const QString migriert = gespeichert(neu.id);
    EXPECT_TRUE(Public::ist_verschluesselt(migriert));
    EXPECT_EQ(speicher.lesen(migriert).text, QStringLiteral("alt-klar"));

    // Without the key file: the empty box keeps the stored one, a typed one is refused.
    ASSERT_TRUE(QFile::remove(speicher.schluesseldatei()));
    gelesen = people::mandant_lesen(neu.id);
    // Without the key this save still works, because nothing has to be encrypted: the stored text
    // is kept without being read. The next save types a password and needs the key.
    gelesen->felder[4] = QStringLiteral("Bonn");
    ASSERT_TRUE(people::mandant_speichern(neu.id, gelesen->felder, {}, QStringLiteral("K9"),
                                          gelesen->geladen)
                    .ok());
    EXPECT_EQ(gespeichert(neu.id), migriert);
    gelesen = people::mandant_lesen(neu.id);
    gelesen->felder[4] = QStringLiteral("Köln");
    gelesen->felder[61] = QStringLiteral("neu");
    const auto ohne = people::mandant_speichern(neu.id, gelesen->felder, {}, QStringLiteral("K9"),
                                                gelesen->geladen);
    EXPECT_EQ(ohne.fehler,
              QStringLiteral("An diesem Arbeitsplatz fehlt die Schlüsseldatei %1 für "
                             "gespeicherte Kennwörter. Bitte kopieren Sie die Schlüsseldatei von "
                             "dem Arbeitsplatz \"KASSE_1\". Bis dahin kann an diesem Arbeitsplatz "
                             "kein Kennwort gespeichert werden.")
                  .arg(speicher.schluesseldatei()));
    EXPECT_EQ(gespeichert(neu.id), migriert);
    // The refusal covers the whole record. The town typed together with the new password was not
    // stored either, so the row still shows "Bonn" from the save before.
    EXPECT_EQ(people::mandant_lesen(neu.id)->felder[4], QStringLiteral("Bonn"));
    // The refused save must not create a key file of its own. A new key could not open the
    // passwords encrypted with the old one.
    EXPECT_FALSE(speicher.schluessel_vorhanden());
}

// The window: No keeps the input and writes nothing; Yes shows the stored company, still being
// changed, and the next save writes the phone beside the other workstation's street.
TEST_F(MandantenTestJet, FensterBietetNachFremderAenderungNeuLadenAn)
{
    const int id = this->mandant(QStringLiteral("Laden"), 5);
    auto *f = this->fenster();
    this->waehle(f, id);
    f->cmd_bearbeite_DS->click();
    // Plays the other workstation: the row changes after Edit has read it and before the save. The
    // window's copy is then out of date although nothing on the screen shows it.
    this->sql(QStringLiteral("UPDATE Mandanten SET Strasse = 'Fremder Weg 3' WHERE ID = ?"), {id});
    f->txtFields(5)->setText(QStringLiteral("333"));

    const QString meldung = QStringLiteral(
        "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen "
        "wurden nicht gespeichert.\n\nSoll er neu geladen werden? Ihre Eingaben gehen dabei "
        "verloren.");
    this->dialoge.expectMessage(meldung, forms::vbNo, QStringLiteral("Datensatz geändert"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->txtFields(5)->text(), QStringLiteral("333"));
    // The row was inserted without a phone number, so the column reads as an empty string.
    // Anything but "333" shows that the save answered with No wrote nothing.
    EXPECT_NE(this->spalte(id, QStringLiteral("Tel1")), QStringLiteral("333"));

    // The window still holds its old loaded state after No, so the same save meets the same
    // conflict and asks again. Yes replaces the boxes with the stored row: the foreign street
    // appears and the typed phone number is gone.
    this->dialoge.expectMessage(meldung, forms::vbYes, QStringLiteral("Datensatz geändert"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->txtFields(3)->text(), QStringLiteral("Fremder Weg 3"));
    EXPECT_NE(f->txtFields(5)->text(), QStringLiteral("333"));

    f->txtFields(5)->setText(QStringLiteral("333"));
    f->cmd_SPEICHERN->click();
    this->in_ruhe(f);
    EXPECT_EQ(this->spalte(id, QStringLiteral("Strasse")), QStringLiteral("Fremder Weg 3"));
    EXPECT_EQ(this->spalte(id, QStringLiteral("Tel1")), QStringLiteral("333"));
}

TYPED_TEST(MandantenTest, SucheMitApostrophUndSonderzeichen)
{
    // Older rows may hold an apostrophe; the window never stores one.
    this->mandant(QStringLiteral("O'Neil GmbH"), 1);
    this->mandant(QStringLiteral("Meier#2"), 2);
    this->mandant(QStringLiteral("Alt"), 3);
    auto *f = this->fenster();
    // The search works on the column picked here, so it has to be set before any word is typed.
    f->Combo_suche_in_Spalte->setListIndex(
        f->Combo_suche_in_Spalte->findText(QStringLiteral("Name")));
    // Words are matched literally anywhere in the name. "e" finds O'Neil GmbH and Meier#2 but not
    // Alt, which makes 2. The entry with OR would list all 3 rows if it were read as SQL, and as
    // plain text it finds 0. An open bracket is an ordinary character, and an empty word lifts the
    // filter, giving 3.
    const struct
    {
        const char *wort;
        int zeilen;
    } faelle[] = {{"O'N", 1}, {"e", 2}, {"#2", 1}, {"x' OR '1'='1", 0}, {"[a", 0}, {"", 3}};
    for (const auto &fall : faelle) {
        // Typing alone refreshes the list, without a button. The record source is fetched again
        // after each word because the refresh may have replaced it.
        f->txt_Suchstring->setText(QString::fromUtf8(fall.wort));
        forms::RecordSource *liste = f->grdDataGrid->recordSource();
        ASSERT_TRUE(liste) << fall.wort;
        EXPECT_EQ(liste->rowCount(), fall.zeilen) << fall.wort;
    }
    f->txt_Suchstring->setText(QStringLiteral("O'N"));
    // The search also moves the display: the boxes show the hit and not the company that was there
    // before.
    EXPECT_EQ(f->txtFields(2)->text(), QStringLiteral("O'Neil GmbH"));
}

TEST_F(MandantenTestJet, ErsterMandantWirdEinmalPerIdAktuell)
{
    // An ID that differs from the company number 1.
    const int weg = mandant(QStringLiteral("weg"), 7);
    // Inserting and deleting a row uses up an ID, so the next company gets number 1 but a
    // different ID. If both were 1, code that took the number for the ID would go unnoticed.
    sql(QStringLiteral("DELETE FROM Mandanten WHERE ID = ?"), {weg});
    auto *f = fenster();

    f->cmd_neu_DS->click();
    ASSERT_EQ(f->txtFields(0)->text(), QStringLiteral("1"));
    // Set because the table is empty when New is pressed. The flag decides whether the save makes
    // the company current and asks about the employees.
    EXPECT_TRUE(f->erster_Mandant);
    f->txtFields(2)->setText(QStringLiteral("Erste GmbH"));
    dialoge.expectMessage(mitarbeiter_frage, forms::vbYes, QStringLiteral("Hinweis"));
    f->cmd_SPEICHERN->click();
    const int erste = wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    ASSERT_NE(erste, 1);
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, erste);
    EXPECT_EQ(Hauptfenster::lbl_Mandant, QStringLiteral("Erste GmbH"));
    EXPECT_EQ(mitarbeiterfenster, 1);

    // The next company neither becomes current nor asks again.
    f->cmd_neu_DS->click();
    f->txtFields(2)->setText(QStringLiteral("Zweite GmbH"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, erste);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
}

// The window has a task-bar button from its load to its unload.
TEST_F(MandantenTestJet, TaskleistenknopfVomLadenBisZumEntladen)
{
    // The hooks append "+" or "-" and the window's name, so one list shows both the number and the
    // order of the calls. It is captured by reference, which works because the window is unloaded
    // before the list goes out of scope.
    QStringList taskleiste;
    Mandatenverwaltung::Umgebung umgebung;
    umgebung.taskmanager = [&taskleiste](const QString &f) {
        taskleiste << QStringLiteral("+") + f;
    };
    umgebung.task_kill = [&taskleiste](const QString &f) {
        taskleiste << QStringLiteral("-") + f;
    };
    // Replaces the whole set from SetUp, so the recorders of the fixture are off in this test.
    // TearDown clears whichever set is active.
    Mandatenverwaltung::umgebung_setzen(umgebung);

    auto *f = forms::instance<Mandatenverwaltung>();
    // Loading alone has to add the button; the window has not been shown or clicked by then.
    EXPECT_EQ(taskleiste, QStringList {QStringLiteral("+Mandatenverwaltung")});
    f->Unload();
    EXPECT_EQ(taskleiste,
              (QStringList {QStringLiteral("+Mandatenverwaltung"),
                            QStringLiteral("-Mandatenverwaltung")}));
}

// The call buttons stand beside the fields they dial, the mail take-over beside the e-mail field.
TEST_F(MandantenTestJet, KnoepfeStehenNebenIhrenFeldern)
{
    auto *f = forms::instance<Mandatenverwaltung>();
    // Each pair names a button and the number of the box it belongs to. A button moved to another
    // page or line without its box fails with both names in the trace.
    const std::pair<QWidget *, int> paare[] = {{f->cmd_anrufen(1), 5},
                                               {f->cmd_anrufen(2), 6},
                                               {f->cmd_anrufen(3), 7},
                                               {f->cmd_mail_adr_uebernehmen2, 9}};
    for (const auto &[knopf, feld] : paare) {
        SCOPED_TRACE(
            QString(knopf->objectName() + QStringLiteral(" / Feld ") + QString::number(feld))
                .toStdString());
        // Has to hold for the next comparison to mean anything: y() counts from the parent widget,
        // so equal values under different parents could lie on different pages.
        EXPECT_EQ(knopf->parentWidget(), f->txtFields(feld)->parentWidget());
        EXPECT_EQ(knopf->y(), f->txtFields(feld)->y());
    }
}

// The account page names its fields in words, each caption on the line of its box.
TEST_F(MandantenTestJet, KontodatenTragenDeutscheBeschriftungen)
{
    auto *f = forms::instance<Mandatenverwaltung>();
    const std::pair<int, const char *> felder[] = {{32, "Kreditkarten-Nr."},
                                                   {33, "Kreditkarteninstitut"},
                                                   {34, "Kreditkarte gültig bis"},
                                                   {35, "Kreditkartenlimit"},
                                                   {36, "Karteninhaber"},
                                                   {37, "Bankname"},
                                                   {38, "Konto-Nr."},
                                                   {39, "BLZ"},
                                                   {40, "Kontoinhaber"},
                                                   {46, "IBAN"},
                                                   {48, "BIC"},
                                                   {47, "Steuernummer"}};
    for (const auto &[feld, titel] : felder) {
        QLineEdit *box = f->txtFields(feld);
        QString beschriftung;
        // A caption is found by its place and not by its name: a label directly in the box's
        // parent, at the same height, ending left of the box. If several fit, the last one found
        // counts. If none fits the text stays empty and the comparison fails with the box number.
        for (const QLabel *l :
             box->parentWidget()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            if (l->y() == box->y() && l->geometry().right() < box->x())
                beschriftung = l->text();
        EXPECT_EQ(beschriftung.toStdString(), titel) << feld;
    }
}

TEST_F(MandantenTestJet, FehlgeschlagenesSpeichernBleibtImBearbeiten)
{
    auto *f = fenster();
    f->cmd_neu_DS->click();
    f->txtFields(2)->setText(QStringLiteral("Wichtig"));
    const QString pfad = Public::DB_Pfad;
    // Points into a folder that does not exist, so the database cannot be opened. The good path
    // was saved first and comes back right after the click, before anything else reads from the
    // database.
    Public::DB_Pfad = pfad + QStringLiteral(".fehlt/x.mdb");
    dialoge.expectMessage(QStringLiteral("Der Datensatz konnte nicht gespeichert werden. Ihre "
                                         "Eingaben bleiben erhalten.\n\n")
                              + meldungstexte::fehler_von(QString()).description,
                          forms::vbOK, QStringLiteral(" Fehler - speichern"));
    f->cmd_SPEICHERN->click();
    Public::DB_Pfad = pfad;

    // The window must stay in "NEU" and not fall back to rest. Otherwise the second click would
    // have no new record to store and the input would be lost.
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_TRUE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_FALSE(f->txtFields(2)->isReadOnly());
    EXPECT_EQ(f->txtFields(2)->text(), QStringLiteral("Wichtig"));

    // The question about employees is queued only for the second attempt. The failed one stored no
    // company, so it had no reason to ask.
    dialoge.expectMessage(mitarbeiter_frage, forms::vbNo, QStringLiteral("Hinweis"));
    f->cmd_SPEICHERN->click(); // the database is back: the same input is stored
    in_ruhe(f);
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mandanten")).toString(),
              QStringLiteral("Wichtig"));
}

// A new logo that cannot be copied leaves the stored one as it was; a good one replaces it.
TEST_F(MandantenTestJet, LogoBleibtWennDieKopieScheitert)
{
    const int id = mandant(QStringLiteral("Laden"), 1);
    auto *f = fenster();
    waehle(f, id);
    f->cmd_bearbeite_DS->click();
    // The program keeps its own copies in this folder, each named after the company ID, for
    // example 4.jpg. The test puts the existing logo there itself, so it knows the bytes that must
    // survive.
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Mandanten/pics");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString logo = ordner + QLatin1Char('/') + QString::number(id) + QStringLiteral(".jpg");
    // Writes PNG data whatever the file name ends in. The logo is therefore a .jpg by name alone,
    // which lets the test compare whole files byte by byte later on.
    const auto bild = [](const QString &pfad, Qt::GlobalColor farbe) {
        QImage b(8, 6, QImage::Format_RGB32);
        b.fill(farbe);
        return b.save(pfad, "PNG");
    };
    // An unreadable or missing file gives an empty array. A lost logo therefore shows as a
    // difference from the saved bytes instead of stopping the test.
    const auto inhalt = [](const QString &pfad) {
        QFile d(pfad);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    };
    ASSERT_TRUE(bild(logo, Qt::red));
    const QByteArray altes_logo = inhalt(logo);
    f->txtFields(people::feld_bild)->setText(logo);
    const QString frage = QStringLiteral(
        "Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert werden [JA] "
        "oder soll die Datenbank lediglich auf den ausgewählten Pfad verweisen [Nein] ?");

    const QString kaputt = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/kaputt.jpg");
    {
        QFile d(kaputt);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("kein Bild");
    }
    // Three answers for one click, in the order they are needed: the file chosen, Yes to copying
    // it, and the error. The file has a picture's name but plain text inside, so the failure comes
    // after the user has already agreed.
    dialoge.expectOpenFile(kaputt)
        .expectMessage(frage, forms::vbYes)
        .expectMessage(QStringLiteral("Das Bild konnte nicht übernommen werden"), forms::vbOK,
                       QStringLiteral("Fehler Bildimport"));
    f->cmd_suche_Bild->click();
    // Both the file and the path in the box must be as before. A copy that emptied the target
    // first and failed afterwards would be caught here.
    EXPECT_EQ(inhalt(logo), altes_logo);
    EXPECT_EQ(f->txtFields(people::feld_bild)->text(), logo);

    const QString neu = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/neu.png");
    ASSERT_TRUE(bild(neu, Qt::blue));
    dialoge.expectOpenFile(neu).expectMessage(frage, forms::vbYes);
    f->cmd_suche_Bild->click();
    // The good picture is taken over byte for byte under the old name, although it was chosen as
    // .png. The box keeps its path, so the database entry needs no change.
    EXPECT_EQ(inhalt(logo), inhalt(neu));
    EXPECT_EQ(f->txtFields(people::feld_bild)->text(), logo);
    // Exactly one file may be in the folder. A leftover from the failed copy or a second file
    // beside the logo would make the list longer.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files) == QStringList {QFileInfo(logo).fileName()});
    f->cmd_bearbeiten_ABBRUCH->click();
}

TEST_F(MandantenTestJet, AendernOhneGezeigtenMandantenSchreibtNichts)
{
    auto *f = fenster();
    // Forces a state in which the window is in edit mode but shows no company. The save has to
    // check the ID itself and must not rely on the buttons.
    f->Datensatz_Status = QStringLiteral("BEARBEITEN");
    f->ID_Nummer->setText(QStringLiteral("0000"));
    dialoge.expectMessage(QStringLiteral("Kein Datensatz zum ändern ausgewählt!"), forms::vbOK,
                          QStringLiteral(" Fehler - speichern"));
    // Called directly to see the return value: false tells the caller, such as the question on
    // closing, that nothing was stored. The window stays in edit mode and no row appears.
    EXPECT_FALSE(f->Datensatz_speichern());
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 0);
}

TEST_F(MandantenTestJet, LoeschenVerweigert)
{
    const int aktuell = mandant(QStringLiteral("Aktuell"), 1);
    const int mit_daten = mandant(QStringLiteral("Mit Daten"), 2);
    Hauptfenster::AKT_MANDANT_ID = aktuell;
    // Data belongs to a company in two ways here: by the column Mandant_ID in shared tables, or by
    // a table of its own whose name ends in the company ID, which needs no such column.
    ausfuehren(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT, Mandant_ID Integer)"));
    ausfuehren(QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT, Mandant_ID Integer)"));
    ausfuehren(QStringLiteral("CREATE TABLE Kassenbuch%1 (ID AUTOINCREMENT, Betrag Currency)")
                   .arg(mit_daten));
    sql(QStringLiteral("INSERT INTO Rechnung (Mandant_ID) VALUES (?)"), {mit_daten});
    sql(QStringLiteral("INSERT INTO Kassenbuch%1 (Betrag) VALUES (5)").arg(mit_daten));
    // This row belongs to the current company. It must not appear in the other company's list of
    // tables, so the check has to look at the owner of the rows and not just at whether a table
    // has any.
    sql(QStringLiteral("INSERT INTO Verkauf (Mandant_ID) VALUES (?)"), {aktuell});

    // The second argument is the current company. The other company has one row in Rechnung and
    // one in its own Kassenbuch, so these two names come back, in this order, and the window puts
    // them into its message.
    const people::Loeschpruefung p = people::mandant_loeschen_pruefen(mit_daten, aktuell);
    EXPECT_EQ(p.grund, people::Loeschpruefung::hat_daten);
    EXPECT_EQ(
        p.tabellen,
        QStringList({QStringLiteral("Rechnung"), QStringLiteral("Kassenbuch%1").arg(mit_daten)}));

    auto *f = fenster();
    struct Fall
    {
        int id;
        QString meldung;
    };
    // The current company also has data, in Verkauf, yet its message speaks of being logged on.
    // That reason is therefore checked before the data. In both cases the refusal replaces the
    // question about deleting.
    for (const Fall &fall :
         {Fall {aktuell,
                QStringLiteral("Der aktuell angemeldete Mandant kann nicht gelöscht werden.")},
          Fall {mit_daten,
                QStringLiteral("Zu diesem Mandanten sind noch Daten gespeichert "
                               "(Rechnung, Kassenbuch%1). Er kann deshalb nicht "
                               "gelöscht werden.")
                    .arg(mit_daten)}}) {
        waehle(f, fall.id);
        dialoge.expectMessage(fall.meldung, forms::vbOK, QStringLiteral("Löschen nicht möglich"));
        f->cmd_loesche_DS->click();
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
}

TEST_F(MandantenTestJet, KennwortWirdNurAlsHashGespeichertUndNieGezeigt)
{
    auto *f = fenster();
    f->cmd_neu_DS->click();
    f->txtFields(2)->setText(QStringLiteral("Geschützt"));
    // The apostrophe shows that the password reaches the hash as typed. The hash is then judged
    // with kennwort_pruefen and not compared with a fixed text.
    f->txtFields(52)->setText(QStringLiteral("Geheim'1"));
    dialoge.expectMessage(mitarbeiter_frage, forms::vbNo, QStringLiteral("Hinweis"));
    f->cmd_SPEICHERN->click();
    const int id = wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    const QString hash = spalte(id, QStringLiteral("Progr_PW"));
    EXPECT_TRUE(people::ist_kennwort_hash(hash));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("Geheim'1"), hash));

    waehle(f, id);
    EXPECT_EQ(f->txtFields(52)->text(), QString()); // never loaded
    EXPECT_EQ(f->lbl_Kennwort_Status->text(), QStringLiteral("Kennwort gesetzt"));

    // Wrong, wrong letter case, cancelled: refused, nothing changes.
    for (const std::optional<QString> &falsch :
         {std::optional<QString>(QStringLiteral("x")),
          std::optional<QString>(QStringLiteral("geheim'1")), std::optional<QString>()}) {
        // The password prompts take their entries from this queue, and an empty optional means the
        // prompt was cancelled. Each wrong entry costs one prompt and one message, and the window
        // stays at rest.
        antworten.push_back(falsch);
        dialoge.expectMessage(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."),
                              forms::vbOK, QStringLiteral("Falsches Passwort"));
        f->cmd_bearbeite_DS->click();
        EXPECT_EQ(f->Datensatz_Status, QStringLiteral("RUHE"));
    }

    // Untouched: kept.
    antworten.push_back(QStringLiteral("Geheim'1"));
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_TRUE(f->chk_Kennwort_entfernen->isEnabled());
    f->txtFields(4)->setText(QStringLiteral("Ulm"));
    f->cmd_SPEICHERN->click();
    // The password box is empty after loading, so saving it empty has to mean "keep". The very
    // same hash must still be there, not a new one.
    EXPECT_EQ(spalte(id, QStringLiteral("Progr_PW")), hash);

    // A new one replaces it.
    waehle(f, id);
    antworten.push_back(QStringLiteral("Geheim'1"));
    f->cmd_bearbeite_DS->click();
    f->txtFields(52)->setText(QStringLiteral("neu"));
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("neu"), spalte(id, QStringLiteral("Progr_PW"))));

    // Removed: Edit asks no more.
    waehle(f, id);
    // The prompt now expects the password set just before; the first one no longer opens the
    // record.
    antworten.push_back(QStringLiteral("neu"));
    f->cmd_bearbeite_DS->click();
    f->chk_Kennwort_entfernen->setChecked(true);
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(spalte(id, QStringLiteral("Progr_PW")), QString());
    waehle(f, id);
    EXPECT_EQ(f->lbl_Kennwort_Status->text(), QStringLiteral("kein Kennwort"));
    // No entry is queued. Edit must start without a prompt, because the removed password left an
    // empty column.
    f->cmd_bearbeite_DS->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
}

TEST_F(MandantenTestJet, KennwortVonFrueherWirdBeimSpeichernGehasht)
{
    // The helper writes the column directly, so "klar" stands there unhashed, as older data may
    // have it. The prompt must accept such a value, and the next save must replace it with a hash
    // although no new password was typed.
    const int id = mandant(QStringLiteral("Alt"), 1, QStringLiteral("klar"));
    Hauptfenster::AKT_MANDANT_ID = id;
    auto *f = fenster();
    waehle(f, id);
    antworten.push_back(QStringLiteral("klar"));
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    f->cmd_SPEICHERN->click();
    const QString gespeichert = spalte(id, QStringLiteral("Progr_PW"));
    EXPECT_TRUE(people::ist_kennwort_hash(gespeichert));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("klar"), gespeichert));
}

// Title of the boxes that the connection test shows for incomplete access data and for its result
// on the articles.
const QString verbindungstest = QStringLiteral("Online Server Verbindungstest");
// Expected when the server can be reached and its article table is empty. In that case the query
// window must not open.
const QString keine_artikel = QStringLiteral(
    "Es sind keine Artikeldatensätze auf dem Online Server vorhanden. Sie können über den "
    "Programmpunkt [Online Server Daten synchronisieren] die Daten für Ihre Kunden auswählen und "
    "anschließend bereitstellen.");

// The window names the database the online runners open: the typed ID and the access ID.
TEST_F(MandantenTestJet, DatenbanknameDesOnlineServers)
{
    // The name is the typed database ID followed by the access ID: "shop" and "_K123_1" give
    // "shop_K123_1". It follows the box with each change, before any save. An empty box gives an
    // empty label and not the access ID alone.
    const int id = mandant(QStringLiteral("Online"), 1);
    sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = 'SQL', SYNC_DB = 'shop', "
                       "SYNC_ZugangID = '_K123_1' WHERE ID = ?"),
        {id});
    Hauptfenster::AKT_MANDANT_ID = id;
    auto *f = fenster();
    waehle(f, id);
    EXPECT_EQ(f->lbl_SYNC_Datenbankname->text(),
              QStringLiteral("Datenbank auf dem Server: shop_K123_1"));
    f->txtFields(62)->setText(QStringLiteral("laden"));
    EXPECT_EQ(f->lbl_SYNC_Datenbankname->text(),
              QStringLiteral("Datenbank auf dem Server: laden_K123_1"));
    f->txtFields(62)->clear();
    EXPECT_EQ(f->lbl_SYNC_Datenbankname->text(), QString());
}

// The connection kind's list holds the four kinds and shows the company's stored kind, or none
// when none is stored; a kind chosen from it is what the field then holds. The mail log-in
// kind's list follows its field the same way.
TEST_F(MandantenTestJet, VerbindungsartListeZeigtDieGespeicherteArt)
{
    const int sql_id = mandant(QStringLiteral("Eigener Server"), 1);
    const int aus_id = mandant(QStringLiteral("Ohne"), 2);
    const int leer_id = mandant(QStringLiteral("Leer"), 3);
    sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = 'SQL' WHERE ID = ?"), {sql_id});
    sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = 'deaktiviert', "
                       "E_Mail_MAIL_SERVER_AUTH = 'LOGIN' WHERE ID = ?"),
        {aus_id});
    auto *f = fenster();
    forms::ComboBox *liste = f->Combo_Online_Server_Sync_Methode;
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i)
        eintraege << liste->itemText(i);
    EXPECT_EQ(eintraege, QStringList({"deaktiviert", "netvoro-Korvalis", "SQL", "AccessDB"}));
    struct Fall
    {
        int id;
        const char *art, *anmeldung;
    };
    // The order matters: the company without a kind comes after one that has a kind, so a
    // selection left over from before would show. The first company is repeated at the end to see
    // the list recover from the empty state, and it stays selected for the edit below.
    const Fall faelle[] = {{sql_id, "SQL", ""},
                           {aus_id, "deaktiviert", "LOGIN"},
                           {leer_id, "", ""},
                           {sql_id, "SQL", ""}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.id);
        waehle(f, fall.id);
        EXPECT_EQ(f->txtFields(63)->text(), QString::fromUtf8(fall.art));
        EXPECT_EQ(liste->currentText(), QString::fromUtf8(fall.art));
        // For an empty kind findText gives -1, as the list has no empty entry. The list must then
        // have nothing selected rather than rest on its first entry.
        EXPECT_EQ(liste->currentIndex(), liste->findText(QString::fromUtf8(fall.art)));
        EXPECT_EQ(f->txtFields(55)->text(), QString::fromUtf8(fall.anmeldung));
        EXPECT_EQ(f->Combo_mail_auth_Auswahl->currentText(), QString::fromUtf8(fall.anmeldung));
    }
    f->cmd_bearbeite_DS->click();
    // Choosing from the list writes into box 63, which is what gets saved. Abort has to undo both,
    // the box and the list that follows it.
    liste->setListIndex(liste->findText(QStringLiteral("deaktiviert")));
    EXPECT_EQ(f->txtFields(63)->text(), QStringLiteral("deaktiviert"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("deaktiviert"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(liste->currentText(), QStringLiteral("SQL"));
}

TEST_F(MandantenTestJet, VerbindungstestPrueftVorDemServer)
{
    const int id = mandant(QStringLiteral("Online"), 1);
    Hauptfenster::AKT_MANDANT_ID = id;
    auto *f = fenster();
    waehle(f, id);
    struct Meldung
    {
        QString text;
        QString titel; // "" for the program's title
    };
    struct Fall
    {
        QString methode;
        QString server;
        QString db;
        QList<Meldung> meldungen;
    };
    // The cases go from the earliest check to the latest: unsupported kind, no server address, no
    // database name, kind switched off, and finally complete data with a server that does not
    // answer. Only the last one gets as far as the network.
    const QList<Fall> faelle = {
        {QStringLiteral("AccessDB"),
         QStringLiteral("h"),
         QStringLiteral("shop"),
         {{QStringLiteral("Dieses Verfahren wird noch nicht unterstützt"), {}}}},
        {QString(),
         QString(),
         QStringLiteral("shop"),
         {{QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
           QStringLiteral("Keine Serveradresse angegeben")}}},
        // No database name: nothing to reach, so no answer to show either.
        {QStringLiteral("SQL"),
         QStringLiteral("127.0.0.1:1"),
         QString(),
         {{QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
           verbindungstest}}},
        {QStringLiteral("deaktiviert"),
         QStringLiteral("127.0.0.1:1"),
         QStringLiteral("shop"),
         {{QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
           verbindungstest}}},
        // Nobody listens there: the probe reports it once, and the test ends without the box
        // about an empty server.
        {QStringLiteral("SQL"),
         QStringLiteral("127.0.0.1:1"),
         QStringLiteral("shop"),
         {{QStringLiteral("Es ist ein Fehler beim Zugriff auf den Online Server aufgetreten. "
                          "Mögliche Ursachen können sein:\n\n-Keine Berechtigung - wenden Sie "
                          "sich an den Software Hersteller oder an Ihren Lieferanten\n"
                          "-Netzwerkfehler oder keine Internet Verbindung"),
           QStringLiteral("Fehler")}}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.methode.toStdString() + " " + fall.server.toStdString());
        // The stored row and the boxes get the same values, so the result does not depend on which
        // of the two a step reads. The database ID is set in the row alone.
        sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = ?, SYNC_server = ?, SYNC_DB = ? "
                           "WHERE ID = ?"),
            {fall.methode, fall.server, fall.db, id});
        f->txtFields(63)->setText(fall.methode);
        f->txtFields(59)->setText(fall.server);
        for (const Meldung &m : fall.meldungen)
            dialoge.expectMessage(m.text, forms::vbOK, m.titel);
        // Remembers how many boxes earlier cases have shown. After the click exactly this case's
        // messages must have been added, so a second report of the same failure is noticed.
        const size_t vorher = dialoge.shown().size();
        // As in the program: the runners show their failures.
        Public::Fehlermeldung_aus = false;
        f->cmd_SYNC_test->click();
        Public::Fehlermeldung_aus = true;
        ASSERT_EQ(dialoge.shown().size(), vorher + size_t(fall.meldungen.size()));
        // An empty title in the table means the program's own title. It is compared here
        // explicitly with the box shown first in this case.
        if (fall.meldungen.first().titel.isEmpty()) {
            EXPECT_EQ(dialoge.shown().at(vorher).title, forms::applicationTitle());
        }
        EXPECT_TRUE(f->cmd_SYNC_test->isEnabled());
    }
    EXPECT_EQ(f->txtFields(63)->text(), QStringLiteral("SQL"));
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                       QStringLiteral("txt_DBSQL_Driver")),
              QStringLiteral("MySQL ODBC 5.1 Driver"));
    // None of the cases reached a working server, so the query window was never opened.
    EXPECT_TRUE(abfragefenster.isEmpty());
}

// A database of its own on the MariaDB test server, with a name short enough for SYNC_DB.
class OnlineServerDatenbank
{
public:
    // The database has to be created before its name goes into the connection data. Connecting
    // with the name set would ask for a database that is not there yet.
    OnlineServerDatenbank()
    {
        ado::odbc::open(zugang)->execute(QStringLiteral("CREATE DATABASE `%1`").arg(name), {},
                                         nullptr);
        zugang.database = name;
    }
    // Destructors must not let an exception out, or the program ends. The catch therefore swallows
    // a failed removal, and a test that has already failed still reports its own reason.
    ~OnlineServerDatenbank()
    {
        try {
            ado::odbc::open(zugang)->execute(QStringLiteral("DROP DATABASE `%1`").arg(name), {},
                                             nullptr);
        } catch (const std::exception &) {
            // The server went away; its folder is temporary anyway.
        }
    }
    // A copy would carry the same name, and both objects would try to drop the same database.
    OnlineServerDatenbank(const OnlineServerDatenbank &) = delete;
    OnlineServerDatenbank &operator=(const OnlineServerDatenbank &) = delete;

    ado::odbc::ConnectParams zugang =
        ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    // Seven fixed characters and the first 12 of the 32 hex digits of a UUID give a name of 19
    // characters. The random part keeps runs on the same server apart.
    const QString name =
        QStringLiteral("vexa_o_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
};

// The company's own online server is the MariaDB test server, whatever kind the own database is.
TYPED_TEST(MandantenTest, VerbindungstestLegtDieServertabellenAnUndNenntDieHoechsteArtikelID)
{
    VEXA_REQUIRE_MARIADB();
    if (!this->bereit())
        return;
    // Declared before the connection opened further down, so it is destroyed after it: the
    // database is dropped once that connection is closed.
    OnlineServerDatenbank online;
    const ado::odbc::ConnectParams zugang = online.zugang;
    const int id = this->mandant(QStringLiteral("Online"), 1);
    // The access ID is stored empty because it is appended to the database name. With "_K123_1"
    // the test would look for a database that the helper did not create. The password goes in as
    // clear text, past the secret store, and the connection test must accept it in that form.
    this->sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = ?, SYNC_server = ?, SYNC_user = "
                             "?, SYNC_passwort = ?, SYNC_DB = ?, SYNC_ZugangID = ? WHERE ID = ?"),
              {QStringLiteral("SQL"),
               QString(zugang.server + QLatin1Char(':') + QString::number(zugang.port)),
               zugang.user, zugang.password, zugang.database, QString(), id});
    Hauptfenster::AKT_MANDANT_ID = id;
    auto *f = this->fenster();
    this->waehle(f, id);

    // A new server: its tables are made, and it holds no articles.
    this->dialoge.expectMessage(keine_artikel, forms::vbOK, verbindungstest);
    f->cmd_SYNC_test->click();
    EXPECT_TRUE(this->abfragefenster.isEmpty());
    ado::Connection server;
    server.Open(zugang);
    // SYNC_clients must have five columns and SYNC_config four. Both tables come from the click
    // above, as the database was empty before.
    for (const char *tabelle : {"SYNC_clients", "SYNC_config"}) {
        EXPECT_EQ(
            server.Execute(QStringLiteral("SELECT * FROM ") + QLatin1String(tabelle)).FieldCount(),
            tabelle == QLatin1String("SYNC_clients") ? 5 : 4)
            << tabelle;
    }
    ado::Recordset artikel = server.Execute(QStringLiteral("SELECT * FROM Artikel"));
    QStringList spalten;
    for (int i = 0; i < artikel.FieldCount(); ++i)
        spalten << artikel.Fields(i).Name();
    // Compares names and order as one list, so an added, missing or moved column shows up.
    EXPECT_EQ(spalten,
              QStringList({"ID",
                           "Artikel_Nr",
                           "EAN",
                           "SN",
                           "Artikel_Bezeichnung",
                           "lieferbar",
                           "Bestand",
                           "Artikel_Info1",
                           "Artikel_Info2",
                           "Artikel_Info3",
                           "Artikel_Info4",
                           "VK",
                           "VK2",
                           "VK3",
                           "VK4",
                           "VK5",
                           "VK_brutto",
                           "MwST_Satz",
                           "Beschaffungskosten",
                           "Herstellungs_Datum",
                           "Herstellungs_Ort",
                           "Hauptlager",
                           "Lagerort",
                           "Einheit",
                           "Lagerartikel",
                           "timestamp1"}));

    // The highest article ID is shown as it comes (not the number of rows), and the query
    // window opens on the company's own server; the second table run asks nothing.
    server.Execute(QStringLiteral("INSERT INTO Artikel (ID, Artikel_Nr) VALUES (5, 'a'), (17, "
                                  "'b')"));
    this->dialoge.expectMessage(
        QStringLiteral("17 Artikeldatensätze wurden bereits auf dem Online Server gefunden."),
        forms::vbOK, verbindungstest);
    // The tables exist this time. The count of 2 at the end shows that the second run kept the
    // rows and did not make the table anew. With IDs 5 and 17 the message names 17, while counting
    // the rows would have given 2.
    f->cmd_SYNC_test->click();
    EXPECT_EQ(this->abfragefenster, QList<int>({id}));
    EXPECT_EQ(this->dialoge.shown().back().icon(), forms::vbInformation);
    EXPECT_TRUE(f->cmd_SYNC_test->isEnabled());
    EXPECT_EQ(
        server.Execute(QStringLiteral("SELECT COUNT(*) FROM Artikel")).Fields(0).Value().toInt(),
        2);
}

TEST_F(MandantenTestJet, VerbindungstestEndetBeiFehlenderDatenbankDesHostings)
{
    VEXA_REQUIRE_MARIADB();
    const ado::odbc::ConnectParams zugang =
        ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    // Takes copies of the global access data when it is created and writes them back when it goes
    // out of scope, also when a failed ASSERT leaves the test early. It has to be created before
    // the assignments below.
    struct Hosting
    {
        QString host = Public::Online_Server_Host, user = Public::Online_Server_User,
                passwort = Public::Online_Server_Passwort, db = Public::Online_Server_DB;
        ~Hosting()
        {
            Public::Online_Server_Host = host;
            Public::Online_Server_User = user;
            Public::Online_Server_Passwort = passwort;
            Public::Online_Server_DB = db;
            Public::SYNC_Meldung.clear();
        }
    } hosting;
    Public::Online_Server_Host = zugang.server + QLatin1Char(':') + QString::number(zugang.port);
    Public::Online_Server_User = zugang.user;
    Public::Online_Server_Passwort = zugang.password;
    // Server, user and password are right and only this database is missing. The program must
    // recognise that as a company not yet set up and must not report a network error.
    Public::Online_Server_DB = QStringLiteral("nicht_freigeschaltet");
    const int id = mandant(QStringLiteral("Online"), 1);
    sql(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = ?, SYNC_ZugangID = ? WHERE ID = ?"),
        {QStringLiteral("netvoro-Korvalis"), QStringLiteral("_K123_1"), id});
    Hauptfenster::AKT_MANDANT_ID = id;
    auto *f = fenster();
    waehle(f, id);

    dialoge.expectMessage(
        QStringLiteral("Auf dem Online Server wurde noch keine Datenbank für Sie angelegt. Bevor "
                       "Sie Daten auf dem Online Server für Ihre Kunden bereitstellen können, "
                       "muss diese muss durch den Software Hersteller einmalig frei geschaltet "
                       "werden. Besuchen Sie hierzu die Webseite des Hersteller."),
        forms::vbOK, QStringLiteral("Fehler"));
    f->cmd_SYNC_test->click();
    EXPECT_EQ(Public::SYNC_Meldung, QStringLiteral("1"));
    EXPECT_TRUE(f->cmd_SYNC_test->isEnabled());
    EXPECT_TRUE(abfragefenster.isEmpty());
}

TYPED_TEST(MandantenTest, NameMussSeinUndDatumGueltig)
{
    this->mandant(QStringLiteral("Alt"), 41); // not the first company: no follow-up question
    auto *f = this->fenster();
    const QString anzahl = QStringLiteral("SELECT COUNT(*) FROM Mandanten");

    f->cmd_neu_DS->click();
    f->txtFields(4)->setText(QStringLiteral("Dresden"));
    // Spaces alone count as no name. The window stays in "NEU" with the town still in its box, and
    // no row is added.
    f->txtFields(2)->setText(QStringLiteral("   "));
    this->dialoge.expectMessage(QStringLiteral("Es muss ein Name angegeben werden!"), forms::vbOK,
                                QStringLiteral("speichern"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_EQ(f->txtFields(4)->text(), QStringLiteral("Dresden"));
    EXPECT_EQ(this->wert(anzahl).toInt(), 1);

    f->txtFields(2)->setText(QStringLiteral("Neu GmbH"));
    // The day does not exist in February. The text must stay in the box for correction, neither
    // emptied nor moved to a date in March.
    f->txtFields(13)->setText(QStringLiteral("31.02.1990"));
    this->dialoge.expectMessage(
        QStringLiteral("Im Feld \"Geburtsdatum\" steht \"31.02.1990\". Das ist kein gültiges "
                       "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                       "Feld leer."),
        forms::vbOK, QStringLiteral("speichern"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_EQ(f->txtFields(13)->text(), QStringLiteral("31.02.1990"));
    EXPECT_EQ(this->wert(anzahl).toInt(), 1);

    // Day, month and a two-digit year: "1.2.03" becomes 1 February 2003 in the column and
    // "01.02.2003" when loaded again.
    f->txtFields(13)->setText(QStringLiteral("1.2.03"));
    f->cmd_SPEICHERN->click();
    this->in_ruhe(f);
    const int neu = this->wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    const QString datum = QStringLiteral("SELECT Geburtsdatum FROM Mandanten WHERE ID = ?");
    EXPECT_EQ(this->wert(datum, {neu}).toDate(), QDate(2003, 2, 1));
    this->waehle(f, neu);
    EXPECT_EQ(f->txtFields(13)->text(), QStringLiteral("01.02.2003"));

    // The stand-in older versions stored for no date shows empty.
    this->sql(QStringLiteral("UPDATE Mandanten SET Geburtsdatum = ? WHERE ID = ?"),
              {QDate(1000, 1, 1), neu});
    // The row was changed behind the window, so the list is loaded again before the company is
    // chosen. Otherwise the old date could still be shown.
    f->mandantenliste_laden();
    this->waehle(f, neu);
    EXPECT_TRUE(f->txtFields(13)->text().isEmpty());
}

TYPED_TEST(MandantenTest, FelderNehmenNurWasIhreSpalteFasst)
{
    this->mandant(QStringLiteral("Alt"), 41);
    auto *f = this->fenster();
    // Pairs of box number and the longest text the box may take. The limit has to match the
    // column, so that input is cut on the screen and not refused or shortened by the database.
    const struct
    {
        int index;
        int laenge;
    } faelle[] = {{0, 9},   {2, 99},  {3, 40},  {53, 15}, {52, 255},
                  {13, 10}, {10, 30}, {61, 25}, {45, 199}};
    for (const auto &fall : faelle)
        EXPECT_EQ(f->txtFields(fall.index)->maxLength(), fall.laenge) << fall.index;

    // A long name is cut while typing, where the user sees it, and stored as shown.
    f->cmd_neu_DS->click();
    // QLineEdit also applies its limit to setText, so 256 letters become 99 here and 30 in the
    // town box. What is stored must be the same shortened text.
    f->txtFields(2)->setText(QString(256, QLatin1Char('N')));
    f->txtFields(4)->setText(QString(256, QLatin1Char('O')));
    EXPECT_EQ(f->txtFields(2)->text(), QString(99, QLatin1Char('N')));
    f->cmd_SPEICHERN->click();
    this->in_ruhe(f);
    const int neu = this->wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Name")), QString(99, QLatin1Char('N')));
    EXPECT_EQ(this->spalte(neu, QStringLiteral("Ort")), QString(30, QLatin1Char('O')));
}

// Goes through the answers to the question on closing: Cancel, Yes with a save that fails, Yes
// with one that works, and No. The first two must leave the window loaded with its input.
TEST_F(MandantenTestJet, SchliessenMitAenderungenFragtNach)
{
    const int id = mandant(QStringLiteral("Alt"), 41);
    auto *f = fenster();
    waehle(f, id);
    f->cmd_bearbeite_DS->click();
    f->txtFields(4)->setText(QStringLiteral("Ulm"));

    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbCancel,
                          eingabe::ungespeichert_titel);
    // close() returns false when the window refuses to go. The status is read afterwards to see
    // that Cancel also left edit mode untouched.
    EXPECT_FALSE(f->container()->close());
    ASSERT_TRUE(forms::isInstanceLoaded<Mandatenverwaltung>());
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));

    // Yes, but the name is missing: the save says so and the window stays with the input.
    f->txtFields(2)->clear();
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbYes,
                          eingabe::ungespeichert_titel);
    // Two boxes follow one close, the question and then the complaint from the save, so they are
    // queued in that order. The failed save has to cancel the close, or the typed town would be
    // lost.
    dialoge.expectMessage(QStringLiteral("Es muss ein Name angegeben werden!"), forms::vbOK,
                          QStringLiteral("speichern"));
    EXPECT_FALSE(f->container()->close());
    ASSERT_TRUE(forms::isInstanceLoaded<Mandatenverwaltung>());
    EXPECT_EQ(f->txtFields(4)->text(), QStringLiteral("Ulm"));
    EXPECT_EQ(spalte(id, QStringLiteral("Name")), QStringLiteral("Alt"));

    f->txtFields(2)->setText(QStringLiteral("Alt & Neu"));
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbYes,
                          eingabe::ungespeichert_titel);
    // With a name present the same answer stores both changes and unloads the window. The
    // ampersand must arrive as typed. The pointer is fetched anew before the window is used again.
    EXPECT_TRUE(f->container()->close());
    EXPECT_FALSE(forms::isInstanceLoaded<Mandatenverwaltung>());
    EXPECT_EQ(spalte(id, QStringLiteral("Ort")), QStringLiteral("Ulm"));
    EXPECT_EQ(spalte(id, QStringLiteral("Name")), QStringLiteral("Alt & Neu"));

    // No drops a new company.
    f = fenster();
    f->cmd_neu_DS->click();
    f->txtFields(2)->setText(QStringLiteral("Verworfen"));
    dialoge.expectMessage(eingabe::ungespeichert_meldung, forms::vbNo,
                          eingabe::ungespeichert_titel);
    EXPECT_TRUE(f->container()->close());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 1);
    // Confirms that every queued box was really shown, so a question that was silently skipped
    // also fails the test.
    EXPECT_TRUE(dialoge.verify());
}

TEST(MandantAdressen, NurDieEigenenSchemata)
{
    using people::Adressart;
    struct Fall
    {
        Adressart art;
        QString feld;
        QString url; // "" for refused
    };
    // Text without a scheme gets the one of its kind, and a scheme that fits the kind is kept. Any
    // other is refused, even http in the FTP field. The colon before a port number is not taken
    // for a scheme, and a name containing a space is refused.
    const QList<Fall> faelle = {
        {Adressart::Internet, QStringLiteral("www.example.com"),
         QStringLiteral("http://www.example.com")},
        {Adressart::Internet, QStringLiteral("https://example.com/a"),
         QStringLiteral("https://example.com/a")},
        {Adressart::Internet, QStringLiteral("file:///etc/passwd"), {}},
        {Adressart::Internet, QStringLiteral("javascript://x"), {}},
        {Adressart::Internet, QString(), {}},
        {Adressart::FTP, QStringLiteral("ftp.example.com"),
         QStringLiteral("ftp://ftp.example.com")},
        {Adressart::FTP, QStringLiteral("ftp://ftp.example.com/pub"),
         QStringLiteral("ftp://ftp.example.com/pub")},
        {Adressart::FTP, QStringLiteral("file:///etc/passwd"), {}},
        {Adressart::FTP, QStringLiteral("http://example.com"), {}},
        {Adressart::Telnet, QStringLiteral("10.0.0.1:23"), QStringLiteral("telnet://10.0.0.1:23")},
        {Adressart::Telnet, QStringLiteral("host name"), {}},
    };
    for (const Fall &f : faelle) {
        const auto url = people::adresse_url(f.art, f.feld);
        // A refused address comes back as an empty optional and is turned into an empty string, so
        // the table can hold both outcomes in one column.
        EXPECT_EQ(url ? url->toString() : QString(), f.url) << f.feld.toStdString();
    }
}

TEST_F(MandantenTestJet, AdressenGehenAnDenOeffner)
{
    // The third address holds spaces, so it is refused with a message and must not reach the
    // opener. The recorded list therefore has two entries, in the order of the clicks, each with
    // its scheme added.
    const int id = mandant(QStringLiteral("Web"), 1);
    sql(QStringLiteral("UPDATE Mandanten SET Internet = ?, FTP = ?, TELNET = ? WHERE ID = ?"),
        {QStringLiteral("www.example.com"), QStringLiteral("ftp.example.com"),
         QStringLiteral("cmd.exe /c x"), id});
    auto *f = fenster();
    waehle(f, id);
    f->cmd_oeffne_explorer_internet->click();
    f->cmd_oeffne_explorer_ftp->click();
    dialoge.expectMessage(QStringLiteral("Die Adresse kann nicht geöffnet werden."), forms::vbOK,
                          QStringLiteral("Adresse öffnen"));
    f->cmd_oeffne_explorer_telnet->click();
    EXPECT_EQ(geoeffnet,
              QStringList({QStringLiteral("http://www.example.com"),
                           QStringLiteral("ftp://ftp.example.com")}));
}

// The record functions on the MariaDB test server.
class MandantMariaDbTest : public ::testing::Test
{
protected:
    // The tables are created after the database kind has been set up, since the checks work on
    // whatever database is active. The short hash setting and the silenced messages are global and
    // are taken back in TearDown.
    void SetUp() override
    {
        VEXA_REQUIRE_MARIADB();
        art.emplace();
        art->einrichten(QString());
        Public::Fehlermeldung_aus = true;
        people::kennwort_hash_schnell(true);
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        // No employee yet: a first run, which may set its companies up.
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
    }
    // Runs even when SetUp ended early for lack of a server; resetting an optional that was never
    // filled does nothing.
    void TearDown() override
    {
        people::kennwort_hash_schnell(false);
        Public::Fehlermeldung_aus = meldung_aus;
        art.reset();
    }

    // Optional, so that it is created only once the server is known to be there, and can be
    // removed at a fixed point in TearDown.
    std::optional<MariaDbArt> art;
    forms::ScriptedDialogs dialoge;

private:
    // Initialised when the fixture is constructed, that is before SetUp changes the switch, so it
    // holds the value to go back to.
    bool meldung_aus = Public::Fehlermeldung_aus;
};

TEST_F(MandantMariaDbTest, SpeichernLesenAendernLoeschen)
{
    people::MandantFelder felder;
    felder[0] = QStringLiteral("3");
    felder[2] = QStringLiteral("Müller's \"Laden\" #2 [Nord]");
    felder[53] = QStringLiteral("01067");
    felder[13] = QStringLiteral("24.12.1970");
    felder[61] = QStringLiteral("p'w#[x]");
    people::felder_vorbereiten(felder);
    EXPECT_EQ(felder[13], QStringLiteral("24.12.1970"));

    // The third argument says what to do with the company password: set it to a text, remove it
    // or, with empty braces, leave it alone. The later save uses the empty form, and "Kw" must
    // still be accepted after it.
    const auto neu = people::mandant_speichern(
        0, felder, {people::Kennwortaenderung::setzen, QStringLiteral("Kw")}, QStringLiteral("K9"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    auto gelesen = people::mandant_lesen(neu.id);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->felder[2], QStringLiteral("Müller's \"Laden\" #2 [Nord]"));
    EXPECT_EQ(gelesen->felder[53], QStringLiteral("01067"));
    EXPECT_EQ(gelesen->felder[13], QStringLiteral("24.12.1970"));
    EXPECT_EQ(gelesen->felder[61], QString()); // never loaded
    EXPECT_EQ(Public::Geheimnisspeicher::programm()
                  .lesen(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT SYNC_passwort FROM Mandanten WHERE ID = ?"), {neu.id}))
                  .text,
              QStringLiteral("p'w#[x]"));
    EXPECT_EQ(gelesen->felder[52], QString());
    EXPECT_TRUE(gelesen->kennwort_gesetzt);
    EXPECT_EQ(gelesen->sync_zugang_id, QStringLiteral("_K9_%1").arg(neu.id));
    EXPECT_TRUE(people::mandant_kennwort_pruefen(neu.id, QStringLiteral("Kw")));

    felder[4] = QStringLiteral("Köln");
    // No loaded state is passed this time, so the save has nothing to compare the row with and
    // writes it.
    const auto geaendert = people::mandant_speichern(neu.id, felder, {}, QStringLiteral("K9"));
    ASSERT_TRUE(geaendert.ok()) << geaendert.fehler.toStdString();
    gelesen = people::mandant_lesen(neu.id);
    EXPECT_EQ(gelesen->felder[4], QStringLiteral("Köln"));
    EXPECT_TRUE(people::mandant_kennwort_pruefen(neu.id, QStringLiteral("Kw"))); // kept

    // The 0 stands for no current company, and the new company has no data, so nothing speaks
    // against the deletion. Success is an empty error text, and reading the deleted ID then gives
    // no record.
    EXPECT_EQ(people::mandant_loeschen_pruefen(neu.id, 0).grund, people::Loeschpruefung::erlaubt);
    EXPECT_EQ(people::mandant_loeschen(neu.id), QString());
    EXPECT_FALSE(people::mandant_lesen(neu.id));
}

TEST(MandantDatensatz, Werte)
{
    // Spaces are dropped and the number ends at the first other character: " 4 2" gives "42" and
    // "12abc" gives "12". An empty text gives "0", so there is always a number to store.
    EXPECT_EQ(people::mandant_nr_text(QString()), QStringLiteral("0"));
    EXPECT_EQ(people::mandant_nr_text(QStringLiteral("12abc")), QStringLiteral("12"));
    EXPECT_EQ(people::mandant_nr_text(QStringLiteral(" 4 2")), QStringLiteral("42"));
    // The preparation leaves texts as typed and writes a date in full; no date stays as typed.
    const struct
    {
        const char *datum;
        // What felder_vorbereiten makes of the text beside it. Spaces become an empty date, while
        // an impossible date passes through unchanged, so that the input check can quote it as it
        // was typed.
        const char *vorbereitet;
    } daten[] = {{"1.2.2003", "01.02.2003"}, {"  ", ""}, {"31.02.1990", "31.02.1990"}};
    for (const auto &d : daten) {
        people::MandantFelder felder {{2, QStringLiteral("O'Neil")},
                                      {13, QString::fromUtf8(d.datum)}};
        people::felder_vorbereiten(felder);
        EXPECT_EQ(felder[2], QStringLiteral("O'Neil"));
        EXPECT_EQ(felder[13], QString::fromUtf8(d.vorbereitet)) << d.datum;
    }
    EXPECT_EQ(people::sync_zugang_id(QStringLiteral("K123"), 7), QStringLiteral("_K123_7"));
    // 15 characters at most; the ID stays whole.
    EXPECT_EQ(people::sync_zugang_id(QStringLiteral("ABCDEFGHIJKLMNOP"), 12345),
              QStringLiteral("_ABCDEFGH_12345"));
}

// What the report found, at the functions the window's save and deletion call: Bernd, neither
// the owner nor given a password for the company window, is logged on in company 2 and changes
// company 1's IBAN, gives it a password only he knows, deletes it, adds a company. Each is
// refused with its reason; nothing changes and no audit line is written. So it is with nobody
// logged on, with another employee at the tab than the one logged on, and when the rights
// cannot be read.
TYPED_TEST(MandantenTest, OhneRechtWirdKeinMandantGeaendert)
{
    const int erste = this->mandant(QStringLiteral("Erste GmbH"), 1);
    this->sql(QStringLiteral("UPDATE Mandanten SET IBAN = ? WHERE ID = ?"), {iban_alt, erste});
    Hauptfenster::AKT_MANDANT_ID = this->mandant(QStringLiteral("Zweite GmbH"), 2);
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    // Restores the message switch at the end of the test, also after a failed ASSERT. The last
    // case below turns it on and does not reset it.
    const struct Meldungen
    {
        bool aus = Public::Fehlermeldung_aus;
        ~Meldungen() { Public::Fehlermeldung_aus = aus; }
    } meldungen;

    struct Fall
    {
        const char *name;
        std::function<void()> anmelden;
        QString meldung;
    };
    // The cases run in this order on one database. The last one drops the table with the rights,
    // so it has to stay last. Each function brings about its own logon state without relying on
    // the case before.
    const Fall faelle[] = {
        {"Bernd ohne Passwort", [&] { this->anmelden(bernd); }, ohne_recht},
        {"niemand angemeldet",
         [] {
             Mitarbeiter::MA_angemeldet = false;
             Mitarbeiter::Bediener_ID = 0;
         },
         niemand_angemeldet},
        {"Chefin angemeldet, Bernds Reiter gewählt",
         [&] {
             this->antworten.push_back(QStringLiteral("chefin1"));
             this->anmelden(this->chefin);
             // The owner stays logged on while another employee's tab is selected. Her right must
             // not count for that tab, so the refusal is the one for nobody logged on.
             this->tabs.waehle_mitarbeiter(bernd);
         },
         niemand_angemeldet},
        {"Rechte nicht lesbar",
         [&] {
             this->anmelden(bernd);
             this->sql(QStringLiteral("DROP TABLE PWs"));
             Public::Fehlermeldung_aus = true; // the rights name the failed read themselves
         },
         recht_nicht_lesbar},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.anmelden();
        const auto gelesen = people::mandant_lesen(erste);
        ASSERT_TRUE(gelesen);
        people::MandantFelder felder = gelesen->felder;
        felder[46] = iban_neu;
        // A bank change and a company password go into one save, so a partial write would show in
        // either column. The loaded state is fresh, which leaves the missing right as the reason
        // for the refusal.
        const auto ergebnis = people::mandant_speichern(
            erste, felder, {people::Kennwortaenderung::setzen, QStringLiteral("nur-bernd")},
            QStringLiteral("K123"), gelesen->geladen);
        EXPECT_EQ(ergebnis.fehler.toStdString(), fall.meldung.toStdString());
        // A refusal must not look like a foreign change, or the window would offer to load the
        // record again.
        EXPECT_FALSE(ergebnis.geaendert);
        // The same fields serve for a new company once number and name are replaced. All three
        // ways of writing, change, creation and deletion, must give the same reason.
        felder[0] = QStringLiteral("3");
        felder[2] = QStringLiteral("Dritte GmbH");
        EXPECT_EQ(
            people::mandant_speichern(0, felder, {}, QStringLiteral("K123")).fehler.toStdString(),
            fall.meldung.toStdString());
        EXPECT_EQ(people::mandant_loeschen(erste).toStdString(), fall.meldung.toStdString());

        EXPECT_EQ(this->spalte(erste, QStringLiteral("IBAN")), iban_alt);
        EXPECT_EQ(this->spalte(erste, QStringLiteral("Progr_PW")), QString());
        EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
        EXPECT_EQ(this->protokoll(), "");
    }
}

// The same through the window: the owner opened it and is changing company 1 when Bernd takes
// the tab and logs on in company 2. His save of the IBAN and a company password is refused and
// the window keeps his input in "ändern"; his deletion is asked and then refused.
TYPED_TEST(MandantenTest, FensterSpeichertUndLoeschtNichtOhneRecht)
{
    const int erste = this->mandant(QStringLiteral("Erste GmbH"), 1);
    this->sql(QStringLiteral("UPDATE Mandanten SET IBAN = ? WHERE ID = ?"), {iban_alt, erste});
    Hauptfenster::AKT_MANDANT_ID = this->mandant(QStringLiteral("Zweite GmbH"), 2);
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    auto *f = this->fenster();
    this->waehle(f, erste);
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));

    // The right was there when Edit was pressed and is gone when Save is pressed. It therefore has
    // to be checked again at the save and not just on entering edit mode.
    this->anmelden(bernd);
    f->txtFields(46)->setText(iban_neu);
    f->txtFields(people::feld_kennwort)->setText(QStringLiteral("nur-bernd"));
    this->dialoge.expectMessage(QStringLiteral("Der Datensatz konnte nicht gespeichert werden. "
                                               "Ihre Eingaben bleiben erhalten.\n\n")
                                    + ohne_recht,
                                forms::vbOK, QStringLiteral(" Fehler - speichern"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->txtFields(46)->text(), iban_neu);
    EXPECT_EQ(this->spalte(erste, QStringLiteral("IBAN")), iban_alt);
    EXPECT_EQ(this->spalte(erste, QStringLiteral("Progr_PW")), QString());
    // Leaves edit mode, so the buttons below start from rest and the refused input is gone.
    f->cmd_bearbeiten_ABBRUCH->click();

    // Refused before anything is typed or asked: new, edit and delete.
    this->waehle(f, erste);
    for (QPushButton *knopf : {f->cmd_neu_DS, f->cmd_bearbeite_DS, f->cmd_loesche_DS}) {
        // One box per button: the refusal has its own title and comes before the number is handed
        // out, before edit mode and before the question about deleting.
        this->dialoge.expectMessage(ohne_recht, forms::vbOK, QStringLiteral("Keine Berechtigung"));
        knopf->click();
        EXPECT_EQ(f->Datensatz_Status, QStringLiteral("RUHE")) << knopf->objectName().toStdString();
    }
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
    EXPECT_EQ(this->protokoll(), "");
    EXPECT_TRUE(this->dialoge.verify());
}

// An employee with a password for "Mandantenverwaltung" (typed when the window opened) manages
// the companies; so does a first run, before any employee is stored, its lines naming nobody.
TYPED_TEST(MandantenTest, MitPasswortUndBeimErstenStartErlaubt)
{
    const int erste = this->mandant(QStringLiteral("Erste GmbH"), 1);
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    this->kennwort(bernd, QStringLiteral("PW_Mandantenverwaltung"), QStringLiteral("bernd1"));
    this->anmelden(bernd);
    auto gelesen = people::mandant_lesen(erste);
    ASSERT_TRUE(gelesen);
    gelesen->felder[46] = iban_neu;
    const auto ergebnis = people::mandant_speichern(erste, gelesen->felder, {},
                                                    QStringLiteral("K123"), gelesen->geladen);
    ASSERT_TRUE(ergebnis.ok()) << ergebnis.fehler.toStdString();
    EXPECT_EQ(this->spalte(erste, QStringLiteral("IBAN")), iban_neu);
    // The markers are filled one after the other, lowest number first: employee ID, company ID,
    // new IBAN. The old value is quoted as "" because the company was inserted without an IBAN.
    // The last figure is the number of rows affected.
    QStringList erwartet {QStringLiteral("%1|Bernd|Mandant geändert: Nr. 1 \"Erste GmbH\" (ID "
                                         "%2); IBAN: \"\" → \"%3\"|1")
                              .arg(bernd)
                              .arg(erste)
                              .arg(iban_neu)};
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    // Emptying the rights and the employees brings back the state of a first run. With no employee
    // stored at all, a logon is not required, and the audit lines carry operator 0 and an empty
    // name.
    this->sql(QStringLiteral("DELETE FROM PWs"));
    this->sql(QStringLiteral("DELETE FROM Mitarbeiter"));
    Mitarbeiter::MA_angemeldet = false;
    Mitarbeiter::Bediener_ID = 0;
    people::MandantFelder felder;
    felder[0] = QStringLiteral("2");
    felder[2] = QStringLiteral("Neu");
    const auto neu = people::mandant_speichern(0, felder, {}, QStringLiteral("K123"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    EXPECT_EQ(people::mandant_loeschen(erste), QString());
    EXPECT_FALSE(people::mandant_lesen(erste));
    erwartet << QStringLiteral("0||Mandant angelegt: Nr. 2 \"Neu\" (ID %1)|1").arg(neu.id)
             << QStringLiteral("0||Mandant gelöscht: Nr. 1 \"Erste GmbH\" (ID %1)|1").arg(erste);
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));
}

// The owner's changes, each one line in the trace: a new company by its name, a change with the
// old and new value of the bank, tax and address data and the names of the other fields, the
// company password set, changed or removed but never shown, the deletion. A save that changes
// nothing writes none.
TYPED_TEST(MandantenTest, JedeAenderungEinesMandantenSchreibtEineZeile)
{
    people::MandantFelder felder;
    felder[0] = QStringLiteral("3");
    felder[2] = QStringLiteral("Laden");
    felder[5] = QStringLiteral("111");
    felder[46] = iban_alt;
    const auto neu = people::mandant_speichern(
        0, felder, {people::Kennwortaenderung::setzen, QStringLiteral("geheim'1")},
        QStringLiteral("K123"));
    ASSERT_TRUE(neu.ok()) << neu.fehler.toStdString();
    const QString wer = QString::number(this->chefin) + QStringLiteral("|Chefin|");
    // The ID is joined on and not filled in with arg(), so %1 remains free for the name. Each
    // expected line puts in the name the company had before that change.
    const QString geaendert = wer + QStringLiteral("Mandant geändert: Nr. 3 \"%1\" (ID ")
        + QString::number(neu.id) + QStringLiteral("); ");
    QStringList erwartet {wer
                          + QStringLiteral("Mandant angelegt: Nr. 3 \"Laden\" (ID %1); Kennwort "
                                           "gesetzt|1")
                                .arg(neu.id)};
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    // Reads the company afresh, applies the change and saves it with the state just read, so no
    // step conflicts with the one before. It returns nothing, which the ASSERT macro inside it
    // requires.
    const auto speichern = [&neu](const std::function<void(people::MandantFelder &)> &aendern,
                                  const people::Kennwortaenderung &kennwort = {}) {
        const auto gelesen = people::mandant_lesen(neu.id);
        ASSERT_TRUE(gelesen);
        people::MandantFelder f = gelesen->felder;
        aendern(f);
        people::felder_vorbereiten(f);
        const auto ergebnis = people::mandant_speichern(neu.id, f, kennwort, QStringLiteral("K123"),
                                                        gelesen->geladen);
        EXPECT_TRUE(ergebnis.ok()) << ergebnis.fehler.toStdString();
    };
    const auto nichts = [](people::MandantFelder &) {
    };

    // The fields go back exactly as they were read. The trace has to stay as it was, so lines are
    // written for real differences and not for each save.
    speichern(nichts);
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    speichern([](people::MandantFelder &f) {
        f[46] = iban_neu;
        f[5] = QStringLiteral("222");
        f[people::feld_mail_passwort] = QStringLiteral("post'geheim");
    });
    // The IBAN is quoted with its old and new value, while the phone and the mail password are
    // merely named. The password's text must not appear in the trace. Both IBANs go in with one
    // arg() call.
    erwartet << geaendert.arg(QStringLiteral("Laden"))
            + QStringLiteral("IBAN: \"%1\" → \"%2\"; außerdem geändert: Telefon 1, E-Mail "
                             "Passwort|1")
                  .arg(iban_alt, iban_neu);
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    speichern(
        [](people::MandantFelder &f) {
            f[2] = QStringLiteral("Laden & Co");
            f[53] = QStringLiteral("01067");
            f[47] = QStringLiteral("201/123/45678");
        },
        {people::Kennwortaenderung::entfernen, {}});
    // The line is headed by the old name, "Laden", and the renaming itself stands among the
    // changes. The next lines then begin with "Laden & Co".
    erwartet << geaendert.arg(QStringLiteral("Laden"))
            + QStringLiteral("Name: \"Laden\" → \"Laden & Co\"; PLZ: \"\" → \"01067\"; "
                             "Steuernummer: \"\" → \"201/123/45678\"; Kennwort entfernt|1");
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    // The wording depends on what was stored: the first password is "gesetzt", one that replaces
    // another is "geändert", and its removal is "entfernt". Removing a password that does not
    // exist changes nothing and adds no line, so four saves give three.
    speichern(nichts, {people::Kennwortaenderung::setzen, QStringLiteral("neu1")});
    speichern(nichts, {people::Kennwortaenderung::setzen, QStringLiteral("neu2")});
    speichern(nichts, {people::Kennwortaenderung::entfernen, {}});
    speichern(nichts, {people::Kennwortaenderung::entfernen, {}}); // none to remove: no line
    erwartet << geaendert.arg(QStringLiteral("Laden & Co")) + QStringLiteral("Kennwort gesetzt|1")
             << geaendert.arg(QStringLiteral("Laden & Co")) + QStringLiteral("Kennwort geändert|1")
             << geaendert.arg(QStringLiteral("Laden & Co")) + QStringLiteral("Kennwort entfernt|1");
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));

    EXPECT_EQ(people::mandant_loeschen(neu.id), QString());
    erwartet << wer
            + QStringLiteral("Mandant gelöscht: Nr. 3 \"Laden & Co\" (ID %1)|1").arg(neu.id);
    EXPECT_EQ(this->protokoll(), this->zeilen(erwartet));
}

// A trace that cannot be written leaves everything as it was: the change, the new company and
// the deletion are refused with the trace's message, in the window as at the functions.
TYPED_TEST(MandantenTest, OhneProtokollzeileBleibtAllesWieEsWar)
{
    const int erste = this->mandant(QStringLiteral("Erste GmbH"), 1);
    this->sql(QStringLiteral("UPDATE Mandanten SET IBAN = ? WHERE ID = ?"), {iban_alt, erste});
    Hauptfenster::AKT_MANDANT_ID = erste;
    // Without its table the trace cannot be written. The owner has the right and the data are
    // valid, so the missing trace is the only obstacle for the three calls below.
    this->sql(QStringLiteral("DROP TABLE Eingriffsprotokoll"));

    auto gelesen = people::mandant_lesen(erste);
    ASSERT_TRUE(gelesen);
    people::MandantFelder felder = gelesen->felder;
    felder[46] = iban_neu;
    // IBAN and company password are changed together. Both columns are read afterwards, because a
    // change made before the failed trace entry must not remain.
    EXPECT_EQ(people::mandant_speichern(erste, felder,
                                        {people::Kennwortaenderung::setzen, QStringLiteral("x")},
                                        QStringLiteral("K123"), gelesen->geladen)
                  .fehler,
              nicht_protokolliert);
    felder[0] = QStringLiteral("2");
    felder[2] = QStringLiteral("Zweite GmbH");
    EXPECT_EQ(people::mandant_speichern(0, felder, {}, QStringLiteral("K123")).fehler,
              nicht_protokolliert);
    EXPECT_EQ(people::mandant_loeschen(erste), nicht_protokolliert);
    EXPECT_EQ(this->spalte(erste, QStringLiteral("IBAN")), iban_alt);
    EXPECT_EQ(this->spalte(erste, QStringLiteral("Progr_PW")), QString());
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 1);

    auto *f = this->fenster();
    this->waehle(f, erste);
    // Edit itself needs no audit line and still works. The refusal comes at the save, and the
    // window must keep its input just as with any other failed save.
    f->cmd_bearbeite_DS->click();
    f->txtFields(46)->setText(iban_neu);
    this->dialoge.expectMessage(QStringLiteral("Der Datensatz konnte nicht gespeichert werden. "
                                               "Ihre Eingaben bleiben erhalten.\n\n")
                                    + nicht_protokolliert,
                                forms::vbOK, QStringLiteral(" Fehler - speichern"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->Datensatz_Status, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(this->spalte(erste, QStringLiteral("IBAN")), iban_alt);
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_TRUE(this->dialoge.verify());
}

// "neu" hands its number out: a workstation that presses "neu" meanwhile gets the next one. An
// aborted "neu" offers its number again while it is still the last one handed out; a failed
// read proposes none.
TYPED_TEST(MandantenTest, NeuVergibtJedeNummerEinmal)
{
    Hauptfenster::AKT_MANDANT_ID = this->mandant(QStringLiteral("Alt"), 41);
    auto *f = this->fenster();
    // Presses New and returns the number proposed in box 0. Nothing is saved in this test, so the
    // numbers come from the handing out alone and the table keeps its single company.
    const auto neu = [f] {
        f->cmd_neu_DS->click();
        return f->txtFields(0)->text();
    };
    EXPECT_EQ(neu(), QStringLiteral("42"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(neu(), QStringLiteral("42"));
    // While the window holds 42, a second caller takes 43. The abort can then no longer give 42
    // back, since it is not the last one handed out, and the next New gets 44. The 42 stays unused
    // rather than being given out late.
    EXPECT_EQ(Public::nummer_vergeben(Public::mandantennummern()).wert, 43); // elsewhere
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(neu(), QStringLiteral("44"));
    f->cmd_bearbeiten_ABBRUCH->click();

    this->sql(QStringLiteral("DROP TABLE Nummernvergabe"));
    // A table of the right name with a foreign column makes the read fail, whereas a table that is
    // simply absent could be taken for a fresh start.
    this->sql(QStringLiteral("CREATE TABLE Nummernvergabe (Kaputt Integer)"));
    this->dialoge.expectMessage(
        QStringLiteral("Die nächste Mandantennummer konnte nicht aus der Datenbank ermittelt "
                       "werden. Bitte versuchen Sie es noch einmal; die genaue Ursache steht im "
                       "Fehlerprotokoll."),
        forms::vbOK, QStringLiteral("Fehler"));
    EXPECT_EQ(neu(), QString());
    // A failed read must not pass for an empty list of companies. Otherwise the next save would
    // treat its company as the first one and make it the current one.
    EXPECT_FALSE(f->erster_Mandant);
}

} // namespace
