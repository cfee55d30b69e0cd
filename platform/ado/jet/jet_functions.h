#pragma once

// What a Jet session adds to an SQLite handle: the Access functions the program's statements
// use (as jet_* functions, see the translator), LIKE with Jet's rules and the JETTEXT collation;
// and jet_round(value, decimals), with which the engine stores money at its column's decimals.

#include <QString>

struct sqlite3;

namespace ado::jet {

// Registers the functions and the collation; returns an SQLite result code.
int registerJetFunctions(sqlite3 *db);

// Jet compares text without regard to case, umlauts included; the order puts Ä beside A.
int compareText(const QString &a, const QString &b);
// The same order on UTF-8 texts (the JETTEXT collation): texts in Latin-1 without a copy.
int compareUtf8(const char *a, int lenA, const char *b, int lenB);

// LIKE as Jet through OLE DB: '%' any run, '_' one character, case ignored (umlauts too).
bool likeMatch(const QString &text, const QString &pattern, QChar escape = QChar());

} // namespace ado::jet
