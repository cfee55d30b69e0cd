#pragma once

// The query of the article list (artikelliste_laden) without the window: from the state of the
// search bar, the filter boxes, the view and the sort to one statement with "?" marks and its
// bound values. Every value a user typed is bound; the SQL text holds only column names of
// Artikel (checked against its description and quoted for the database kind), fixed words and
// the row limit.
//
// The list's selection is kept as values that can be run again (SQL_String_Artikelliste,
// SQL_Bedingung_Artikelliste): the bulk change, the labels and the exports repeat it through
// these types instead of splicing the text into statements of their own.

#include "main/articles/listenansichten.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace artikel {

// The IDs of a first page found on the narrow index of the searched column before its rows are
// read. MariaDB answers a contains-match under a row limit by walking the order's index and
// reading every row it passes, which on a large shop is most of the table; the IDs are found
// faster on the searched column's own index, and the page is then read by its IDs.
struct Vorauswahl
{
    QString sql; // "SELECT ID FROM Artikel WHERE ..." with the statement's conditions
    QVariantList werte;
    // Every matching ID, taken only when there are at most `hoechstens`; with more, `viele`
    // runs, or the statement as it stands (the order's index then soon finds a page of rows).
    int hoechstens = 0;
    QString spalten; // the statement's result columns
    QString ordnung; // " ORDER BY ..." and the row limit
    // Where `sql` finds candidates (a trigram table narrows, and a few rows may not match), the
    // statement's conditions, checked again on the rows: " AND ..." with its values.
    QString pruefung;
    QVariantList pruefwerte;
    // The statement for a text that more rows hold than are read by ID: the page in the list's
    // order, cut by its limit, which soon finds its rows among so many. Empty: the statement as
    // it stands.
    QString viele;
    QVariantList viele_werte;
    // On MariaDB, where the candidates are exactly the rows with the text: `zaehlen` runs
    // first and gives the count of the candidates (cut above `hoechstens`) and the highest ID,
    // which tells the shop's size. A walk in name order to a page costs the index entries it
    // passes (about the shop's rows over the candidates' per page), reading the candidates by
    // ID their number: up to `wenige_je_wurzel` times the square root of the highest ID (and
    // `hoechstens`) they are read by `wenige` in one statement, above it the page by `viele`.
    QString zaehlen;
    QVariantList zaehlwerte;
    // On MariaDB, where the page is in name order (ascending), through the words: with more
    // candidate IDs than this page's rows, the name's index walks to the first of them when
    // they are more than `wenige_je_wurzel` times the square root of the highest ID; where a
    // row of that page lacks the text, the page is read by the IDs. 0: by the IDs.
    int namensweg_seite = 0;
    bool zuerst_zaehlen = false;
    QString wenige;
    QVariantList wenige_werte;
    double wenige_je_wurzel = 0;
    // Statements of rows that hold the text, each a part of them ("SELECT DISTINCT ID ..." cut to
    // one more than its `hoechstens`): one that comes back with more tells of many rows before
    // anything else is read. Where they all find fewer and there is no `sql`, the statement runs
    // as it stands.
    struct Anteil
    {
        QString sql;
        QVariantList werte;
        int hoechstens = 0;
        // A code column's rows: with more, `Woerter::codes_viele` may stand for them.
        bool code = false;

        bool operator==(const Anteil &) const = default;
    };
    QVector<Anteil> anteile;

    // Where set, `sql` is made when the statement runs: the IDs of the first page of each word
    // that holds the text, and of `weitere`.
    struct Woerter
    {
        QString sql; // the matching words, one more than `hoechstens`
        QVariantList werte;
        int hoechstens = 0; // with more words, the statement runs as it stands
        QString je_wort; // a word's first page (Bezeichnung, Zeile), its "?" the word
        // The first `seite` of all words' pages together, in name order: their IDs.
        int seite = 0;
        QStringList weitere; // more statements of candidate IDs, with their values
        QVariantList weitere_werte;
        // On MariaDB, the name's group: `walk` ("SELECT ID ..." of the page in name order,
        // with `walk_werte`, its bound of rows examined appended) walks the name's index and
        // gives up after some entries; a page it finds ends the search. It runs before the words
        // are sought where that reads every word (`walk_zuerst`), else where more than `wenige`
        // words hold the text and fewer than half of them begin with it (`text`, as typed). Of so
        // many words with few rows the page is read in one range of the words' index (`gruppe`);
        // -1: by their pages.
        QString walk;
        QVariantList walk_werte;
        QString text;
        bool walk_zuerst = false;
        int wenige = 0;
        int gruppe = -1;
        // The code columns' candidate IDs, and, where a code anteil tells of more rows than
        // are read by ID, the IDs of the first page of the rows whose codes hold the text (on
        // MariaDB; empty: the list's order with the statement's condition).
        QStringList codes;
        QVariantList codes_werte;
        QString codes_viele;
        QVariantList codes_viele_werte;

