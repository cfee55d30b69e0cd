#pragma once

// The words of the searched article text columns, so that the first page of a contains-match
// ("LIKE '%text%'") in name order costs the page and the words that hold the text, not the
// shop's size. Triggers on Artikel keep both tables current on both kinds.
//
// Artikel_Woerter holds one row per word of a row's columns of a group, with the article's name
// beside it: its index (Gruppe, Wort, Bezeichnung, Zeile) gives a word's rows in the list's
// order. Artikel_Wortschatz holds the distinct words of each group (an entry whose rows are gone
// stays; it finds nothing). A word is a run between spaces, cut to `wortbreite` characters; a
// longer run gets, beside its beginning, a piece from every position 1 + k * (wortbreite -
// laengstes_muster) of the value. So a text without a space of up to `laengstes_muster`
// characters that a column holds lies inside one word of that column, and every word is a part
// of its column without a space: the rows holding the text are the rows of the words that hold
// it, found with the same LIKE. The words start within the first `suchtrigramme::stellen`
// characters of a value; a row with a longer value in the group gets a word NULL as well, and the
// search takes all of those rows as candidates and checks them.
//
// On MariaDB the words are kept by their bytes (a seek of one word finds only its own rows) and
// Wortschatz.Wort in the article columns' collation, for that LIKE; Bezeichnung is compared in
// the name's collation, so it sorts as Artikel does. On SQLite all are Jet's text, whose equal
// words a LIKE cannot tell apart.

#include "main/schema/tabellen_pruefung.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace suchwoerter {

inline const QString woerter_tabelle = QStringLiteral("Artikel_Woerter");
inline const QString wortschatz_tabelle = QStringLiteral("Artikel_Wortschatz");

inline constexpr int wortbreite = 100;
inline constexpr int laengstes_muster = 50;

// Group 0 the name; group 1 the columns of the search over all columns that have no table of
// their ends (suchtrigramme::artikel()).
inline constexpr int artikel_name = 0;
inline constexpr int artikel_alle = 1;
const QVector<QStringList> &gruppen();

// The descriptions for the schema check; the words' table sets up the triggers and fills both
// tables where the triggers are not as this program makes them.
schema::Tabelle woerter();
schema::Tabelle wortschatz();

// Creates or renews the triggers and the collations, then fills both tables afresh from
// Artikel. Throws ado::Error.
void einrichten(ado::Connection &verbindung);

// Whether `name` is one of these tables (each database fills its own).
bool eigene_tabelle(const QString &name);

// Whether a typed text (no wildcards of its own meant) is found through the words: not empty,
// at most `laengstes_muster` characters, and no character a LIKE could match a space with, nor
// a wildcard or escape sign.
bool durch_woerter(const QString &text);

// "SELECT Roh FROM Artikel_Wortschatz ..." of up to `hoechstens` + 1 words of group `gruppe`
// that hold `text` (as durch_woerter allows), its values appended to `werte`.
QString passende_woerter(int gruppe, const QString &text, int hoechstens, schema::Datenbankart art,
                         QVariantList &werte);

// The first `zeilen` rows in name order (Artikel_Bezeichnung, ID) that hold the word bound as
// its one "?", as their Bezeichnung and Zeile, for a UNION ALL.
QString seite_eines_worts(int gruppe, int zeilen, schema::Datenbankart art);
// The IDs of the first `zeilen` rows in name order among the rows of `seiten` (each one of
// seite_eines_worts), for a UNION ALL: the words' table orders them as Artikel does, so no other
// row of those words can come before them.
QString erste_zeilen(const QStringList &seiten, int zeilen, schema::Datenbankart art);
// The IDs of every row with a value of group `gruppe` longer than the words reach: candidates
// that must be checked.
QString lange_zeilen(int gruppe);

// MariaDB only, over `woerter` words of group `gruppe` bound as its "?" marks: the count of
// their rows, up to `hoechstens` (a statement of one value); and the IDs of their first
// `zeilen` rows in name order in one range of the words' index (0: all of them), for a UNION
// ALL. Rows the words' pages would give one by one, at the cost of a statement per word.
QString zeilen_der_woerter_zaehlen(int gruppe, int woerter, int hoechstens);
QString zeilen_der_woerter(int gruppe, int woerter, int zeilen);

} // namespace suchwoerter
