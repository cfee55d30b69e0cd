#pragma once

// The error log (fehlerprotokoll.txt) and the trace files (debug_<name>.txt) in the work folder,
// Windows-1252 with CR LF, only ever appended to; and the support report that sends the error
// log to the maker.

#include <QString>

namespace Public {

// work folder + "/fehlerprotokoll.txt"; "" without a work folder.
QString fehlerprotokoll_pfad();
// work folder + "/debug_" + name + ".txt"; "" without a work folder or when the name would leave
// the folder.
QString debug_protokoll_pfad(const QString &name);

// Appends one entry (empty line, "dd.MM.yyyy[modul] - Fehler NR.: n", the text, two empty
// lines). With fragen == "ja" (exactly) it then offers to send the log to the support. Writes
// what it is given: callers mask secrets first (geheimnisse_maskieren). Never fails.
void fehler_protokollieren(qint64 nummer, const QString &text, const QString &modul,
                           const QString &fragen = QStringLiteral("nein"));

// Appends one trace entry (empty line, "dd.MM.yyyy[name] - text1", empty line, text2) to the
// trace file of the name. Never fails.
void debug_protokoll_schreiben(const QString &name, const QString &text1, const QString &text2);

// Replaces the values of secrets with "***" before a text is logged: "pwd=...", "password=...",
// "Passwort = '...'" and every other key or column whose name contains pwd, password, passwort
// or kennwort, in connection strings (up to ";") and SQL (quoted values, and the values of such
// columns in INSERT ... VALUES).
QString geheimnisse_maskieren(const QString &text);

// The body of the support report; every line ends in CR.
QString fehlerbericht_text();

// Lets the forms kit append the failures it catches in event handlers to the error log.
void fehlerprotokoll_fuer_fenster_einrichten();

} // namespace Public
