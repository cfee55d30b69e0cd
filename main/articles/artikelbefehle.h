#pragma once

// The record commands of the article window without the window: new, edit, cancel, save, save
// and close, duplicate, delete, moving through the list and the scanner's hand-off. Each
// command works on the window's Artikelmaske and returns what the window does afterwards
// (Folge); the window shows the mask and steuerzustand(DATENSATZ_STATUS) and does the rest.
//
// Duplicate and delete change the database each in one transaction: all copies or none; the
// article with all its own rows or nothing. A copy never takes the codes that identify an
// article (article number, EAN, serial number) nor its stock; an article that sales, documents,
// purchase orders or another article's bundle still use is not deleted, and the stock log of a
// deleted article stays.

#include "main/articles/artikel_loeschregel.h"
#include "main/articles/artikel_speichern.h"
#include "main/articles/artikelmaske.h"
#include "platform/ado/connection.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace artikel {

// What the window does after a command.
struct Folge
{
    int tab = -1; // SSTab1 tab to show; -1 leaves it
    QString fokus; // control that gets the focus ("txtFields(1)", "txt_Suchstring"); "" none
    bool liste_suchen = false; // search the list again (artikel_liste_suchen)
    bool schliessen = false; // unload the window
    // New: empty the store, offer-price and bundle lists, reload the serial numbers (none) and
    // the purchase figures for no article.
    bool unterlisten_leeren = false;
    // Edit: choose the store option by the store list (several stores when it has rows).
    bool lageroption_waehlen = false;
    // Changed at another workstation and the user asked for it: load the article again and
    // go on editing it.
    bool neu_laden = false;
    // Texts of controls outside txtFields, by name.
    QVector<QPair<QString, QString>> nebenfelder;

    bool operator==(const Folge &) const = default;
};

// SSTab1's tabs the commands switch to.
inline constexpr int tab_liste = 0;
inline constexpr int tab_artikeluebersicht = 1;
inline constexpr int tab_bestand = 3;

// Reads the stored article `id` into box texts for an edit; none when it cannot (the reader
// told the user).
using Artikelleser = std::function<std::optional<Artikelfelder>(qint32 id)>;
// Progress of a duplicate run: copies made so far, copies asked for. It runs while the copies'
// transaction is open: it may paint, but must not let user input run.
using Fortschritt = std::function<void(int fertig, int gesamt)>;
// The display of a duplicate run. `anfang` (with the count) comes before the copies' transaction
// opens and `ende` after it has closed, stored or not, before any message: both may let window
// events run. `schritt` comes inside the transaction, after each copy.
struct Kopieranzeige
{
    std::function<void(int gesamt)> anfang;
    Fortschritt schritt;
    std::function<void()> ende;
};

class Artikelbefehle
{
public:
    explicit Artikelbefehle(Artikelmaske &maske)
        : maske(maske)
    { }

    Artikelmaske &maske;
    Artikelspeicherung speicherung; // holds ALTER_HAUPT_BESTAND and ALT_BESTAND
    Textfeldsicherung Textfelder_Sicherung;

    void Textfelder_sichern() { Textfelder_Sicherung.sichern(maske.txtFields); }
    // Writes the saved texts back in index order, each change running the box rules.
    void Textfelder_wiederherstelen();

    // `Combo_MwST_Satz` is the text of the VAT list, the new article's rate.
    // `lager`: the store the new article starts in (artikel::vorgabelager()).
    Folge cmd_neu_DS_Click(const QString &Combo_MwST_Satz, const QString &lager);
    // Reads the shown article afresh through `artikel_datensatz_laden` and starts editing it;
    // with no article shown it warns and stays at rest.
    Folge cmd_bearbeite_DS_Click(const Artikelleser &artikel_datensatz_laden);
    Folge cmd_bearbeiten_ABBRUCH_Click();
    // Saves when an article is typed or edited (the save button is enabled then).
    Folge cmd_SPEICHERN_Click();
    // Saves, then closes the window: at rest, or when the save succeeded. A save that failed or
    // was declined keeps the window open with the input.
    Folge cmd_SPEICHERN_exit_Click();
    Folge cmd_Kopie_DS_Click(const Kopieranzeige &anzeige = {});
    Folge cmd_loesche_DS_Click();
    // Unload: the state goes back to rest, unsaved input is dropped.
    void entladen() { maske.DATENSATZ_STATUS = Status::RUHE; }
    // True while an entry or edit holds texts other than those it began with.
    bool ungespeichert() const;
    // Closing: true at rest or without unsaved input; else asks (schliessen_frage) and is true
    // when the user drops the input.
    bool schliessen_erlaubt();
    // The texts an entry or edit begins with (after a new article's defaults).
    void anfang_merken() { anfang_ = maske.txtFields; }

private:
    std::optional<Artikelfelder> anfang_;
    struct Speicherausgang
    {
        bool aktiv = false; // the save button was enabled
        bool gespeichert = false;
        Folge folge;
    };
    Speicherausgang speichern();
};

