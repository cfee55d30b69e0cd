#pragma once

#include "compactor/dateien.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dbverdichter {

// The files beside a database file P.
struct Begleitdateien
{
    QString sicherung; // P + ".bak": the database before compaction
    QString ziel; // P + ".tmp": the compacted copy until it takes the name P
    // Lock files whose presence means the database is open somewhere: P without its last four
    // characters + ".ldb" (the name the tool always tested) and, where that differs, P with its
    // extension replaced by ".ldb" (the name the database engine writes).
    QStringList sperren;
};
Begleitdateien begleitdateien(const QString &datenbank);

// A path as config.ini or the user gives it: "\" becomes "/", a relative path lies below the
// program folder. Empty stays empty.
QString pfadAufloesen(const QString &pfad, const QString &programmordner);

// The database path as the main program determines it: section Programmeinstellungen, key
// DB_PFAD; daten001.mdb in the program folder when DB_PFAD_APP reads as the number 1.
QString datenbankPfadLesen(const QString &configIni, const QString &programmordner);

enum class Startpruefung { Frei, PfadLeer, SperrdateiVorhanden };

enum class Ausgang {
    Erfolg,
    // A backup younger than the given minimum age: nothing was touched.
    Uebersprungen,
    // Another process (or this one) has the database open: nothing was touched.
    InGebrauch,
    // Nothing compacted; the database has its name (and content) as before the run.
    Fehlgeschlagen,
    // Nothing compacted and the database could not be given its name back: it lies under the
    // backup name. Only when the file system refused every way back.
    DatenbankUnterSicherungsname,
};

struct Ergebnis
{
    Ausgang ausgang = Ausgang::Fehlgeschlagen;
    QString fehler; // what went wrong, for the log

    // DBCompact's truth value: true for a compaction and for a skipped run.
    bool erfolgreich() const
    {
        return ausgang == Ausgang::Erfolg || ausgang == Ausgang::Uebersprungen;
    }
};

// Compacts the database file in place, keeping the file before compaction as P.bak.
class Verdichter
{
public:
    explicit Verdichter(Dateien &dateien)
        : m_dateien(dateien)
    { }

    // The tests before a run: an empty path, a lock file beside the database.
    Startpruefung pruefen(const QString &datenbank) const;

    // One run, with the lock file held alone throughout. mindestalterTage: a backup younger
    // than this many days skips the run.
    Ergebnis verdichten(const QString &datenbank, double mindestalterTage,
                        const QDateTime &jetzt = QDateTime::currentDateTime());

private:
    // Gives the backup the database name back (by copy when renaming is refused).
    bool zurueckbenennen(const QString &sicherung, const QString &datenbank, QString &fehler);

    Dateien &m_dateien;
};

// SQLite's VACUUM INTO: writes a compacted copy of quelle to ziel, which must not exist or be
// empty. The source is opened read-only. Returns "" or the error text.
QString vacuumInto(const QString &quelle, const QString &ziel);

} // namespace dbverdichter
