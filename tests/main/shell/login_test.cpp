/*
 * Runs the log-in window against real databases and checks who gets in, which messages come up and
 * which database the program ends on. Loading the window through forms::instance already carries
 * out the log-in as far as it can, so config.ini, the company rows, the hooks and the expected
 * messages must be in place before that call. The hooks in frmLogin_Mandant::umgebung() stand in
 * for the main window, the schema check and the data-source wizard, and they record their calls in
 * the fixture. The program's settings are global variables, so the fixture saves them before a
 * test and puts them back afterwards. The path rule has a small fixture without a database, and
 * two of the tests need a MariaDB server.
 */
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/pruef_module.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"
#include "tests/support/testenv.h"

#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

// A program folder whose config.ini names a fresh Access-kind database; the main window, the
// schema check, the data-source wizard and the program end are recorded instead of run.
class Anmeldung : public ::testing::Test
{
protected:
    // The order matters: the Public values and the database file must exist before
    // Datenbank_schreiben, which gets no connection of its own and works on the program's current
    // database.
    void SetUp() override
    {
        people::kennwort_hash_schnell(true);
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Passwort_MDB.clear();
        Public::Fehlermeldung_aus = true;
        // 0 means that nobody is logged in yet. The window tells a program start from a company
        // switch by it, which decides what Cancel does.
        Hauptfenster::AKT_MANDANT_ID = 0;
        Hauptfenster::lbl_Mandant.clear();
        Hauptfenster::Global_Arbeitspfad = ordner_.pfad();
        datei_ = ordner_.datei(QStringLiteral("daten001.mdb"));
        ado::jet::createDatabase(datei_, QString());
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"), datei_);
        // Set, so the bar-code font hint does not come up.
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BARCODE_FONT"),
               QStringLiteral("Arial"));
        Public::DB_Pfad = datei_;
        // The columns the log-in reads; the load step's table check adds the rest.
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT PRIMARY KEY, Mandant_NR "
                           "Integer, Progr_PW Text(255), Name Text(99))"));
        // A fatal failure here ends SetUp and the test body is not run; TearDown still is.
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();

        // This is the shared set of hooks, not a copy, so changes made here or in a test last
        // until TearDown puts the standard ones back.
        frmLogin_Mandant::Umgebung &u = frmLogin_Mandant::umgebung();
        // Keeps the company as it stands when the main window would open, so a value set too late
        // would show up as a wrong number.
        u.hauptfenster_oeffnen = [this] {
            geoeffnet_mit = Hauptfenster::AKT_MANDANT_ID;
            mandant_name = Hauptfenster::lbl_Mandant;
        };
        u.schema_pruefen = [this] {
            ++schema_laeufe;
        };
        // Without assistent_schreibt the wizard is only counted and config.ini stays as it was,
        // like a wizard closed without a choice.
        u.datenquellen_wahl = [this] {
            ++assistent;
            if (assistent_schreibt)
                config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
                       *assistent_schreibt);
        };
    }

    // The window goes first, while the hooks and settings it was loaded with still apply; the
    // globals are restored last.
    void TearDown() override
    {
        // Asks first, because forms::instance would otherwise create the window and start another
        // log-in.
        if (forms::isInstanceLoaded<frmLogin_Mandant>())
            forms::instance<frmLogin_Mandant>()->Unload();
        frmLogin_Mandant::umgebung() = frmLogin_Mandant::standard_umgebung();
        pruef_DB_Mitarbeiter::setDatenquellenWahl({});
        // Gives up the pooled connections to this test's database, so that none is carried into
        // the next test.
        ado::pool::releaseIdle();
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_Server = server_;
        Public::DB_Port = port_;
        Public::DB_Socket = socket_;
        Public::DB_User = user_;
        Public::DB_Passwort = passwort_;
        Public::DB_Name = name_;
        Public::Fehlermeldung_aus = meldungAus_;
        Hauptfenster::AKT_MANDANT_ID = mandant_;
        Hauptfenster::lbl_Mandant = mandantName_;
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
    }

    // ASSERT_TRUE leaves only this helper: a failed write marks the test as failed, but the test
    // runs on after the call.
    static void config(const QString &sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(ini::writeString(ini::configPath(), sektion, schluessel, wert));
    }

    // Stores the password value exactly as given, so a test can plant a hash, a clear text or,
    // with an empty string, a company without a password. The ID is assigned by the database and
    // need not equal nr.
    void mandant(int nr, const QString &name, const QString &gespeichert)
    {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("insert into Mandanten (Mandant_NR, Name, Progr_PW) values (?, ?, ?)"),
            {nr, name, gespeichert});
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }

    // The log-in hands on the ID and not Mandant_NR, so expectations look it up by name. A result
    // that is not a number becomes 0, which is also the value for "no company".
    int id_von(const QString &name)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("select ID from Mandanten where Name = ?"),
                                         {name})
            .toInt();
    }

    // Asks whether the main window was opened, not for a number above 0, because a log-in with
    // company 0 is valid.
    bool angemeldet() const { return geoeffnet_mit.has_value(); }

    // A MariaDB database with the company table and its one company "Laden Nord".
    static void laden_nord(testenv::MariaDbScratchDatabase &db)
    {
        // Opens a connection of its own from the scratch database's parameters, so the program's
        // Public settings stay untouched.
        const auto v = ado::odbc::open(db.params());
        v->execute(QStringLiteral("CREATE TABLE Mandanten (ID INT NOT NULL AUTO_INCREMENT PRIMARY "
                                  "KEY, Mandant_NR INT, Progr_PW VARCHAR(255), Name VARCHAR(99))"),
                   {}, nullptr);
        // Progr_PW is left out and stays NULL, so this company logs in without being asked for a
        // password.
        v->execute(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (1, 'Laden "
                                  "Nord')"),
                   {}, nullptr);
    }

    TempProgrammordner ordner_;
    QString datei_;
    // Empty until the main window hook has run; 0 is a real result here, so it cannot serve as
    // "not yet".
    std::optional<int> geoeffnet_mit;
    QString mandant_name;
    int schema_laeufe = 0;
    int assistent = 0;
    // The database path the recorded wizard writes to DB_PFAD; empty means that it writes nothing.
    std::optional<QString> assistent_schreibt;

