#pragma once

#include <QString>

namespace ado::odbc {

// Where and as whom a MariaDB session connects.
struct ConnectParams
{
    QString server; // host name or address; empty means this machine
    unsigned port = 3306;
    QString socket; // Unix socket, used instead of TCP when the server is this machine
    // A port was given and no socket: TCP even to "localhost", which would otherwise mean the
    // default socket and ignore the port.
    bool tcp = false;
    QString user;
    QString password;
    QString database;
    // TLS is used whenever the server offers it. With tlsVerify or a CA file it is required and
    // the server's certificate (authority and host name) is checked: against the CA file when
    // one is given, else against the system's authorities.
    bool tlsVerify = false;
    QString tlsCaFile;
};

// Reads an ODBC-style connection string: "PROVIDER=MSDASQL;driver={...};server=h;uid=u;pwd=p;
// database=d;" plus optional port=, socket=, sslverify=1 (require TLS and check the certificate)
// and sslca= (a PEM file of the authorities to check it against; implies sslverify). Keys ignore
// case; a value in {braces} may hold
// ";" ("}}" stands for "}"); the first occurrence of a key counts, as with ODBC drivers;
// unknown keys are ignored; missing or unreadable parts keep their defaults. The server may
// carry its port ("host:port", "[::1]:port"); a port= of its own wins over that.
ConnectParams parseConnectionString(const QString &connectionString);

// A server as users write it: "host", "host:port", "[IPv6 address]:port" or a bare IPv6
// address. Port 0 when none is given. Text whose port is not a number from 1 to 65535 stays
// whole as the host (the connection then names it as an unknown host).
struct HostPort
{
    QString host;
    unsigned port = 0;
};
HostPort splitHostPort(const QString &server);

} // namespace ado::odbc
