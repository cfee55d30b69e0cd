#pragma once

// Narrow tables of the three-character pieces (trigrams) of searched text columns, so that a
// contains-match ("LIKE '%text%'") finds its candidate rows by index seeks whose cost follows
// the number of hits, not the number of rows. Triggers on the source table keep a table current
// on both kinds, whoever writes the rows (the program, an import, another workstation).
//
// A table only narrows: a row whose column matches a typed text holds every trigram of every
// piece of that text between its wildcards, so the candidates hold every hit, and maybe a few
// more; the search still checks its own condition on the source table. A text without a piece
// of three characters has no trigram and is searched as before.
//
// The trigrams are compared as the kind's LIKE compares characters: on MariaDB in the source
// columns' collation (the table's column is given it), on SQLite case-folded as Jet's LIKE.
//
// A table of short codes keeps, instead of the three characters at each position, the rest of
// the value from there (its ends, up to `endenbreite` characters). A piece of a pattern is then
// found by one range seek on the ends it begins: its candidates are the rows holding it, however
// common its trigrams are (every piece of three digits is in thousands of codes of a large
// shop, a whole code in one).

#include "main/schema/tabellen_pruefung.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace suchtrigramme {

// One table of trigrams over one source table. Each group of columns has its number (its
// index in `gruppen`); the trigrams of all its columns are kept under it, so a search finds the
// rows where any column of the group holds them.
struct Quelle
{
    QString tabelle; // the trigram table
    QString quelle; // the source table, keyed by ID
    QVector<QStringList> gruppen;
    bool enden = false; // the ends of the values, not their trigrams
};

// The longest end kept: the width of the widest code column.
inline constexpr int endenbreite = 50;

// Articles: group 0 the EAN, group 1 the article number; their ends.
const Quelle &artikel();
inline constexpr int artikel_ean = 0;
inline constexpr int artikel_nummer = 1;
// Customers: group 0 the columns the customer search over all columns ("ALLE") looks at.
const Quelle &kunden();
// The vocabulary of the article words (suchwoerter): group 0 the ends of its words, so that the
// words holding a typed text are found without reading every word of a large shop.
const Quelle &wortschatz();

// The description of the table for the schema check (columns, indexes, its set-up).
schema::Tabelle tabelle(const Quelle &quelle);
// The numbers the triggers of every trigram table read (each table's set-up makes them too).
// The numbers 1 to `stellen`, the positions the triggers read a value at.
inline constexpr int stellen = 4000;
schema::Tabelle stellen_tabelle();

// Creates or renews the triggers and the trigram table's collation where they are not as this
// program makes them, and then fills the table afresh from the source. Throws ado::Error.
void einrichten(ado::Connection &verbindung, const Quelle &quelle);

// The changes of a source table its triggers follow, with the suffix of each trigger's name.
struct Ereignis
{
    const char *name;
    const char *wann;
};
inline constexpr Ereignis ereignisse[] = {
    {"neu", "INSERT"}, {"aendern", "UPDATE"}, {"weg", "DELETE"}};

// A trigger's condition that one of `spalten` or the ID changed; MariaDB compares the bytes, as
// its collation would find "a" and "A" equal.
QString geaendert(const QStringList &spalten, schema::Datenbankart art);

// The collation of a text column on MariaDB (empty when the table lacks it). Throws ado::Error.
QString sortierung(ado::Connection &verbindung, const QString &tabelle, const QString &spalte);

// Runs `schritt` with the bounds {first ID, last ID} of each portion of `portion` IDs of
// `tabelle` that holds a row, from its least ID to its greatest, so that no statement filling from
// a large table outlasts the connection's wait for an answer. Throws ado::Error.
void in_portionen(ado::Connection &verbindung, const QString &tabelle, qint64 portion,
                  const std::function<void(const QVariantList &)> &schritt);
// The longest value (in characters) of each of `spalten` among the rows of `tabelle` with an ID
// in `bereich` (first and last), 0 where all are empty or NULL. Throws ado::Error.
QVector<qint64> laengste_werte(ado::Connection &verbindung, const QString &tabelle,
                               const QStringList &spalten, const QVariantList &bereich);

// Whether `name` is a table this module fills (each database fills its own, so a copy of the
// rows into another database leaves them out).
bool eigene_tabelle(const QString &name);

// The triggers of the database, by their name in lower case, with what identifies their form:
// the body on MariaDB, the whole statement on SQLite. Throws ado::Error.
QHash<QString, QString> vorhandene_ausloeser(ado::Connection &verbindung, schema::Datenbankart art);

// The trigrams of a LIKE pattern as both kinds read it, in characters (code points): of the
// pieces between "%", "_" and "\" (which is an escape on MariaDB). Distinct, in their order.
QStringList trigramme(const QString &muster);

// "SELECT DISTINCT ... AS ID FROM <table> ..." of the candidate IDs for rows whose columns of
// group `gruppe` match the LIKE pattern `muster`, its values appended to `werte`; nullopt when
// the pattern has no trigram (the plain statement must run). On a table of ends the candidates
// are the rows with the pattern's longest piece (on SQLite its longest run of ASCII); on one of
// trigrams the rows with up to six of its trigrams.
std::optional<QString> kandidaten(const Quelle &quelle, int gruppe, const QString &muster,
                                  schema::Datenbankart art, QVariantList &werte);

// On a table of ends, the ends behind kandidaten() ("SELECT Zeile ..."), a row once for each end:
// read without making them distinct, a count of them bounds the candidates from above at less
// cost. nullopt where kandidaten() has none or on a table of trigrams.
std::optional<QString> enden_der_kandidaten(const Quelle &quelle, int gruppe, const QString &muster,
                                            schema::Datenbankart art, QVariantList &werte);

// On a table of ends, the same for a longest piece of one or two characters: the rows with an
// end that begins with it. Only a part of the rows holding it (a value's last two characters
// begin no end), so a count of many, never the whole set. nullopt for no piece or a table of
// trigrams.
std::optional<QString> kurze_kandidaten(const Quelle &quelle, int gruppe, const QString &muster,
                                        schema::Datenbankart art, QVariantList &werte);

} // namespace suchtrigramme
