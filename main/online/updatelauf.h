#pragma once

// The steps of one update run that need no window: which files the list offers above a version,
// and the check of the downloaded files against the signed manifest before anything is handed to
// the launcher.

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
};

// Reads the local list copy (a "#" in its version ends the program there).
Dateiliste dateiliste_aufbauen(int vergleichsversion);

// The downloaded files in the staging folder against manifest.txt/manifest.sig there: the
// signature must verify with the configured key and every file of `dateien` must be listed with
// its SHA-256. "" when all holds, else why not (German).
QString update_dateien_pruefen(const QStringList &dateien);

// A verified staged launcher is put in place of the installed one (written beside it, then
// renamed). False when there is none staged or it could not be put in place.
bool neulader_aus_update_uebernehmen();

} // namespace online
