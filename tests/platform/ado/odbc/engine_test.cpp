// The MariaDB engine against the private test server.

#include "platform/ado/odbc/mariadb_session.h"
#include "platform/ado/wait_bound.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"
#include "tests/support/gegensperre.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <ctime>
#include <functional>

using ado::DataType;
using testenv::MariaDbTest;

namespace {

// Turns a thrown ado::Error into its number, so a test can compare it in one expectation. Zero
// means that nothing was thrown. The description is written only when an error came, and
// exceptions of other types pass through to the test.
long errorNumberOf(const std::function<void()> &action, QString *description = nullptr)
{
    try {
        action();
    } catch (const ado::Error &e) {
        if (description)
            *description = e.description;
        return e.number;
    }
    return 0;
}

// Has to be asked while the session is alive: after a kill the same call would go through a
// reopened session and return that one's new id.
qint64 connectionId(ado::Engine &engine)
{
    ado::ResultTable t;
    engine.execute(QStringLiteral("SELECT CONNECTION_ID()"), {}, &t);
    return t.rows.at(0).at(0).toLongLong();
}

// Kills another session from outside, as an idle timeout or a server restart would, and waits
// until the server has let go of it.
void killSession(const ado::odbc::ConnectParams &params, qint64 id)
{
    // A session of its own does the killing, so the one under test learns of its loss only at its
    // next use.
    const auto admin = ado::odbc::open(params);
    admin->execute(QStringLiteral("KILL CONNECTION ?"), {id}, nullptr);
    QElapsedTimer timer;
    timer.start();
    // KILL can return before the server has finished ending the thread, so the process list is
    // polled every 10 ms until the id is gone. After five seconds the loop gives up without
    // failing; the caller's own expectations then decide.
    for (;;) {
        ado::ResultTable t;
        admin->execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                      "WHERE ID = ?"),
                       {id}, &t);
        if (t.rows.at(0).at(0).toLongLong() == 0 || timer.elapsed() > 5000)
            break;
        QThread::msleep(10);
    }
    QThread::msleep(20);
}

// The workstation's time zone (a POSIX TZ value) for the guard's lifetime.
class WorkstationZone
{
public:
    // The old value and whether there was one are read in the initialisers, before the body
    // overwrites the variable. The environment belongs to the whole process, so the change is seen
    // by all code running during the guard's lifetime.
    explicit WorkstationZone(const char *tz)
        : before_(qgetenv("TZ"))
        , wasSet_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        // Makes the C library read TZ again. Without it, local time functions could go on using
        // the zone read earlier.
        tzset();
    }
    ~WorkstationZone()
    {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing. The
        // flag keeps the two apart, since an empty TZ means UTC while an unset one means the
        // system's zone.
        if (wasSet_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would restore the variable a second time, possibly after a later guard had set it.
    WorkstationZone(const WorkstationZone &) = delete;
    WorkstationZone &operator=(const WorkstationZone &) = delete;

private:
    QByteArray before_;
    bool wasSet_;
};

// How far the session's NOW() is ahead of UTC; both come from the same statement's clock.
qint64 minutesAheadOfUtc(ado::Engine &engine)
{
    ado::ResultTable t;
    // TIMESTAMPDIFF subtracts its first time from its second, so a zone east of UTC gives a
    // positive number of minutes and one to the west a negative one.
    engine.execute(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW())"), {}, &t);
    return t.rows.at(0).at(0).toLongLong();
}

} // namespace

TEST(MariaDbLogin, WrongPasswordIsRefusedAsWrongPassword)
{
    VEXA_REQUIRE_MARIADB();
    auto params = ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    // Adding to the configured password makes sure it differs from the right one, whatever that
    // is. User and server stay valid, so the refusal can come from the password.
    params.password += QStringLiteral("-falsch");
    QString description;
    EXPECT_EQ(errorNumberOf([&] { ado::odbc::open(params); }, &description),
              ado::hr::WrongPassword);
    EXPECT_TRUE(description.contains(QLatin1String("Access denied"))) << description.toStdString();
    // The description passes on the server's reason but must not repeat the password that was
    // sent.
    EXPECT_FALSE(description.contains(params.password));
}

