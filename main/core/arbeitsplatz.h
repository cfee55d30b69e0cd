#pragma once

// The workstation name and the current company's address block for printouts and documents.

#include <QString>

namespace Public {

// The current company's row of Mandanten as of the last mandant_daten_laden.
inline QString Mandant_Name;
inline QString Mandant_Strasse;
inline QString Mandant_PLZ;
inline QString Mandant_Ort;
inline QString Mandant_Bild1; // logo picture file
inline QString Mandant_Tel1;
inline QString Mandant_E_Mail;
inline QString Mandant_Name2;

// The machine's network name without blanks and line breaks; "" when the system gives none.
QString rechnername_ermitteln();

// Fills the Mandant_* values from the row of Hauptfenster::AKT_MANDANT_ID; a missing row or a
// Null column gives "".
void mandant_daten_laden();

} // namespace Public