private:
    // These initializers run when the fixture is constructed, before SetUp changes the globals.
    // Filled in at the end of SetUp they would hold the test's own values, and TearDown would
    // restore the wrong ones.
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    QString server_ = Public::DB_Server;
    unsigned port_ = Public::DB_Port;
    QString socket_ = Public::DB_Socket;
    QString user_ = Public::DB_User;
    QString passwort_ = Public::DB_Passwort;
    QString name_ = Public::DB_Name;
    bool meldungAus_ = Public::Fehlermeldung_aus;
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
    QString mandantName_ = Hauptfenster::lbl_Mandant;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
};

// With a single company and no password there is nothing to ask, so loading the window opens the
// main window and closes the log-in without a click.
TEST_F(Anmeldung, EinMandantOhneKennwortMeldetSofortAn)
{
    mandant(1, QStringLiteral("Laden Nord"), QString());
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();

    ASSERT_TRUE(angemeldet());
    EXPECT_EQ(*geoeffnet_mit, id_von(QStringLiteral("Laden Nord")));
    EXPECT_EQ(mandant_name, QStringLiteral("Laden Nord"));
    EXPECT_EQ(schema_laeufe, 1);
    EXPECT_TRUE(fenster->LoginSucceeded);
    // The pointer is still used after the window has unloaded itself, so unloading must not
    // destroy the object at once.
    EXPECT_TRUE(fenster->isUnloaded());
    EXPECT_EQ(Public::DB_Pfad, datei_);
}

// The table exists but has no rows. The program must still open, with company 0, or a new database
// could never be set up.
TEST_F(Anmeldung, KeinMandantMeldetMitNullAn)
{
    forms::ScriptedDialogs dialoge;
    forms::instance<frmLogin_Mandant>();
    ASSERT_TRUE(angemeldet());
    EXPECT_EQ(*geoeffnet_mit, 0);
}

