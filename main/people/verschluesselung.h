#pragma once

// The program's own reversible scrambler. It keeps saved Z reports from being read at a glance;
// it is not a cipher and protects nothing. Passwords are hashed instead (kennwort_hash.h); the
// employee-password key only remains to read rows that older versions scrambled.

#include <QString>

namespace Verschluesselung {

// Shifts every Windows-1252 code by the key's code at that position (the key repeats); sums above
// 255 wrap by 255. Same length as the text; an empty text stays empty. The key must not be empty.
QString text_verschluesseln(const QString &text, const QString &schluessel);
// The inverse: codes below 0 wrap by 255.
QString text_entschluesseln(const QString &text, const QString &schluessel);

// The two keys, from config.ini section "Verschluesselung"; a missing or empty key gives the
// value every earlier file and row was written with. Never change those defaults.
QString schluessel_kennwoerter(); // key "Schluessel_Kennwoerter", 11 characters
QString schluessel_zbon(); // key "Schluessel_ZBON", 10 characters

} // namespace Verschluesselung
