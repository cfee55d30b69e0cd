#pragma once

// The one CSV export writer of the program: a query's rows as lines of values each followed by
// ";", optionally after the lines of an existing file, the query text and a header line.

#include <QString>
#include <QVariantList>
#include <functional>

namespace Datenexport_work {

// -1 while an export runs, else 0; a second export is refused meanwhile.
inline int csv_export_laeuft = 0;
// Set by the export designer to stop the running export after its current row.
inline bool csv_export_abbrechen = false;
// Where a non-silent export shows its progress (the export designer's status line).
inline std::function<void(const QString &)> statuszeile;

// Writes the rows of "Select <felder> from <tabelle>  <bedingung>" (or of `abfrage` when it is
// not empty) to `ziel`, Windows-1252 with CR LF. Names in `felder` and `tabelle` must be columns
// and tables of the database, else nothing is written; `werte` are bound to the "?" marks of
// the condition or the complete query. `verknuepfung`, when given, is the FROM text with the
// joins of the tables named in `tabelle` (built by the program, never typed). The flags count only
// when they are 1. The file is written beside the target and replaces it only when complete, so a
// failed export keeps the old file. Not silent, or with a complete query: a closing message offers
// to open the file.
void csv_export_schreiben(const QString &felder, const QString &tabelle, const QString &bedingung,
                          const QString &ziel, const QString &ordner, int anhaengen,
                          int spaltenbezeichnung, int abfragestring, int still,
                          const QString &abfrage, const QVariantList &werte = {},
                          const QString &verknuepfung = {});

// Why a field list naming a secret column (exportabfragen::geheime_spalte) is refused.
QString geheimes_feld_meldung(const QString &feld);

// The lines of an existing export file without its empty ones; a line ends at CR or CR LF.
QStringList alte_zeilen(const QByteArray &inhalt);

} // namespace Datenexport_work

namespace Datenexport_work {

// After an invoice is made or printed: when switched on (config.ini, Rechnungsverwaltung), the
// lines of the current company's invoices `von` to `bis` (leading digits of the texts) go to the
// default export query of "Rechnungen", silently, or through the export designer when asked
// for or when no default query with a path exists. A silent export that fails only logs.
void rechnung_csv_export(const QString &von, const QString &bis);
inline void rechnung_csv_export(qint64 von, qint64 bis)
{
    rechnung_csv_export(QString::number(von), QString::number(bis));
}

inline const QString bereich_fertig_text =
    QStringLiteral("Export abgeschlossen.(Das Export Verzeichnis kann in den Einstellungen bei der "
                   "Option Rechnungsdatenexport festgelegt werden.)");
inline const QString bereich_zahl_text =
    QStringLiteral("Bitte geben Sie die Rechnungsnummer als ganze Zahl ein, zum Beispiel 1024.");

// The invoice manager's range export: asks for the first and the last invoice number (both
// proposed `vorschlag`) and exports that range. A cancelled box ends it; an answer that is not a
// whole number is refused with bereich_zahl_text, never read as 0.
void rechnungsbereich_exportieren(qint64 vorschlag);

} // namespace Datenexport_work