        bool operator==(const Woerter &) const = default;
    };
    std::optional<Woerter> woerter;

    bool operator==(const Vorauswahl &) const = default;
};

// A statement with its bound values, its names quoted for one database kind.
struct Abfrage
{
    QString sql;
    QVariantList werte;
    schema::Datenbankart art = schema::Datenbankart::Access;
    // Where set, the rows are found by their IDs first; the result is the same as of `sql`.
    std::optional<Vorauswahl> vorauswahl;

    // Runs it on `verbindung` (which must be of the same kind) into a client-side snapshot.
    // Throws ado::Error.
    ado::Recordset oeffnen(ado::Connection &verbindung) const;
    // The same on a connection of its own to the current database (client cursor).
    ado::Recordset oeffnen() const;

    bool operator==(const Abfrage &) const = default;
};

// The selection of the article list: its conditions and its order with their bound values.
struct Artikelauswahl
{
    QString bedingung; // " WHERE ..." with "?" marks
    QString ordnung; // " ORDER BY ..."
    QVariantList werte;
    schema::Datenbankart art = schema::Datenbankart::Access;

    // The condition part as the list keeps it: conditions and order.
    QString text() const { return bedingung + ordnung; }

    // "SELECT <spalten> FROM Artikel" with this selection; every column when `spalten` is empty.
    // The names are checked against Artikel; throws ado::Error (ErrorsInCommand) for a name
    // Artikel lacks.
    Abfrage auswahl(const QStringList &spalten = {}) const;

    bool operator==(const Artikelauswahl &) const = default;
};

// Without a row limit a list or search shows the first page of its result this many rows long at
// once, found through the search tables where they serve, and the rest when it is read: a page
// that comes back full is followed by the whole statement, whose first rows are the page's.
constexpr int erste_seite_zeilen = 100;

// The search bar, the filter boxes, the view and the sort state, as the window holds them.
struct Listensteuerung
{
    QString txt_Suchstring;
    QString Combo_suche_in_Spalte = QStringLiteral("EAN");
    QString Combo_suche_nach_Datum; // "" = no date filter
    QDate txt_DATUM_von; // a null date: the picker holds no date
    QDate txt_DATUM_bis;
    QString Combo_Kategorie2; // Kategorie1
    QString Combo_Kategorie2B; // Kategorie2
    QString Combo_Kategorie2C; // Kategorie3
    QString Combo_HauptLager_Auswahl2; // Hauptlager
    QString Combo_LAGERORT_im_Lagerl_Auswahl2; // Lagerort
    bool Check_Lagerartikel = false;
    bool Check_POS = false;
    bool Check_BestandgroesserNull = false;
    QString Combo_Lieferant = QStringLiteral("Lieferant1");
    QString Lieferant;
    // The texts of the filter boxes txt_suchfeld by index (0 lies over the ID column); missing
    // indexes are empty boxes.
    QStringList txt_suchfeld;
    int ansicht = eigene_ansicht; // tab index of SSTab1_Ansicht
    QString eigene_felder; // the own view's stored field list
    QString Sortier_Spalte;
    QString Sortier_Richtung; // "vorwärts", "rückwärts" or ""
    int zeilenlimit = 0; // 0: no limit (Check_DATENSATZ_ABFRAGE_LIMIT off), else 100
    // Without a row limit: the rows of the first page, shown before the rest (0: all at once).
    int erste_seite = erste_seite_zeilen;
};

// The entries of Combo_suche_in_Spalte and Combo_suche_nach_Datum (after its empty entry).
const QStringList &suchspalten();
const QStringList &datumsspalten();

struct Artikellistenabfrage
{
    int letzter_Spalten_Index = 8;
    QStringList spalten; // the view's columns by grid index, ID first
    QString ergebnisspalten; // the same as the statements name them
    Abfrage SQL_String_Artikelliste; // without the row limit
    Artikelauswahl SQL_Bedingung_Artikelliste;
    Abfrage listenabfrage; // what the list runs: with the row limit
    // Without a row limit: listenabfrage cut to the first page (Listensteuerung::erste_seite).
    std::optional<Abfrage> erste_seite;
    int seitenlaenge = 0; // its rows

    // The first page where there is one, else listenabfrage, on a connection of its own;
    // `rest_folgt` tells whether the page came back full, so that listenabfrage may hold more.
    // Throws ado::Error.
    ado::Recordset seite_oeffnen(bool &rest_folgt) const;
};

