#pragma once

// The table explorer's rules: which tables it lists, the grid's query from the typed table,
// sort and search columns (each checked against the schema listing, values bound), the SQL box,
// and the changes (cell, row, whole table) with who may make them. Values typed into a cell are
// bound by the column's type; a text that is not of that type is refused with a German message.

#include "main/core/bezeichner.h"
#include "main/exchange/Datenexport.h"
#include "platform/ado/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tabellen_explorer {

// What the explorer needs of other areas; unset checks refuse.
struct Umgebung
{
    // True when the typed word is the support word of the installation.
    std::function<bool(const QString &eingabe)> support_pruefen;
    // The operator's module right (asks for its password when one is set).
    std::function<bool(const QString &recht)> recht_pruefen;
};
Umgebung &umgebung();

// What the grid's query takes from the window's controls.
struct Ansicht
{
    QString tabelle;
    QString sortierung; // column; "" means timestamp1
    bool absteigend = true;
    QString suche, spalte; // first term and its column
    QString suche2, spalte2; // used only together with the first
};

// The rows of a handed-over table that belong to one record (a customer's contact persons: Ku_ID
// and the customer's ID). The explorer shows, changes and deletes only rows whose column holds
// the value (bound, never pasted), never changes that column, and a new row gets the value. No
// column: every row of the table.
struct Zeilenfilter
{
    QString spalte;
    QVariant wert;
    bool aktiv() const { return !spalte.isEmpty(); }
    bool operator==(const Zeilenfilter &) const = default;
};

// The query of the grid: statement and bound values, or why there is none.
struct Abfrage
{
    QString sql;
    QVariantList werte;
    QString bedingung; // the part after the table, for the export
    QString meldung; // a refused name; sql is empty then
};

// Every table of the database except those whose name holds "Einstellungen" (letter case as
// written), in the listing's order. Throws ado::Error when the database cannot be opened.
QStringList tabellen_auflisten();

// "SELECT" in any letter case as the first six characters.
bool ist_select(const QString &sql);

// The grid's query for the typed names, each as the listing spells it, within the row filter
// (its value bound first); a name that is no table or no column of it gives the message instead.
Abfrage abfrage_bauen(const Public::Spaltenverzeichnis &verzeichnis, const Ansicht &ansicht,
                      const Zeilenfilter &filter = {});

// A typed cell text as the value bound for a column of that type code (Spaltenverzeichnis): text
// as typed, whole numbers, numbers and money in the German reading, dates (with a time where
// one is typed), yes/no. An empty text is Null, except in text columns. Nothing when the text is
// not of the type; `meldung` then holds the German message.
std::optional<QVariant> wert_fuer_spalte(int typ, const QString &spalte, const QString &text,
                                         QString *meldung = nullptr);

class Explorer
{
public:
    // `uebergabe`: the one table a window handed over; "" for the whole database. `filter`: the
    // rows of it that window handed over (only with a table).
    explicit Explorer(QString uebergabe = {}, Zeilenfilter filter = {});

    const QString &uebergabe() const { return uebergabe_; }
    const Zeilenfilter &filter() const { return filter_; }
    bool support() const { return support_; }
    void setSupport(bool an) { support_ = an; }

    // Row deletes and cell edits are offered: in the handed-over table, or in support mode.
    bool aendern_erlaubt() const { return !uebergabe_.isEmpty() || support_; }
    // Emptying and dropping a table: only for the whole database in support mode, never for a
    // table another window handed over.
    bool tabelle_aendern_erlaubt() const { return uebergabe_.isEmpty() && support_; }
    // The SQL box is shown only for the whole database.
    bool sql_box() const { return uebergabe_.isEmpty(); }
    // A new row is added directly (not through the SQL box) to the table a window handed over.
    bool neu_erlaubt() const { return !uebergabe_.isEmpty(); }

