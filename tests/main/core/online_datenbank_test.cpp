/*
 * Checks how access data for online servers are looked up and how statements then run with them.
 * Rows in Lieferanten or Mandanten are the input: online_zugang_ermitteln turns a supplier or
 * company id into an OnlineZugang, the _ausfuehren runners take such a value, and the
 * online_Datenbank_ functions take the ids themselves. Settings, slot 1 and some results travel
 * through globals of Public and Hauptfenster, so SetUp has to fill them before the first database
 * call and TearDown puts them back. Dialogs are scripted before the call that raises them. The
 * second fixture adds a real MariaDB database to the local one.
 */
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/online_datenbank.h"
#include "main/core/online_server_db.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Returns the whole error log as text. A log that cannot be opened gives an empty string, so an
// isEmpty() check passes both when no log file exists and when the file holds nothing. The tests
// count the bracketed tags in this text to see how often a function logged.
QString protokoll()
{
    QFile f(Public::fehlerprotokoll_pfad());
    return f.open(QIODevice::ReadOnly) ? text::fromCp1252(f.readAll()) : QString();
}

// The program's own database (Access kind) with suppliers and companies and their SYNC_ values.
class OnlineDatenbankTest : public ::testing::Test
{
protected:
    // Holds the database file. QTemporaryDir deletes the folder when the fixture is destroyed,
    // which is after TearDown has closed what was open in it.
    QTemporaryDir ordner;
    std::optional<forms::ScriptedDialogs> dialoge;

    // The globals come first because Datenbank_schreiben is given no connection: kind and path
    // decide where it writes. The file must exist before the tables can be created, and the
    // scripted dialogs are installed last.
    void SetUp() override
    {
        Hauptfenster::Global_Arbeitspfad = ordner.path();
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = ordner.filePath(QStringLiteral("daten001.mdb"));
        Public::Fehlermeldung_aus = false;
        Public::SYNC_Methode.clear();
        // These four values serve the hosting method: server, user and password are used as they
        // are, and the database name is the start to which the access id is appended.
        Public::Online_Server_Host = QStringLiteral("online.example");
        Public::Online_Server_User = QStringLiteral("hostuser");
        Public::Online_Server_Passwort = QStringLiteral("hostpw");
        Public::Online_Server_DB = QStringLiteral("shop");
        ado::jet::createDatabase(Public::DB_Pfad, {});
        // Both tables get the same columns, so zeile() can fill either one by name. AUTOINCREMENT
        // counts from 1, which lets the tests address rows by the order in which they inserted
        // them.
        for (const char *tabelle : {"Lieferanten", "Mandanten"})
            ASSERT_EQ(
                Public::Datenbank_schreiben(
                    QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, SYNC_Methode Text(20), "
                                   "SYNC_server Text(50), SYNC_user Text(50), SYNC_passwort "
                                   "Text(255), SYNC_DB Text(25), SYNC_ZugangID Text(15))")
                        .arg(QLatin1String(tabelle))),
                QString());
        dialoge.emplace();
    }
    void TearDown() override
    {
        // SetUp may have stopped (skip or failure) before the dialogs were installed.
        if (dialoge)
            dialoge->verify();
        dialoge.reset();
        Public::datenbank_slots_schliessen();
        // Slot 1 is a global recordset, so without this its rows would carry over into the next
        // test.
        Public::Multi_Abfrage_Recordset = ado::Recordset();
        Public::Fehlermeldung_aus = false;
        Public::DB_Anbindung.clear();
        Public::DB_Pfad.clear();
        Hauptfenster::Global_Arbeitspfad.clear();
        // The list holds addresses, so the loop clears the globals themselves and not copies of
        // them.
        for (QString *wert : {&Public::Online_Server_Host, &Public::Online_Server_User,
                              &Public::Online_Server_Passwort, &Public::Online_Server_DB,
                              &Public::SYNC_Methode, &Public::SYNC_Meldung})
            wert->clear();
        // Comes after the slots and the recordset have been given up, so that connections they
        // were using can count as idle.
        ado::pool::releaseIdle();
    }

    // One row; values bound, so they arrive as they are.
    static void zeile(const char *tabelle, const QString &methode, const QString &server,
                      const QString &db, const QString &zugang = {})
    {
        // User and password are the same for every row. The password contains a semicolon, which
        // would end the value early in a connection string. A failed ASSERT leaves only this
        // helper, so the calling test carries on without the row.
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO %1 (SYNC_Methode, SYNC_server, SYNC_user, "
                                     "SYNC_passwort, SYNC_DB, SYNC_ZugangID) VALUES (?, ?, ?, ?, "
                                     "?, ?)")
                          .arg(QLatin1String(tabelle)),
                      {methode, server, QStringLiteral("u"), QStringLiteral("p;w"), db, zugang}),
                  QString());
    }
};

