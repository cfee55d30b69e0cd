#pragma once

#include <QDateTime>
#include <QString>

namespace dbverdichter {

// The file operations of a compaction run. A seam so that tests can make one step fail.
class Dateien
{
public:
    virtual ~Dateien() = default;

    // True for an existing entry that is not a folder (FileExists of the original tool).
    virtual bool istDatei(const QString &pfad) const;
    // True for any existing entry, folders included.
    virtual bool vorhanden(const QString &pfad) const;
    virtual QDateTime geaendert(const QString &pfad) const;
    virtual bool loeschen(const QString &pfad);
    // Never replaces an existing entry (as the Windows rename): fails when ziel exists.
    virtual bool umbenennen(const QString &von, const QString &ziel);
    // Never replaces an existing entry; a partly written copy is removed.
    virtual bool kopieren(const QString &von, const QString &ziel);
    // Forces the file's content to disk.
    virtual bool sichern(const QString &pfad);
};

// FileExists: an existing entry that is neither a folder nor anything unreadable.
bool FileExists(const QString &Path);

} // namespace dbverdichter