// Rows: what is stored, what is typed, whether it lets in. A company with a password waits for
// the input; the comparison is exact.
struct Kennwortfall
{
    const char *gespeichert; // "#" prefix: stored as hash of the rest
    const char *eingabe;
    bool richtig;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Kennwortfall. It makes a failed row show its texts.
void PrintTo(const Kennwortfall &f, std::ostream *os)
{
    *os << "gespeichert=<" << f.gespeichert << "> eingabe=<" << f.eingabe << ">";
}

// Uses WithParamInterface because Anmeldung already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class AnmeldungKennwort : public Anmeldung, public ::testing::WithParamInterface<Kennwortfall>
{
};

// Follows one row from the stored value through the typed one to the log-in, and then looks at
// what the database holds afterwards.
TEST_P(AnmeldungKennwort, PrueftKennwortDesMandanten)
{
    const Kennwortfall fall = GetParam();
    QString gespeichert = QString::fromUtf8(fall.gespeichert);
    // "#geheim" is stored as the hash of "geheim", while "geheim" without the mark goes in as
    // clear text, as in an older database.
    if (gespeichert.startsWith(QLatin1Char('#')))
        gespeichert = people::kennwort_hash(gespeichert.mid(1));
    mandant(1, QStringLiteral("Laden Nord"), gespeichert);
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();
    // Even a single company must wait here, because it has a password; the field for it has to be
    // visible.
    ASSERT_FALSE(angemeldet());
    EXPECT_FALSE(fenster->txtPassword->isHidden());

    // The message must be announced before the click, since the box comes up inside the click.
    if (!fall.richtig)
        dialoge.expectMessage(QStringLiteral("Ungültiges Kennwort. Bitte versuchen Sie es noch "
                                             "einmal!"),
                              forms::vbOK, QStringLiteral("Anmeldung"));
    fenster->txtPassword->setText(QString::fromUtf8(fall.eingabe));
    fenster->cmdOK->click();

    EXPECT_EQ(angemeldet(), fall.richtig);
    // After a refusal the window stays open for another try, and the schema check has not run.
    EXPECT_EQ(fenster->isUnloaded(), fall.richtig);
    EXPECT_EQ(schema_laeufe, fall.richtig ? 1 : 0);
    // A clear-text value of an older database is replaced by its hash at the first log-in.
    const QString danach =
        Public::Datenbank_Abfrage(QStringLiteral("select Progr_PW from Mandanten"));
    // After a refusal the stored value must be untouched: with "geheim" stored and "GEHEIM" typed,
    // the column still holds the clear text "geheim".
    if (fall.richtig)
        EXPECT_TRUE(people::kennwort_pruefen(QString::fromUtf8(fall.eingabe), danach));
    else
        EXPECT_EQ(danach, gespeichert);
}

// The refused rows cover a different case, an empty input and a trailing blank, so the input may
// be neither trimmed nor folded before the comparison. The last two rows do the same for a
// clear-text value, once right and once wrong.
INSTANTIATE_TEST_SUITE_P(Tabelle, AnmeldungKennwort,
                         ::testing::Values(Kennwortfall {"#geheim", "geheim", true},
                                           Kennwortfall {"#geheim", "Geheim", false},
                                           Kennwortfall {"#geheim", "", false},
                                           Kennwortfall {"#geheim", "geheim ", false},
                                           Kennwortfall {"geheim", "geheim", true},
                                           Kennwortfall {"geheim", "GEHEIM", false}));

// The companies are inserted in the opposite order of their numbers, so a list in insertion order
// would show "Filiale" first and fail.
TEST_F(Anmeldung, ZweiMandantenWartenUndOkMeldetDenGewaehltenAn)
{
    mandant(2, QStringLiteral("Filiale"), QString());
    mandant(1, QStringLiteral("Zentrale"), QString());
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();
    ASSERT_FALSE(angemeldet());
    // Neither company has a password, so the field is hidden, yet the window must wait because
    // there is a choice to make.
    EXPECT_TRUE(fenster->txtPassword->isHidden());
    EXPECT_EQ(fenster->txtusername->text(), QStringLiteral("Zentrale")); // by Mandant_Nr
    // The list query starts with the ID, and the grid keeps that column at width 0.
    EXPECT_EQ(fenster->grdDataGrid->ColWidth(0), 0);

    // Positions count from 0, so 1 is the second row, "Filiale". Moving the record must carry the
    // name field along.
    fenster->grdDataGrid->recordSource()->setPosition(1);
    EXPECT_EQ(fenster->txtusername->text(), QStringLiteral("Filiale"));
    fenster->cmdOK->click();

    ASSERT_TRUE(angemeldet());
    // "Filiale" has Mandant_NR 2 but was inserted first, so handing on the number or the row
    // position instead of the ID would be noticed.
    EXPECT_EQ(*geoeffnet_mit, id_von(QStringLiteral("Filiale")));
    EXPECT_EQ(mandant_name, QStringLiteral("Filiale"));
}

// The list cannot be read (a view under the table's name lacks the columns): the error is shown
// and nobody is logged in, not at load and not by OK; it offers the data-source window, after
// which the program ends to start again.
TEST_F(Anmeldung, UnlesbareMandantenlisteZeigtFehlerUndMeldetNichtAn)
{
    // Lets go of the pooled connections first, because the table is replaced past the program
    // through SQLite itself.
    ado::pool::releaseIdle();
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(datei_.toUtf8().constData(), &db), SQLITE_OK);
        // The view keeps the name Mandanten but offers only the column x, so a check for the name
        // succeeds and reading the company columns fails.
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE Mandanten; CREATE VIEW Mandanten AS SELECT 1 AS x",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The company table check cannot add its first column to the view; the list cannot be read.
    const schema::Spalte &erste = pruef_DB_Mandanten::tabellen().at(0).spalten.at(0);
    // The expected error texts are derived from the failing statements themselves, so the engine's
    // wording is not repeated here. The column comes from the table definition for the same
    // reason.
    const ado::Error tabellenfehler = meldungstexte::fehler_von(
        QStringLiteral("ALTER TABLE [Mandanten] ADD COLUMN [%1] %2")
            .arg(erste.name, schema::spaltentyp(erste, schema::Datenbankart::Access)));
    const ado::Error listenfehler = meldungstexte::fehler_von(
        QStringLiteral("select ID, Mandant_Nr, Name, Progr_PW from Mandanten ORDER BY Mandant_Nr"));
    // Number 0 would mean that the statement went through, and then the scenario would not have an
    // error to show.
    ASSERT_NE(tabellenfehler.number, 0);
    ASSERT_NE(listenfehler.number, 0);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(meldungstexte::fehlerkasten(tabellenfehler), forms::vbOK,
                          QStringLiteral("Fehler"));
    const QString fehler =
        QStringLiteral("Die Liste der Mandanten konnte nicht aus der Datenbank gelesen werden:\n\n")
        + listenfehler.description
        + QStringLiteral("\n\nDatenbankeinstellungen jetzt ändern? Danach muss das Programm neu "
                         "gestartet werden.");
    // Announced twice: once for loading the window and once for the click on OK. Both are answered
    // with "No", so the window stays and nothing is changed.
    dialoge.expectMessage(fehler, forms::vbNo, QStringLiteral("Fehler"));
    dialoge.expectMessage(fehler, forms::vbNo, QStringLiteral("Fehler"));

