#pragma once

// Opening the shared database in the form of the current kind (Public::DB_Anbindung): every
// runner, schema module and window that opens a connection of its own goes through here.

#include "platform/ado/connection.h"

namespace Public {

// True when the current kind is MariaDB ("SQL", exact and case-sensitive).
bool ist_mysql();

// The database kind for a value of Einstellungen/Option_Anbindung: "SQL" when it contains "SQL",
// then "MDB" when it contains "MDB" (case-sensitive, the later test wins), else `bisher`.
QString datenbankart(const QString &option_anbindung, const QString &bisher);

// The ODBC connection string of the MySQL form, built from the Public values (with port= and
// socket= when they are set, sslverify= and sslca= when DB_TLS_Pruefen or DB_TLS_CA asks for
// verified TLS).
QString mysql_verbindungstext();
// The same for other values, such as those typed in the data-source window (with the TLS
// setting of the Public values).
struct Serverzugang;
QString mysql_verbindungstext(const Serverzugang &zugang);

// A server as the user writes it: "host", "host:port" or "[IPv6 address]:port". Port 0 when
// none is given; text with an unreadable port stays whole as the server.
struct Serverangabe
{
    QString server;
    unsigned port = 0;
};
Serverangabe serverangabe_lesen(const QString &text);
// The other way: "host", "host:port", "[::1]:port".
QString serverangabe_text(const QString &server, unsigned port);
// A TCP port from 1 to 65535; 0 (the server's standard port) for anything else.
unsigned portnummer(const QString &text);

// The end of the message shown when the shared database cannot be opened: where it was looked
// for and the offer to change the data source. On Access the file's path; on MySQL the server
// (DB_Server, DB_Port, DB_Socket) and the database name, never the password.
QString oeffnungsfehler_frage(const QString &access_pfad);

// Opens `verbindung` in the form of the current kind. With `clientCursor` the cursor location is
// set to client (before opening on MySQL, right after on Access), as the row-set runners do.
// Throws ado::Error.
void verbindung_oeffnen(ado::Connection &verbindung, bool clientCursor = false);

// What verbindung_oeffnen reads of the Public values, taken at one moment: a thread of its own
// opens its connection with this, never reading the Public values while the program may set them.
struct Verbindungsziel
{
    bool mysql = false;
    QString mysql_text; // MySQL: the connection string
    QString pfad; // Access: the file
    QString passwort; // Access: DB_Passwort_MDB
};
Verbindungsziel verbindungsziel();
void verbindung_oeffnen(ado::Connection &verbindung, const Verbindungsziel &ziel,
                        bool clientCursor = false);

// Opens the Access-kind file `pfad` in the Access form (provider, mode, database password
// DB_Passwort_MDB), whatever the current kind is. Throws ado::Error.
void access_verbindung_oeffnen(ado::Connection &verbindung, const QString &pfad);

} // namespace Public
