#pragma once

// Saving a record window's changes without overwriting what another workstation saved
// meanwhile. The window keeps the values of its record's columns as it loaded them; the save
// writes only the columns whose value differs from that, and only while the stored row still
// holds every loaded value. Otherwise nothing is written and the window tells the user
// (datensatz_geaendert_fragen) and offers to load the record again.
//
// The check reads the row inside the caller's transaction, locked (on MariaDB by
// SELECT ... FOR UPDATE, on the Access kind by the write lock every transaction takes when it
// begins), and compares in the program, not in the statement's WHERE: the loaded and the stored
// values then pass the same read and conversion, and a comparison in SQL would follow the
// column's collation (MariaDB and our Jet compare text without regard to case, MariaDB ignores
// trailing blanks), so a change of letter case at another workstation would go unnoticed.
//
// New records: insert with datensatz_einfuegen, which returns the key the insert gave on the
// same connection; never look a new row up by its number or name.

#include "platform/ado/connection.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace Public {

// Column name -> value.
using Spaltenwerte = QMap<QString, QVariant>;

// The loaded values of `spalten` from a record set's current row (columns it lacks are left out).
Spaltenwerte spaltenwerte_aus(ado::Recordset &rs, const QStringList &spalten);

// True when two column values are the same value: Null only equals Null, numbers compare by
// value whatever their type, a date equals the same date at midnight.
bool gleicher_wert(const QVariant &a, const QVariant &b);

struct Datensatzaenderung
{
    enum class Art {
        Gespeichert, // the changed columns are written (also when nothing had changed)
        Geaendert, // another workstation changed the row since it was loaded: nothing written
        Geloescht, // the row is gone: nothing written
    };
    Art art = Art::Gespeichert;
    QStringList geschrieben; // the columns written
};

// In the caller's transaction on `verbindung` (Connection::BeginTrans or a Transaktion): locks the
// row of `tabelle` whose `ID` is `id`, checks it still holds `geladen`, and writes the columns of
// `neu` that differ from `geladen`; columns of `neu` that `geladen` lacks are always written and
// not checked. Values are bound. Throws ado::Error; the caller rolls back.
Datensatzaenderung datensatz_aendern(ado::Connection &verbindung, const QString &tabelle, qint64 id,
                                     const Spaltenwerte &geladen, const Spaltenwerte &neu);

// Inserts `werte` into `tabelle` on `verbindung` and returns the new row's ID, as the insert
// gave it on this connection. Throws ado::Error, also when no ID came back.
qint64 datensatz_einfuegen(ado::Connection &verbindung, const QString &tabelle,
                           const Spaltenwerte &werte);

// The message when another workstation changed the record.
QString datensatz_geaendert_meldung();
// Shows it with Yes/No; true when the user wants the record loaded again.
bool datensatz_geaendert_fragen();

} // namespace Public
