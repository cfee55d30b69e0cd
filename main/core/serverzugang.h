#pragma once

// Trying a MariaDB server with values typed in the data-source window before any of them is
// stored, and saying in German what is wrong.

#include "main/core/geheimnisse.h"
#include "platform/ado/engine.h"

#include <QString>
#include <optional>

namespace Public {

struct Serverzugang
{
    QString server;
    unsigned port = 0;
    QString socket;
    QString user;
    QString passwort;
    QString datenbank;
};

enum class Serverbefund { Erreichbar, NichtErreichbar, Abgewiesen, DatenbankFehlt, Anderer };

// What a failed opening of a server connection means for the user.
Serverbefund serverbefund(const ado::Error &fehler);

struct Serverpruefung
{
    Serverbefund befund = Serverbefund::Erreichbar;
    QString meldung; // German, empty when reachable; never the password
    // When reachable: the key of the database's stored passwords (none when it knows none
    // yet), and how many companies it holds (a shop works on it).
    std::optional<Schluesselvermerk> schluessel;
    qint64 mandanten = 0;
    bool neu_angelegt = false; // the data-source window created the database just now
};

// Opens and closes one connection with these values.
Serverpruefung server_pruefen(const Serverzugang &zugang);

// Creates the database `zugang.datenbank` on the server (the account needs the right to).
// Empty when done, else the German message.
QString datenbank_auf_server_anlegen(const Serverzugang &zugang);

// The German message for a server that cannot be reached.
QString server_nicht_erreichbar_text(const QString &server, unsigned port);

} // namespace Public
