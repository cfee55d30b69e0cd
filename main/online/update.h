#pragma once

// The update list on the download server (upd_start_dat_list.htm, an INI text): the newest
// version, the files each version brings, the check at start and the launcher fetch.

#include <QString>
#include <functional>

namespace online {

// The launcher's file in the program folder.
inline const QString neulader_datei = QStringLiteral("neulader");

// A version text's leading decimal number ("." as the point); anything else reads 0.
double version_als_zahl(const QString &text);

// `version` of section GLOBAL in the local list copy, "" when missing. A "#" in it stops the
// program (forced stop) and gives "".
QString server_version_lesen();

// `anzahl` of the version's section, rounded half to even; 0 when missing.
qint16 update_ini_anzahl_lesen(int version);

// The files the list names for one version, in the order of their keys.
QStringList update_dateien_lesen(int version);

// What the check needs of windows built elsewhere.
struct Updateumgebung
{
    std::function<void()> update_fenster_zeigen; // opens Programm_Update, does not wait
    QString hersteller_url; // the maker's web address, without closing "/"
    bool limora = false; // the other product's look
    // The running program's file name without extension; set by the program's main, "" in
    // tests of the windows.
    QString programmname;
};
Updateumgebung &updateumgebung();

// Once per program start: counts the start and, at every tenth (2nd, 12th, ...) unless switched
// off, fetches the list and offers a newer version.
void update_pruefen();

// Fetches the launcher when the program folder has none. It is put in place only when the
// signed manifest fetched with it verifies and lists its SHA-256. "" when the launcher is there
// afterwards, else why not (German).
QString neulader_bereitstellen();

// The files in `ordner` against manifest.txt and manifest.sig there: the signature verifies with
// the configured key, the manifest is of release `mindest_release` or newer and each file is
// listed with its SHA-256. False (the reason logged, and German in *grund) else.
bool gegen_manifest_geprueft(const QString &ordner, const QStringList &dateien,
                             qint64 mindest_release, QString *grund = nullptr);

// Puts a checked launcher into the program folder (written beside it, then renamed), executable.
bool neulader_ablegen(const QByteArray &inhalt);

// Fetches a file the program folder lacks (the bar-code font) from the update folder, checked as
// the launcher is (the signed manifest fetched with it lists its SHA-256 and size), and puts it
// in place (written beside it, then renamed), so a failed or half fetch never installs a file.
// `name` is a plain file name. True when the file is there afterwards.
bool programmdatei_laden(const QString &name);

} // namespace online