// The test server's certificate comes from an authority of its own, for 127.0.0.1 only. A
// verifying session trusts it only with that authority and under that name; a session that does
// not verify encrypts as before.
TEST(MariaDbTls, VerifyingSessionsTrustOnlyTheirAuthorityUnderTheServersName)
{
    VEXA_REQUIRE_MARIADB();
    const QString authority = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
    ASSERT_FALSE(authority.isEmpty()) << "VEXA_TEST_MARIADB_CA fehlt: tools/mariadb-test.sh";
    const ado::odbc::ConnectParams server =
        ado::odbc::parseConnectionString(testenv::mariadbConnectionString());
    // The certificate is made out for this address. With another host in the connection string the
    // accepted cases would fail over the name and not over what they are meant to show.
    ASSERT_EQ(server.server, QStringLiteral("127.0.0.1"));
    const QString systemAuthorities = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");

    // Naming an authority file switches verification on by itself: with verify false and the
    // system's file the session is refused, and with the test authority's file it is accepted.
    // With neither set, the certificate is not checked. "localhost" reaches the same server with
    // the right authority and is refused for its name alone.
    struct Case
    {
        const char *what;
        bool verify;
        QString caFile;
        QString host;
        bool accepted;
    } cases[] = {
        {"nicht geprüft", false, {}, server.server, true},
        {"Systemzertifikate", true, {}, server.server, false},
        {"fremde Stelle", true, systemAuthorities, server.server, false},
        {"fremde Stelle ohne Schalter", false, systemAuthorities, server.server, false},
        {"falscher Name", true, authority, QStringLiteral("localhost"), false},
        {"eigene Stelle", true, authority, server.server, true},
        {"eigene Stelle ohne Schalter", false, authority, server.server, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so no setting carries over from the one before.
        ado::odbc::ConnectParams p = server;
        p.tlsVerify = c.verify;
        p.tlsCaFile = c.caFile;
        p.server = c.host;
        // The client library takes "localhost" to mean the local socket. TCP has to be forced, or
        // the wrong name case would not test the certificate's name over the network.
        p.tcp = true;
        if (!c.accepted) {
            QString description;
            EXPECT_NE(errorNumberOf([&] { ado::odbc::open(p); }, &description), 0);
            // The message names the host that was tried, so %1 is the case's host and not the
            // configured one. The text after the opening bracket depends on the library, so just
            // the beginning and the closing bracket are compared.
            const QString refusal =
                QStringLiteral("Die verschlüsselte Verbindung zum Datenbankserver %1 ist "
                               "fehlgeschlagen: Der Server bietet keine Verschlüsselung an oder "
                               "sein Zertifikat ist nicht vertrauenswürdig. (")
                    .arg(c.host);
            // The library's own reason follows in brackets.
            EXPECT_TRUE(description.startsWith(refusal) && description.endsWith(u')'))
                << description.toStdString();
            continue;
        }
        const auto engine = ado::odbc::open(p);
        ado::ResultTable t;
        // The row holds the variable's name and its value, hence column 1. The server leaves the
        // value empty for an unencrypted session, so this also proves that the case without
        // verification is encrypted.
        engine->execute(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"), {}, &t);
        ASSERT_EQ(t.rows.size(), 1);
        EXPECT_FALSE(t.rows.at(0).at(1).toString().isEmpty()) << "nicht verschlüsselt";
    }
}

TEST_F(MariaDbTest, ProgramsConnectionStringOpensASessionWithTheProgramsSettings)
{
    // Opens from the connection string and not from ready parameters, so parsing the string is
    // tested along with the session setup.
    const auto e = ado::odbc::open(database().connectionString());
    ado::ResultTable t;
    e->execute(QStringLiteral("SELECT DATABASE(), @@sql_mode, @@autocommit, "
                              "@@character_set_connection"),
               {}, &t);
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0][0].toString(), database().name());
    // NO_BACKSLASH_ESCAPES makes a backslash an ordinary character in string literals, so a path
    // such as C:\Pfad keeps its text. No strict mode is in the list, which is why the server
    // shortens values that are too long instead of refusing them.
    EXPECT_EQ(t.rows[0][1].toString(),
              QStringLiteral("NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION"));
    EXPECT_EQ(t.rows[0][2].toLongLong(), 1);
    EXPECT_EQ(t.rows[0][3].toString(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(e->kind(), ado::EngineKind::Odbc);
}

// NOW() and DEFAULT CURRENT_TIMESTAMP give the workstation's local time, as on Access, whatever
// zone the server runs in; an open session follows the workstation into summer time. The zones
// are ones no test server runs in, so the server's own zone cannot pass for them.
TEST_F(MariaDbTest, NowIsTheWorkstationsLocalTime)
{
    // POSIX counts the offset westwards, so the minus sign means east: "VXT-05:45" is 5 hours 45
    // minutes ahead of UTC, or 345 minutes.
    const WorkstationZone kathmandu("VXT-05:45");
    const auto session = ado::odbc::open(database().params());
    EXPECT_EQ(minutesAheadOfUtc(*session), 5 * 60 + 45);
    session->execute(QStringLiteral("CREATE TABLE t (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                    "Zeit DATETIME DEFAULT CURRENT_TIMESTAMP)"),
                     {}, nullptr);
    session->execute(QStringLiteral("INSERT INTO t () VALUES ()"), {}, nullptr);
    ado::ResultTable t;
    session->execute(QStringLiteral("SELECT Zeit FROM t"), {}, &t);
    const QDateTime stamp = t.rows.at(0).at(0).toDateTime();
    // Both times are taken in the zone just set, so they differ by seconds. A stamp written in UTC
    // would be 345 minutes off, far beyond the 15 minutes allowed.
    EXPECT_LT(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 15 * 60) // local, not hours off
        << stamp.toString(Qt::ISODate).toStdString();

    // Built while the first guard still exists. The two are destroyed in reverse order, so this
    // one puts back the first zone and the first one then restores the original. The plus sign
    // means west, giving -210 minutes.
    const WorkstationZone stJohns("VXT+03:30"); // the offset changes while sessions are open
    // The session was opened under the other zone and is not reopened here, so the engine has to
    // notice the change and tell the server before this statement runs.
    EXPECT_EQ(minutesAheadOfUtc(*session), -(3 * 60 + 30));
    EXPECT_EQ(minutesAheadOfUtc(*engine), -(3 * 60 + 30));
}

TEST_F(MariaDbTest, ValuesRoundTripWithTheirAdoTypes)
{
    // Holds one column for each type mapping checked below. The test spells the table Werte, werte
    // and WERTE, so it also relies on table names being matched without regard to case.
    engine->execute(QStringLiteral("CREATE TABLE Werte (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                   "nr VARCHAR(20), name VARCHAR(50), notiz LONGTEXT, "
                                   "preis DECIMAL(19,4), betrag DECIMAL (8,2), menge DOUBLE, "
                                   "gewicht FLOAT, anzahl INT, gross BIGINT, aktiv TINYINT(1), "
                                   "datum DATETIME, tag DATE, zeit TIME, bild BLOB)"),
                    {}, nullptr);
    // Added later, as the schema modules do.
    engine->execute(QStringLiteral("ALTER  table werte ADD COLUMN extra Integer"), {}, nullptr);

    // Umlaut, euro sign, quotes, backslashes and a question mark are the characters that would be
    // changed by a wrong character set, wrong escaping or a second search for placeholders.
    const QString name = QStringLiteral("Müller € 'Zitat' C:\\Pfad\\ ?");
    const QDateTime when(QDate(2024, 1, 31), QTime(13, 5, 9));
    // The length is given because the first byte is zero, and without it the array would end up
    // empty. The five bytes include a quote, a backslash and 0xff, which is not valid UTF-8.
    const QByteArray bytes("\x00\x01'\\\xff", 5);
    // The values are matched to the placeholders by position, fifteen of each; ID is left to the
    // server. The null QVariant for notiz must arrive as NULL and not as empty text.
    const qint64 affected = engine->execute(
        QStringLiteral("INSERT INTO WERTE (nr, name, notiz, preis, betrag, menge, gewicht, "
                       "anzahl, gross, aktiv, datum, tag, zeit, bild, extra) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("0815"), name, QVariant(), 1234.5678, 8.5, 0.1, 2.5, 42, qint64(9000000000),
         true, when, QDate(2024, 2, 29), QTime(8, 15), bytes, 7},
        nullptr);
    EXPECT_EQ(affected, 1);

    const ado::ResultTable t = query(QStringLiteral("SELECT * FROM werte"));
    ASSERT_EQ(t.rows.size(), 1);
    struct Expect
    {
        const char *column;
        DataType type;
        int definedSize;
        QVariant value;
    };
    // The declaration decides the type: DECIMAL(19,4) comes back as Currency but DECIMAL(8,2) as
    // Numeric, and TINYINT(1) as Boolean. A DATE becomes midnight of its day. A TIME is placed on
    // 30 December 1899, the zero day of Automation dates, so 08:15 is read as a time without a
    // day. The rows follow the column order, with the column added later at the end.
    const Expect expected[] = {
        {"ID", DataType::Integer, 0, qint64(1)},
        {"nr", DataType::VarWChar, 20, QStringLiteral("0815")},
        {"name", DataType::VarWChar, 50, name},
        {"notiz", DataType::LongVarWChar, -1, QVariant()},
        {"preis", DataType::Currency, 0, 1234.5678},
        {"betrag", DataType::Numeric, 0, 8.5},
        {"menge", DataType::Double, 0, 0.1},
        {"gewicht", DataType::Single, 0, 2.5},
        {"anzahl", DataType::Integer, 0, qint64(42)},
        {"gross", DataType::BigInt, 0, qint64(9000000000)},
        {"aktiv", DataType::Boolean, 0, true},
        {"datum", DataType::Date, 0, when},
        {"tag", DataType::DBDate, 0, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"zeit", DataType::DBTime, 0, QDateTime(QDate(1899, 12, 30), QTime(8, 15))},
        {"bild", DataType::LongVarBinary, -1, bytes},
        {"extra", DataType::Integer, 0, qint64(7)},
    };
    // Must stop the test when it fails, because the loop indexes the expected array by the number
    // of columns returned.
    ASSERT_EQ(t.columns.size(), std::size(expected));
    for (int i = 0; i < t.columns.size(); ++i) {
        const Expect &x = expected[i];
        SCOPED_TRACE(x.column);
        EXPECT_EQ(t.columns[i].name, QString::fromUtf8(x.column));
        EXPECT_EQ(t.columns[i].type, x.type);
        // A negative size in the table means that it is not compared, as for the long text and
        // binary columns.
        if (x.definedSize >= 0) {
            EXPECT_EQ(t.columns[i].definedSize, x.definedSize);
        }
        EXPECT_EQ(t.rows[0][i], x.value);
    }
    EXPECT_FALSE(t.columns[0].nullable);
    EXPECT_TRUE(t.columns[1].nullable);
    // Money keeps its four decimals on the server too.
    EXPECT_EQ(query(QStringLiteral("SELECT CAST(preis AS CHAR) FROM werte")).rows[0][0],
              QVariant(QStringLiteral("1234.5678")));
}

TEST_F(MariaDbTest, QuestionMarksInsideLiteralsStayText)
{
    engine->execute(QStringLiteral("CREATE TABLE t (a VARCHAR(20), b VARCHAR(20))"), {}, nullptr);
    // The literal holds two question marks and one value is passed. If those inside quotes
    // counted, the statement would need three values.
    engine->execute(QStringLiteral("INSERT INTO t (a, b) VALUES ('Wer? Wo?', ?)"),
                    {QStringLiteral("?")}, nullptr);
    // The same for a query: the mark in the LIKE pattern is text, and the one after b takes the
    // value, itself a question mark that must not be read as a placeholder again.
    const auto t = query(QStringLiteral("SELECT a, b FROM t WHERE a LIKE '%?' AND b = ?"),
                         {QStringLiteral("?")});
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0][0], QVariant(QStringLiteral("Wer? Wo?")));
    EXPECT_EQ(t.rows[0][1], QVariant(QStringLiteral("?")));
}