// The lookup takes a supplier id and a company id, with 0 for none. Row 1 of Lieferanten supplies
// its own server, row 2 uses the hosting method, and Mandanten holds one company.
TEST_F(OnlineDatenbankTest, ZugangsdatenWerdenAufgeloest)
{
    zeile("Lieferanten", QString(), QStringLiteral("lieferant.example"), QStringLiteral("ware"));
    zeile("Lieferanten", QStringLiteral("netvoro-Korvalis"), QStringLiteral("x"),
          QStringLiteral("y"), QStringLiteral("4711"));
    zeile("Mandanten", QStringLiteral("SQL"), QStringLiteral("mandant.example"),
          QStringLiteral("eigen"));

    auto z = Public::online_zugang_ermitteln(1, 0);
    ASSERT_TRUE(z);
    EXPECT_EQ(Public::SYNC_Methode, QStringLiteral("SQL")); // empty method means SQL
    EXPECT_EQ(z->params.server, QStringLiteral("lieferant.example"));
    EXPECT_EQ(z->params.password, QStringLiteral("p;w")); // separate, never joined into a text
    EXPECT_EQ(z->params.database, QStringLiteral("ware"));

    // With the hosting method the row's own server "x" and database "y" are ignored. The host
    // globals take their place, and the database name is "shop" plus the access id "4711", hence
    // "shop4711".
    z = Public::online_zugang_ermitteln(2, 0);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->params.server, QStringLiteral("online.example"));
    EXPECT_EQ(z->params.user, QStringLiteral("hostuser"));
    EXPECT_EQ(z->params.password, QStringLiteral("hostpw"));
    EXPECT_EQ(z->params.database, QStringLiteral("shop4711"));

    z = Public::online_zugang_ermitteln(1, 1); // the company wins
    ASSERT_TRUE(z);
    EXPECT_EQ(z->params.server, QStringLiteral("mandant.example"));
    EXPECT_EQ(z->params.database, QStringLiteral("eigen"));

    // Every online server is on the internet: TLS required and verified, against the configured
    // authority when there is one.
    for (long lieferant : {1, 2}) {
        // No authority is configured at this point, so the CA file stays empty while verification
        // is on all the same, for the row with its own server and for the hosted one.
        z = Public::online_zugang_ermitteln(lieferant, 0);
        ASSERT_TRUE(z);
        EXPECT_TRUE(z->params.tlsVerify);
        EXPECT_EQ(z->params.tlsCaFile, QString());
    }
    Public::DB_Online_TLS_CA = QStringLiteral("/etc/laden/online.pem");
    // This time the access comes from the company row, so the TLS settings are checked for that
    // source as well.
    z = Public::online_zugang_ermitteln(0, 1);
    // Cleared before the assertions, because a failing ASSERT_TRUE leaves the test at once and the
    // base TearDown does not reset this global.
    Public::DB_Online_TLS_CA.clear();
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->params.tlsVerify);
    EXPECT_EQ(z->params.tlsCaFile, QStringLiteral("/etc/laden/online.pem"));
}

