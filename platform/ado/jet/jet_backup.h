#pragma once

// Backups of an Access-kind file (an SQLite file) while it is in use.

#include <QString>
#include <QStringList>

namespace ado::jet {

// A consistent copy of the database file, made with SQLite's online backup while other
// connections and processes may write it (never a copy of the live bytes). The copy appears at
// `target` only once complete; a file there is replaced. It holds every row: readable by its
// owner only from its first byte (written as `target`.teil, made with mode 0600 before SQLite
// opens it), and a copy that fails leaves neither that file nor its journal. Throws Error
// (hr::Fail).
void backupDatabase(const QString &source, const QString &target);

// The full check of a file (SQLite's integrity check, the indexes compared in the engine's
// collation): ["ok"] for a sound file, else its findings or why it could not be read.
QStringList checkDatabase(const QString &path);

} // namespace ado::jet
