/*
 * Tests the access data of a MySQL or MariaDB server, creates a database there and turns failures
 * into German messages for the user. Both operations open a short-lived connection of their own
 * from a Serverzugang and catch ado::Error. Each such error is logged with its text masked, and
 * serverbefund sorts it by code to choose the message. Callers therefore read a result instead of
 * handling database exceptions.
 */
#include "main/core/serverzugang.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace Public {

namespace {

// Messages and log entries name the server through this, so an empty server field appears as
// "localhost" and not as a gap.
QString servername(const Serverzugang &z)
{
    return serverangabe_text(z.server.isEmpty() ? QStringLiteral("localhost") : z.server, z.port);
}

// A database name is no value that could be bound: it goes in backquotes, doubled inside.
QString bezeichner(const QString &name)
{
    // A backquote inside the name would end the quoting early; doubled, it counts as a character:
    // a`b becomes `a``b`.
    QString innen = name;
    innen.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + innen + QLatin1Char('`');
}

} // namespace

// Goes by the numeric code, as message texts vary with server and language. The CR_ codes come
// from the client library, the ER_ codes from the server, which has then been reached. Erreichbar
// is never returned, since there is an error at hand.
Serverbefund serverbefund(const ado::Error &fehler)
{
    switch (fehler.serverCode) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
        return Serverbefund::NichtErreichbar;
    case ER_ACCESS_DENIED_ERROR:
        return Serverbefund::Abgewiesen;
    // An unknown database and one this user may not open share a finding, and the message in
    // server_pruefen names both causes.
    case ER_BAD_DB_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
        return Serverbefund::DatenbankFehlt;
    default:
        return Serverbefund::Anderer;
    }
}

QString server_nicht_erreichbar_text(const QString &server, unsigned port)
{
    return QStringLiteral("Der Datenbankserver \"")
        + serverangabe_text(server.isEmpty() ? QStringLiteral("localhost") : server, port)
        + QStringLiteral("\" ist nicht erreichbar. Bitte prüfen Sie den Servernamen, den Port, "
                         "das Netzwerk und ob der Server läuft.");
}

// Opens the connection, reads the key note and then counts the companies. On success the finding
// and message stay as Serverpruefung initialises them.
Serverpruefung server_pruefen(const Serverzugang &zugang)
{
    try {
        ado::Connection v;
        v.Open(mysql_verbindungstext(zugang), QString(), QString(), -1);
        Serverpruefung p;
        p.schluessel = schluesselvermerk_lesen(v);
        // The count has its own try so that a missing table does not turn a working connection
        // into a failed test. An ado::Error from the steps before it goes to the outer handler.
        try {
            ado::Recordset rs = v.Execute(QStringLiteral("SELECT COUNT(*) FROM Mandanten"));
            p.mandanten = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
        } catch (const ado::Error &) {
            // A database the schema check has not made yet holds no company.
        }
        v.Close();
        return p;
    } catch (const ado::Error &e) {
        // The driver's own description is passed through geheimnisse_maskieren here and again
        // before it enters a message, as it can repeat parts of the access data.
        fehler_protokollieren(e.number,
                              QStringLiteral("Verbindungstest mit ") + servername(zugang)
                                  + QStringLiteral(": ") + geheimnisse_maskieren(e.description),
                              QStringLiteral("Datenquellen_Wahl"));
        Serverpruefung p;
        p.befund = serverbefund(e);
        switch (p.befund) {
        case Serverbefund::NichtErreichbar:
            p.meldung = server_nicht_erreichbar_text(zugang.server, zugang.port);
            break;
        case Serverbefund::Abgewiesen:
            p.meldung = QStringLiteral("Der Datenbankserver \"") + servername(zugang)
                + QStringLiteral("\" hat die Anmeldung des Benutzers \"") + zugang.user
                + QStringLiteral("\" abgewiesen. Bitte prüfen Sie Benutzername und Passwort.");
            break;
        case Serverbefund::DatenbankFehlt:
            p.meldung = QStringLiteral("Die Datenbank \"") + zugang.datenbank
                + QStringLiteral("\" gibt es auf dem Server \"") + servername(zugang)
                + QStringLiteral("\" nicht, oder der Benutzer \"") + zugang.user
                + QStringLiteral("\" darf sie nicht öffnen.");
            break;
        case Serverbefund::Anderer:
        case Serverbefund::Erreichbar:
            // Should Erreichbar ever arrive here, it is changed to Anderer, so that a failed test
            // is not reported as a reachable server.
            p.befund = Serverbefund::Anderer;
            p.meldung = QStringLiteral("Die Verbindung zum Datenbankserver \"") + servername(zugang)
                + QStringLiteral("\" ist fehlgeschlagen: ") + geheimnisse_maskieren(e.description);
            break;
        }
        return p;
    }
}

// Returns an empty string on success, otherwise the message to show.
QString datenbank_auf_server_anlegen(const Serverzugang &zugang)
{
    Serverzugang ohne = zugang;
    // Logs on without choosing a database: the one to be created may not exist yet, and naming it
    // would make the connection fail.
    ohne.datenbank.clear();
    try {
        ado::Connection v;
        v.Open(mysql_verbindungstext(ohne), QString(), QString(), -1);
        // A database that already exists counts as success and keeps its character set; utf8mb4
        // applies only to a new one.
        v.Execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + bezeichner(zugang.datenbank)
                  + QStringLiteral(" CHARACTER SET utf8mb4"));
        v.Close();
        return {};
    } catch (const ado::Error &e) {
        fehler_protokollieren(e.number,
                              QStringLiteral("Datenbank ") + zugang.datenbank
                                  + QStringLiteral(" nicht angelegt: ")
                                  + geheimnisse_maskieren(e.description),
                              QStringLiteral("Datenquellen_Wahl"));
        // Only an unreachable server gets a text of its own. Any other error leads to the hint
        // about missing rights, and the log entry above holds the actual cause.
        if (serverbefund(e) == Serverbefund::NichtErreichbar)
            return server_nicht_erreichbar_text(zugang.server, zugang.port);
        return QStringLiteral("Die Datenbank \"") + zugang.datenbank
            + QStringLiteral("\" konnte nicht angelegt werden. Der Benutzer \"") + zugang.user
            + QStringLiteral("\" darf auf dem Server \"") + servername(zugang)
            + QStringLiteral("\" vermutlich keine Datenbank anlegen; bitte lassen Sie sie vom "
                             "Verwalter des Servers anlegen.");
    }
}

} // namespace Public
