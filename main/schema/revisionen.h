#pragma once

// The numbered schema revisions: changes to columns that exist already, and the data moves that
// go with them. The database stores the number of the last revision it received in
// Datenbank_Version.DB_Version; the table modules never change it.

#include <functional>

namespace Datenbank_Update {

// The revision this program brings a database to.
inline constexpr int aktuelle_Revision = 16;

// The stored revision as read at the start of the last datenbank_aktualisieren (the settings
// window shows it). Every revision test of a run uses this start value.
inline int DB_Version = 0;

// Who runs the revisions: the upgrade of a database in use, the first start on a database the
// program has just created, or the table creation on a server the program has just filled (whose
// caller says what was made).
enum class Lauf { Aktualisierung, Neu, Tabellenerstellung };

// Applies every revision above the stored one, in order, and tells the user what changed. A
// database without a revision gets revision 1 first. A revision is recorded only when all of its
// statements ran; otherwise the run stops there, says so, and the next call starts again with
// that revision. Never throws; failures of single statements are shown by Datenbank_schreiben.
// A new database (Lauf::Neu, Lauf::Tabellenerstellung) is brought to the current revision without
// the notes for older versions; on Lauf::Neu the user is told it was created. True when the
// database stands at the current revision (or above) afterwards.
bool datenbank_aktualisieren(Lauf lauf = Lauf::Aktualisierung);

// Revision 11 repairs document rows without a customer through the customer tools
// (kunde_id_0_bereinigen), which build on this library and register it here. Unset: revision 11
// repairs nothing.
void kunde_id_0_bereinigen_registrieren(std::function<void()> bereinigen);

// Revision 15 carries the Z closings of older versions over to the counting by marks and writes
// the cash they would still have booked as receipts (abschluss::altbestand_uebernehmen), which
// the closing area registers here; false: not complete, the revision runs again at the next
// start. Unset: revision 15 changes nothing.
void zbon_altbestand_registrieren(std::function<bool()> uebernehmen);

} // namespace Datenbank_Update
