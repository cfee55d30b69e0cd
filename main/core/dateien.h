#pragma once

// Files, folders and program paths, opening a file or address with its standard program, and
// the export of a query as a CSV file below the work folder.

#include "platform/ado/recordset.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

namespace Public {

// Hands an address to the desktop (QDesktopServices::openUrl by default; tests replace it).
// Returns the opener that was set before.
using Oeffner = std::function<bool(const QUrl &)>;
Oeffner dateioeffner_setzen(Oeffner oeffner);

// The address when it may reach the desktop: http, https, ftp or telnet with a host, mailto or
// tel; no control character. An invalid QUrl for anything else (file:, javascript:, ssh:, ...).
QUrl adresse_mit_schema(const QString &adresse);

// Opens an existing file, or an address adresse_mit_schema allows, with its standard program;
// anything else (such as a text from the database naming a program) is refused. Always 0.
qint32 datei_mit_standardprogramm_oeffnen(const QString &pfad);
// Hands an address adresse_mit_schema allows to the opener; false when it is refused or the
// opener could not start a program for it.
bool adresse_oeffnen(const QUrl &adresse);
// The same for a file with a verb; an empty verb becomes "Open", in the caller's variable too.
void datei_ausfuehren(const QString &pfad, QString &verb);

// Size of the file in bytes, "MB" or "GB", to two decimals; 0 for a missing file or another unit.
double dateigroesse_ermitteln(const QString &pfad, const QString &einheit);
bool ordner_existiert(const QString &pfad);
// Creates the folder and every missing folder above it; failures are passed over.
void verzeichnis_anlegen(const QString &pfad);
// The folder of an existing file with its closing "/"; "" when the file is not found.
QString ordner_von_datei(const QString &pfad);

// The program's data folder (created) followed by the file name: "Korvalis Vexa Kontor" in the
// user's documents folder, the default place of the database file and the work folder.
QString programm_datenpfad(const QString &datei);
// The folder of a platform folder identifier (0x23: common application data); "" when unknown.
QString ordner_pfad_holen(qint32 kennung);

// Copies a file, replacing the target; a missing source is reported in a message box.
void datei_kopieren(const QString &quelle, const QString &ziel);
// Copies `quelle` over `ziel` through a temporary file beside it: the target is replaced only
// by a complete copy, a failure leaves an existing target as it was. False with the reason in
// `fehler` (when given) on failure.
bool datei_ersetzen(const QString &quelle, const QString &ziel, QString *fehler = nullptr);
// Copies every file of the folder that matches the pattern; false when a copy failed (the rest
// is not copied then).
bool dateien_kopieren(const QString &muster, const QString &quellordner, const QString &zielordner);

// The number of line ends (CR LF, LF or a lone CR) of a text file; callers add 1 for the lines.
// modus 1: whole file (an empty file gives -1); 0: whole file below 1 MB, else in blocks;
// anything else: in blocks. "" gives 0. A file that cannot be read throws std::runtime_error.
qint32 zeilen_zaehlen(const QString &pfad, qint32 modus);

// Waits while a window titled "Exportieren" is open.
void export_fenster_abwarten();

// Asks for a file name and writes every row of the query to
// work folder/data/<unterordner>/export/<name>.csv: fields separated by ";", quoted where they
// hold ";", quotes or line breaks, values in the regional format, Windows-1252 with CR LF.
// When the rows cannot be read (logged), no file is written, an older one of the name stays,
// and the user is told so; the same for every export below.
void sql_als_csv_exportieren(const QString &sql, const QString &unterordner,
                             const QString &vorschlag);

// The same for the rows `oeffnen` reads (a query with bound values), with the field names as
// the first line. When the rows cannot be read (oeffnen or reading throws ado::Error), no file
// is written and the user is told so.
void csv_exportieren(const std::function<ado::Recordset()> &oeffnen, const QString &unterordner,
                     const QString &vorschlag);

// The bound form of sql_als_csv_exportieren: the rows of the statement with its values, no
// line of names; an empty statement exports nothing. When the rows cannot be read, no file is
// written and the user is told so.
void sql_als_csv_exportieren(const QString &sql, const QVariantList &werte,
                             const QString &unterordner, const QString &vorschlag);

// The same for lines made by the caller, without a first line of names. `lesen` returns nothing
// when the rows could not be read: then no file is written. With `ordner_anbieten` the closing
// message offers to open the folder, else it only names the file. `arbeitsordner` empty: the
// global work folder.
void csv_zeilen_exportieren(const std::function<std::optional<QStringList>()> &lesen,
                            const QString &unterordner, const QString &vorschlag,
                            bool ordner_anbieten, const QString &arbeitsordner = {});

// Who reads an exported file. A spreadsheet runs a cell beginning with "=", "+", "-", "@", tab
// or CR as a formula, so for it such a text gets a leading "'"; numbers ("-12,50", "+3 %") stay
// as they are. Files for other programs (bank files, automatic exports) keep every byte.
enum class CsvLeser { tabelle, programm };

// A value as one field of such a line: its text in the regional format, in quotes (inner quotes
// doubled) when it holds ";", quotes or line breaks.
QString csv_feld(const QVariant &wert, CsvLeser leser = CsvLeser::tabelle);

// The rows left in the record set as such lines: the values from column `erste_spalte` on, each
// first turned by `umformen` (column, value) when one is given. Throws ado::Error.
QStringList csv_zeilen_aus(ado::Recordset &rs, int erste_spalte,
                           const std::function<QVariant(int, const QVariant &)> &umformen = {},
                           CsvLeser leser = CsvLeser::tabelle);

// A typed or proposed text as a file name (without folder): characters a file name may not hold
// (folder separators, control characters, : * ? " < > |) become "_", blanks and dots at both ends
// go, at most 80 characters remain. Nothing when no name is left.
std::optional<QString> sicherer_dateiname(const QString &eingabe);

} // namespace Public
