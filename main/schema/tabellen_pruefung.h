#pragma once

// The schema of the shared database, described once as data, and the one procedure that brings
// a live database up to a description. The procedure reads the catalogue of the live database
// (tables, columns, indexes) and sends only what is missing, so a second run sends nothing.
// Every failure is real and is reported; nothing is passed over by its error number.

#include "platform/ado/connection.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace schema {

// Type text of an insert time; on both kinds the time of the insert in local time.
inline const QString ZEITSTEMPEL = QStringLiteral("TIMESTAMP DEFAULT NOW");

// What a run does to a column that exists already (as a rule: nothing).
enum class Anpassung {
    keine,
    // A text column narrower than the description is widened, on both kinds.
    text_verbreitern,
    // On MySQL a column of another type gets the described one; on Access it stays.
    mysql_typ_angleichen,
};

struct Spalte
{
    QString name;
    // Type in Access words ("Text(30)", "CURRENCY", "Memo", "Date", "Integer DEFAULT 1"...).
    QString access;
    // Type in the same words where MySQL gets another one ("longtext" for a picture path that
    // Access holds as String(199), "time" for a time of day); empty: as Access.
    QString mysql = {};
    Anpassung anpassung = Anpassung::keine;
};

struct Index
{
    QString name;
    QStringList spalten;
    bool eindeutig = false;
    // Made on MySQL only: an index for a plan that only the server's statements take.
    bool nur_mysql = false;
};

struct Tabelle
{
    QString name;
    QVector<Spalte> spalten; // without ID: every table gets it with its creation
    QVector<Index> indexe;
    // What the table needs beyond columns and indexes (triggers, their first filling); runs at
    // the end of every check of the table. Throws ado::Error.
    void (*danach)(ado::Connection &) = nullptr;
    // MySQL: the InnoDB row format (ROW_FORMAT) every check brings the table to, a new one once
    // it has its columns; empty: the server's default. A table some row of which could be too
    // wide for that format keeps its own (the server refuses it; the check logs that).
    QString zeilenformat = {};
};

enum class Datenbankart { Access, MySQL };

// The one rule from Access type words to MySQL's:
//   Text(n), String(n)   -> VARCHAR(max(n, 64))  (see the .cpp for the 64)
//   Memo, longtext       -> LONGTEXT
//   CURRENCY             -> DECIMAL(19,4)         (Access's currency: 4 decimals)
//   DECIMAL(p,s)         -> DECIMAL(p,s)
//   Integer, Int         -> INT
//   Date, Time           -> DATE, TIME
//   TIMESTAMP DEFAULT NOW -> TIMESTAMP DEFAULT CURRENT_TIMESTAMP
// A trailing "DEFAULT x" is kept. Unknown words pass unchanged. Revisions that retype a column
// on MySQL use this rule too, so that a retyped column is what a new database gets.
QString mysql_typ(const QString &accessTyp);

// The width n of a Text(n)/String(n) type, 0 for other types.
int textbreite(const QString &accessTyp);

// The type text a column is sent with on the given kind.
QString spaltentyp(const Spalte &spalte, Datenbankart art);

// Brings one table of an open connection up to its description: creates it with its ID when it
// is missing (Access also gets the primary index INDEXNAME), adds each missing column in order,
// makes the column adjustments, brings a MySQL table to its row format and adds each missing
// index. Names compare without case. Throws ado::Error on any failure.
void tabelle_pruefen(ado::Connection &verbindung, const Tabelle &tabelle);

// The database kind of an open connection (3704 when it is closed).
Datenbankart art_von(ado::Connection &verbindung);

// Table names may come from callers (temporary sale tables): only letters, digits and "_".
bool gueltiger_name(const QString &name);

// The "Fehler" box: the error number as decimal text, CR LF, the description; information icon.
void fehler_zeigen(const ado::Error &fehler);

enum class Schritt { Oeffnen, Pruefen };

struct Modullauf
{
    // Opens the module's connection; default: the program-wide form of the current kind.
    std::function<void(ado::Connection &)> oeffnen;
    // Handles a failure; default: the "Fehler" box.
    std::function<void(const ado::Error &, Schritt)> fehler;
};

// One module run: opens a connection of its own, checks each table in order and closes it. The
// first failure is handed to the handler and ends the run; the tables checked before stay as
// they are. True when every table was checked.
bool tabellen_pruefen(const QVector<Tabelle> &tabellen, const Modullauf &lauf = {});

// Opens an Access-kind file (the connection properties of the program-wide form) or, when the
// current kind is MySQL, the MySQL form. For the modules that read their file from config.ini.
void verbindung_oeffnen_mit_pfad(ado::Connection &verbindung, const QString &pfad);

// The Access file named in config.ini: [Programmeinstellungen] DB_PFAD without trailing blanks,
// or daten001.mdb in the program folder when DB_PFAD_APP reads as exactly 1.
QString access_pfad_aus_config();

} // namespace schema
