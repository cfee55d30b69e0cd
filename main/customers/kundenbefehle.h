#pragma once

// The record commands of the customer window without the window: new, edit, cancel, save, save
// and close, delete, delete the listed customers, and the question before closing. Each command
// works on the window's Kundenmaske and returns what the window does afterwards (Folge).
//
// A save that is refused or fails keeps the entry: the state stays NEU or BEARBEITEN and
// save-and-close does not close. Closing the window with unsaved changes asks first.
//
// Deleting a customer deletes its own rows (contact persons, appointments, bonus points,
// per-customer prices, text templates) with it in one transaction; documents and sales keep
// their customer ID. The walk-in customer is never deleted, singly or with a list.

#include "main/customers/kunden_speichern.h"
#include "main/customers/kundenmaske.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace kunden {

// What the window does after a command.
struct Folge
{
    int tab = -1; // SSTab1 tab to show; -1 leaves it
    QString fokus; // control that gets the focus ("txtFields(0)", "txt_Suchstring"); "" none
    bool liste_suchen = false; // run the list search again
    bool schliessen = false; // unload the window
    QString suchtext; // non-empty: the search box takes this text first
    QString meldung; // non-empty: shown (OK, no title of its own) after the list search

    bool operator==(const Folge &) const = default;
};

// Reads the stored customer `id` into box texts and `geladen` (kunde_lesen); none when there is
// none (nothing shown).
using Kundenleser =
    std::function<std::optional<Kundenfelder>(qint64 id, Public::Spaltenwerte *geladen)>;

class Kundenbefehle
{
public:
    explicit Kundenbefehle(Kundenmaske &maske)
        : maske(maske)
    { }

    Kundenmaske &maske;
    Kundenspeicherung speicherung;
    Textfeldsicherung Textfelder_Sicherung;
    // The operator's name (the adviser stamp).
    std::function<QString()> bediener;
    // The list's search box and column, read and set by the save.
    QString txt_Suchstring;
    QString Combo_suche_in_Spalte;

    void Textfelder_sichern() { Textfelder_Sicherung.sichern(maske.txtFields); }
    void Textfelder_wiederherstelen();

    Folge cmd_neu_DS_Click();
    // Reads the shown customer afresh and starts editing it; refused for the walk-in customer
    // and when no customer is shown.
    Folge cmd_bearbeite_DS_Click(const Kundenleser &lesen);
    Folge cmd_bearbeiten_ABBRUCH_Click();
    Folge cmd_SPEICHERN_Click();
    // Saves, then closes: only when the save went through.
    Folge cmd_SPEICHERN_exit_Click();
    Folge cmd_loesche_DS_Click();
    // Deletes the customers of `ids` (the listed rows), after asking; the walk-in customer
    // stays. Reports how many were really deleted.
    Folge cmd_alle_loesch_Click(const QVector<qint64> &ids);

    // True when the entry holds changes not saved yet.
    bool ungespeichert() const;
    // Before the window closes: true when it may close. With unsaved changes it asks; Yes
    // drops them.
    bool schliessen_erlaubt();
    // Unload: the state goes back to rest, a proposed number is given back.
    void entladen();

private:
    Folge speichern(bool &gespeichert);
    void proposal_zurueckgeben();

    qint64 vorgeschlagene_nummer_ = 0; // Ku_Nr handed out for the new customer
    std::optional<Kundenfelder> anfang_; // the texts when the entry or edit began
};

// --- Database work and messages ---------------------------------------------------------------

// The walk-in customer's ID as the customer tools keep it; unset, only the name identifies it.
void schnellkunde_id_quelle_setzen(std::function<qint64()> quelle);
bool ist_schnellkunde_id(qint64 id);

// Deletes customer `id` with its own rows in one transaction. False when there is no such row
// or it is the walk-in customer (nothing deleted then). Throws ado::Error (nothing deleted).
bool kunde_loeschen(qint64 id);

inline const QString schnellkunde_titel = QStringLiteral("Abbruch - Änderung Kunde");
inline const QString schnellkunde_text = QStringLiteral(
    "Dieser Kunde ist ein vom Programm automatisch erstellter Kunde zur Zuordnung aller ohne "
    "Kundenzuordnung verkaufter Artikel und kann daher nicht geändert oder gelöscht werden.");
inline const QString nicht_markiert_text =
    QStringLiteral("Bitte erst einen gültigen Kunden markieren!");
inline const QString nicht_markiert_titel = QStringLiteral("Kein Datensatz gewählt");
inline const QString loeschen_titel = QStringLiteral("Löschen bestätigen");
inline const QString loeschen_frage =
    QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?");
inline const QString alle_loeschen_frage = QStringLiteral(
    "Sollen wirklich alle aktuell angezeigte Datensätze unwiederruflich gelöscht werden?");
QString geloescht_text(int anzahl);
QString nicht_geloescht_text(int anzahl);
QString loeschfehler_text(const QString &beschreibung);
inline const QString schliessen_titel = QStringLiteral("Kundenverwaltung schließen");
inline const QString schliessen_frage = QStringLiteral(
    "Die Eingaben zum aktuellen Kunden sind noch nicht gespeichert.\r\rSollen sie verworfen und "
    "das Fenster geschlossen werden?");

} // namespace kunden
