/*
 * Runs the statement runners against real tables, once per database kind, and checks the returned
 * text, the state of the two slots, the log and trace files and the message boxes. The fixture
 * points the program-wide values at a temporary folder, sets up the database there and then
 * installs scripted dialogs. A test queues the boxes it expects before the call that raises them,
 * and TearDown verifies the script. Because the runners work through globals, a test that changes
 * one relies on the fixture to put it back. Further cases cover the MySQL rewriting, the Access
 * kind alone and an unreachable server.
 */
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/session.h"
#include "platform/forms/recordsource.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/meldungstexte.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The program-wide values the runners read beside the database values (which the kind puts
// back), restored after each test.
struct Programmwerte
{
    // The initialisers copy the globals while the fixture is being constructed, which is before
    // SetUp overwrites them.
    QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    bool meldungAus = Public::Fehlermeldung_aus, debug = Public::DEBUG_Modus;

    ~Programmwerte()
    {
        Hauptfenster::Global_Arbeitspfad = arbeitspfad;
        Public::Fehlermeldung_aus = meldungAus;
        Public::DEBUG_Modus = debug;
        // The tests register lambdas that capture their locals by reference. Replacing them with
        // empty ones keeps a later test from calling into a stack frame that is gone.
        Public::schemapruefung_registrieren({});
        Public::programmende_registrieren({});
    }
};

// The table of the runner tests, per kind (a real DATETIME on MySQL).
template<typename Art> QString lager_tabelle(const QString &name)
{
    // Decided at compile time from the kind. Both variants have the same column names, so the
    // tests can send the same statements to either; the Passwort column serves the tests on masked
    // output.
    if constexpr (Art::brauchtServer)
        return QStringLiteral("CREATE TABLE %1 (ID INT AUTO_INCREMENT PRIMARY KEY, Wert "
                              "DECIMAL(12,4), Name VARCHAR(50), Datum DATETIME, Passwort "
                              "VARCHAR(50))")
            .arg(name);
    return QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Wert DECIMAL(12,4), Name "
                          "Text(50), Datum DATE, Passwort Text(50))")
        .arg(name);
}

// Yields an empty string when the file cannot be opened, so a check for an empty log also holds
// when no log was ever written. The bytes are decoded as Windows-1252, which matters for umlauts
// in messages.
QString dateiinhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? text::fromCp1252(f.readAll()) : QString();
}

template<typename D> class DatenbankTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order: the dialogs, the database, the folder and last the
    // saved values. The database must go before the folder that was handed to it, and the globals
    // are put back when nothing else of the fixture is left.
    Programmwerte werte_;
    QTemporaryDir ordner;
    D db;
    // Optional so that the script starts at a chosen point of SetUp and not with the construction
    // of the fixture.
    std::optional<forms::ScriptedDialogs> dialoge;

    void SetUp() override
    {
        if constexpr (D::brauchtServer)
            VEXA_REQUIRE_MARIADB();
        // These values are set before the database is set up and the first statement runs, so a
        // test begins with boxes enabled and tracing off whatever the process had before.
        Hauptfenster::Global_Arbeitspfad = ordner.path();
        Public::Fehlermeldung_aus = false;
        Public::DEBUG_Modus = false;
        db.einrichten(ordner.path());
        // The script is in place before the first statement of the fixture, so a box raised by a
        // failing CREATE TABLE meets the script too.
        dialoge.emplace();
        schreiben(lager_tabelle<D>(QStringLiteral("Lager")));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp ended early, and then the optional may still
        // be empty.
        if (dialoge)
            dialoge->verify();
    }

    // For statements that must succeed. A failing ASSERT leaves just this helper, not the calling
    // test: the failure is recorded and the test body runs on.
    static void schreiben(const QString &sql)
    {
        const QString fehler = Public::Datenbank_schreiben(sql);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString() << "\n" << sql.toStdString();
    }
    static QString fehlerprotokoll() { return dateiinhalt(Public::fehlerprotokoll_pfad()); }
    static QString trace(const QString &name)
    {
        return dateiinhalt(Public::debug_protokoll_pfad(name));
    }
    static int zeilen(const QString &tabelle)
    {
        // An empty result, as a failed query gives, becomes 0 here too, so a count of 0 says no
        // more than that no rows were reported.
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt();
    }
};

