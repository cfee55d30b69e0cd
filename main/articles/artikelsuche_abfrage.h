#pragma once

// The query of the article search window (Artikelsuche) without the window: from the search
// field, the search column, the serial-number lookup, the filters, the view and the sort to one
// statement with "?" marks and its bound values. Every typed text is bound; the statement text
// holds only column names of Artikel from fixed lists, fixed words and the row limit.

#include "main/articles/artikelliste.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace artikel {

// The controls and members a search reads, as the window holds them when it runs.
struct Suchsteuerung
{
    QString txt_Suchstring; // as typed; trimmed for the match
    QString Combo_suche_in_Spalte; // "" searches "ALLE"
    QString txt_einzelne_SN_Liste_hinzufuegen;
    int EINZELNE_SN_ARTIKEL_ID = 0;
    // A column and text a caller handed over for the first search; the search uses them once.
    QString suchspalte_wert;
    QString suchstringwert;
    QString Combo_suche_nach_Datum = QStringLiteral("-");
    QDate txt_DATUM_von; // a null date: the picker holds no date
    QDate txt_DATUM_bis;
    QString Combo_Kategorie; // Kategorie1
    QString Combo_KategorieB; // Kategorie2
    QString Combo_KategorieC; // Kategorie3
    QString Combo_HauptLager_Auswahl2; // Hauptlager
    QString Combo_LAGERORT_im_Lagerl_Auswahl2; // Lagerort
    bool Check_Lagerartikel = false;
    bool Check_POS = false;
    bool Check_BestandgroesserNull = false;
    QString Combo_Lieferant = QStringLiteral("Lieferant1");
    QString Lieferant;
    int ansicht = 0; // tab of SSTab1_Ansicht, 0 to 3
    QString Sortierung_Spalte; // caption of the column header clicked last
    QString Sortierung_Richtung; // "", "vorwärts" or "rückwärts"
    int zeilenlimit = 0; // 0: no limit, else 100
    // Without a row limit: the rows of the first page, shown before the rest (0: all at once).
    int erste_seite = erste_seite_zeilen;
    // The code the scanner handed over last. While the search text is this code and the search
    // column is "ALLE", "EAN" or "Artikel_Nr", the articles with exactly this code come first.
    QString gescannter_code;
};

struct Suchabfrage
{
    Abfrage abfrage;
    // For a scanned code: the same search with the code matched exactly (in EAN or Artikel_Nr
    // for "ALLE"), which an index answers at once; `abfrage` runs only when it finds nothing.
    std::optional<Abfrage> genau;
    // Where `abfrage` narrows through the search table: the same search without it, for a
    // database that has no such table yet.
    std::optional<Abfrage> ohne_suchtabelle;
    // The handed-over column and text served this search: the caller's members are emptied.
    bool uebergabe_verbraucht = false;
    // Without a row limit: the same search cut to its first page (Suchsteuerung::erste_seite),
    // and the same search of the articles' IDs alone, for a result longer than that page.
    std::shared_ptr<const Suchabfrage> erste_seite;
    int seitenlaenge = 0; // its rows
    std::shared_ptr<const Suchabfrage> ids;
    // The statement's result columns as it names them (a row read by its ID gets the same).
    QString ergebnisspalten;

    // Runs the whole search on a connection of its own, or on `verbindung`. Throws ado::Error.
    ado::Recordset oeffnen() const;
    ado::Recordset oeffnen(ado::Connection &verbindung) const;
    // The first page where there is one, else the whole result; `rest_folgt` tells whether the
    // page came back full, so that the whole result (oeffnen) may hold more. Throws ado::Error.
    ado::Recordset seite_oeffnen(bool &rest_folgt) const;
};

// The entries of the search window's Combo_suche_in_Spalte ("ALLE" first) and of its
// Combo_suche_nach_Datum ("-" first).
const QStringList &suchspalten_artikelsuche();
const QStringList &datumsspalten_artikelsuche();
// The eleven columns "ALLE" matches, in their order.
const QStringList &alle_spalten_artikelsuche();

// One view of the grid: its result columns (the names the grid shows), widths in twips (0
// hides) and the columns shown in the currency format.
struct Suchansicht
{
    QStringList spalten;
    QVector<int> breiten;
    QVector<int> waehrungsspalten;
};
const Suchansicht &suchansicht(int ansicht); // 0 to 3; other values give view 0

// Builds the search statement for a database kind. Never throws: a search or filter column
// outside its fixed list adds no condition (logged), a sort column Artikel lacks sorts by name.
Suchabfrage artikelsuche_abfrage(const Suchsteuerung &steuerung, schema::Datenbankart art);

// A click on the header of the column `spalte` (its caption): the column becomes the sort
// column, and the direction flips on every click, whichever column.
void sortierung_umschalten(Suchsteuerung &steuerung, const QString &spalte);

// The article of a single serial number: Artikel_ID of the last row of Artikel_EINZELNE_SN with
// exactly this SN (the text bound as typed), 0 when none.
int artikel_zur_seriennummer(const QString &sn);

} // namespace artikel
