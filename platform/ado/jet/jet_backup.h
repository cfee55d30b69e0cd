#pragma once

// Backups of an Access-kind file (an SQLite file) while it is in use.

#include <QString>

namespace ado::jet {

// A consistent copy of the database file, made with SQLite's online backup while other
// connections and processes may write it (never a copy of the live bytes). The copy appears at
// `target` only once complete; a file there is replaced. Throws Error (hr::Fail).
void backupDatabase(const QString &source, const QString &target);

} // namespace ado::jet