// Instantiates each typed test below for the listed kinds; inside a test TypeParam is the kind,
// and members of the fixture need this-> because the base class depends on it.
TYPED_TEST_SUITE(DatenbankTest, Datenbankarten, Artname);

TYPED_TEST(DatenbankTest, AbfrageGibtDenLetztenWertDerNichtNullIst)
{
    struct Fall
    {
        QList<QVariant> werte;
        QString erwartet;
    };
    // In the first case the NULL between 5 and 7 is passed over and 7 wins as the last value. In
    // the second the trailing NULL does not wipe out the 7. No rows and only NULL rows both end in
    // an empty string.
    const QList<Fall> faelle = {
        {{5, QVariant(), 7}, QStringLiteral("7")},
        {{5, 7, QVariant()}, QStringLiteral("7")},
        {{}, QString()},
        {{QVariant(), QVariant()}, QString()},
    };
    for (const Fall &fall : faelle) {
        // Deleting the rows is enough between cases: the numbers handed out afterwards still rise,
        // so ORDER BY ID keeps the order of insertion.
        this->schreiben(QStringLiteral("DELETE FROM Lager"));
        for (const QVariant &w : fall.werte)
            this->schreiben(QStringLiteral("INSERT INTO Lager (Wert) VALUES (")
                            + (w.isNull() ? QStringLiteral("NULL") : w.toString())
                            + QLatin1Char(')'));
        // A leftover value is planted first, so the cases without a value prove that the runner
        // resets the global instead of leaving the last result in it.
        Public::Abfrage_Ergebnis = QStringLiteral("alt");
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Wert FROM Lager ORDER BY ID")),
                  fall.erwartet);
        EXPECT_EQ(Public::Abfrage_Ergebnis, fall.erwartet);
    }
}

TYPED_TEST(DatenbankTest, WerteKommenImRegionalformat)
{
    // The same date literal goes to both kinds; the write turns it into a quoted string for MySQL.
    // The column has four decimals, yet 12.5 comes back as "12,5" without padding zeros.
    this->schreiben(QStringLiteral("INSERT INTO Lager (Wert, Datum) VALUES (12.5, #2024-01-31#)"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Wert FROM Lager")),
              QStringLiteral("12,5"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Datum FROM Lager")),
              QStringLiteral("31.01.2024"));
    // A bound value is data, never statement text.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Lager WHERE Wert = ?"),
                                        {12.5}),
              QStringLiteral("1"));
}

// Quoted values keep "#", "[" and "]" on both kinds; on MySQL the date literal outside quotes
// becomes a string and the caller's statement holds the text that was sent.
TYPED_TEST(DatenbankTest, SchreibenSpeichertKlammernInWertenUnveraendert)
{
    // Not const, because the runner may write the rewritten text back into the caller's string.
    QString sql =
        QStringLiteral("INSERT INTO Lager (Name, Datum) VALUES ('Regal #3 [oben]', #2024-01-31#)");
    // Assigning to one QString leaves its copies alone, so this keeps the original text even if
    // the runner changes sql.
    const QString vorher = sql;
    EXPECT_EQ(Public::Datenbank_schreiben(sql), QString());
    if (Public::DB_Anbindung == QLatin1String("SQL"))
        EXPECT_EQ(sql,
                  QStringLiteral("INSERT INTO Lager (Name, Datum) VALUES ('Regal #3 [oben]', "
                                 "'2024-01-31')"));
    else
        EXPECT_EQ(sql, vorher);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Lager")),
              QStringLiteral("Regal #3 [oben]"));
    // Here the value stands in the WHERE of a query, so the query side must leave its "#" and
    // brackets alone as well; a changed literal would find 0 rows.
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Lager WHERE Name = 'Regal #3 [oben]'")),
              QStringLiteral("1"));
}

