#pragma once

// The program version each workstation last ran, kept in Datenbank_Version (one row per
// workstation). A workstation that starts a newer version brings the schema up to date first; one
// that starts an older version is warned.

#include <QString>
#include <functional>

namespace Datenbank_Update {

// The maker's web address, named at the end of the warning. The main window sets it when it
// loads.
inline QString Hersteller_URL;

// For this workstation (the first 35 characters of Hauptfenster::lbl_computer_name) and the
// running Public::Versionsnummer / Public::Unterversion.
void programmversion_pruefen();

// The same for a given running version; `schemalauf` brings the schema up to date (the check
// above shows the schema-check window).
void programmversion_pruefen(int version, int unterversion,
                             const std::function<void()> &schemalauf);

} // namespace Datenbank_Update