// The stored password is encrypted, and the lookup has to hand out the plain one. Once the key
// file is gone, the same lookup must tell the user and return nothing.
TEST_F(OnlineDatenbankTest, EinVerschluesseltesPasswortBrauchtDieSchluesseldatei)
{
    // Hides the fixture's member of the same name, so ordner.datei() below means this program
    // folder. It has to exist before the key file path is asked for.
    TempProgrammordner ordner;
    // The key file alone: this test's database records no key.
    const QString gespeichert =
        Public::Geheimnisspeicher(Public::Geheimnisspeicher::programm().schluesseldatei())
            .verschluesseln(QStringLiteral("p;w"));
    zeile("Lieferanten", QString(), QStringLiteral("lieferant.example"), QStringLiteral("ware"));
    // zeile() writes a fixed plain password, so the encrypted one is put in afterwards. There is a
    // single row, which is why the UPDATE needs no WHERE.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Lieferanten SET SYNC_passwort = ?"), {gespeichert}),
              QString());
    auto z = Public::online_zugang_ermitteln(1, 0);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->params.password, QStringLiteral("p;w"));

    const QString schluessel = ordner.datei(QStringLiteral("geheimschluessel.key"));
    // That the removal succeeds also proves that encrypting created the key file in this folder.
    // The lookup that follows has to notice the loss although the same password was readable a
    // moment ago.
    ASSERT_TRUE(QFile::remove(schluessel));
    dialoge->expectMessage(
        QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht gelesen "
                       "werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie sie von dem "
                       "Arbeitsplatz, an dem das Kennwort gespeichert wurde.")
            .arg(schluessel),
        forms::vbOK, QStringLiteral("Online Server"));
    // The result is empty as a whole; access data with an unreadable or blank password would let a
    // caller try to connect.
    EXPECT_FALSE(Public::online_zugang_ermitteln(1, 0));
}

// Four rows that must not lead to a connection: no server, no database, a method that is not for a
// server, and a method switched off. The runners answer with an empty string, which for the
// writing one is also the sign of success.
TEST_F(OnlineDatenbankTest, UnvollstaendigeOderAbgeschalteteZugaengeLaufenNie)
{
    zeile("Lieferanten", QStringLiteral("SQL"), QString(), QStringLiteral("ware"));
    zeile("Lieferanten", QStringLiteral("SQL"), QStringLiteral("lieferant.example"), QString());
    zeile("Lieferanten", QStringLiteral("AccessDB"), QStringLiteral("a"), QStringLiteral("b"));
    zeile("Lieferanten", QStringLiteral("deaktiviert"), QStringLiteral("a"), QStringLiteral("b"));
    // Fills slot 1 from the program's own database, so that a runner which replaces or closes the
    // recordset would be noticed below.
    QString slot1 = QStringLiteral("SELECT ID FROM Lieferanten");
    Public::Datenbank_Multi_Abfrage(slot1);
    for (long id = 1; id <= 4; ++id) {
        EXPECT_FALSE(Public::online_zugang_ermitteln(id, 0)) << id;
        // A DELETE is chosen because it would empty the table if a runner fell back to the
        // program's own database; the count of 4 afterwards rules that out. The text is built anew
        // for each id because runners can rewrite the statement they are given.
        QString sql = QStringLiteral("DELETE FROM Lieferanten");
        EXPECT_EQ(Public::online_Datenbank_Abfrage(sql, id, 0), QString());
        EXPECT_EQ(Public::online_Datenbank_Multi_Abfrage(sql, id, 0), QString());
        EXPECT_EQ(Public::online_Datenbank_schreiben(sql, id, 0), QString());
    }
    // Nothing ran on the own database, slot 1 is untouched, nothing logged or shown.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Lieferanten")),
              QStringLiteral("4"));
    // Still the four rows of the SELECT made before the loop.
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.RecordCount(), 4);
    EXPECT_TRUE(protokoll().isEmpty());
}