    auto *fenster = forms::instance<frmLogin_Mandant>();
    EXPECT_FALSE(angemeldet());
    fenster->cmdOK->click();
    EXPECT_FALSE(angemeldet());
    EXPECT_FALSE(fenster->isUnloaded());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 0);
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbCritical);
    ASSERT_TRUE(dialoge.verify());

    // "Ja": the data-source window, then the program ends for its restart.
    dialoge.expectMessage(fehler, forms::vbYes, QStringLiteral("Fehler"))
        .expectMessage(QStringLiteral("Das Programm muss nun neu gestartet werden."), forms::vbOK,
                       QStringLiteral("Datenbank"));
    {
        // Must exist before the click that asks for the program end, and the block limits it to
        // that one click.
        testenv::ErwartetesProgrammende ende;
        fenster->cmdOK->click();
        EXPECT_TRUE(ende.angefordert());
    }
    // Exactly one call: the two earlier "No" answers must not have opened the data-source window.
    EXPECT_EQ(assistent, 1);
    EXPECT_FALSE(angemeldet());
}

// The same button has two meanings. With AKT_MANDANT_ID at 0 it ends the program; with a company
// already logged in it shows a notice, closes the window and leaves that company in place.
TEST_F(Anmeldung, AbbrechenBeimStartBeendetBeimWechselBleibtDerMandant)
{
    // The password keeps the window open. Without one the single company would be logged in during
    // loading and there would be nothing left to cancel.
    mandant(1, QStringLiteral("Laden Nord"), people::kennwort_hash(QStringLiteral("x")));
    forms::ScriptedDialogs dialoge;
    {
        testenv::ErwartetesProgrammende ende;
        forms::instance<frmLogin_Mandant>()->cmdCancel->click();
        EXPECT_TRUE(ende.angefordert());
    }

    // Unloaded so that the next forms::instance loads the window anew and finds a company logged
    // in.
    forms::instance<frmLogin_Mandant>()->Unload();
    // No company with this ID is inserted; it only has to differ from 0 and be found unchanged
    // after the cancel.
    Hauptfenster::AKT_MANDANT_ID = 7;
    dialoge.expectMessage(QStringLiteral("Der Benutzerwechsel wurde abgebrochen. Der bisherige "
                                         "Benutzer bleibt weiterhin angemeldet."),
                          forms::vbOK, QStringLiteral("Abruch - Auswahl Mandant"));
    auto *fenster = forms::instance<frmLogin_Mandant>();
    fenster->cmdCancel->click();
    EXPECT_TRUE(fenster->isUnloaded());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 7);
    EXPECT_FALSE(angemeldet());
}

