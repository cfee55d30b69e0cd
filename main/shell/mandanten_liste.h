#pragma once

// What the company log-in needs of table Mandanten: the list of companies and the check of a
// company's program password. The stored password (a hash) never leaves this module: the list
// only tells whether a company has one.

#include <QString>
#include <QVector>
#include <optional>

namespace anmeldung {

struct Mandant
{
    int id = 0;
    int nr = 0;
    QString name;
    bool hat_passwort = false;
};

struct Mandantenliste
{
    QVector<Mandant> mandanten; // ordered by Mandant_Nr
    // Set when the list could not be read (the database's words); the list is then empty.
    std::optional<QString> fehler;
};

// The companies of the database of the configured kind; for the Access kind the file at `pfad`
// with the program's database password.
Mandantenliste mandanten_laden(const QString &pfad);

enum class Kennwortpruefung { Richtig, Falsch, Fehler };

// Checks the typed password of company `mandant_id` against its stored Progr_PW: a company
// without password takes only an empty input; a hash takes its password (exact, case counts).
// A clear-text value of an older database is taken when it matches exactly and is then
// replaced by its hash, so it is accepted in clear this one time only. Fehler when the stored
// value could not be read.
Kennwortpruefung kennwort_pruefen(const QString &pfad, int mandant_id, const QString &eingabe);

} // namespace anmeldung