TYPED_TEST(DatenbankTest, LeereAnweisungen)
{
    QString erste = QStringLiteral("SELECT Name FROM Lager");
    this->schreiben(QStringLiteral("INSERT INTO Lager (Name) VALUES ('A')"));
    // Opens slot 1 on the row "A", so the empty statements that follow have an open recordset they
    // could disturb.
    Public::Datenbank_Multi_Abfrage(erste);
    EXPECT_EQ(Public::Datenbank_Abfrage(QString()), QString());
    QString leer;
    EXPECT_EQ(Public::Datenbank_Multi_Abfrage(leer), QString());
    // The empty query returned without closing or moving the slot: it still stands on "A", and the
    // log shows that neither empty read counted as an error.
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.Fields(0).Value().toString(), QStringLiteral("A"));
    EXPECT_TRUE(this->fehlerprotokoll().isEmpty());

    // An empty write fails like any failing statement: logged, and the retry is offered.
    this->dialoge->expectMessage(
        meldungstexte::eingabe_nicht_gespeichert(
            QString(), QStringLiteral("Für dieses Befehlsobjekt wurde kein Befehl festgelegt.")),
        forms::vbNo, QStringLiteral("Fehler"));
    // With No as the answer the call ends after one attempt and hands back the error text.
    EXPECT_FALSE(Public::Datenbank_schreiben(QString()).isEmpty());
    EXPECT_TRUE(this->fehlerprotokoll().contains(QLatin1String("[Datenbank_schreiben]")));
}

// A slot keeps its one session from query to query (warm caches, one server thread), and the
// Access lock file stays while it changes hands.
TYPED_TEST(DatenbankTest, JederSlotBleibtBeiSeinerSitzung)
{
    this->schreiben(QStringLiteral("INSERT INTO Lager (Name) VALUES ('A')"));
    // The slots are closed first, which lets go of their sessions, and then the idle ones are
    // dropped. The first pass of the loop therefore starts without a session from the fixture's
    // own statements.
    Public::datenbank_slots_schliessen();
    ado::pool::releaseIdle();
    const ado::Engine *sitzung = nullptr;
    for (int i = 0; i < 3; ++i) {
        QString sql = QStringLiteral("SELECT Name FROM Lager");
        EXPECT_EQ(Public::Datenbank_Multi_Abfrage(sql), QString());
        EXPECT_EQ(Public::Multi_Abfrage_Recordset.Fields(0).Value().toString(),
                  QStringLiteral("A"));
        // The address of the engine identifies the session behind the slot's connection. The first
        // pass just records it and the two later ones compare.
        const ado::Engine *jetzt = &Public::Multi_Abfrage_Connection.engine();
        if (sitzung) {
            EXPECT_EQ(jetzt, sitzung) << "Abfrage " << i;
        }
        sitzung = jetzt;
        // The lock file belongs to the Access kind, where DB_Pfad names the database file; MySQL
        // has nothing to look for.
        if (Public::DB_Anbindung != QLatin1String("SQL")) {
            EXPECT_TRUE(QFileInfo::exists(ado::jet::lockFilePath(Public::DB_Pfad)));
        }
    }
    // The slot still holds its session after the last query, so none has gone back to the pool.
    EXPECT_EQ(ado::pool::idleCount(), 0);
    EXPECT_TRUE(this->fehlerprotokoll().isEmpty());
}

TYPED_TEST(DatenbankTest, FehlgeschlagenesSchreibenMitJaWirdNachDerPruefungWiederholt)
{
    QStringList schritte;
    // The first function runs inside the outer Datenbank_schreiben and calls the same runner again
    // to create the table, so the runner has to cope with being entered a second time while a
    // failed write is pending.
    Public::schemapruefung_registrieren({[&] {
                                             schritte << QStringLiteral("pruefen");
                                             // The schema check creates the missing table, as the
                                             // table modules do.
                                             this->schreiben(
                                                 lager_tabelle<TypeParam>(QStringLiteral("Fehlt")));
                                         },
                                         [&] {
                                             schritte << QStringLiteral("aktualisieren");
                                         }});
    const QString sql = QStringLiteral("INSERT INTO Fehlt (Name) VALUES ('x')");
    // The description is obtained through fehler_von for the same statement instead of being
    // spelled out, because the two kinds word a missing table differently. This must happen before
    // the call under test, while the table is still missing.
    this->dialoge->expectMessage(
        meldungstexte::eingabe_nicht_gespeichert(sql, meldungstexte::fehler_von(sql).description),
        forms::vbYes, QStringLiteral("Fehler"));
    // The returned text is that of the repeated attempt, so success on the retry gives an empty
    // string although the first attempt failed.
    EXPECT_EQ(Public::Datenbank_schreiben(sql), QString());
    EXPECT_EQ(schritte, (QStringList {"pruefen", "aktualisieren"}));
    // One row and one log entry: the statement took effect once, and the failed first attempt
    // stays on record.
    EXPECT_EQ(this->zeilen(QStringLiteral("Fehlt")), 1);
    EXPECT_EQ(this->fehlerprotokoll().count(QLatin1String("[Datenbank_schreiben]")), 1);
    const auto &box = this->dialoge->shown().front();
    // The expected message fixes text, answer and title; the button set and the missing icon are
    // checked on the recorded box.
    EXPECT_EQ(box.buttonSet(), forms::vbYesNo);
    EXPECT_EQ(box.icon(), 0);
}