// A first installation names the database by DB_PFAD_APP alone. A company switch, cancelled or
// completed, leaves the program on that database; a cancelled one keeps every database value the
// program ran with.
TEST_F(Anmeldung, MandantWechselBehaeltDieDatenbankDesProgrammordners)
{
    // With DB_PFAD empty and DB_PFAD_APP at 1 the path rule gives daten001.mdb in the program
    // folder, which is the same file as datei_.
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"), QString());
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD_APP"),
           QStringLiteral("1"));
    // The stored server differs from the one the program runs with. This tells the outcomes apart:
    // "alter-server" must survive a cancel, and "neuer-server" must be taken over by a completed
    // switch.
    config(QStringLiteral("Einstellungen"), QStringLiteral("txt_server"),
           QStringLiteral("neuer-server"));
    mandant(1, QStringLiteral("Laden Nord"), QString());
    mandant(2, QStringLiteral("Filiale"), QString());
    const int laden = id_von(QStringLiteral("Laden Nord"));
    Hauptfenster::AKT_MANDANT_ID = laden;
    Public::DB_Server = QStringLiteral("alter-server");
    // Reads through the program's current connection settings, so the right name comes back only
    // if both the database and the company number still fit together.
    const auto name_des_mandanten = [] {
        return Public::Datenbank_Abfrage(QStringLiteral("select Name from Mandanten where ID = ?"),
                                         {Hauptfenster::AKT_MANDANT_ID});
    };
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();
    ASSERT_FALSE(angemeldet());
    EXPECT_EQ(Public::DB_Pfad, datei_) << "while the window is open";
    dialoge.expectMessage(QStringLiteral("Der Benutzerwechsel wurde abgebrochen. Der bisherige "
                                         "Benutzer bleibt weiterhin angemeldet."),
                          forms::vbOK, QStringLiteral("Abruch - Auswahl Mandant"));
    fenster->cmdCancel->click();
    ASSERT_TRUE(fenster->isUnloaded());
    EXPECT_EQ(Public::DB_Pfad, datei_);
    EXPECT_EQ(Public::DB_Server, QStringLiteral("alter-server"));
    EXPECT_EQ(name_des_mandanten(), QStringLiteral("Laden Nord"));

    // Loads the window a second time, now from the state the cancel left behind; row 1 is again
    // "Filiale", number 2.
    fenster = forms::instance<frmLogin_Mandant>();
    fenster->grdDataGrid->recordSource()->setPosition(1);
    fenster->cmdOK->click();
    ASSERT_TRUE(angemeldet());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, id_von(QStringLiteral("Filiale")));
    EXPECT_EQ(Public::DB_Pfad, datei_);
    EXPECT_EQ(Public::DB_Server, QStringLiteral("neuer-server")) << "the settings as they stand";
    EXPECT_EQ(name_des_mandanten(), QStringLiteral("Filiale"));
    EXPECT_TRUE(dialoge.verify());
}

// The path the window uses, by config.ini.
struct Pfadfall
{
    const char *db_pfad; // "~" stands for the program folder
    const char *db_pfad_app;
    const char *erwartet;
};

// Double quotes are printed as single ones, so the last row's path reads <' /daten/laden.mdb  '>.
void PrintTo(const Pfadfall &f, std::ostream *os)
{
    *os << "DB_PFAD=<"
        << QString::fromUtf8(f.db_pfad).replace(QLatin1Char('"'), QLatin1Char('\'')).toStdString()
        << "> DB_PFAD_APP=<" << f.db_pfad_app << ">";
}

// Needs no tables, hooks or saved globals, because pfadregel is static and is called here without
// loading the window.
class Pfadregel : public ::testing::TestWithParam<Pfadfall>
{
protected:
    static void config(const QString &sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(ini::writeString(ini::configPath(), sektion, schluessel, wert));
    }
    TempProgrammordner ordner_;
};

TEST_P(Pfadregel, WaehltDieDatenbankDatei)
{
    // Used for the input and for the expected path alike, since the program folder is temporary
    // and its name is known only while the test runs.
    const auto ersetzen = [this](const char *text) {
        return QString::fromUtf8(text).replace(QLatin1Char('~'), ordner_.pfad());
    };
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
           ersetzen(GetParam().db_pfad));
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD_APP"),
           QString::fromUtf8(GetParam().db_pfad_app));
    EXPECT_EQ(frmLogin_Mandant::pfadregel(), ersetzen(GetParam().erwartet));
}

// DB_PFAD_APP is taken as a number: "1.0" counts as 1 and selects the program folder, while an
// empty value, "0" and "2" leave DB_PFAD in force. In the last row the enclosing quotes and the
// trailing blanks go, but the leading blank stays part of the path.
INSTANTIATE_TEST_SUITE_P(Tabelle, Pfadregel,
                         ::testing::Values(Pfadfall {"/daten/laden.mdb", "", "/daten/laden.mdb"},
                                           Pfadfall {"/daten/laden.mdb", "0", "/daten/laden.mdb"},
                                           Pfadfall {"/daten/laden.mdb", "1", "~/daten001.mdb"},
                                           Pfadfall {"/daten/laden.mdb", "1.0", "~/daten001.mdb"},
                                           Pfadfall {"/daten/laden.mdb", "2", "/daten/laden.mdb"},
                                           Pfadfall {"\" /daten/laden.mdb  \"", "",
                                                     " /daten/laden.mdb"}));

