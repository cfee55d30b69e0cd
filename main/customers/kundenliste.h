#pragma once

// The query of the customer list (suche_start) without the window: from the state of the search
// area, the filter boxes, the view and the sort to one statement with "?" marks and its bound
// values. Every text a user typed is bound; the SQL text holds only column names of Kunden from
// fixed lists (quoted for the database kind), fixed words and the row limit.
//
// The password of the remote log-in (Login_PW) is never searched, listed or sorted by, and card
// numbers reach a list only masked: "****" and their last four characters. The masking is done
// by the database, so the filter box over that column and the sort see the masked text too.
//
// What the list shows is kept as a selection that can be run again (Kundenauswahl), and the
// commands that act on "the list" (bulk change, delete all, labels, mail-out, exports) take the
// IDs of the rows the list holds (gelistete_ids), never a condition rebuilt from the controls.

#include "main/articles/artikelliste.h"
#include "platform/ado/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace kunden {

using artikel::Abfrage;

// The column of Kunden of that name (letter case ignored) in the spelling of the table's
// description; "ID" is a column. No value for a name Kunden lacks, nor for Login_PW.
std::optional<QString> listenspalte(const QString &name);

// True for the columns a list shows masked (the card number).
bool maskiert(const QString &spalte);
// The masking rule on one value, as the database applies it: more than four characters give
// "****" and the last four, one to four give "****", an empty text or Null stays.
QVariant maskieren(const QVariant &wert);

// The selection of the customer list: its conditions and its order with their bound values.
struct Kundenauswahl
{
    QString bedingung; // " WHERE ..." with "?" marks
    QString ordnung; // " ORDER BY ..."
    QVariantList werte;
    schema::Datenbankart art = schema::Datenbankart::Access;

    // The condition part as the list keeps it (AKT_SUCHE_BEDINGUNG): conditions and order.
    QString text() const { return bedingung + ordnung; }

    // "SELECT <spalten> FROM Kunden" with this selection, card numbers masked. Throws ado::Error
    // (ErrorsInCommand) for no columns, a name Kunden lacks, or Login_PW.
    Abfrage auswahl(const QStringList &spalten) const;

    bool operator==(const Kundenauswahl &) const = default;
};

// The selection of one customer, for windows that show a chosen customer here.
Kundenauswahl kunde_nach_id(qint64 id, schema::Datenbankart art);
// The selection of the given customers (ordered by name), for commands on listed rows. Each ID
// is bound: keep lists short (the engines allow some 30 000 values to a statement).
Kundenauswahl kunden_nach_ids(const QVector<qint64> &ids, schema::Datenbankart art);

// The IDs of the rows of a list result, in its order (its column "ID"). Null IDs are skipped.
QVector<qint64> gelistete_ids(const ado::Recordset &liste);

// The views of SSTab1_Ansicht: 0 billing address, 1 phone and mail, 2 customer information,
// 3 delivery address, 4 card and bank.
inline constexpr int anzahl_ansichten = 5;

struct Ansichtsspalte
{
    QString name;
    int breite = -1; // twips; -1: the grid's default width
};

// The columns of a view, ID first (ID, KU_STATUS and Name hidden). Throws std::out_of_range for
// a view outside 0..4.
const QVector<Ansichtsspalte> &ansicht(int ansicht);
QStringList ansicht_spalten(int ansicht);
// LETZTE_SPALTE: the index of the view's last column (12, 7, 6, 16, 11).
int letzte_spalte(int ansicht);

// The entries of Combo_suche_in_Spalte: "ALLE", the fourteen fixed columns, then the online
// columns (without the password) and the extra fields when their boxes are ticked.
QStringList suchspalten(bool online_daten = false, bool diverse_felder = false);
// The remote-access columns a search may name; the password of the remote log-in is none of them.
const QStringList &onlinespalten();
// The free columns z1 to z6.
const QStringList &freie_spalten();
// The entries of Combo_suche_nach_Datum after its empty entry.
const QStringList &datumsspalten();
// The twelve columns that "ALLE" searches besides Ku_NR.
const QStringList &alle_spalten();

// The search area, the filter boxes, the view and the sort state, as the window holds them.
struct Kundenlistensteuerung
{
    int ansicht = 0; // tab of SSTab1_Ansicht
    QString Combo_suche_in_Spalte; // "" counts as "ALLE"
    QString txt_Suchstring;
    QString Combo_suche_nach_Datum; // "" = no date filter
    QDate txt_DATUM_von; // a null date: the picker holds no date
    QDate txt_DATUM_bis;
    bool Check_kundenberater = false;
    QString mitarbeiter; // the operator's name, for the adviser filter
    QString Combo_Ku_Status_suche;
    // The texts of the filter boxes txt_suchfeld by index (0 lies over the ID column); missing
    // indexes are empty boxes.
    QStringList txt_suchfeld;
    QString SORTIER_SPALTE;
    QString SORTIER_RICHTUNG; // "vorwärts", "rückwärts" or ""
    // A selection handed over by another window (erweiterte_suche): listed once instead of the
    // built one, with the view's columns.
    std::optional<Kundenauswahl> erweiterte_suche;
    int zeilenlimit = 0; // 0: no limit (the list counts every customer)
};

struct Kundenlistenabfrage
{
    int LETZTE_SPALTE = 12;
    QStringList spalten; // the view's columns by grid index, ID first
    Abfrage AKT_SUCHE_SQL; // what is listed, without the row limit
    Kundenauswahl AKT_SUCHE_BEDINGUNG; // its selection (the handed-over one when given)
    Abfrage listenabfrage; // what the list runs: with the row limit
};

// Builds the list query for a database kind. Throws ado::Error (ErrorsInCommand), after a log
// line, where no query can be built: a search text that is no whole number while the search
// column is "ID", or a search or date column outside its fixed list. A sort column Kunden lacks
// is dropped with a log line.
Kundenlistenabfrage kundenliste_abfrage(const Kundenlistensteuerung &steuerung,
                                        schema::Datenbankart art);

// A header click on grid column `spalte` of a list with these columns: the column becomes
// SORTIER_SPALTE and the direction toggles ("rückwärts" after "vorwärts", else "vorwärts").
// An index outside the columns changes nothing.
void kopfklick(Kundenlistensteuerung &steuerung, const QStringList &spalten, int spalte);

} // namespace kunden