// The access is put together by hand, so the lookup plays no part and the failure comes from
// connecting alone.
TEST_F(OnlineDatenbankTest, NichtErreichbarerServerOhneMeldungen)
{
    Public::OnlineZugang z;
    z.methode = QStringLiteral("SQL");
    z.params.server = QStringLiteral("127.0.0.1");
    z.params.port = 1; // nobody listens
    z.params.database = QStringLiteral("ware");
    Public::Fehlermeldung_aus = true;
    QString sql = QStringLiteral("SELECT 1");
    // The multi-row runner reports through its text result, "Wahr" or "Falsch". After a failure
    // slot 1 is closed, so a caller cannot read rows of an earlier query by mistake, and the error
    // is logged once even with messages turned off.
    EXPECT_EQ(Public::online_multi_abfrage_ausfuehren(sql, z), QStringLiteral("Falsch"));
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.State(), ado::adStateClosed);
    EXPECT_EQ(protokoll().count(QLatin1String("[Datenbank_Multi_Abfrage]")), 1);

    // Writing asks about the general failure first (it is one), then shows the online message.
    Public::Fehlermeldung_aus = false;
    // The answer No keeps the program running, which is what lets the second message appear. Both
    // must be scripted in this order before the call.
    dialoge->expectMessage(meldungstexte::programm_beenden_frage, forms::vbNo,
                           QStringLiteral("Programmfehler"));
    dialoge->expectMessage(
        QStringLiteral("Es ist ein Fehler beim Zugriff auf den Online Server aufgetreten. Mögliche "
                       "Ursachen können sein:\n\n-Keine Berechtigung - wenden Sie sich an den "
                       "Software Hersteller oder an Ihren Lieferanten\n-Netzwerkfehler oder keine "
                       "Internet Verbindung"),
        forms::vbOK, QStringLiteral("Fehler"));
    // The writing runner returns an error text, and an empty one means success. Its log entry
    // carries a different tag from the multi-row runner's, so the two failures can be counted
    // separately in one log.
    EXPECT_FALSE(Public::online_schreiben_ausfuehren(sql, z).isEmpty());
    EXPECT_EQ(dialoge->shown().back().icon(), forms::vbExclamation);
    EXPECT_EQ(protokoll().count(QLatin1String("[Online Server Datenbank_schreiben]")), 1);
}

// On the MariaDB test server, reached with separate values.
class OnlineServerTest : public OnlineDatenbankTest
{
protected:
    // Stays empty until SetUp has found the server available, so a skipped test creates no
    // database there.
    std::optional<testenv::MariaDbScratchDatabase> server;
    // Access data for the _ausfuehren runners. A test may change its own copy, since googletest
    // builds a new fixture object for every test.
    Public::OnlineZugang zugang;

    void SetUp() override
    {
        // Stands before the base SetUp, so without a server the local database is not created
        // either. TearDown runs even after a skip and has to cope with members that were not set.
        VEXA_REQUIRE_MARIADB();
        OnlineDatenbankTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // question the lines below would go on with a half-built fixture.
        if (testenv::basis_abgebrochen())
            return;
        server.emplace();
        // The runners verify the test server's certificate against its own authority.
        Public::DB_Online_TLS_CA = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
        zugang.methode = QStringLiteral("SQL");
        zugang.params = server->params();
        // The runner takes the statement by reference and may rewrite it, so it needs a named
        // variable. The three columns are the starting point for the column counts further down.
        QString sql = QStringLiteral("CREATE TABLE Artikel (ID INT, Name VARCHAR(50), Datum DATE)");
        ASSERT_EQ(Public::online_schreiben_ausfuehren(sql, zugang), QString());
    }
    void TearDown() override
    {
        // The base TearDown does not reset this global, so it is done here, or the authority would
        // stay set for tests that expect none.
        Public::DB_Online_TLS_CA.clear();
        OnlineDatenbankTest::TearDown();
        // The server database goes last, after the base TearDown has let go of slot 1 and the idle
        // connections that may still point to it.
        server.reset();
    }
};

// Access writes dates as #2024-01-31#, MariaDB as '2024-01-31'. The runners translate the literal
// but must leave a # or brackets inside a quoted text alone.
TEST_F(OnlineServerTest, SchreibenAbfragenUndSlot1)
{
    QString sql = QStringLiteral(
        "INSERT INTO Artikel VALUES (1, 'Regal #3 [oben]', #2024-01-31#), (2, NULL, NULL)");
    EXPECT_EQ(Public::online_schreiben_ausfuehren(sql, zugang), QString());
    // The rewritten statement is handed back through the argument: the date now stands in quotes,
    // while the NULL values are as before.
    EXPECT_TRUE(sql.endsWith(QLatin1String("'2024-01-31'), (2, NULL, NULL)")));

    // An old value is planted to show that the runner resets this global; the result itself comes
    // back as the return value.
    Public::Abfrage_Ergebnis = QStringLiteral("alt");
    EXPECT_EQ(Public::online_abfrage_ausfuehren(
                  QStringLiteral("SELECT Name FROM Artikel ORDER BY ID"), zugang, 1, 0),
              QStringLiteral("Regal #3 [oben]"));
    EXPECT_EQ(Public::Abfrage_Ergebnis, QString());

    QString multi = QStringLiteral("SELECT ID FROM Artikel WHERE Datum = #2024-01-31#");
    EXPECT_EQ(Public::online_multi_abfrage_ausfuehren(multi, zugang), QStringLiteral("Wahr"));
    EXPECT_EQ(multi, QStringLiteral("SELECT ID FROM Artikel WHERE Datum = '2024-01-31'"));
    // Row 2 has a NULL date, which no comparison matches, so row 1 is the single hit.
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.RecordCount(), 1);
}

