#pragma once

// The data side of the stock count: inventories and their count lists (Inventur_Liste), count
// lines (Inventur), processing into the result tables, stock corrections, closing with its
// archive tables, and deleting an older inventory.
//
// An inventory has no row of its own; it is the set of count lists carrying its number. Numbers
// of inventories and count lists come from the number allocation (never two workstations with
// one number), and every step that changes several rows does so in one transaction. Tables made
// per inventory (result and archive tables) are created before that transaction, since MariaDB
// commits on DDL.
//
// Functions here show nothing; the windows ask, warn and tell. Failures are logged and returned.

#include "main/core/verkaufszeile.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

namespace inventur {

inline const QString status_offen = QStringLiteral("OFFEN");
inline const QString status_abgeschlossen = QStringLiteral("ABGESCHLOSSEN");
inline const QString liste_offen = QStringLiteral("OFFEN");
inline const QString liste_fertig = QStringLiteral("fertig");
inline const QString liste_verarbeitet = QStringLiteral("verarbeitet");
inline const QString liste_abgeschlossen = QStringLiteral("abgeschlossen");

QString ergebnistabelle(qint64 inventur); // Inventur_Ergebnis_<n>
QString ergebnistabelle_2(qint64 inventur); // Inventur_Ergebnis_<n>_2
QString lagerliste_archiv(qint64 inventur); // Inventur_Lagerliste_Archiv_<n>
QString zaehlliste_archiv(qint64 inventur); // Inventur_Zählliste_Archiv_<n>

// A number from a text as the stock count reads it: "," as ".", the number at its start, 0 when
// there is none.
double zahl(const QString &text);

// --- Selection -------------------------------------------------------------------------------

// The choices of the stock selection and the condition fragments they give (each empty or
// beginning with " and artikel."). A category is compared through a marker: its value is in
// `kategorien`, in the order of the fragments, and goes with every statement that holds them.
struct Auswahl
{
    bool nur_lagerartikel = true; // Combo_Lagerartikel_Frage "ja"
    bool pos_nein_auch = false; // Combo_POS "ja"
    QString kategorie1, kategorie2, kategorie3;
};
struct Filter
{
    QString lagerartikel, pos, kategorie1, kategorie2, kategorie3;
    QVariantList kategorien;
    bool leer() const
    {
        return lagerartikel.isEmpty() && pos.isEmpty() && kategorie1.isEmpty()
            && kategorie2.isEmpty() && kategorie3.isEmpty();
    }
    QString alle() const { return lagerartikel + pos + kategorie1 + kategorie2 + kategorie3; }
    // The stock-article and POS conditions: LagerKennzeichen and the archive's selection.
    QString lager_pos() const { return lagerartikel + pos; }
};
Filter filter_bilden(const Auswahl &auswahl);
// The fragments for the article table under alias `a`.
QString mit_alias(const QString &fragment);

// --- Inventories and count lists ---------------------------------------------------------------

struct Zaehlliste
{
    qint64 liste_nr = 0;
    qint64 inventur_nr = 0;
    QString status; // of the inventory
    QString liste_status;
    QString lagerort;
    QString mitarbeiter1, mitarbeiter2;
};

// The open inventory, 0 when none. Throws ado::Error.
qint64 offene_inventur();
// The highest inventory number stored, 0 when none. Throws ado::Error.
qint64 hoechste_inventur();
// The inventory's STATUS ("" when it has no list). Throws ado::Error.
QString inventur_status(qint64 inventur);
// Every inventory number that has lists, ascending. Throws ado::Error.
QVector<qint64> inventurnummern();
// The count lists of the inventory by number. Throws ado::Error.
QVector<Zaehlliste> zaehllisten(qint64 inventur);
// True when a list of the inventory is in that state. Throws ado::Error.
bool liste_im_status(qint64 inventur, const QString &liste_status);
// True when every list of the inventory is in that state (also when it has none).
bool alle_listen_im_status(qint64 inventur, const QString &liste_status);

struct Listenangaben
{
    QString lagerort; // "" for all stores
    QString mitarbeiter1, mitarbeiter2;
};

struct Schritt
{
    enum class Art {
        ok,
        offen_vorhanden, // starting: an inventory is open (`inventur` names it)
        nicht_offen, // the inventory is not open (closed or gone)
        verarbeitet, // making a list: a list of the inventory is processed already
        nicht_erlaubt, // the list is not "OFFEN" or holds lines
        fehler, // logged; `meldung` says what failed
    };
    Art art = Art::ok;
    qint64 inventur = 0;
    qint64 liste = 0;
    QString meldung;
    bool ok() const { return art == Art::ok; }
};

// Starts the next inventory with its first count list, all or nothing; refused while one is open.
Schritt inventur_beginnen(const Listenangaben &liste);
// Makes a count list of the open inventory `inventur`.
Schritt zaehlliste_erstellen(qint64 inventur, const Listenangaben &liste);
// "OFFEN" -> "fertig".
Schritt zaehlliste_abschliessen(qint64 liste_nr);
// Deletes an "OFFEN" list without lines.
Schritt zaehlliste_loeschen(qint64 liste_nr);

// --- Count lines -----------------------------------------------------------------------------

// The search columns of the entry.
bool suchspalte_gueltig(const QString &spalte);

struct Artikeltreffer
{
    int treffer = 0; // articles matching (within the condition)
    qint64 id = 0; // the one article when treffer == 1
    QString ean, artikel_nr, bezeichnung;
};
// The articles whose `spalte` is LIKE `text` (bound), within `kennzeichen`. Throws ado::Error.
Artikeltreffer artikel_suchen(const QString &spalte, const QString &text,
                              const QString &kennzeichen);
// The article by ID within `kennzeichen` (treffer 0 or 1). Throws ado::Error.
Artikeltreffer artikel_lesen(qint64 id, const QString &kennzeichen);
// The store stock as stored ("" when the article has no row for the store). Throws ado::Error.
QString lagerbestand_text(qint64 id, const QString &lager);

struct Zaehlzeile
{
    qint64 liste_nr = 0;
    qint64 artikel_id = 0;
    QString ean, artikel_nr;
    posten::Dezimal menge; // counted, exact to four places
};
// Writes the line into its list while the list is "OFFEN" (its inventory number from the list),
// with the book stock of that moment: the article's total and, for a list of one store, that
// store's stock. Schritt::Art::nicht_erlaubt when the list is not open (any more).
Schritt zaehlzeile_schreiben(const Zaehlzeile &zeile);
// Deletes a line of an "OFFEN" list.
Schritt zaehlzeile_loeschen(qint64 zeilen_id);

// --- Comparison and processing -----------------------------------------------------------------

// True when every list of the inventory names a store: a count of those stores, each compared
// with the store's own stock and corrected there. An inventory with a list for all stores (or
// none) counts the whole stock against the articles' totals. Throws ado::Error.
bool lagerzaehlung(qint64 inventur);

// The comparison lists of the inventory's count lines (queries for the grids); a store count
// lists one row per article and store, with the store as a last column.
// The first takes filter.kategorien as its values.
QString vergleich_sql(const Filter &filter, qint64 inventur, bool lagerweise);
QString vergleich_zuviel_sql(const Filter &filter, qint64 inventur);

struct Verarbeitung
{
    enum class Art {
        verarbeitet,
        nicht_fertig, // a list is not "fertig": nothing written
        schon_verarbeitet,
        schon_abgeschlossen,
        fehler,
    };
    Art art = Art::fehler;
    bool ergebnis_vorhanden = false; // the main result table held rows already: left as it was
    bool ergebnis_2_vorhanden = false;
    QString meldung;
};
// Builds the result tables of the inventory from its own count lines and sets its lists to
// "verarbeitet". Soll_Menge is the book stock stored with the article's last count line (the
// stock now for an article not counted, or counted by a version that stored no book stock), so
// a sale between counting and processing is no difference. A store count (lagerzaehlung) gets
// one row per article and counted store, with the store in Lager and that store's book stock.
Verarbeitung zaehllisten_verarbeiten(qint64 inventur, const Filter &filter);

// The number of rows of a table; none when it does not exist.
std::optional<qint64> zeilen(const QString &tabelle);

// The query of the main result grid: the result columns in stored order, the store (Lager, empty
// for a whole count) last.
QString ergebnis_sql(qint64 inventur);

// The rows of the result table (`zweite`: the second one) as CSV lines, the columns the
// processing describes, in stored order; none when the table cannot be read (an inventory
// without result gives no lines).
std::optional<QStringList> ergebnis_csv_zeilen(qint64 inventur, bool zweite);

// --- Corrections -----------------------------------------------------------------------------

// The reasons the program proposes: fewer on the shelf than booked, or more.
inline const QString grund_fehlbestand = QStringLiteral("Fehlbestand");
inline const QString grund_mehrbestand = QStringLiteral("Mehrbestand");
// The reason stored with a correction that books `buchung` onto the stock: a proposed reason
// follows the booking's sign (a rise is "Mehrbestand", a fall "Fehlbestand"; 0 keeps it), a
// reason the user typed stays as it is.
QString korrekturgrund(const QString &grund, posten::Dezimal buchung);

struct Korrektur
{
    enum class Art {
        gebucht,
        schon_gebucht, // stored before under the same key: nothing booked again
        nur_grund, // booking not asked for: the reason was stored
        schon_korrigiert, // the row was booked before (davon_korrigiert not 0): reason only
        artikel_fehlt, // no such article: only the reason stored
        nicht_verarbeitet, // a list of the inventory is not "verarbeitet": nothing written
        fehler, // nothing written (rolled back), logged; `meldung` says why
        unbekannt, // the commit's answer was lost and could not be looked up; logged
    };
    Art art = Art::fehler;
    QString lager;
    bool lagerzeile = false; // the store stock was changed too
    posten::Dezimal menge; // D
    posten::Dezimal bestand_alt, bestand_neu;
    QString meldung;
};
// Corrects one result row in one booking run (Public::buchung_ausfuehren, under `schluessel`: a
// second run with the same key books nothing again): stores the reason (korrekturgrund) and, with
// `buchen`, books -D relatively onto the total and the store as they are now, with the log row:
// sales and receipts since counting stay booked, and the stock ends as the shelf holds it. A row
// booked before is not booked again. The row is the article's row of `lager` (its Lager column;
// empty for a whole count): a store count books into that store, a whole count into the article's
// main store (only where the article keeps store rows). Reason, booking, result row and log row
// stand or fall together.
Korrektur korrigieren(qint64 inventur, qint64 artikel_id, posten::Dezimal menge,
                      const QString &grund, bool buchen, const QString &schluessel,
                      const QString &lager = {});

struct Korrekturlauf
{
    bool ok = false; // every portion was stored (or the run was stopped between two)
    bool abgebrochen = false; // stopped between two portions
    bool unbekannt = false; // the last portion's commit answer was lost and not found out
    qint64 gebucht = 0; // articles booked
    qint64 uebersprungen = 0; // rows booked before, or whose article is gone
    QString meldung;
};
// Between two portions of the automatic run, outside any transaction: false stops the run.
using Korrekturfortgang = std::function<bool(const Korrekturlauf &bisher)>;
// Corrects every row of the result table by its own Differenz, in portions of articles, each a
// booking run of its own, as korrigieren books one; every row gets the reason by its own sign
// (korrekturgrund). A row booked before is left alone, so a second run books nothing twice. Without
// `buchen` only the reason is stored.
Korrekturlauf alle_korrigieren(qint64 inventur, const QString &grund, bool buchen,
                               const Korrekturfortgang &fortgang = {});

inline const QString korrektur_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die Korrektur "
                   "gebucht wurde, ließ sich nicht feststellen. Bitte prüfen Sie die Verbindung "
                   "und speichern Sie die Korrektur erneut: eine bereits gebuchte Korrektur wird "
                   "dabei nicht noch einmal gebucht.");
inline const QString korrekturlauf_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der letzte "
                   "Teil der Korrekturen gebucht wurde, ließ sich nicht feststellen. Bitte prüfen "
                   "Sie die Verbindung und starten Sie die automatische Korrektur erneut: bereits "
                   "korrigierte Artikel werden dabei nicht noch einmal gebucht.");

// --- Closing and older inventories -------------------------------------------------------------

// True when a result row's booked amount differs from its Differenz (an empty amount counts as
// 0 and is stored so).
bool offene_differenzen(qint64 inventur);

// Closes the highest inventory when it is open: archives the stock list (within the
// stock-article and POS conditions) and the count lines, sets every list closed and empties the
// count lines, all in one transaction.
Schritt inventur_abschliessen(const Filter &filter);

// Deletes a closed inventory with its tables. Refused for the open one.
Schritt inventur_loeschen(qint64 inventur);

} // namespace inventur
