#pragma once

// The operator of this workstation: the tab strip of the employees, the log-on of the selected
// tab's employee with its log-on log (MA_log), and the log-off that completes the log row.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Mitarbeiter {

// Employee rows at the last tab build; 0 when none or when the count failed.
inline int Anzahl_Mitarbeiter = 0;
// True after a log-on with the right password, false after a wrong one.
inline bool MA_angemeldet = false;
inline QDateTime MA_Anmelde_Zeitpunkt; // the last log-on attempt
inline QDate MA_Anmelde_Datum;
// The operator's ID after a successful log-on, 0 for nobody (the main window's
// lbl_Mitarbeiter_ID shows it); the rights check trusts only this.
inline int Bediener_ID = 0;
// ID of the MA_log row of the current log-on, 0 when none was written or it was closed.
inline int MA_log_ID = 0;

// Rebuilds the tab strip: "abmelden", then one tab per employee (ordered by ID), or
// "neuen Mitarbeiter anlegen." when there is none. Also runs the PWs table check. Empties the
// operator display; the caller selects a tab and logs on.
void mitarbeiter_tabs_laden();

// Rebuilds the tab strip after employees were created, renamed or deleted, without a restart:
// the operator stays logged on, at his tab and under his stored name; an operator whose row is
// gone is logged off (with his log-off row). Without an operator "abmelden" is selected. The
// employee window and the first-steps dialog call it; without a tab strip it does nothing.
void mitarbeiter_tabs_aktualisieren();

// Logs the employee of the selected tab on: display, picture, log-on password, colour, MA_log row
// (when config.ini Programmeinstellungen/Check_MA_Log is 1). A wrong password selects
// "abmelden". A tab that names no employee, or an employee that cannot be read, logs nobody on.
void mitarbeiter_anmelden();

// Writes the log-off into the log-on's MA_log row (by its ID): log-off time and date, the stay's
// length from date and time of both moments, and its whole minutes. Does nothing without a row.
// Returns false when the write failed.
bool mitarbeiter_abmelden(const QDateTime &jetzt = QDateTime::currentDateTime());

} // namespace Mitarbeiter
