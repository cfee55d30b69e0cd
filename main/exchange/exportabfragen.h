#pragma once

// The stored export queries of the export designer (table Datenexport_Einstellungen), grouped by
// the hand-over name of the calling window, and the designer's small rules.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace exportabfragen {

struct Abfrage
{
    qint64 id = 0;
    QString titel; // Abfrage_Bezeichnung
    QString felder; // comma-separated, as the designer lists them
    QString pfad; // EXPORTCSVPFAD
    bool standard = false;
    bool anhaengen = false;
    bool spaltenbezeichnung = false;
    bool abfragestring = false;
};

// The stored queries of the hand-over name, newest first.
QVector<Abfrage> liste(const QString &uebergabe);
// One stored query of the hand-over name.
std::optional<Abfrage> laden(qint64 id, const QString &uebergabe);
// The default query of the hand-over name (the last stored one when several claim it).
std::optional<Abfrage> standard(const QString &uebergabe);

// Stores a new selection unless the hand-over name has one with the same field list; a default
// one becomes the only default of its name. True when a row was stored.
bool neu_speichern(const QString &uebergabe, const Abfrage &abfrage);
// Stores the window's settings into the loaded query (field list included).
void aendern(const QString &uebergabe, const Abfrage &abfrage);
void loeschen(qint64 id, const QString &uebergabe);
// The new target path for every stored query of the name with exactly this field list.
void pfad_setzen(const QString &uebergabe, const QString &felder, const QString &pfad);

// Columns no export offers or writes, whoever hands over: stored passwords (encrypted or
// hashed) and card numbers, which the windows show only masked or on request.
bool geheime_spalte(const QString &tabelle, const QString &spalte);

// "Tabelle.Spalte" for each column of each piece of the table expression (cut at ",", each
// piece exactly as written), in the listing's order, secret columns left out; a piece that names
// no table adds nothing.
QStringList verfuegbare_felder(const QString &tabellen);

// A name chosen in the save dialog: every ".csv" removed, one appended; "" stays "".
QString csv_dateiname(const QString &gewaehlt);

// A stored flag ("0"/"1", leading blanks allowed) as set or not.
bool flagge(const QString &text);

} // namespace exportabfragen