TYPED_TEST(DatenbankTest, FehlgeschlagenesSchreibenOhneWiederholung)
{
    bool geprueft = false;
    // Setting the flag would show that the repair ran; the second function is left empty.
    Public::schemapruefung_registrieren({[&] { geprueft = true; }, {}});
    const QString sql = QStringLiteral("INSERT INTO Fehlt (Name) VALUES ('x')");

    this->dialoge->expectMessage(
        meldungstexte::eingabe_nicht_gespeichert(sql, meldungstexte::fehler_von(sql).description),
        forms::vbNo, QStringLiteral("Fehler"));
    const QString nein = Public::Datenbank_schreiben(sql);
    EXPECT_FALSE(nein.isEmpty());

    Public::Fehlermeldung_aus = true; // no box, no retry
    // No further box is scripted, so one appearing now would break the script. The caller gets the
    // same error text as after the answer No.
    EXPECT_EQ(Public::Datenbank_schreiben(sql), nein);
    EXPECT_FALSE(geprueft);
    const QString log = this->fehlerprotokoll();
    // Both attempts are logged, so turning the boxes off does not turn the log off. The entry
    // holds the error text directly followed by the statement label, without a separator.
    EXPECT_EQ(log.count(QLatin1String("[Datenbank_schreiben]")), 2);
    EXPECT_TRUE(log.contains(nein + QStringLiteral("SQL Befehl:")));
}

// The program's wait inside a transaction lets no event run (a timer could book into it).
TYPED_TEST(DatenbankTest, WartenInEinerTransaktionLaesstKeinEreignisLaufen)
{
    bool gelaufen = false;
    {
        const auto transaktion = Public::transaktion_beginnen();
        // A timer of 0 ms is due at once and fires as soon as events are processed, so the flag
        // tells whether the wait ran the event loop.
        QTimer::singleShot(0, [&] { gelaufen = true; });
        Public::warten(0.05f);
        EXPECT_FALSE(gelaufen);
        // Ends the transaction explicitly before the block closes, so the second wait below runs
        // outside it.
        transaktion->Rollback();
    }
    // The same wait outside a transaction does run events. It also shows that the timer was held
    // back and not lost.
    Public::warten(0.05f);
    EXPECT_TRUE(gelaufen);
}

// Inside a transaction a failing write neither asks nor repairs and retries (that would commit
// or undo work of the transaction): it is logged and returned for the caller, who rolls back.
// Nor do other events run between the statements of the transaction.
TYPED_TEST(DatenbankTest, InEinerTransaktionScheitertSchreibenSofort)
{
    bool geprueft = false;
    Public::schemapruefung_registrieren({[&] { geprueft = true; }, {}});
    bool zwischendurch = false;
    {
        const auto transaktion = Public::transaktion_beginnen();
        // Due at once, so an event loop turned by either statement of the transaction would set
        // the flag.
        QTimer::singleShot(0, [&] { zwischendurch = true; });
        this->schreiben(QStringLiteral("INSERT INTO Lager (Name) VALUES ('a')"));
        EXPECT_FALSE(zwischendurch);
        // No box is scripted for this failing write. The error has to come back as the return
        // value, and the transaction stays open for the Rollback that follows.
        EXPECT_FALSE(
            Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Fehlt (Name) VALUES ('x')"))
                .isEmpty());
        transaktion->Rollback();
    }
    EXPECT_TRUE(this->dialoge->shown().empty());
    EXPECT_FALSE(geprueft);
    // The insert of "a" had succeeded, so 0 rows shows that the rollback took it back and that
    // nothing committed in between.
    EXPECT_EQ(this->zeilen(QStringLiteral("Lager")), 0);
    const QString log = this->fehlerprotokoll();
    // One entry for two writes: the successful insert leaves no trace in the error log, the
    // failing one does.
    EXPECT_EQ(log.count(QLatin1String("[Datenbank_schreiben]")), 1);
    EXPECT_TRUE(log.contains(QLatin1String("INSERT INTO Fehlt (Name) VALUES ('x')")));
    // Lets the pending timer run, which proves that it was waiting all along and that the earlier
    // check had something to catch.
    QCoreApplication::processEvents();
    EXPECT_TRUE(zwischendurch);
}