// At a first start the wizard comes first; once the main window is open the log-in is off the
// screen while the table checks run, and closed after them.
TEST_F(Anmeldung, NachDemAssistentenVerschwindetDieAnmeldungSobaldDasHauptfensterDaIst)
{
    // An empty path does not contain ".mdb", so the wizard is called; it writes datei_, and the
    // log-in goes on with that within the same load.
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"), QString());
    assistent_schreibt = datei_;
    // Optional, so that a hook that never ran is not mistaken for a window that was hidden.
    std::optional<bool> sichtbar_beim_hauptfenster;
    std::optional<bool> sichtbar_bei_pruefung;
    frmLogin_Mandant::Umgebung &u = frmLogin_Mandant::umgebung();
    // Replaces the recorder from SetUp, so it must set geoeffnet_mit itself or angemeldet() would
    // stay false. It runs while the window is still loading, and forms::instance must return that
    // same window.
    u.hauptfenster_oeffnen = [&] {
        geoeffnet_mit = Hauptfenster::AKT_MANDANT_ID;
        sichtbar_beim_hauptfenster = forms::instance<frmLogin_Mandant>()->isVisible();
    };
    u.schema_pruefen = [&] {
        sichtbar_bei_pruefung = forms::instance<frmLogin_Mandant>()->isVisible();
    };
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();
    EXPECT_EQ(assistent, 1);
    ASSERT_TRUE(angemeldet());
    // The window is hidden between the two hooks: still visible when the main window opens, gone
    // when the checks begin.
    EXPECT_EQ(sichtbar_beim_hauptfenster, std::optional<bool>(true));
    EXPECT_EQ(sichtbar_bei_pruefung, std::optional<bool>(false));
    EXPECT_TRUE(fenster->isUnloaded());
}

// Without ".mdb" in the path the data-source wizard comes first; the path is read again.
TEST_F(Anmeldung, PfadOhneMdbZeigtAssistentenUndLiestPfadNeu)
{
    // The ending is compared with case: "DATEN001.MDB" does not count as ".mdb", so the wizard
    // appears although a path is set.
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
           ordner_.datei(QStringLiteral("DATEN001.MDB")));
    assistent_schreibt = datei_;
    forms::ScriptedDialogs dialoge;

    auto *fenster = forms::instance<frmLogin_Mandant>();
    EXPECT_EQ(assistent, 1);
    // The path must come from the second read of config.ini, after the wizard has written it, and
    // not from the first.
    EXPECT_EQ(fenster->datenbankpfad(), datei_);
    EXPECT_TRUE(angemeldet()); // no company: company 0
}

TEST_F(Anmeldung, OhneGewaehltenPfadEndetDasProgrammMitFehler)
{
    // assistent_schreibt stays empty, so the path is still missing after the wizard. The log-in
    // must then give up instead of calling the wizard again.
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"), QString());
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Der Versuch eine neue Datenbank aus der Vorlage zu "
                                         "erstellen scheiterte!\n\nBitte installieren Sie das "
                                         "Programm erneut bzw. wenden sich an den Hersteller."),
                          forms::vbOK, QStringLiteral("Fehler"));

    // Created before the window, because the program end is requested while the window loads.
    testenv::ErwartetesProgrammende ende;
    forms::instance<frmLogin_Mandant>();
    EXPECT_EQ(assistent, 1);
    EXPECT_TRUE(ende.angefordert());
    EXPECT_FALSE(angemeldet());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
}

// The MySQL kind with settings the server refuses. A server nobody answers on: the company check
// shows the client's error, the employee check names the server and the database (never the
// password) and offers the data-source window. A password the server refuses is said in German
// before any check, and the data-source window opens at once. Once the window has stored working
// values the log-in goes on with them, without a restart.
struct Serverfehlerfall
{
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char *name;
    bool falscher_port; // port 1 on the server's address: nobody listens there
    const char *passwort; // nullptr: the right one
    // The number expected in ado::Error when the same connection is tried directly.
    long nummer;
};

void PrintTo(const Serverfehlerfall &f, std::ostream *os)
{
    *os << f.name;
}

class AnmeldungServerfehler : public Anmeldung,
                              public ::testing::WithParamInterface<Serverfehlerfall>
{
};

