#pragma once

// The trace of every intervention that destroys, rewrites or replaces stored data (clean-up,
// free statements, explorer changes, copy into MariaDB, restore of a backup): operator,
// workstation, time, what and how many rows, one line each, written before the intervention.
// No tool of the program changes the table: the explorer and the clean-up refuse it.

#include <QString>

namespace ado {
class Connection;
}

namespace eingriff {

inline const QString tabelle = QStringLiteral("Eingriffsprotokoll");

// True for the table of the trace (compared without regard to case, with or without quotes).
bool ist_protokolltabelle(const QString &name);

// Writes the line and names it in the error log. `zeilen`: the rows concerned, -1 when not known
// beforehand. False when the line could not be written (logged): the caller then leaves the
// intervention undone.
bool protokollieren(const QString &was, qint64 zeilen);
// The same line into the database of `verbindung` (the operator's name as it knows him), for a
// line that belongs to another database than the one in use, or to a transaction of the caller.
// `bediener`: the employee the line names, when it is not the logged-on operator (one who proved
// himself by his password before anybody logged on). Throws ado::Error.
void protokollieren(ado::Connection &verbindung, const QString &was, qint64 zeilen,
                    int bediener = -1);

// What the user is told when the line could not be written.
QString nicht_protokolliert_text();

} // namespace eingriff