// Builds the list query for a database kind. Throws ado::Error (ErrorsInCommand), after a log
// line, where no query can be built: a search text that is no whole number while the search
// column is "ID", or a search, date or supplier column outside its fixed list. Own-view columns
// and a sort column that Artikel lacks are dropped with a log line.
Artikellistenabfrage artikelliste_abfrage(const Listensteuerung &steuerung,
                                          schema::Datenbankart art);

// The database kind of the current settings (Public::DB_Anbindung).
schema::Datenbankart aktuelle_datenbankart();

// A header click on grid column `spalte` of a list with these columns: the column becomes
// Sortier_Spalte and the direction toggles ("vorwärts" unless it was "vorwärts"). An index
// outside the columns changes nothing.
void kopfklick(Listensteuerung &steuerung, const QStringList &spalten, int spalte);

// The sort direction after a click on a column header: "rückwärts" after "vorwärts", else
// "vorwärts".
QString umgekehrte_richtung(const QString &richtung);
// The direction as SQL: " DESC" for "rückwärts", else " ASC".
QString sql_richtung(const QString &richtung);
// The query cut to its first `zeilenlimit` rows (TOP on Access, LIMIT on MySQL); 0 cuts nothing.
void zeilen_begrenzen(Abfrage &abfrage, int zeilenlimit, schema::Datenbankart art);

// A column name quoted for the kind: [name] for Access, `name` for MySQL. Only for names that
// artikelspalte() (or another description) gave.
QString bezeichner(const QString &name, schema::Datenbankart art);

// "Contains `text`" for every article search: the pattern to bind, in which a typed "%" or "_"
// keeps its wildcard meaning, and the comparison it goes with (" LIKE ?").
QString enthaelt_muster(const QString &text);
const QString &like_enthaelt();

// On MariaDB, the first page of a statement on Artikel whose only condition is a contains-match on
// the indexed column `suchspalte` is found by its IDs first: in one statement when the page is
// ordered by that column (its index gives the IDs in order), else through a Vorauswahl, whose
// candidates come from the trigram table. Where the column has one and the text a piece of
// three characters, the rows of a page are found through that Vorauswahl on both kinds; a
// shorter piece tells by the ends it begins whether many rows hold it. A text that more rows
// hold than are read by ID is read in the list's order (where that is an indexed column,
// ascending), whose index soon finds a page of them. `spalten` are its result columns,
// `bedingung` " WHERE ..." with `werte`, `ordnung` its " ORDER BY ...". Elsewhere nothing
// changes.
void erste_seite_ueber_ids(Abfrage &abfrage, const QString &spalten, const QString &bedingung,
                           const QString &ordnung, const QString &suchspalte,
                           const QString &sortierspalte, int zeilenlimit);

// The first page in name order (Artikel_Bezeichnung, ID ascending) of a contains-match of the
// typed `text` in the columns of group `gruppe` of the words table (suchwoerter): found through
// the words that hold it, on both kinds, where the text allows it (suchwoerter::durch_woerter)
// and few words hold it: the first rows of their pages together, in name order. For the search
// over all columns (suchwoerter::artikel_alle) the code columns' candidates come from the table
// of their ends; a text that many rows hold (by the ends of the codes or by more words) is then
// read in name order with `pruefung`, and a piece of a code too short for its ends as the
// statement stands. `pruefung` (" AND ...", with `pruefwerte`) is the statement's condition,
// checked on the rows found. Returns whether it applies; else nothing changes.
bool erste_seite_ueber_woerter(Abfrage &abfrage, int gruppe, const QString &text,
                               const QString &spalten, const QString &pruefung,
                               const QVariantList &pruefwerte, const QString &ordnung,
                               int zeilenlimit);

// " WHERE " and `bedingungen` (all on Artikel, joined by AND). On Jet, when a contains-match on
// `suchspalte` narrows the rows and they are not ordered by that column, the IDs are collected
// first: SQLite then scans the column's index, not the wide article rows, which is several
// times faster on a large shop. The rows are the same either way.
QString artikel_where(const QStringList &bedingungen, const QString &suchspalte,
                      const QString &sortierspalte, schema::Datenbankart art);

// The filter boxes and checks the article list and the article search both offer, by the
// Artikel column they filter. An empty text filters nothing.
struct Artikelfilter
{
    QString kategorie1, kategorie2, kategorie3, hauptlager, lagerort;
    bool lagerartikel = false, pos = false, bestand_groesser_null = false;
    QString lieferantenspalte; // Lieferant1 to Lieferant3 as Artikel spells it
    QString lieferant;
};

// The entries of Combo_Lieferant.
const QStringList &lieferantenspalten();

// Appends the conditions of `filter` and their bound values.
void filter_bedingungen(const Artikelfilter &filter, schema::Datenbankart art,
                        QStringList &bedingungen, QVariantList &werte);

} // namespace artikel