TEST_P(AnmeldungServerfehler, NenntServerUndDatenbankUndBietetDieDatenquellenAn)
{
    VEXA_REQUIRE_MARIADB();
    const Serverfehlerfall fall = GetParam();
    const ado::odbc::ConnectParams server =
        ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    // The settings below hold only a server and a port. A server reached through a socket would
    // make the wrong port meaningless.
    ASSERT_TRUE(server.socket.isEmpty());
    const unsigned port = fall.falscher_port ? 1 : server.port;
    const QString passwort = fall.passwort ? QString::fromUtf8(fall.passwort) : server.password;
    const QString EI = QStringLiteral("Einstellungen");
    config(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
    config(EI, QStringLiteral("txt_server"), server.server);
    config(EI, QStringLiteral("txt_port"), QString::number(port));
    config(EI, QStringLiteral("txt_user"), server.user);
    config(EI, QStringLiteral("txt_passwort"), passwort);
    // Serves only as a name for the messages; in both rows the connection is refused before a
    // database is opened. The correction replaces it with the scratch database's name.
    config(EI, QStringLiteral("txt_tabelle"), QStringLiteral("laden_nord"));
    // The window stores working values; the program reads them as after the real one.
    testenv::MariaDbScratchDatabase richtig;
    laden_nord(richtig);
    // Takes the place of the recorder from SetUp and therefore counts its calls itself. It works
    // on local variables by reference, so it may be called only while this test runs.
    const auto korrigieren = [&] {
        ++assistent;
        config(EI, QStringLiteral("txt_port"), QString::number(server.port));
        config(EI, QStringLiteral("txt_passwort"), server.password);
        config(EI, QStringLiteral("txt_tabelle"), richtig.name());
        Programm_Bezeichnungen::datenbankwerte_setzen();
    };
    pruef_DB_Mitarbeiter::setDatenquellenWahl(korrigieren);
    frmLogin_Mandant::umgebung().datenquellen_wahl = korrigieren;

    // The client library's own words for the refusal.
    QString beschreibung;
    try {
        // Makes the same refused connection beforehand to learn the client library's text, which
        // varies with the library and is part of an expected box.
        ado::odbc::open(QStringLiteral("server=%1;port=%2;uid=%3;pwd=%4;database=laden_nord")
                            .arg(server.server, QString::number(port), server.user, passwort));
        FAIL() << "the server let the connection in";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.number, fall.nummer);
        beschreibung = e.description;
    }
    const QString nummer = QString::number(fall.nummer);
    forms::ScriptedDialogs dialoge;
    // A row with a password of its own is the refused password: one box to confirm. The other row
    // is the unreachable port: first the client's error, then a question that is answered with
    // "Yes".
    if (fall.passwort)
        dialoge.expectMessage(
            QStringLiteral("Der Datenbankserver %1 hat die Anmeldung des Benutzers „%2“ an der "
                           "Datenbank „laden_nord“ abgelehnt: Das gespeicherte Kennwort oder der "
                           "Benutzername stimmt nicht, oder der Benutzer hat keine Rechte an "
                           "dieser Datenbank. Bitte geben Sie Benutzer und Kennwort des "
                           "Datenbankbenutzers im Datenquellen-Assistenten neu ein und speichern "
                           "Sie.")
                .arg(server.server, server.user),
            forms::vbOK, QStringLiteral("Datenbankverbindung"));
    else
        dialoge
            .expectMessage(nummer + QStringLiteral("\r\n") + beschreibung, forms::vbOK,
                           QStringLiteral("Fehler"))
            .expectMessage(QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                                          "zulässig.\r\rDatenbankeinstellungen bitte in der "
                                          "datei config.ini prüfen. (Fehlernummer: 3704)\rDie "
                                          "Datenbank \"laden_nord\" auf dem MySQL Server ")
                               + server.server + QLatin1Char(':') + QString::number(port)
                               + QStringLiteral(" konnte nicht geöffnet werden. \r\r"
                                                "Datenbankeinstellungen jetzt ändern?"),
                           forms::vbYes, QStringLiteral("Datenbank anlegen"));

    forms::instance<frmLogin_Mandant>();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(assistent, 1);
    // The corrected database got its tables and its one company is logged into.
    ASSERT_TRUE(angemeldet());
    EXPECT_EQ(mandant_name, QStringLiteral("Laden Nord"));
    EXPECT_EQ(Public::DB_Name, richtig.name());
    // The scratch database was given only the table Mandanten, and the schema check is just a
    // recorder here. An empty Mitarbeiter therefore shows that the log-in's own checks created it.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")),
              QStringLiteral("0"));
    ado::pool::releaseIdle(); // before the database is dropped
    // Looks for the password this row put into config.ini: the real one with the wrong port, the
    // wrong one otherwise.
    for (const forms::ScriptedDialogs::Shown &box : dialoge.shown())
        EXPECT_FALSE(box.text.contains(passwort)) << box.text.toStdString();
}

