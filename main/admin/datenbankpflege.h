#pragma once

// The work behind the database tools window: clean-ups of log tables by age, removal of
// temporary sale tables, the count of tables, the reset of stored window places, the copy of the
// database file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace datenbankpflege {

// An age typed in days: a whole number of 1 or more (blanks around it allowed); nothing for
// anything else ("abc", "", "0", "-1", "1,5").
std::optional<int> alter_in_tagen(const QString &eingabe);
inline const QString alter_meldung = QStringLiteral(
    "Bitte geben Sie das Alter der zu löschenden Einträge als ganze Zahl von Tagen ein (1 oder "
    "mehr).");

// Rows of this date and later stay: the date `tage` days before `heute`.
QDate grenzdatum(const QDate &heute, int tage);

enum class Protokoll { AktionStatus, Kundenpreise, Bestandsaenderungen };

struct Altersbereinigung
{
    QString frage_anfang;
    QString frage_ende;
    QString befehl; // ends in "timestamp1 < ?"
};
const Altersbereinigung &altersbereinigung(Protokoll p);

// Deletes the rows older than the limit date after an audit line; stock-log rows of periods a Z
// closing counted stay until they are ten years old (aufbewahrung). "" when the statement ran,
// else the failure (logged).
QString nach_alter_bereinigen(Protokoll p, const QDate &grenze);

// "(insgesamt n Datensätze)" for the rows of the table ("" when it cannot be counted).
QString anzahl_text(const QString &tabelle);

// The tables of the current database; nothing when it cannot be opened.
std::optional<QStringList> tabellen();

// Drops every table whose name contains "verkauf_tmp" (letter case as written) whose sale lock no
// running program holds, right up to the drop; the number dropped.
int temporaere_verkaufstabellen_loeschen();

// Deletes the stored window places and sizes: of the current company on this workstation, or
// of every company and workstation.
void fensterplaetze_zuruecksetzen(bool nur_hier, int mandant, const QString &arbeitsplatz);

// The folder the copy is preset to: "Datenbankkopie" beside the database file (beside the work
// folder's content for a server).
QString kopierordner_vorgabe(const QString &datei, const QString &arbeitspfad);

// Copies the database as it stands now (a snapshot, never the live file) into the folder under
// the file's own name; the folder is made when missing. Never into a folder of the live data
// (sicherung::ordner_der_laufenden_daten) nor over the live file. The audit line follows the
// copy with its absolute path: "Datenbank kopiert nach …", or "Kopie der Datenbank nach …
// fehlgeschlagen: <Grund>"; a copy whose line cannot be written is removed again. A refusal
// writes no line. The failure as text, nothing when done.
std::optional<QString> datenbank_kopieren(const QString &datei, const QString &ordner);

} // namespace datenbankpflege