// A failing query shows nothing but is logged, so a failing Max() does not pass in silence.
TYPED_TEST(DatenbankTest, FehlgeschlageneAbfrageWirdOhneMeldungProtokolliert)
{
    // The column does not exist, so the statement fails. The result is the same empty string that
    // Max over an empty table would give, which leaves the log as the one place to tell them
    // apart.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Max(Gibtsnicht) FROM Lager")),
              QString());
    EXPECT_EQ(Public::Abfrage_Ergebnis, QString());
    const QString log = this->fehlerprotokoll();
    EXPECT_TRUE(log.contains(QLatin1String("[Datenbank_Abfrage]")));
    EXPECT_TRUE(log.contains(QLatin1String("SELECT Max(Gibtsnicht) FROM Lager")));
    EXPECT_TRUE(this->dialoge->shown().empty());
}

TYPED_TEST(DatenbankTest, MultiAbfrageFehlerZeigtMeldungUndLaesstDenSlotGeschlossen)
{
    QString sql = QStringLiteral("SELECT Gibtsnicht FROM Lager");
    // The box names Datenbank_Multi_Abfrage although the runner of slot 2 is called; the log entry
    // checked below carries the name with _2.
    this->dialoge->expectMessage(
        meldungstexte::abfragefehler(QStringLiteral("Datenbank_Multi_Abfrage"),
                                     meldungstexte::fehler_von(sql).description, sql));
    Public::Datenbank_Multi_Abfrage_2(sql);
    // After the failure the recordset is closed, so a caller has to look at the state before
    // reading fields or walking rows.
    EXPECT_EQ(Public::Multi_Abfrage_2_Recordset.State(), ado::adStateClosed);
    EXPECT_TRUE(this->fehlerprotokoll().contains(QLatin1String("[Datenbank_Multi_Abfrage_2]")));
    EXPECT_EQ(this->dialoge->shown().front().title, forms::applicationTitle());
}

TYPED_TEST(DatenbankTest, TraceNurBeiErfolgUndOhneGeheimnisse)
{
    Public::DEBUG_Modus = true;
    // Some statements below fail on purpose; with the boxes off no dialog has to be scripted for
    // them.
    Public::Fehlermeldung_aus = true;
    this->schreiben(QStringLiteral("INSERT INTO Lager (Name, Passwort) VALUES ('A', 'geheim1')"));
    this->schreiben(QStringLiteral("UPDATE Lager SET Passwort = 'geheim2' WHERE Name = 'A'"));
    // The table does not exist. This write must stay out of the trace and appear in the error log,
    // where its literal would show if it were not masked.
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Fehlt SET Passwort = 'geheim3'"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Lager")),
              QStringLiteral("A"));
    QString eins = QStringLiteral("SELECT Name FROM Lager WHERE ID > 0");
    QString zwei = QStringLiteral("SELECT ID FROM Lager WHERE ID > 1");
    QString falsch = QStringLiteral("SELECT Gibtsnicht FROM Lager");
    // Slot 1, slot 2 and then slot 1 again with a failing statement; the three texts differ, so
    // each can be searched for in the trace.
    Public::Datenbank_Multi_Abfrage(eins);
    Public::Datenbank_Multi_Abfrage_2(zwei);
    Public::Datenbank_Multi_Abfrage(falsch);

    const QString schreiben = this->trace(QStringLiteral("Datenbank_schreiben"));
    // Three writes were sent after tracing was turned on and the third failed, which leaves two
    // entries.
    EXPECT_EQ(schreiben.count(QLatin1String("SQL_Befehl")), 2);
    EXPECT_EQ(this->trace(QStringLiteral("Datenbank_Abfrage")).count(QLatin1String("SQL_Abfrage")),
              1);
    // Both slots write into the same trace file, so the statement from slot 2 is looked for under
    // the name of slot 1.
    const QString multi = this->trace(QStringLiteral("Datenbank_Multi_Abfrage"));
    EXPECT_TRUE(multi.contains(eins));
    EXPECT_TRUE(multi.contains(zwei));
    EXPECT_FALSE(multi.contains(falsch));
    // The first two secrets went through successful writes and the third through a failed one, so
    // the trace and the error log have to be searched together.
    const QString alles = schreiben + this->fehlerprotokoll();
    for (const char *geheim : {"geheim1", "geheim2", "geheim3"})
        EXPECT_FALSE(alles.contains(QLatin1String(geheim))) << geheim;
}