TEST_F(MariaDbTest, ServerErrorsMapToTheNumbersCallersTest)
{
    engine->execute(QStringLiteral("CREATE TABLE kunden (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                   "name VARCHAR(5), nr INT, pflicht INT NOT NULL DEFAULT 0, "
                                   "UNIQUE INDEX IDX_nr (nr))"),
                    {}, nullptr);
    // The only row that stays. The statements below all fail, so the lenient UPDATE after the loop
    // still counts exactly 1, which also shows that the DELETE behind the semicolon did not run.
    engine->execute(QStringLiteral("INSERT INTO kunden (name, nr) VALUES ('a', 1)"), {}, nullptr);
    struct Case
    {
        const char *sql;
        long number;
        const char *serverText;
    };
    // Kunden and Name clash with existing names although their case differs. String(30), which the
    // Jet translator accepts, is no type to this server and counts as an error in the command. A
    // missing table has a number of its own, for SELECT and DROP alike, while a missing column
    // does not. Broken unique and NOT NULL rules share one number.
    const Case cases[] = {
        {"SELEC 1", ado::hr::ErrorsInCommand, "syntax"},
        {"SELECT 1; DELETE FROM kunden", ado::hr::ErrorsInCommand, "syntax"},
        {"", ado::hr::ErrorsInCommand, "empty"},
        {"CREATE TABLE Kunden (ID INT)", ado::hr::ErrorsInCommand, "already exists"},
        {"ALTER  table kunden ADD COLUMN Name Text(50)", ado::hr::ErrorsInCommand,
         "Duplicate column"},
        {"CREATE INDEX IDX_nr ON kunden (name)", ado::hr::ErrorsInCommand, "Duplicate key name"},
        {"ALTER table kunden ADD COLUMN bild String(30)", ado::hr::ErrorsInCommand, "String"},
        {"SELECT gibtsnicht FROM kunden", ado::hr::ErrorsInCommand, "Unknown column"},
        {"SELECT * FROM fehlt", ado::hr::NoSuchObject, "doesn't exist"},
        {"DROP TABLE fehlt", ado::hr::NoSuchObject, "Unknown table"},
        {"INSERT INTO kunden (nr) VALUES (1)", ado::hr::IntegrityViolation, "Duplicate entry"},
        {"INSERT INTO kunden (nr, pflicht) VALUES (5, NULL)", ado::hr::IntegrityViolation,
         "cannot be null"},
        {"SELECT * FROM kunden WHERE", ado::hr::ErrorsInCommand, "syntax"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QString description;
        EXPECT_EQ(errorNumberOf([&] { engine->execute(QString::fromUtf8(c.sql), {}, nullptr); },
                                &description),
                  c.number);
        // Part of the server's own message must survive in the description, since several
        // different causes map to the same number.
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.serverText)))
            << description.toStdString();
    }

    // The program's session is lenient: a too long text is cut, not refused.
    EXPECT_EQ(engine->execute(QStringLiteral("UPDATE kunden SET name = 'abcdefgh'"), {}, nullptr),
              1);
    // A strict session refuses values that do not fit.
    engine->execute(
        QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES'"), {},
        nullptr);
    // Eight characters for a VARCHAR(5). The lenient session above cut the same text; now it is
    // refused.
    EXPECT_EQ(errorNumberOf([&] {
                  engine->execute(QStringLiteral("UPDATE kunden SET name = ?"),
                                  {QStringLiteral("abcdefgh")}, nullptr);
              }),
              ado::hr::MultipleStep);
    // INT ends at 2147483647, so this number is out of range. It shares its error number with the
    // text that is too long.
    EXPECT_EQ(errorNumberOf([&] {
                  engine->execute(QStringLiteral("UPDATE kunden SET nr = 99999999999"), {},
                                  nullptr);
              }),
              ado::hr::MultipleStep);
}