// The names hold the characters that the rewrite looks for, namely #, brackets and quotes. As
// bound values they must come back character for character.
TEST_F(OnlineServerTest, GebundeneWerteKommenUnveraendertAn)
{
    // The rewrite for Access-style statements changes the statement's own text only.
    const QStringList namen = {QStringLiteral("Regal #3"), QStringLiteral("[ ]"),
                               QStringLiteral("O'Brien \"Spezial\""), QStringLiteral("#'[#")};
    for (int i = 0; i < namen.size(); ++i) {
        // A date literal stands next to the placeholders on purpose: the rewrite has work to do in
        // this statement and still must not touch the values.
        QString sql =
            QStringLiteral("INSERT INTO Artikel (ID, Name, Datum) VALUES (?, ?, #2024-01-31#)");
        ASSERT_EQ(Public::online_schreiben_ausfuehren(sql, zugang, {i + 1, namen.at(i)}),
                  QString());
    }
    for (int i = 0; i < namen.size(); ++i) {
        // Searching by the date as well shows that the literal was stored as a real date and not
        // merely accepted.
        EXPECT_EQ(
            Public::online_abfrage_ausfuehren(
                QStringLiteral("SELECT Name FROM Artikel WHERE ID = ? AND Datum = '2024-01-31'"),
                zugang, 0, 0, nullptr, {i + 1}),
            namen.at(i));
        // The opposite direction, with the name bound in the WHERE clause. Exactly one hit with
        // the matching ID means that the text was compared unchanged.
        QString multi = QStringLiteral("SELECT ID FROM Artikel WHERE Name = ?");
        ASSERT_EQ(Public::online_multi_abfrage_ausfuehren(multi, zugang, {namen.at(i)}),
                  QStringLiteral("Wahr"));
        ASSERT_EQ(Public::Multi_Abfrage_Recordset.RecordCount(), 1) << i;
        EXPECT_EQ(Public::Multi_Abfrage_Recordset.Fields(0).Value().toInt(), i + 1);
    }
}

