#pragma once

// The query of the customer search window (KundenSuche) without the window: from the search
// text, the search column, the date range, the adviser and status filters, the view and the sort
// to one statement with "?" marks and its bound values. Every typed text is bound; the statement
// holds only column names of Kunden from fixed lists and fixed words.
//
// Login_PW is never offered as a search column, never listed and never read for a take-over.

#include "main/articles/artikelliste.h"
#include "main/customers/kundenliste.h"
#include "platform/forms/pagedrecordsource.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kundensuche {

// The controls and members a search reads, as the window holds them when it runs.
struct Suchsteuerung
{
    QString txt_Suchstring; // as typed; trimmed for the match
    QString Combo_suche_in_Spalte; // "" searches "ALLE"
    QString Combo_suche_nach_Datum; // "" = no date range
    QDate txt_DATUM_von; // a null date: the picker holds no date
    QDate txt_DATUM_bis;
    bool Check_kundenberater = false;
    QString bediener; // name of the current operator, for the adviser filter
    QString Combo_Ku_Status_suche;
    int ansicht = 0; // tab of SSTab1_Ansicht, 0 to 4
    QString sortier_spalte; // field name of the column header clicked last; "" = by Name
    QString sortier_richtung; // "", "vorwärts" or "rückwärts"
};

// The entries of Combo_suche_in_Spalte: "ALLE" and the standard columns, the remote-access
// columns when `online_daten`, the free columns z1 to z6 when `diverse_felder`.
QStringList suchspalten(bool online_daten, bool diverse_felder);
// Every column a search may name (all three groups).
const QStringList &alle_suchspalten();
// The entries of Combo_suche_nach_Datum, the empty entry first.
const QStringList &datumsspalten();
// The thirteen columns "ALLE" matches, in their order.
const QStringList &alle_spalten();

// One view of the grid: its result columns and their widths in twips (column 0, the ID, is 0
// wide and so hidden).
struct Suchansicht
{
    QStringList spalten;
    QVector<int> breiten;
};
const Suchansicht &suchansicht(int ansicht); // 0 to 4; other values give view 0
constexpr int anzahl_ansichten = 5;

// The selection of a search (conditions and order) without its columns, for windows that list
// other columns of the found customers (the mass-mail picker). No value where
// kundensuche_abfrage has none.
std::optional<kunden::Kundenauswahl> kundensuche_auswahl(const Suchsteuerung &steuerung,
                                                         schema::Datenbankart art);

// Builds the search statement for a database kind. No value when no statement can be built: a
// text that is no whole number in search column "ID", or a search or date column outside its
// fixed list (both logged); the window then keeps the list it shows.
std::optional<artikel::Abfrage> kundensuche_abfrage(const Suchsteuerung &steuerung,
                                                    schema::Datenbankart art);

// The statement that reads every matching ID in the order of kundensuche_abfrage; no value where
// that has none. On MariaDB "ALLE" with a text narrows through the customers' trigram table.
std::optional<artikel::Abfrage> kundensuche_ids(const Suchsteuerung &steuerung,
                                                schema::Datenbankart art);

// A search's rows found by their IDs first: every matching ID in the order of
// kundensuche_abfrage, and the values of the first page of rows. The grid reads the other pages
// when it shows them, so a search over every customer reads only the rows shown.
struct Treffer
{
    QVector<qint64> ids;
    QStringList felder; // the view's fields as the statement names them
    QList<QVariantList> erste_seite;
};
inline constexpr int seitengroesse = 50;

// No value where kundensuche_abfrage has none. Throws ado::Error.
std::optional<Treffer> kundensuche_treffer(const Suchsteuerung &steuerung, schema::Datenbankart art,
                                           int seite = seitengroesse);

// The rows of `ids`, in that order, with the columns of view `ansicht` (card numbers masked); a
// customer deleted since gives its ID and Null values. `felder` receives the field names.
// Throws ado::Error.
QList<QVariantList> kundenseite_lesen(const QVector<qint64> &ids, int ansicht,
                                      schema::Datenbankart art, QStringList *felder = nullptr);

// Reads the later pages of `ids` for the grid. A page that cannot be read shows its IDs with
// empty values (logged): the grid asks while it paints, where nothing can be reported.
forms::PagedRecordSource::PageReader seitenleser(const QVector<qint64> &ids, int ansicht,
                                                 schema::Datenbankart art);

// A click on the header of the column `spalte` (its field name): the column becomes the sort
// column, and the direction flips on every click, whichever column.
void sortierung_umschalten(Suchsteuerung &steuerung, const QString &spalte);

} // namespace kundensuche
