#pragma once

#include <QString>

namespace dbverdichter {

// "dbverdichter --pruefen DATEI": checks a database file (a restored backup, say) as the engine
// reads it and prints "ok" or the findings, one a line. Exit code 0 for a sound file, else 1.
inline const char *const pruefschalter = "--pruefen";
int pruefmodus(const QString &datei);

} // namespace dbverdichter