// online_server_db_oeffnen prepares the tables on a company's server. It may add what is missing,
// but existing rows and columns have to survive, and a second run must change nothing.
TEST_F(OnlineServerTest, ServertabellenWerdenAngelegtUndErgaenztOhneEtwasZuVeraendern)
{
    QString sql = QStringLiteral("INSERT INTO Artikel (ID, Name) VALUES (7, 'alt')");
    ASSERT_EQ(Public::online_schreiben_ausfuehren(sql, zugang), QString());
    // Two companies on the test server (the port given with the server, the database name
    // split into name and access id): one of a kind that reaches no server, one of "SQL".
    const ado::odbc::ConnectParams p = server->params();
    // The list order fixes the ids: company 1 is "AccessDB", company 2 is "SQL". SYNC_DB holds 25
    // characters, so a scratch name of 30 is split into 25 and 5, and the lookup joins them again;
    // a shorter name leaves the access id empty.
    for (const char *methode : {"AccessDB", "SQL"})
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Mandanten (SYNC_Methode, SYNC_server, SYNC_user, "
                                     "SYNC_passwort, SYNC_DB, SYNC_ZugangID) VALUES (?, ?, ?, ?, "
                                     "?, ?)"),
                      {QString::fromLatin1(methode),
                       QString(p.server + QLatin1Char(':') + QString::number(p.port)), p.user,
                       p.password, server->name().left(25), server->name().mid(25)}),
                  QString());
    // A connection of the test's own, so the state of the server is read without the runners under
    // test.
    ado::Connection c;
    c.Open(p);
    // Names are lowered and sorted because their case and order depend on the server.
    const auto tabellen = [&c] {
        QStringList t;
        for (const QString &name : c.engine().tables())
            t << name.toLower();
        t.sort();
        return t;
    };
    const auto spalten = [&c] {
        return c.Execute(QStringLiteral("SELECT * FROM Artikel")).FieldCount();
    };

    // Company 1 has a method that leads to no server, so the table list is the same as before.
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    EXPECT_EQ(tabellen(), QStringList {QStringLiteral("artikel")});

    // The lookup for the runners sets this global, as the first test shows. Preparing the tables
    // must leave it as the caller had it, so a marker value is planted.
    Public::SYNC_Methode = QStringLiteral("vorher");
    // "Kunden" brings the two SYNC_ tables but no table of that name, and Artikel keeps its three
    // columns because it was not the one asked for.
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(2, QStringLiteral("Kunden"));
    EXPECT_EQ(tabellen(),
              QStringList({QStringLiteral("artikel"), QStringLiteral("sync_clients"),
                           QStringLiteral("sync_config")}));
    EXPECT_EQ(spalten(), 3);
    EXPECT_EQ(Public::SYNC_Methode, QStringLiteral("vorher")) << "no runner";

    // The older article table gets the 25 columns it lacks and keeps its own and its rows; the
    // index statements are refused without a word. A second run finds everything there.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(2, QStringLiteral("Artikel"));
        EXPECT_EQ(spalten(), 3 + 25) << lauf;
    }
    // Naming three of the added columns makes the statement fail if one of them is missing. The
    // old row is still there, with NULL in the new column Artikel_Nr.
    ado::Recordset rs =
        c.Execute(QStringLiteral("SELECT ID, Name, Artikel_Nr, Bestand, timestamp1 FROM Artikel"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("alt"));
    EXPECT_TRUE(rs.Fields(2).Value().isNull());
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM SYNC_clients")).Fields(0).Value(), 0);
    EXPECT_TRUE(dialoge->shown().empty());
}

TEST_F(OnlineDatenbankTest, ServertabellenOhneErreichbarenServerMeldenDenErstenFehler)
{
    // Opening fails with a number that is passed over: it is logged, and no statement runs on
    // the closed connection (the caller's next statement tells the user).
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Mandanten (SYNC_Methode, SYNC_server, SYNC_DB) "
                                 "VALUES ('SQL', '127.0.0.1:1', 'ware')")),
              QString());
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    EXPECT_TRUE(dialoge->shown().empty());
    // One entry, although preparing the tables takes several statements: after the failed opening
    // none of them adds an error of its own.
    EXPECT_EQ(protokoll().count(QLatin1String("[online_server_db_oeffnen]")), 1);

    // No company, or one without a server: nothing at all.
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(0, QStringLiteral("Artikel"));
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Mandanten SET SYNC_server = ''")),
              QString());
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    EXPECT_TRUE(dialoge->shown().empty());
}

// A company's database missing on its own server: the table step says nothing, the probe says
// it once, naming the database as it was used (the typed ID with the access ID appended).
TEST_F(OnlineServerTest, FehlendeDatenbankDerFirmaEinmalMitIhremNamen)
{
    const ado::odbc::ConnectParams p = server->params();
    // The name used on the server is "shop" followed by "__1", so the message has to say "shop__1"
    // and not the bare "shop" that was typed.
    ASSERT_EQ(
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Mandanten (SYNC_Methode, SYNC_server, SYNC_user, "
                           "SYNC_passwort, SYNC_DB, SYNC_ZugangID) VALUES ('SQL', ?, ?, ?, "
                           "'shop', '__1')"),
            {QString(p.server + QLatin1Char(':') + QString::number(p.port)), p.user, p.password}),
        QString());
    dialoge->expectMessage(
        QStringLiteral("Die Datenbank konnte auf dem Server nicht korrekt angesprochen werden "
                       "(nicht erreichbar)\n\nAuf dem Server gibt es keine Datenbank "
                       "\"shop__1\". Bitte legen Sie sie dort an oder prüfen Sie die Datenbank "
                       "ID."),
        forms::vbOK, QStringLiteral("Fehler"));
    // Meets the missing database first and must stay silent, or the user would get two messages
    // for one cause.
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    // Starts as true, so a false afterwards must have been written by the call.
    bool verbunden = true;
    EXPECT_EQ(Public::online_Datenbank_Abfrage(QStringLiteral("SELECT 1"), 0, 1, &verbunden),
              QString());
    EXPECT_FALSE(verbunden);
    // Checked here and not just in TearDown, so that the count below is read once the scripted
    // message is known to have been shown.
    EXPECT_TRUE(dialoge->verify());
    EXPECT_EQ(dialoge->shown().size(), 1u);
}

