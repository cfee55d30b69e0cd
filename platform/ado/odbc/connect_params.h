#pragma once

#include <QString>

namespace ado::odbc {

// Where and as whom a MariaDB session connects.
struct ConnectParams
{
    QString server; // host name or address; empty means this machine
    unsigned port = 3306;
    QString socket; // Unix socket, used instead of TCP when the server is this machine
    QString user;
    QString password;
    QString database;
    // TLS is used whenever the server offers it. With a CA file it is required and the server's
    // certificate is checked against that file.
    QString tlsCaFile;
};

// Reads an ODBC-style connection string: "PROVIDER=MSDASQL;driver={...};server=h;uid=u;pwd=p;
// database=d;" plus optional port= and socket=. Keys ignore case; a value in {braces} may hold
// ";" ("}}" stands for "}"); the first occurrence of a key counts, as with ODBC drivers;
// unknown keys are ignored; missing or unreadable parts keep their defaults.
ConnectParams parseConnectionString(const QString &connectionString);

} // namespace ado::odbc