// A MariaDB database that a copy from an Access file left unfinished is refused before anyone
// logs in (its companies may not be there yet); the box says what happened and what to do, and
// offers the data-source window: "No" ends the program, "Yes" and a complete database log in.
TEST_F(Anmeldung, UnfertigeUebertragungWirdAbgelehnt)
{
    VEXA_REQUIRE_MARIADB();
    const ado::odbc::ConnectParams server =
        ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    const QString EI = QStringLiteral("Einstellungen");
    testenv::MariaDbScratchDatabase halb, richtig;
    // Both get the company and the empty mark table, so they differ only by the row added to the
    // first one. The row, not the table, marks an unfinished copy.
    for (testenv::MariaDbScratchDatabase *db : {&halb, &richtig}) {
        laden_nord(*db);
        const auto v = ado::odbc::open(db->params());
        // The copy's mark, as it writes it; the complete database has the empty table.
        v->execute(QStringLiteral("CREATE TABLE Datenbank_Uebertragung (ID INT NOT NULL "
                                  "AUTO_INCREMENT PRIMARY KEY, Begonnen DATETIME, Arbeitsplatz "
                                  "VARCHAR(64), Quelle LONGTEXT)"),
                   {}, nullptr);
    }
    {
        const auto v = ado::odbc::open(halb.params());
        // The message repeats the start and the workstation but not the source path; 18:42:07
        // appears there as 18:42 Uhr, without the seconds.
        v->execute(QStringLiteral("INSERT INTO Datenbank_Uebertragung (Begonnen, Arbeitsplatz, "
                                  "Quelle) VALUES ('2026-11-03 18:42:07', 'KASSE_2', "
                                  "'/srv/daten001.mdb')"),
                   {}, nullptr);
    }
    const QString meldung =
        QStringLiteral("Die Übertragung der Access Datenbank in die SQL Datenbank \"") + halb.name()
        + QStringLiteral("\" (begonnen am 03.11.2026 um 18:42 Uhr am Arbeitsplatz KASSE_2) wurde "
                         "nicht abgeschlossen. Die SQL Datenbank ist unvollständig, mit ihr kann "
                         "nicht gearbeitet werden.\n\nBitte führen Sie die Übertragung erneut aus "
                         "(mit der Access Datenbank angemeldet: Datenbank Administration, "
                         "\"Übertragen\", dann \"Start\"). Sie setzt die unvollständige SQL "
                         "Datenbank fort.\n\nDatenbankeinstellungen jetzt ändern?");
    // The settings are written anew in each round, so neither answer depends on what the other
    // round left in config.ini.
    for (const int antwort : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(antwort == forms::vbYes ? "andere Datenbank" : "beenden");
        config(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
        config(EI, QStringLiteral("txt_server"), server.server);
        config(EI, QStringLiteral("txt_port"), QString::number(server.port));
        config(EI, QStringLiteral("txt_user"), server.user);
        config(EI, QStringLiteral("txt_passwort"), server.password);
        config(EI, QStringLiteral("txt_tabelle"), halb.name());
        // Both rounds share one fixture, so the count has to start again.
        assistent = 0;
        // Changes only config.ini and not the Public values. The check of DB_Name below therefore
        // shows that the log-in reads the settings again after the data-source window.
        frmLogin_Mandant::umgebung().datenquellen_wahl = [&] {
            ++assistent;
            config(EI, QStringLiteral("txt_tabelle"), richtig.name());
        };
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(meldung, antwort, QStringLiteral("Datenbank"));
        // New in each round and created before the window, since a "No" asks for the program end
        // during loading.
        testenv::ErwartetesProgrammende ende;
        forms::instance<frmLogin_Mandant>();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
        // With "No" the program ends, nobody is logged in and the data-source window stays closed;
        // with "Yes" all three are the other way round.
        EXPECT_EQ(ende.angefordert(), antwort == forms::vbNo);
        EXPECT_EQ(angemeldet(), antwort == forms::vbYes);
        EXPECT_EQ(assistent, antwort == forms::vbYes ? 1 : 0);
        if (angemeldet()) {
            EXPECT_EQ(Public::DB_Name, richtig.name());
        }
        // A window left over from this round would be returned by the next forms::instance without
        // a new log-in.
        if (forms::isInstanceLoaded<frmLogin_Mandant>())
            forms::instance<frmLogin_Mandant>()->Unload();
        // Returns the connections before the next round, and after the last one before the two
        // databases are dropped.
        ado::pool::releaseIdle();
    }
}

// In the first row nullptr keeps the server's right password, so the port alone is wrong; in the
// second the port is right and only the password is wrong.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, AnmeldungServerfehler,
    ::testing::Values(Serverfehlerfall {"FalscherPort", true, nullptr, -2147467259},
                      Serverfehlerfall {"FalschesPasswort", false, "kein-passwort-7", -2147217843}),
    [](const ::testing::TestParamInfo<Serverfehlerfall> &info) {
        // Names the tests after the row, so a failure shows its case instead of an index.
        return std::string(info.param.name);
    });

} // namespace