// The test server's certificate comes from an authority of its own: the online runners reach it
// only when that authority is configured, never by falling back to plain or unchecked TLS.
TEST_F(OnlineServerTest, OnlineServerNurMitGeprueftemZertifikat)
{
    const ado::odbc::ConnectParams p = server->params();
    // The row describes the scratch server itself, with the name split at 25 characters, so that
    // the access data come from the lookup and carry its TLS settings.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Lieferanten (SYNC_Methode, SYNC_server, SYNC_user, "
                                 "SYNC_passwort, SYNC_DB, SYNC_ZugangID) VALUES ('SQL', ?, ?, ?, "
                                 "?, ?)"),
                  {QString(p.server + QLatin1Char(':') + QString::number(p.port)), p.user,
                   p.password, p.database.left(25), p.database.mid(25)}),
              QString());
    Public::Fehlermeldung_aus = true;

    // SetUp has configured the authority. Without it the certificate cannot be verified, and the
    // runner has to fail although server, user and password are right.
    Public::DB_Online_TLS_CA.clear();
    std::optional<Public::OnlineZugang> z = Public::online_zugang_ermitteln(1, 0);
    ASSERT_TRUE(z);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Artikel");
    EXPECT_EQ(Public::online_multi_abfrage_ausfuehren(sql, *z), QStringLiteral("Falsch"));
    EXPECT_EQ(protokoll().count(QLatin1String("[Datenbank_Multi_Abfrage]")), 1);

    // The lookup copies the authority into the access data, so the global can be cleared before
    // the statement runs. Success then rests on the copy in params.
    Public::DB_Online_TLS_CA = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
    z = Public::online_zugang_ermitteln(1, 0);
    Public::DB_Online_TLS_CA.clear();
    ASSERT_TRUE(z);
    // Without the environment variable the next run would fail just like the first, so the cause
    // is named here.
    ASSERT_FALSE(z->params.tlsCaFile.isEmpty()) << "VEXA_TEST_MARIADB_CA fehlt";
    sql = QStringLiteral("SELECT COUNT(*) FROM Artikel");
    EXPECT_EQ(Public::online_multi_abfrage_ausfuehren(sql, *z), QStringLiteral("Wahr"));
}

// Server and user stay those of the test server; method, access id and database name are replaced.
// For the hosting method an unknown database brings a message of its own, even while
// Fehlermeldung_aus suppresses others.
TEST_F(OnlineServerTest, UnbekannteDatenbankDesHostingsMeldetSichAuchOhneMeldungen)
{
    zugang.methode = QStringLiteral("netvoro-Korvalis");
    zugang.zugangId = QStringLiteral("4711");
    zugang.params.database = QStringLiteral("gibtsnicht_4711");
    Public::Fehlermeldung_aus = true;
    dialoge->expectMessage(
        QStringLiteral("Auf dem Online Server wurde noch keine Datenbank für Sie angelegt. Bevor "
                       "Sie Daten auf dem Online Server für Ihre Kunden bereitstellen können, muss "
                       "diese muss durch den Software Hersteller einmalig frei geschaltet werden. "
                       "Besuchen Sie hierzu die Webseite des Hersteller."),
        forms::vbOK, QStringLiteral("Fehler"));
    EXPECT_EQ(Public::online_abfrage_ausfuehren(QStringLiteral("SELECT 1"), zugang, 0, 1),
              QString());
    // The runner leaves this mark in the global once the message has been given. The error is
    // logged too, under the tag of the single-value query.
    EXPECT_EQ(Public::SYNC_Meldung, QStringLiteral("1"));
    EXPECT_EQ(protokoll().count(QLatin1String("[Datenbank_Abfrage]")), 1);
}

} // namespace
