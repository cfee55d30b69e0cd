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
// lines). With fragen == "ja" (exactly) it then offers to send the log to the support. The text
// is masked (geheimnisse_maskieren) on its way in. Never fails.
void fehler_protokollieren(qint64 nummer, const QString &text, const QString &modul,
                           const QString &fragen = QStringLiteral("nein"));

// Appends one trace entry (empty line, "dd.MM.yyyy[name] - text1", empty line, text2) to the
// trace file of the name, both texts masked as one. Never fails.
void debug_protokoll_schreiben(const QString &name, const QString &text1, const QString &text2);

// The one way a statement, a connection string or a failure text reaches a log or a box. A text
// that touches a secret (names a password column or key anywhere, also inside quotes: PW_...,
// Progr_PW, Login_PW, ...passw..., ...kennw..., pwd; or holds an INSERT without a column list,
// or a URL with user:password@) loses every literal: quoted texts become '***' ("***"), Jet dates
// #***#, numbers in value positions ***; the value of a secret key=value item becomes *** (up
// to ";" or the line end in connection strings and settings lines, {***} for a braced value),
// and the password of such a URL ***. Other texts stay as they are, so the trace of ordinary
// statements keeps its values for the support.
QString geheimnisse_maskieren(const QString &text);

// The body of the support report; every line ends in CR.
QString fehlerbericht_text();

// Lets the forms kit append the failures it catches in event handlers to the error log.
void fehlerprotokoll_fuer_fenster_einrichten();

} // namespace Public