TEST_F(MariaDbTest, AccessDeniedToADatabaseIsWrongPassword)
{
    // Accounts belong to the whole server and not to the test's database, so a random name keeps
    // runs at the same time from meeting. With its prefix it has 25 characters.
    const QString user =
        QStringLiteral("vexa_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    // The account has a password but no rights on the database. The login data are correct, and
    // still callers must see the same number as for a wrong password.
    engine->execute(QStringLiteral("CREATE USER ?@'%' IDENTIFIED BY 'kennwort'"), {user}, nullptr);
    auto params = database().params();
    params.user = user;
    params.password = QStringLiteral("kennwort");
    EXPECT_EQ(errorNumberOf([&] { ado::odbc::open(params); }), ado::hr::WrongPassword);
    // Runs even when the expectation above failed, because EXPECT does not leave the test. An
    // ASSERT there would leave the account on the server.
    engine->execute(QStringLiteral("DROP USER ?@'%'"), {user}, nullptr);
}

TEST_F(MariaDbTest, CatalogueListsTablesColumnsAndIndexes)
{
    // The order matters, as later statements need the tables made before them. Artikel is created
    // and altered in different spellings on purpose, and the view is there to show that tables()
    // leaves views out.
    for (const char *sql : {
             "CREATE TABLE Artikel (ID int(11) NOT NULL AUTO_INCREMENT, PRIMARY KEY (id))",
             "ALTER  table artikel ADD COLUMN Bezeichnung Text(50)",
             "ALTER  table artikel ADD COLUMN EAN VARCHAR(13)",
             "ALTER  table artikel ADD COLUMN VK DECIMAL (8,2)",
             "ALTER  table artikel ADD COLUMN timestamp1 TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
             "CREATE INDEX IDX_Artikel_ean ON Artikel  (EAN)",
             "CREATE UNIQUE INDEX IDX_Artikel_ean_vk ON Artikel (EAN, VK)",
             "CREATE TABLE configs (ID int(11) NOT NULL AUTO_INCREMENT, PRIMARY KEY (id))",
             "CREATE VIEW ansicht AS SELECT ID FROM configs",
         })
        engine->execute(QString::fromUtf8(sql), {}, nullptr);

    EXPECT_EQ(engine->tables(),
              (QStringList {QStringLiteral("artikel"), QStringLiteral("configs")}));

    const auto columns = engine->columns(QStringLiteral("ARTIKEL"));
    ASSERT_EQ(columns.size(), 5);
    const QStringList names {QStringLiteral("ID"), QStringLiteral("Bezeichnung"),
                             QStringLiteral("EAN"), QStringLiteral("VK"),
                             QStringLiteral("timestamp1")};
    // Text(50) is a long text type on this server, so it comes back as LongVarWChar, whereas
    // VARCHAR(13) is VarWChar and keeps its size of 13. TIMESTAMP and DATETIME both map to Date.
    const DataType types[] = {DataType::Integer, DataType::LongVarWChar, DataType::VarWChar,
                              DataType::Numeric, DataType::Date};
    for (int i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(columns[i].name, names[i]);
        EXPECT_EQ(columns[i].type, types[i]);
    }
    EXPECT_EQ(columns[2].definedSize, 13);
    EXPECT_FALSE(columns[0].nullable);
    EXPECT_TRUE(columns[2].nullable);
    // An unknown table gives an empty list and no error, unlike a SELECT on it.
    EXPECT_TRUE(engine->columns(QStringLiteral("fehlt")).isEmpty());

    // The checks below go by position, so the order counts as well: the primary key first, then
    // the others as they were created.
    const auto indexes = engine->indexes(QStringLiteral("Artikel"));
    ASSERT_EQ(indexes.size(), 3);
    EXPECT_EQ(indexes[0].name, QStringLiteral("PRIMARY"));
    EXPECT_TRUE(indexes[0].primary);
    EXPECT_TRUE(indexes[0].unique);
    // The key was declared on "id", but the column's own spelling is expected.
    EXPECT_EQ(indexes[0].columns, QStringList {QStringLiteral("ID")});
    EXPECT_EQ(indexes[1].name, QStringLiteral("IDX_Artikel_ean"));
    EXPECT_FALSE(indexes[1].unique);
    EXPECT_FALSE(indexes[1].primary);
    EXPECT_EQ(indexes[2].name, QStringLiteral("IDX_Artikel_ean_vk"));
    EXPECT_TRUE(indexes[2].unique);
    // The order of the columns is that of the index and must be kept: an index on EAN and VK does
    // not serve the same lookups as one on VK and EAN.
    EXPECT_EQ(indexes[2].columns, (QStringList {QStringLiteral("EAN"), QStringLiteral("VK")}));
}

TEST_F(MariaDbTest, TransactionsCommitAndRollBack)
{
    engine->execute(QStringLiteral("CREATE TABLE t (ID INT AUTO_INCREMENT PRIMARY KEY, v INT)"), {},
                    nullptr);
    // A second session does the counting, because a session sees its own uncommitted rows and
    // could not show whether the commit mattered.
    const auto other = ado::odbc::open(database().params());
    const auto count = [&] {
        ado::ResultTable t;
        other->execute(QStringLiteral("SELECT COUNT(*) FROM t"), {}, &t);
        return t.rows[0][0].toLongLong();
    };

    engine->beginTransaction();
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"), {}, nullptr);
    EXPECT_EQ(count(), 0); // not visible before the commit
    engine->rollback();
    EXPECT_EQ(count(), 0);

    engine->beginTransaction();
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (2)"), {}, nullptr);
    engine->commit();
    EXPECT_EQ(count(), 1);

    // Outside a transaction every statement stands alone.
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (3)"), {}, nullptr);
    EXPECT_EQ(count(), 2);
    // The transaction above is already committed, so there is nothing open. A commit without a
    // transaction is an error and not a silent success.
    EXPECT_EQ(errorNumberOf([&] { engine->commit(); }), ado::hr::Fail);
}

// Every statement sent is one wait for the server's answer, whatever it returns; a query's rows
// come with its answer. The benchmarks count the round trips of a booking by it.
TEST_F(MariaDbTest, RoundTripsCountEachStatementSentOnce)
{
    engine->execute(QStringLiteral("CREATE TABLE t (ID INT AUTO_INCREMENT PRIMARY KEY, v INT)"), {},
                    nullptr);
    // The cases build on each other: the insert supplies the three rows that the query reads. The
    // transaction costs four waits: its start, the two statements and the commit. An insert of
    // three rows is still one statement and so one wait.
    const struct
    {
        const char *was;
        std::function<void()> tun;
        quint64 rundreisen;
    } faelle[] = {
        {"insert",
         [&] {
             engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (1), (2), (3)"), {}, nullptr);
         },
         1},
        {"query of three rows", [&] { query(QStringLiteral("SELECT v FROM t")); }, 1},
        {"transaction of two statements",
         [&] {
             engine->beginTransaction();
             engine->execute(QStringLiteral("UPDATE t SET v = v + 1"), {}, nullptr);
             engine->execute(QStringLiteral("DELETE FROM t WHERE v = 2"), {}, nullptr);
             engine->commit();
         },
         4},
    };
    for (const auto &f : faelle) {
        // The counter keeps running across sessions and tests, so the difference is compared and
        // not its value.
        const quint64 vorher = ado::odbc::roundTrips();
        f.tun();
        EXPECT_EQ(ado::odbc::roundTrips() - vorher, f.rundreisen) << f.was;
    }
}

TEST_F(MariaDbTest, LastInsertIdBelongsToThisSessionAndOutlivesOtherStatements)
{
    engine->execute(QStringLiteral("CREATE TABLE t (ID INT AUTO_INCREMENT PRIMARY KEY, v INT)"), {},
                    nullptr);
    // Zero stands for no insert yet in this session.
    EXPECT_EQ(engine->lastInsertId(), 0);
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"), {}, nullptr);
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (2)"), {}, nullptr);
    EXPECT_EQ(engine->lastInsertId(), 2);

    // The client library's own insert id goes back to zero after statements that generate none.
    // The value must nevertheless stay 2 after this query and the UPDATE below.
    query(QStringLiteral("SELECT * FROM t"));
    engine->execute(QStringLiteral("UPDATE t SET v = 5"), {}, nullptr);
    const auto other = ado::odbc::open(database().params());
    // The other session draws 3 from the same counter. Reading the table's highest ID would give 3
    // to both, but each must report its own last insert.
    other->execute(QStringLiteral("INSERT INTO t (v) VALUES (3)"), {}, nullptr);
    EXPECT_EQ(engine->lastInsertId(), 2);
    EXPECT_EQ(other->lastInsertId(), 3);
}

TEST_F(MariaDbTest, UpdateCountsMatchedRowsAlsoWhenValuesStayTheSame)
{
    engine->execute(QStringLiteral("CREATE TABLE t (v INT)"), {}, nullptr);
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (1), (1), (2)"), {}, nullptr);
    // Two rows match and neither changes. By default the server counts changed rows and would
    // report 0, which a caller could mistake for a row that no longer exists.
    EXPECT_EQ(engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE v = 1"), {}, nullptr), 2);
    EXPECT_EQ(engine->execute(QStringLiteral("DELETE FROM t"), {}, nullptr), 3);
}

TEST_F(MariaDbTest, ADroppedSessionIsOpenedAgainOnTheNextCall)
{
    // The id is fetched before the kill, in the argument. No transaction is open, so nothing is
    // lost and the engine may reconnect without telling the caller.
    killSession(database().params(), connectionId(*engine));
    EXPECT_EQ(query(QStringLiteral("SELECT 1")).rows.size(), 1);

    // Dropped in the middle of a statement: that call fails, the next one works.
    EXPECT_EQ(errorNumberOf([&] {
                  // The session ends itself while the statement is running. Here the engine cannot
                  // know how far the statement got, so it reports the failure and does not send it
                  // again.
                  engine->execute(QStringLiteral("KILL CONNECTION CONNECTION_ID()"), {}, nullptr);
              }),
              ado::hr::Fail);
    EXPECT_EQ(query(QStringLiteral("SELECT 1")).rows.size(), 1);
}

TEST_F(MariaDbTest, ATransactionLostWithItsSessionIsReportedNotHalfCommitted)
{
    engine->execute(QStringLiteral("CREATE TABLE t (v INT)"), {}, nullptr);
    // From here on the quiet reconnecting shown in the test above would be wrong: a new session
    // knows nothing of the first insert, and the second would be stored alone.
    engine->beginTransaction();
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"), {}, nullptr);
    killSession(database().params(), connectionId(*engine));

    // The rest of the transaction must not run on its own and commit must not claim success.
    EXPECT_EQ(errorNumberOf([&] {
                  engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (2)"), {}, nullptr);
              }),
              ado::hr::Fail);
    EXPECT_EQ(errorNumberOf([&] { engine->commit(); }), ado::hr::Fail);
    // The query works again because the failed commit has ended the transaction for the engine.
    // Zero rows prove both halves: the server took back the first insert, and the second was not
    // sent to a new session.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM t")).rows[0][0].toLongLong(), 0);

    // The loss must leave nothing behind. A new transaction on the reopened session commits as
    // usual, and the count of 1 is this row alone.
    engine->beginTransaction();
    engine->execute(QStringLiteral("INSERT INTO t (v) VALUES (3)"), {}, nullptr);
    engine->commit();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM t")).rows[0][0].toLongLong(), 1);
}

namespace {

// Rows 1 to 20, each with v = 0.
void zwanzigZeilen(ado::Engine &engine)
{
    // InnoDB is named because these tests need transactions and row locks. The primary key on ID
    // lets an UPDATE by ID lock single rows, so two sessions can hold different ones.
    engine.execute(QStringLiteral("CREATE TABLE t (ID INT PRIMARY KEY, v INT) ENGINE=InnoDB"), {},
                   nullptr);
    for (int id = 1; id <= 20; ++id)
        engine.execute(QStringLiteral("INSERT INTO t (ID, v) VALUES (?, 0)"), {id}, nullptr);
}

} // namespace

// The victim of a real deadlock has lost its whole transaction on the server: what follows must
// not run on its own outside it, nor may commit claim success, until the caller rolls back.
TEST_F(MariaDbTest, ADeadlockVictimsTransactionIsOverUntilRolledBack)
{
    zwanzigZeilen(*engine);
    engine->beginTransaction();
    // Locks row 1, which the opposing session's second statement asks for.
    engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE ID = 1"), {}, nullptr);
    {
        // The opposing statements cover rows 2 to 20 and then row 1. This session holds row 1 and
        // asks for row 2, so each waits for the other. InnoDB prefers to roll back the transaction
        // that changed fewer rows, here one against nineteen, which makes this session the victim.
        // The block ends the opponent before the checks that follow.
        const testenv::Gegensperre gegen(database().params(),
                                         QStringLiteral("UPDATE t SET v = 2 WHERE ID >= 2"),
                                         QStringLiteral("UPDATE t SET v = 2 WHERE ID = 1"));
        try {
            engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE ID = 2"), {}, nullptr);
            ADD_FAILURE() << "kein Deadlock";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.serverCode, 1213u);
        }
    }
    // The engine has to remember this, because the connection is still up and the server would run
    // the next statement outside any transaction.
    EXPECT_TRUE(engine->transactionEnded());
    const QString beendet =
        QStringLiteral("Der Datenbankserver hat die Transaktion abgebrochen und zurückgenommen; "
                       "ihre Änderungen wurden nicht gespeichert. (Deadlock found when trying to "
                       "get lock; try restarting transaction)");
    QString text;
    EXPECT_EQ(errorNumberOf(
                  [&] {
                      engine->execute(QStringLiteral("UPDATE t SET v = 3 WHERE ID = 3"), {},
                                      nullptr);
                  },
                  &text),
              ado::hr::Fail);
    EXPECT_EQ(text, beendet);
    // Reading is refused too, since a query now would show data without the changes the caller
    // believes to be in place.
    EXPECT_EQ(errorNumberOf([&] { query(QStringLiteral("SELECT v FROM t")); }), ado::hr::Fail);
    // While the ended transaction has not been rolled back, the session must not be handed to
    // another user, who would get errors for work that is not his.
    EXPECT_FALSE(engine->reusable());
    // There is nothing left to undo on the server. The call is the caller's acknowledgement, and
    // it makes the session usable again.
    engine->rollback();
    EXPECT_TRUE(engine->reusable());

    // Nothing of it is stored, neither before the deadlock nor after it.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM t WHERE v <> 0")).rows[0][0].toLongLong(),
              0);
    engine->beginTransaction();
    engine->execute(QStringLiteral("UPDATE t SET v = 4 WHERE ID = 4"), {}, nullptr);
    engine->commit();
    EXPECT_EQ(query(QStringLiteral("SELECT v FROM t WHERE ID = 4")).rows[0][0].toLongLong(), 4);
}

