#pragma once

// A new, empty Access-kind database file (an SQLite file through the Jet engine) for the
// data-source wizard: protected by the program's database password, holding the settings tables
// and the schema revision, so that the first log-in brings it up to the full schema.

#include <QString>

namespace datenquellen {

enum class Anlage {
    Angelegt, // a new file; Public::DB_Pfad now names it
    Vorhanden, // a file exists at the path: nothing done
    Fehlgeschlagen, // empty path, or the file or its settings tables could not be made
};

struct Anlageergebnis
{
    Anlage anlage = Anlage::Fehlgeschlagen;
    // False when the revision row of a new file could not be stored.
    bool revision_gesetzt = true;
    QString fehler; // what failed, for the error log
};

// Creates the file when none exists at `pfad`. The settings tables and revision 14 always go
// into the new file, whatever the current database kind.
Anlageergebnis datenbank_anlegen(const QString &pfad);

// The program's data folder in the user's documents folder, ending in "/".
QString gemeinsamer_ordner();
// daten001.mdb in that folder.
QString standard_datenbank();
// daten001.mdb in the program folder.
QString programm_datenbank();

// After the data-source window changed the kind of database while the program runs: it goes on
// with the database it started with until the next start, which this says. Empty when the kind
// stayed.
QString wechsel_hinweis();

} // namespace datenquellen