// The boxes show a statement that touches a password column without its literals, and the
// description (which may quote the statement) masked with it.
TYPED_TEST(DatenbankTest, MeldungenZeigenKeineGeheimnisse)
{
    QString abfrage = QStringLiteral("SELECT Gibtsnicht FROM Lager WHERE Passwort = 'geheim4'");
    // Written out by hand, so the checks at the end do not depend on geheimnisse_maskieren, which
    // builds the expected boxes.
    const QString abfrageMaskiert =
        QStringLiteral("SELECT Gibtsnicht FROM Lager WHERE Passwort = '***'");
    // The complete message is masked, not the statement alone, since the error description may
    // repeat parts of the statement.
    this->dialoge->expectMessage(Public::geheimnisse_maskieren(
        meldungstexte::abfragefehler(QStringLiteral("Datenbank_Multi_Abfrage"),
                                     meldungstexte::fehler_von(abfrage).description, abfrage)));
    Public::Datenbank_Multi_Abfrage(abfrage);

    QString schreiben =
        QStringLiteral("INSERT INTO Fehlt (Name, Passwort) VALUES ('x', 'geheim5')");
    // Both literals are masked, also the harmless 'x': once a statement touches the password
    // column, none of its literals is shown.
    const QString schreibenMaskiert =
        QStringLiteral("INSERT INTO Fehlt (Name, Passwort) VALUES ('***', '***')");
    this->dialoge->expectMessage(
        Public::geheimnisse_maskieren(meldungstexte::eingabe_nicht_gespeichert(
            schreiben, meldungstexte::fehler_von(schreiben).description)),
        forms::vbNo, QStringLiteral("Fehler"));
    EXPECT_FALSE(Public::Datenbank_schreiben(schreiben).isEmpty());

    // Both checks are fatal because the lines below index the first two boxes, which must exist.
    ASSERT_TRUE(this->dialoge->verify());
    ASSERT_EQ(this->dialoge->shown().size(), 2u);
    EXPECT_TRUE(
        this->dialoge->shown()[0].text.endsWith(QStringLiteral("SQL Befehl: ") + abfrageMaskiert));
    EXPECT_TRUE(
        this->dialoge->shown()[1].text.contains(QStringLiteral("SQL:") + schreibenMaskiert));
    const QString log = this->fehlerprotokoll();
    EXPECT_TRUE(log.contains(abfrageMaskiert));
    EXPECT_TRUE(log.contains(schreibenMaskiert));
    for (const auto &text : this->dialoge->shown())
        EXPECT_FALSE(text.text.contains(QLatin1String("geheim"))) << text.text.toStdString();
    // The common beginning of both secrets is searched for, so one check covers the query and the
    // write.
    EXPECT_FALSE(log.contains(QLatin1String("geheim")));
}

TYPED_TEST(DatenbankTest, Slot2LaeuftInnerhalbDesDurchlaufsVonSlot1)
{
    for (const char *name : {"A", "B", "C"})
        this->schreiben(QStringLiteral("INSERT INTO Lager (Name, Wert) VALUES ('%1', 1)")
                            .arg(QLatin1String(name)));
    // ID is the key for the inner query and Name, at index 1, is what the outer walk collects.
    QString aussen = QStringLiteral("SELECT ID, Name FROM Lager ORDER BY ID");
    Public::Datenbank_Multi_Abfrage(aussen);
    auto &rs = Public::Multi_Abfrage_Recordset;
    // Fatal, because the walk and the step back from its end make sense only with the three rows
    // present.
    ASSERT_EQ(rs.RecordCount(), 3);
    QStringList gesehen;
    // The inner query must not touch this recordset: were it to share slot 1, the walk would lose
    // its place after the first row.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QString innen = QStringLiteral("SELECT Wert FROM Lager WHERE ID = ")
            + rs.Fields(QStringLiteral("ID")).Value().toString();
        Public::Datenbank_Multi_Abfrage_2(innen);
        // Joins the name from slot 1 with the value 1 from slot 2. The DECIMAL(12,4) value is
        // shown as "1", which gives "A1" for the first row.
        gesehen << rs.Fields(1).Value().toString()
                + forms::RecordSource::displayText(
                       Public::Multi_Abfrage_2_Recordset.Fields(0).Value());
    }
    EXPECT_EQ(gesehen, (QStringList {"A1", "B1", "C1"}));
    // The walk ended behind the last row, so one step back lands on "C". The outer recordset can
    // still scroll backwards after three inner queries.
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("C"));

    // Closes recordsets and connections of both slots in one call.
    Public::datenbank_slots_schliessen();
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.State(), ado::adStateClosed);
    EXPECT_EQ(Public::Multi_Abfrage_2_Recordset.State(), ado::adStateClosed);
    EXPECT_EQ(Public::Multi_Abfrage_Connection.State(), ado::adStateClosed);
    EXPECT_EQ(Public::Multi_Abfrage_2_Connection.State(), ado::adStateClosed);
    Public::datenbank_slots_schliessen(); // already closed: nothing fails
}

