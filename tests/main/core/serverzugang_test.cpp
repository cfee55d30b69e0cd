/*
 * Runs the server check and the creation of a database against a real MariaDB server and compares
 * both the finding and the exact German message. Each faulty access starts as a copy of the
 * working one with a single field changed, so that field alone explains the outcome. Databases
 * created along the way are dropped by the tests themselves.
 */
#include "main/core/serverzugang.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

Public::Serverzugang zugang_von(const ado::odbc::ConnectParams &p)
{
    // Filled by position: several neighbouring fields are strings, so a swapped pair would still
    // compile.
    return {p.server, p.port, p.socket, p.user, p.password, p.database};
}

// A port where nothing listens: taken from the system, then let go.
unsigned freier_port()
{
    // Without a port number listen lets the system choose one; the socket closes when s goes out
    // of scope, after the number has been read.
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
    return s.serverPort();
}

// Each thing a shopkeeper can get wrong at the first start gets its own German message that
// names what to check and never the password.
TEST(Serverzugang, SagtWasAmServerFalschIst)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase db;
    const Public::Serverzugang richtig = zugang_von(db.params());
    const QString server = QStringLiteral("127.0.0.1");
    // The expected messages below spell this address out, so another test server ends the test
    // here instead of failing on every text.
    ASSERT_EQ(richtig.server, server);
    const QString ort = server + u':' + QString::number(richtig.port);

    Public::Serverzugang falscher_port = richtig;
    falscher_port.port = freier_port();
    Public::Serverzugang falsches_passwort = richtig;
    // A distinctive word, so that the loop below can search each message for it.
    falsches_passwort.passwort = QStringLiteral("geheim-falsch");
    Public::Serverzugang fehlende_db = richtig;
    fehlende_db.datenbank = db.name() + QStringLiteral("_neu");

    // The order matters: faelle[1], the unreachable server, is used again below for the message of
    // a failed creation.
    const struct
    {
        Public::Serverzugang zugang;
        Public::Serverbefund befund;
        QString meldung;
    } faelle[] = {
        {richtig, Public::Serverbefund::Erreichbar, QString()},
        {falscher_port, Public::Serverbefund::NichtErreichbar,
         QStringLiteral("Der Datenbankserver \"127.0.0.1:") + QString::number(falscher_port.port)
             + QStringLiteral("\" ist nicht erreichbar. Bitte prüfen Sie den Servernamen, den "
                              "Port, das Netzwerk und ob der Server läuft.")},
        {falsches_passwort, Public::Serverbefund::Abgewiesen,
         QStringLiteral("Der Datenbankserver \"") + ort
             + QStringLiteral("\" hat die Anmeldung des Benutzers \"vexa\" abgewiesen. Bitte "
                              "prüfen Sie Benutzername und Passwort.")},
        {fehlende_db, Public::Serverbefund::DatenbankFehlt,
         QStringLiteral("Die Datenbank \"") + fehlende_db.datenbank
             + QStringLiteral("\" gibt es auf dem Server \"") + ort
             + QStringLiteral("\" nicht, oder der Benutzer \"vexa\" darf sie nicht öffnen.")},
    };
    for (const auto &f : faelle) {
        const Public::Serverpruefung p = Public::server_pruefen(f.zugang);
        EXPECT_EQ(p.befund, f.befund) << f.meldung.toStdString();
        // A reachable server has an empty message, so the text alone tells success from failure.
        EXPECT_EQ(p.meldung, f.meldung);
        EXPECT_FALSE(p.meldung.contains(QLatin1String("geheim-falsch")));
    }

    // The missing database is created on request; a second request changes nothing.
    EXPECT_EQ(Public::datenbank_auf_server_anlegen(fehlende_db), QString());
    // An empty string means success, also when the database is already there.
    EXPECT_EQ(Public::datenbank_auf_server_anlegen(fehlende_db), QString());
    EXPECT_EQ(Public::server_pruefen(fehlende_db).befund, Public::Serverbefund::Erreichbar);
    // The session is opened on the scratch database, not on the one it drops.
    ado::odbc::open(db.params())
        ->execute(QStringLiteral("DROP DATABASE `%1`").arg(fehlende_db.datenbank), {}, nullptr);

    // Refused and unreachable accounts create nothing and say why.
    EXPECT_EQ(Public::datenbank_auf_server_anlegen(falscher_port), faelle[1].meldung);
    Public::Serverzugang abgewiesen = falsches_passwort;
    // The login still carries the wrong password, so nothing is created. The message must quote
    // the name unchanged, and its wording differs from the one server_pruefen gives for a refused
    // login.
    abgewiesen.datenbank = QStringLiteral("laden`; DROP DATABASE x; --");
    EXPECT_EQ(Public::datenbank_auf_server_anlegen(abgewiesen),
              QStringLiteral("Die Datenbank \"laden`; DROP DATABASE x; --\" konnte nicht "
                             "angelegt werden. Der Benutzer \"vexa\" darf auf dem Server \"")
                  + ort
                  + QStringLiteral("\" vermutlich keine Datenbank anlegen; bitte lassen Sie sie "
                                   "vom Verwalter des Servers anlegen."));
}

// A name with a backquote is one name on the server, not a second statement.
TEST(Serverzugang, DatenbanknameBleibtEinName)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase db;
    Public::Serverzugang z = zugang_von(db.params());
    z.datenbank = db.name() + QStringLiteral("_a`b");
    ASSERT_EQ(Public::datenbank_auf_server_anlegen(z), QString());
    // Opening it under the same raw name proves that the backquote became part of the name.
    EXPECT_EQ(Public::server_pruefen(z).befund, Public::Serverbefund::Erreichbar);
    // Inside backquotes a backquote is written twice: _a``b in the statement means the database
    // _a`b.
    ado::odbc::open(db.params())
        ->execute(QStringLiteral("DROP DATABASE `%1`").arg(db.name() + QStringLiteral("_a``b")), {},
                  nullptr);
}

} // namespace