inline const QString schliessen_titel = QStringLiteral("Artikelverwaltung schließen");
inline const QString schliessen_frage = QStringLiteral(
    "Die Eingaben zum aktuellen Artikel sind noch nicht gespeichert.\r\rSollen sie verworfen und "
    "das Fenster geschlossen werden?");

// The search box after a save: an empty box takes the saved article's value of the search
// column when that is the name, the article number or the EAN; any other box stays as it is.
QString suchtext_nach_speichern(const QString &txt_Suchstring, const QString &Combo_suche_in_Spalte,
                                const Artikelfelder &txtFields);

// ">" and "<": one row on in the list's record set, only at rest and only while it is not
// already past its end (before its start). True when the row moved: the window then loads the
// current tab for the new row.
bool Command_weiter_Click(ado::Recordset &liste, Status status);
bool Command_zurueck_Click(ado::Recordset &liste, Status status);

// --- Scanner hand-off -----------------------------------------------------------------------

enum class Scannerziel {
    nichts, // dropped
    suche, // into txt_Suchstring, search column "EAN", list search
    ean, // replaces the text of EAN
    seriennummer, // into txt_einzelne_SN_Liste_hinzufügen (only the focus when that box is locked)
    feld, // replaces the text of txtFields(feld)
};
struct Scannerentscheidung
{
    Scannerziel ziel = Scannerziel::nichts;
    int feld = -1;
    bool operator==(const Scannerentscheidung &) const = default;
};
// Where serielle_scanner_daten_uebergabe puts a code; the first rule that fits wins.
Scannerentscheidung scanner_ziel(const QString &code, Status status, int tab, int letztes_feld_Nr);

// --- Database work and messages ---------------------------------------------------------------

// `anzahl` copies of article `id`, in one transaction: every column the copy takes, with empty
// article number, EAN and serial number and stock 0; no sub-records. Returns the new IDs. Throws
// ado::Error (nothing is stored then).
QVector<qint32> artikel_duplizieren(qint32 id, int anzahl, const Fortschritt &fortschritt = {});

inline const QString kein_artikel_text =
    QStringLiteral("Es ist zur Zeit noch kein Datensatz ausgewählt worden");
inline const QString nicht_markiert_text =
    QStringLiteral("Bitte erst einen gültigen Artikel markieren!");
inline const QString nicht_markiert_titel = QStringLiteral("Kein Datensatz gewählt");
inline const QString duplizieren_titel = QStringLiteral("Datensatz duplizieren");
inline const QString anzahl_frage = QStringLiteral("Bitte Anzahl der Kopien eingeben\r\r.");
inline const QString anzahl_ungueltig_text =
    QStringLiteral("Bitte geben Sie als Anzahl der Kopien eine ganze Zahl ab 1 ein.");
QString viele_kopien_frage(int anzahl);
// The progress line of a duplicate run, after two line breaks.
QString kopien_fortschritt_text(int fertig, int gesamt);
QString kopien_erstellt_text(int anzahl);
QString kopie_fehler_text(const QString &beschreibung);
inline const QString loeschen_titel = QStringLiteral("Löschen bestätigen");
inline const QString loeschen_frage =
    QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?");
inline const QString artikel_loeschen_titel = QStringLiteral("Artikel löschen");
inline const QString loeschen_in_bearbeitung_text =
    QStringLiteral("Während ein Artikel angelegt oder bearbeitet wird, kann kein Artikel gelöscht "
                   "werden.\r\nBeenden Sie bitte zuerst die aktuelle Eingabe.");
QString loeschen_fehler_text(const QString &beschreibung);

} // namespace artikel
