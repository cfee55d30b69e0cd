#pragma once

// One backup run: a snapshot of the database (SQLite's online backup of the Access-kind file,
// checked by quick_check, or mariadb-dump in one transaction on MariaDB, checked for its end),
// then the snapshot and, for a complete backup, the work folder with config.ini,
// installation.ini and the letter templates of the program folder (never the key file of the
// stored passwords) packed by 7-Zip or RAR, or copied, into the backup folder. Each archive, and
// the copied database, is written beside its place, checked, and only then replaces the earlier
// one, which stays as a dated generation. Every outside program is waited for (window events keep
// running meanwhile) and its exit code decides; an archive counts once the packer's own test
// passed.

#include "main/admin/sicherung_einstellungen.h"
#include "main/core/serverzugang.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sicherung {

struct Auftrag
{
    QString ziel; // the backup folder (created when missing)
    Werkzeug werkzeug = Werkzeug::SiebenZip;
    bool komplett = true; // database and work folder; else the database only
    QString arbeitspfad; // work folder, without trailing "/"
    QString programmordner; // where the packers are looked for first
    bool mysql = false;
    QString db_pfad; // the Access-kind file
    Public::Serverzugang server; // the MariaDB database
    bool tls_pruefen = false; // the connection's TLS setting: verified TLS, against `tls_ca`
    QString tls_ca; // when named
};

// The database of the program's settings (kind, file, server with its TLS setting) into `a`.
void datenbank_der_einstellungen(Auftrag &a);

// What the run tells: one status line at a time.
using Statuszeile = std::function<void(const QString &zeile)>;

// Runs the backup and writes its status lines, ending with "Datensicherung beendet. (time)" or
// "Datensicherung NICHT ERFOLGREICH. (time, reason)". True when every step succeeded.
bool sichern(const Auftrag &auftrag, const Statuszeile &status);

// True when `ziel` is a folder of the live data, through links too: the live database's folder
// (`db_pfad`, "" for a server), the program folder, the work folder, or the work folder's
// data/tmp and what lies below it. No backup and no copy of the database goes there.
bool ordner_der_laufenden_daten(const QString &ziel, const QString &arbeitspfad,
                                const QString &programmordner, const QString &db_pfad);
// True when both paths name the same file, through links too (also when neither exists yet).
bool gleiche_datei(const QString &a, const QString &b);

// The remembered failure (gemerkter_fehlschlag) in a message; nothing when none is remembered.
void fehlschlag_zeigen();

// The names of the archives.
inline const QString datenbankarchiv_7z = QStringLiteral("Datensicherung_Datenbank.zip");
inline const QString arbeitsarchiv_7z = QStringLiteral("Datensicherung.zip");
inline const QString datenbankarchiv_rar = QStringLiteral("Datensicherung_Datenbank.rar");
inline const QString arbeitsarchiv_rar = QStringLiteral("Datensicherung.rar");

// How many earlier archives of each kind stay beside the newest one, each named
// "<archive>.<date time of its writing>.old".
inline constexpr int aufbewahrte_generationen = 7;

// The dump of mariadb-dump ends with its closing comment (not cut off).
bool abzug_vollstaendig(const QString &datei);

// The check of a copied database: the dump's closing comment (`abzug`), else PRAGMA quick_check
// of the Access-kind file. What it found wrong, as German text; nothing for a sound copy.
std::optional<QString> kopie_pruefen(const QString &datei, bool abzug);

// The program file: the program folder's own first, then the search path; "" when neither.
QString programm_finden(const QString &name, const QString &programmordner);

// An outside program run to its end while window events keep running.
struct Prozessergebnis
{
    bool gestartet = false;
    int exitcode = -1;
    bool abgestuerzt = false;
    QString ausgabe; // the last lines it wrote (stdout and stderr)
};
Prozessergebnis programm_abwarten(const QString &programm, const QStringList &argumente);

// Copies the folder's content (subfolders, also empty ones) into `ziel`, replacing files there;
// files ending in ".mdb" and the folder `auslassen` (with what lies below it) stay out. The
// first failure, as German text; nothing when all was copied.
std::optional<QString> ordner_kopieren(const QString &quelle, const QString &ziel,
                                       const QString &auslassen);

} // namespace sicherung