TEST(MysqlUmschreiben, NurAusserhalbVonWerten)
{
    struct Fall
    {
        const char *sql;
        const char *abfrage; // "#" step only
        const char *schreiben; // both steps
    };
    // In the fourth case the doubled quote in 'O''Brien [x]' does not end the value, so [x] is
    // kept. The date and [y] stand outside quotes: the date changes in both columns, [y] becomes
    // <y> in the write column alone.
    const Fall faelle[] = {
        {"WHERE d = #2024-01-31#", "WHERE d = '2024-01-31'", "WHERE d = '2024-01-31'"},
        {"VALUES ('Regal #3 [oben]')", "VALUES ('Regal #3 [oben]')", "VALUES ('Regal #3 [oben]')"},
        {"SELECT [Name] FROM t", "SELECT [Name] FROM t", "SELECT <Name> FROM t"},
        {"VALUES ('O''Brien [x]', #2024-01-31#, [y])", "VALUES ('O''Brien [x]', '2024-01-31', [y])",
         "VALUES ('O''Brien [x]', '2024-01-31', <y>)"},
        {"", "", ""},
    };
    for (const Fall &f : faelle) {
        // The second argument picks the steps: false converts date literals, as for queries, and
        // true also replaces the brackets, as for writes.
        EXPECT_EQ(Public::mysql_umschreiben(QString::fromUtf8(f.sql), false),
                  QString::fromUtf8(f.abfrage));
        EXPECT_EQ(Public::mysql_umschreiben(QString::fromUtf8(f.sql), true),
                  QString::fromUtf8(f.schreiben));
    }
}

// The Access kind alone: connection forms and the general failure.
class JetRunnerTest : public DatenbankTest<JetArt>
{
};

// Just the exact text "SQL" selects MySQL. Lower case, an empty value and an unknown one all go on
// reading the Access file, so the row "A" is found in each pass.
TEST_F(JetRunnerTest, AnbindungSqlNurGenauSo)
{
    this->schreiben(QStringLiteral("INSERT INTO Lager (Name) VALUES ('A')"));
    for (const char *art : {"sql", "", "MDB"}) {
        Public::DB_Anbindung = QString::fromUtf8(art);
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Lager")),
                  QStringLiteral("A"))
            << art;
    }
}

TEST_F(JetRunnerTest, VerbindungsfehlerZeigtMeldungMitAnweisung)
{
    // The folder itself is missing, so the database cannot be opened and the failure comes before
    // any statement runs.
    Public::DB_Pfad = ordner.path() + QStringLiteral("/fehlt/daten001.mdb");
    // The general failure asks first; No lets the runner show its own box.
    const ado::Error oeffnungsfehler = meldungstexte::fehler_von(QString());
    // The question about ending the program belongs to the general failure. The check makes sure
    // the broken path yields that number before two boxes are scripted for it.
    ASSERT_EQ(oeffnungsfehler.number, ado::hr::Fail);
    // Two boxes in this order: the question from the error handling, then, after No, the runner's
    // own message with the statement.
    dialoge->expectMessage(meldungstexte::programm_beenden_frage, forms::vbNo,
                           QStringLiteral("Programmfehler"));
    dialoge->expectMessage(meldungstexte::abfragefehler(QStringLiteral("Datenbank_Abfrage"),
                                                        oeffnungsfehler.description,
                                                        QStringLiteral("SELECT 1")));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT 1")), QString());
    const QString log = fehlerprotokoll();
    EXPECT_TRUE(log.contains(QLatin1String("Unbekannter Fehler beim Zugriff auf die Datenbank")));
    EXPECT_TRUE(log.contains(QLatin1String("SELECT 1")));
}

