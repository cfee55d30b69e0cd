/*
 * Builds the connection details for the shared database from the Public settings and opens
 * connections with them, in a MySQL form through ODBC or an Access form through Jet.
 * verbindungsziel picks the form and copies the values it needs; verbindung_oeffnen then works
 * from that copy alone. Values typed by a user pass through the same string builder as the stored
 * ones, so both are quoted alike. Helpers convert between a server's written form and its host and
 * port, and word the message for a failed opening.
 */
#include "main/core/verbindung.h"

#include "main/core/programmwerte.h"
#include "main/core/serverzugang.h"
#include "platform/ado/odbc/connect_params.h"

namespace Public {

namespace {

// A value that holds ";" or braces would end its attribute early and could add others: such
// values go in braces, as ODBC defines, with "}" doubled.
QString odbc_wert(const QString &wert)
{
    // A value with blanks at either end is put in braces as well, so that they stay part of it.
    if (!wert.contains(QLatin1Char(';')) && !wert.contains(QLatin1Char('{'))
        && !wert.contains(QLatin1Char('}')) && wert.trimmed() == wert)
        return wert;
    // Doubling comes before wrapping, or the closing brace would be doubled too: a;b} becomes
    // a;b}} and then {a;b}}}.
    QString innen = wert;
    innen.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + innen + QLatin1Char('}');
}

// The shop's TLS setting; nothing when it is off, so the text stays as it always was.
QString tls_angaben()
{
    if (!DB_TLS_Pruefen && DB_TLS_CA.isEmpty())
        return {};
    QString angaben = QStringLiteral("sslverify=1;");
    if (!DB_TLS_CA.isEmpty())
        angaben += QStringLiteral("sslca=") + odbc_wert(DB_TLS_CA) + QLatin1Char(';');
    return angaben;
}

} // namespace

bool ist_mysql()
{
    return DB_Anbindung == QLatin1String("SQL");
}

QString datenbankart(const QString &option_anbindung, const QString &bisher)
{
    QString art = bisher;
    if (option_anbindung.contains(QLatin1String("SQL")))
        art = QStringLiteral("SQL");
    if (option_anbindung.contains(QLatin1String("MDB")))
        art = QStringLiteral("MDB");
    return art;
}

QString mysql_verbindungstext(const Serverzugang &z)
{
    const QString port =
        z.port > 0 ? QStringLiteral(";port=") + QString::number(z.port) : QString();
    const QString socket =
        z.socket.isEmpty() ? QString() : QStringLiteral(";socket=") + odbc_wert(z.socket);
    // The text ends its last attribute with a semicolon before the TLS part, which therefore
    // starts without one and may be empty.
    return QStringLiteral("PROVIDER=MSDASQL;driver={") + DB_ODBC_Treiber
        + QStringLiteral("};server=") + odbc_wert(z.server) + port + socket
        + QStringLiteral(";uid=") + odbc_wert(z.user) + QStringLiteral(";pwd=")
        + odbc_wert(z.passwort) + QStringLiteral(";database=") + odbc_wert(z.datenbank)
        + QStringLiteral(";") + tls_angaben();
}

QString mysql_verbindungstext()
{
    // Filled by position: the order must follow the fields of Serverzugang. Most of them are
    // strings, so two swapped values would still compile.
    return mysql_verbindungstext(
        Serverzugang {DB_Server, DB_Port, DB_Socket, DB_User, DB_Passwort, DB_Name});
}

Serverangabe serverangabe_lesen(const QString &text)
{
    const ado::odbc::HostPort teile = ado::odbc::splitHostPort(text);
    return {teile.host, teile.port};
}

QString serverangabe_text(const QString &server, unsigned port)
{
    if (port == 0)
        return server;
    // An IPv6 address has colons of its own, so the brackets keep the port apart: "::1" with 3306
    // becomes "[::1]:3306". Without a port the address is returned bare, above.
    const QString host =
        server.contains(QLatin1Char(':')) ? QLatin1Char('[') + server + QLatin1Char(']') : server;
    return host + QLatin1Char(':') + QString::number(port);
}

unsigned portnummer(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    // toUInt also accepts numbers beyond the TCP range, hence the upper limit: "70000" parses but
    // yields 0, as do "-1" and "abc".
    return ok && port > 0 && port < 65536 ? port : 0;
}

QString oeffnungsfehler_frage(const QString &access_pfad)
{
    if (!ist_mysql())
        return QStringLiteral("Die Datenbank konnte nicht im Verzeichnis ") + access_pfad
            + QStringLiteral(" geöffnet werden. \r\rDatenbank Speicherort jetzt ändern?");
    // The name "localhost" is filled in for this message; the connection text keeps an empty
    // server empty.
    QString server =
        serverangabe_text(DB_Server.isEmpty() ? QStringLiteral("localhost") : DB_Server, DB_Port);
    if (!DB_Socket.isEmpty())
        server += QStringLiteral(" (Socket ") + DB_Socket + QLatin1Char(')');
    return QStringLiteral("Die Datenbank \"") + DB_Name + QStringLiteral("\" auf dem MySQL Server ")
        + server
        + QStringLiteral(" konnte nicht geöffnet werden. \r\rDatenbankeinstellungen jetzt ändern?");
}

Verbindungsziel verbindungsziel()
{
    // Just the fields of the chosen form are filled; the others stay empty.
    if (ist_mysql())
        return {true, mysql_verbindungstext(), {}, {}};
    return {false, {}, DB_Pfad, DB_Passwort_MDB};
}

namespace {

void access_oeffnen(ado::Connection &verbindung, const QString &pfad, const QString &passwort)
{
    verbindung.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    verbindung.Mode = ado::adModeUnknown;
    // The file's password travels as a Jet property set before Open; the user and password
    // arguments of Open stay empty.
    verbindung.Properties(QStringLiteral("Jet OLEDB:Database Password")).Value = passwort;
    verbindung.Properties(QStringLiteral("Jet OLEDB:System Database")).Value = QString();
    verbindung.Properties(QStringLiteral("Jet OLEDB:Engine Type")).Value = QString();
    verbindung.Open(pfad, QString(), QString(), -1);
}

} // namespace

void verbindung_oeffnen(ado::Connection &verbindung, const Verbindungsziel &ziel, bool clientCursor)
{
    // The form is taken from the copy and not from ist_mysql, so a thread holding its own
    // Verbindungsziel does not depend on a later change of the settings.
    if (ziel.mysql) {
        if (clientCursor)
            verbindung.CursorLocation = ado::adUseClient;
        verbindung.Open(ziel.mysql_text, QString(), QString(), -1);
        return;
    }
    // If opening throws, the error passes to the caller and the cursor location is left as it was.
    access_oeffnen(verbindung, ziel.pfad, ziel.passwort);
    if (clientCursor)
        verbindung.CursorLocation = ado::adUseClient;
}

void verbindung_oeffnen(ado::Connection &verbindung, bool clientCursor)
{
    verbindung_oeffnen(verbindung, verbindungsziel(), clientCursor);
}

void access_verbindung_oeffnen(ado::Connection &verbindung, const QString &pfad)
{
    // Reads the password setting at the moment of the call, not from a Verbindungsziel taken
    // earlier.
    access_oeffnen(verbindung, pfad, DB_Passwort_MDB);
}

} // namespace Public