// Within a bound a table another session holds locked (LOCK TABLES) is waited for as a row is:
// the server refuses the statement a second before the bound ends, as a lock wait that ran out,
// in a transaction and outside one, rather than the bound cutting the silence as a lost server.
// Outside a bound the server's own wait for a table holds again.
TEST_F(MariaDbTest, ATableLockedElsewhereIsALockWaitWithinTheBound)
{
    engine->execute(QStringLiteral("CREATE TABLE t (ID INT PRIMARY KEY)"), {}, nullptr);
    // Read before the test so that the last line can compare the session's value with the server's
    // own default, whatever that is set to.
    const QVariant standard = query(QStringLiteral("SELECT @@GLOBAL.lock_wait_timeout")).rows[0][0];
    const auto halter = ado::odbc::open(database().params());
    halter->execute(QStringLiteral("LOCK TABLES t WRITE"), {}, nullptr);
    for (const bool transaktion : {false, true}) {
        SCOPED_TRACE(transaktion ? "in einer Transaktion" : "für sich");
        // Lives for one pass of the loop, so each pass gets its full two seconds and the check
        // after the loop runs with no bound in force.
        const ado::WaitBound bound(std::chrono::seconds(2));
        try {
            // Both ways are tried because the limit has to be in force for the statement that
            // waits, whether or not a transaction was started first.
            if (transaktion)
                engine->beginTransaction();
            query(QStringLiteral("SELECT COUNT(*) FROM t"));
            ADD_FAILURE() << "gelesen trotz Sperre";
        } catch (const ado::Error &e) {
            // 1205 is the server's lock wait timeout. A connection cut by the client would carry
            // no such code, so this tells a refusal from a lost server.
            EXPECT_EQ(e.serverCode, 1205u) << e.description.toStdString();
        }
        // The timeout refused the query but left the transaction open, so it has to be ended here.
        if (transaktion)
            engine->rollback();
    }
    halter->execute(QStringLiteral("UNLOCK TABLES"), {}, nullptr);
    // The shorter limit must not stay in the session, or later statements outside a bound would
    // give up too early.
    EXPECT_EQ(query(QStringLiteral("SELECT @@SESSION.lock_wait_timeout")).rows[0][0], standard);
}

