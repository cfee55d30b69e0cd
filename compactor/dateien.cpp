/*
 * Does the file-system steps of a compaction run: tests for a name, delete, rename, copy and flush
 * to disk. Rename and copy first ask vorhanden whether the target name is taken and refuse if it
 * is. Failures come back as false, so the caller decides how to go on.
 */
#include "compactor/dateien.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace dbverdichter {

bool FileExists(const QString &Path)
{
    if (Path.isEmpty())
        return false;
    const QFileInfo info(Path);
    return info.exists() && !info.isDir();
}

bool Dateien::istDatei(const QString &pfad) const
{
    return FileExists(pfad);
}

bool Dateien::vorhanden(const QString &pfad) const
{
    // A dangling link still blocks the name.
    const QFileInfo info(pfad);
    return !pfad.isEmpty() && (info.exists() || info.isSymLink());
}

QDateTime Dateien::geaendert(const QString &pfad) const
{
    return QFileInfo(pfad).lastModified();
}

bool Dateien::loeschen(const QString &pfad)
{
    return QFile::remove(pfad);
}

bool Dateien::umbenennen(const QString &von, const QString &ziel)
{
    // QFile::rename falls back to copy and delete; a plain rename keeps the step atomic.
    if (vorhanden(ziel) || !vorhanden(von))
        return false;
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(ziel).constData())
        == 0;
}

bool Dateien::kopieren(const QString &von, const QString &ziel)
{
    if (vorhanden(ziel))
        return false;
    if (QFile::copy(von, ziel) && sichern(ziel))
        return true;
    // ziel was absent at the test above, so this removes the copy begun here and not an earlier
    // file.
    QFile::remove(ziel);
    return false;
}

bool Dateien::sichern(const QString &pfad)
{
    // A read-only descriptor is enough: fsync flushes the file's data whichever descriptor wrote
    // it.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace dbverdichter
