#pragma once

// The one CSV export writer of the program: a query's rows as lines of values each followed by
// ";", optionally after the lines of an existing file, the query text and a header line.

#include <QString>
#include <QVariantList>
#include <functional>

namespace Datenexport_work {

// -1 while an export runs, else 0; an export with progress is refused meanwhile.
inline int csv_export_laeuft = 0;
// Set by the export designer to stop its running export after the current row.
inline bool csv_export_abbrechen = false;
// Where a non-silent export shows its progress (the export designer's status line).
inline std::function<void(const QString &)> statuszeile;

enum class Exportausgang {
    nichts, // not started: no fields or target, a name refused, another export with progress
    geschrieben,
    abgebrochen, // stopped by the designer: the rows up to then are in the file
    fehlgeschlagen, // the query, a row or the file failed: the file is as it was
};
struct Exportergebnis
{
    Exportausgang ausgang = Exportausgang::nichts;
    qint64 zeilen = 0; // data lines made
};

// Writes the rows of "Select <felder> from <tabelle>  <bedingung>" (or of `abfrage` when it is
// not empty) to `ziel`, Windows-1252 with CR LF. Names in `felder` and `tabelle` must be columns
// and tables of the database, else nothing is written; `werte` are bound to the "?" marks of
// the condition or the complete query. `verknuepfung`, when given, is the FROM text with the
// joins of the tables named in `tabelle` (built by the program, never typed). The flags count only
// when they are 1. All lines are made before the file is touched: appending adds them after the
// file's bytes without rewriting them, replacing writes beside the target and replaces it only
// when complete, so a failed export keeps the old file. Not silent, or with a complete query: a
// closing message says what happened and offers to open a written file. A silent export never
// lets window events run, so it also runs while an export with progress does.
Exportergebnis csv_export_schreiben(const QString &felder, const QString &tabelle,
                                    const QString &bedingung, const QString &ziel,
                                    const QString &ordner, int anhaengen, int spaltenbezeichnung,
                                    int abfragestring, int still, const QString &abfrage,
                                    const QVariantList &werte = {},
                                    const QString &verknuepfung = {});

// Why a field list naming a secret column (exportabfragen::geheime_spalte) is refused.
QString geheimes_feld_meldung(const QString &feld);

// The closing message of an export whose query or rows failed; `datei_da`: a file was there.
QString abfrage_fehlgeschlagen_meldung(const QString &ziel, bool datei_da);

} // namespace Datenexport_work

namespace Datenexport_work {

enum class Rechnungsexport {
    aus, // switched off
    keine_nummern, // a number 0 or less
    im_designer, // the export designer was shown and told the user itself
    geschrieben,
    leer, // no invoice line in the range
    fehlgeschlagen, // nothing written; the user was told which invoices are missing
};

// After an invoice is made or printed: when switched on (config.ini, Rechnungsverwaltung), the
// lines of the current company's invoices `von` to `bis` (leading digits of the texts) go to the
// default export query of "Rechnungen", silently, or through the export designer when asked
// for or when no default query with a path exists. A silent export that fails says which
// invoices are missing from the file.
Rechnungsexport rechnung_csv_export(const QString &von, const QString &bis);
inline Rechnungsexport rechnung_csv_export(qint64 von, qint64 bis)
{
    return rechnung_csv_export(QString::number(von), QString::number(bis));
}

inline const QString bereich_fertig_text =
    QStringLiteral("Export abgeschlossen.(Das Export Verzeichnis kann in den Einstellungen bei der "
                   "Option Rechnungsdatenexport festgelegt werden.)");
inline const QString bereich_zahl_text =
    QStringLiteral("Bitte geben Sie die Rechnungsnummer als ganze Zahl ein, zum Beispiel 1024.");
inline const QString bereich_aus_text =
    QStringLiteral("Der Export der Rechnungsdaten ist ausgeschaltet. Er kann in den Einstellungen "
                   "bei der Option Rechnungsdatenexport eingeschaltet werden.");
QString bereich_leer_text(qint64 von, qint64 bis);
QString rechnungsexport_fehlgeschlagen_text(qint64 von, qint64 bis, const QString &ziel);

// The invoice manager's range export: asks for the first and the last invoice number (both
// proposed `vorschlag`) and exports that range. A cancelled box ends it; an answer that is not a
// whole number is refused with bereich_zahl_text, never read as 0. The closing message says
// what happened: exported, switched off, no invoice line in the range (a failure has been told).
void rechnungsbereich_exportieren(qint64 vorschlag);

} // namespace Datenexport_work