    // Loads the rows of the view, or of the SELECT noted by sql_ausfuehren (whose rows are then
    // read-only). False with a German message in `meldung` when the name is refused or the
    // query fails; the rows are empty then.
    bool laden(const Ansicht &ansicht);
    const ado::Recordset &zeilen() const { return zeilen_; }
    const QString &meldung() const { return meldung_; }
    // The shown rows come from a SELECT of the SQL box: nothing can be changed through them.
    bool nur_lesen() const { return nur_lesen_; }
    // The shown table as the listing spells it; "" while none or a SELECT result is shown.
    const QString &tabelle() const { return tabelle_; }

    enum class Sql { laden, ausgefuehrt, abgelehnt, fehlgeschlagen };
    // The SQL box: a SELECT is noted for the next load (laden); anything else runs only in
    // support mode and after its audit line, else the user is told (abgelehnt). A statement
    // naming the audit table is refused always.
    Sql sql_ausfuehren(const QString &sql);

    // May the column of the shown table be changed, and the status line for it.
    bool spalte_bearbeitbar(const QString &spalte) const;
    QString status(const QString &spalte) const;

    // Writes a cell: the row's ID and the column's typed text, bound by the column's type.
    // False when it may not be changed or the text is refused (the user was told).
    bool zelle_speichern(const QVariant &id, const QString &spalte, const QString &text);
    // Deletes the row of that ID after asking; false when nothing was deleted.
    bool zeile_loeschen(const QVariant &id);
    // Adds a row (neu_erlaubt): with a filter it holds the filter's value in the filter's column,
    // else it is empty, for its cells to be typed into.
    bool zeile_anlegen();
    // Deletes every row after asking.
    bool leeren();
    // Drops the table after asking; then offers the schema check.
    bool tabelle_loeschen();

    // The export designer's hand-over for the shown table and view.
    std::optional<Exportaufruf> exportaufruf(const Ansicht &ansicht) const;

private:
    bool darf_aendern() const;
    bool geschuetzt(const QString &spalte) const;
    // The row of that ID lies within the filter; tells the user when not.
    bool im_filter(qint64 zeile);
    QString filterbedingung() const;

    QString uebergabe_;
    Zeilenfilter filter_;
    bool support_ = false;
    QString vorgemerkt_; // a SELECT of the SQL box for the next load
    ado::Recordset zeilen_;
    QString meldung_;
    bool nur_lesen_ = false;
    QString tabelle_;
    Public::Spaltenverzeichnis verzeichnis_;
};

// Messages.
QString tabelle_unbekannt_meldung(const QString &tabelle);
QString ganzzahl_meldung(const QString &spalte, const QString &text);
QString uhrzeit_meldung(const QString &spalte, const QString &text);
QString wahrheitswert_meldung(const QString &spalte, const QString &text);
QString binaer_meldung(const QString &spalte);
inline const QString abfrage_fehler_meldung = QStringLiteral(
    "Die Daten konnten nicht gelesen werden. Bitte prüfen Sie die Tabelle, die Spalte der "
    "Sortierung und der Suche oder den SQL Befehl. Einzelheiten stehen im Fehlerprotokoll.");
inline const QString nur_select_meldung = QStringLiteral(
    "Es können nur SQL Befehle ausgeführt werden, welche mit einer SELECT Anweisung beginnen! "
    "INSERT oder UPDATE Anweisungen können nur vom Support vorgenommen werden");
inline const QString protokoll_gesperrt_meldung =
    QStringLiteral("Das Eingriffsprotokoll kann nicht geändert werden.");
inline const QString nicht_protokolliert_meldung = QStringLiteral(
    "Die Änderung konnte nicht protokolliert werden und wurde daher nicht ausgeführt. "
    "Einzelheiten stehen im Fehlerprotokoll.");
inline const QString nicht_im_filter_meldung = QStringLiteral(
    "Dieser Datensatz gehört nicht zu den übergebenen Daten und kann hier nicht geändert oder "
    "gelöscht werden. Bitte laden Sie die Tabelle neu (aktualisieren).");
inline const QString nur_lesen_status = QStringLiteral(
    "Das Ergebnis eines SQL Befehls kann nicht geändert werden. Zum Ändern bitte die Tabelle neu "
    "laden (aktualisieren).");

} // namespace tabellen_explorer