// A lock wait that ran out takes back only its statement while the server does not roll back on
// timeouts (the test server's setting): the transaction goes on and commits what it did.
TEST_F(MariaDbTest, ALockWaitTimeoutEndsTheTransactionOnlyWhenTheServerDid)
{
    // With that setting the server takes back the whole transaction on a timeout, and the
    // expectations below would not apply.
    if (query(QStringLiteral("SELECT @@innodb_rollback_on_timeout")).rows[0][0].toLongLong() != 0)
        GTEST_SKIP() << "Der Testserver rollt bei Sperrzeitüberschreitung zurück.";
    zwanzigZeilen(*engine);
    const auto halter = ado::odbc::open(database().params());
    halter->beginTransaction();
    // Left uncommitted, so the lock on row 1 is held until the rollback near the end.
    halter->execute(QStringLiteral("UPDATE t SET v = 9 WHERE ID = 1"), {}, nullptr);

    engine->beginTransaction();
    // Shortens the wait for a row lock to one second for this session, so the test does not sit
    // through the server's much longer default.
    engine->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"), {}, nullptr);
    engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE ID = 2"), {}, nullptr);
    try {
        engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE ID = 1"), {}, nullptr);
        ADD_FAILURE() << "keine Sperrzeitüberschreitung";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.serverCode, 1205u);
    }
    // The opposite of the deadlock case: the server took back one statement, so the engine must
    // not declare the transaction over or refuse the next statement.
    EXPECT_FALSE(engine->transactionEnded());
    engine->execute(QStringLiteral("UPDATE t SET v = 1 WHERE ID = 3"), {}, nullptr);
    engine->commit();
    // Comes after the commit, so the blocked row stays locked for the whole transaction. The value
    // 9 is taken back and row 1 is 0 again.
    halter->rollback();
    const auto rows = query(QStringLiteral("SELECT ID FROM t WHERE v = 1 ORDER BY ID")).rows;
    // Row 2 was changed before the timeout and row 3 after it; both must be stored. Row 1 is
    // missing because its update was the one refused. The size is asserted first, since the next
    // lines index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toLongLong(), 2);
    EXPECT_EQ(rows[1][0].toLongLong(), 3);
}