TEST_F(JetRunnerTest, ProgrammEndeLaeuftUeberDieHerunterfahrSchritte)
{
    bool heruntergefahren = false;
    // Stands in for the program's real shutdown; the flag records that the registered function was
    // called.
    Public::programmende_registrieren([&] { heruntergefahren = true; });
    // Number 0 means no error: the call returns false and writes nothing to the log.
    EXPECT_FALSE(Public::datenbank_fehler_behandeln(0));
    EXPECT_TRUE(fehlerprotokoll().isEmpty());
    EXPECT_FALSE(Public::datenbank_fehler_behandeln(ado::hr::ErrorsInCommand)); // logged, no box
    // The number is the HRESULT 0x80040E14 printed as a signed 32-bit value. The label of the
    // statement follows it without a blank.
    EXPECT_TRUE(fehlerprotokoll().contains(QLatin1String("Fehler Nr.: -2147217900SQL Befehl:")));

    // Yes ends the program before the runner's own box.
    Public::DB_Pfad = ordner.path() + QStringLiteral("/fehlt/daten001.mdb");
    // One box alone is scripted, so the test also fails if the runner shows its own message after
    // Yes.
    dialoge->expectMessage(meldungstexte::programm_beenden_frage, forms::vbYes,
                           QStringLiteral("Programmfehler"));
    // Must exist before the query, because the request to end the program is made while the query
    // runs.
    testenv::ErwartetesProgrammende ende;
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT 1")), QString());
    EXPECT_TRUE(heruntergefahren);
    EXPECT_TRUE(ende.angefordert());
}

// The fixture with the MariaDB kind fixed, so SetUp makes its server check for these tests as
// well.
class MariaRunnerTest : public DatenbankTest<MariaDbArt>
{
};

// With the server gone, one click runs several statements: the user gets one German message
// without SQL, the log keeps each statement; once the server answers again, a new outage is
// told again.
TEST_F(MariaRunnerTest, UnerreichbarerServerEineMeldungOhneSql)
{
    // Kept because the test moves DB_Port away and back in each round.
    const unsigned richtig = Public::DB_Port;
    // Listening without a port number lets the system pick a free one. After close nobody answers
    // there, so a connection is refused quickly instead of running into a timeout.
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
    // Read before close, since a closed QTcpServer reports port 0.
    const unsigned weg = frei.serverPort();
    frei.close();
    const QString meldung = QStringLiteral("Der Datenbankserver \"") + Public::DB_Server + u':'
        + QString::number(weg)
        + QStringLiteral("\" ist nicht erreichbar. Bitte prüfen Sie den Servernamen, den Port, "
                         "das Netzwerk und ob der Server läuft.\r\rDie letzte Aktion wurde "
                         "nicht ausgeführt.");
    // The second round is the real check on repeated outages: its box appears only if the success
    // at the end of the first round has armed the message again.
    for (int runde = 0; runde < 2; ++runde) {
        Public::DB_Port = weg;
        // One box for the three failing statements below; a second one would not match the script.
        dialoge->expectMessage(meldung, forms::vbOK, QStringLiteral("Datenbankserver"));
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Lager")), QString());
        QString multi = QStringLiteral("SELECT ID FROM Lager");
        EXPECT_EQ(Public::Datenbank_Multi_Abfrage(multi), QString());
        // The write shows no box of its own here but still returns its error, so a caller can tell
        // that nothing was stored.
        EXPECT_NE(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Lager (Name) VALUES ('Runde')")),
                  QString());
        // Verified in each round and not just in TearDown, so a missing box is reported with the
        // round it belongs to.
        EXPECT_TRUE(dialoge->verify()) << runde;
        const QString log = fehlerprotokoll();
        EXPECT_TRUE(log.contains(QLatin1String("SELECT Name FROM Lager")));
        EXPECT_TRUE(log.contains(QLatin1String("INSERT INTO Lager (Name) VALUES ('Runde')")));

        // With the right port back, a successful query ends the outage. The count of 0 shows that
        // none of the writes reached the table.
        Public::DB_Port = richtig;
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Lager")),
                  QStringLiteral("0"));
    }
}

} // namespace
