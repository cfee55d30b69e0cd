#pragma once

// The steps of one update run that need no window: which files the list offers above a version,
// and the check of the downloaded files against the signed manifest before anything is handed to
// the launcher.

#include "launcher/manifest.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace online {

struct Dateiliste
{
    int schritt = 1; // 2 once every version section above the compare version was read
    QString server_version; // as the list gives it
    QString versionszeile; // "Programmversion: ..." for the log box, "" when none
    QString info; // for lbl_update_info, "" when none
    QStringList dateien; // in the order read, each name once (case-blind)
    // Why the whole list is refused (German), "" when it is not: a name that is no plain file
    // name would be written outside the staging folder.
    QString fehler;
};

// Reads the local list copy (a "#" in its version ends the program there).
Dateiliste dateiliste_aufbauen(int vergleichsversion);

// What is fetched is named by the verified manifest in `ordner` (of release `mindest_release` or
// newer), not by the unsigned list: the manifest's entry of each list name (case-blind), once.
// Empty and *fehler set (German) when the manifest does not verify or lacks one of the names.
QList<neulader::ManifestEintrag> zu_ladende_dateien(const QString &ordner,
                                                    const QStringList &listennamen,
                                                    qint64 mindest_release, QString *fehler);

// The most bytes the download of a listed file may bring: its size in the signed manifest, for a
// manifest of the older form the cap of any program file (inet::programmdateiGrenze).
qint64 ladegrenze(const neulader::ManifestEintrag &eintrag);

// The downloaded files in `ordner` against manifest.txt/manifest.sig there: the signature must
// verify with the configured key, the release must be `mindest_release` or newer and every file
// of `dateien` must be listed with its SHA-256. "" when all holds, else why not (German).
QString update_dateien_pruefen(const QString &ordner, const QStringList &dateien,
                               qint64 mindest_release);

// Moves the checked files, the manifest and its signature from `ordner` (a folder inside the
// staging folder) into the staging folder, where the launcher takes them. False when one could
// not be moved.
bool in_staging_uebernehmen(const QString &ordner, const QStringList &dateien);

// A verified staged launcher is put in place of the installed one (written beside it, then
// renamed). False when there is none staged or it could not be put in place.
bool neulader_aus_update_uebernehmen();

} // namespace online
