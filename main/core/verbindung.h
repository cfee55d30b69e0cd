#pragma once

// Opening the shared database in the form of the current kind (Public::DB_Anbindung): every
// runner, schema module and window that opens a connection of its own goes through here.

#include "platform/ado/connection.h"

namespace Public {

// True when the current kind is MariaDB ("SQL", exact and case-sensitive).
bool ist_mysql();

// The ODBC connection string of the MySQL form, built from the Public values.
QString mysql_verbindungstext();

// Opens `verbindung` in the form of the current kind. With `clientCursor` the cursor location is
// set to client (before opening on MySQL, right after on Access), as the row-set runners do.
// Throws ado::Error.
void verbindung_oeffnen(ado::Connection &verbindung, bool clientCursor = false);

// Opens the Access-kind file `pfad` in the Access form (provider, mode, database password
// DB_Passwort_MDB), whatever the current kind is. Throws ado::Error.
void access_verbindung_oeffnen(ado::Connection &verbindung, const QString &pfad);

} // namespace Public
