#pragma once

// The customer window without its controls: the edit state and what it enables and locks, the
// 100 box texts, the snapshot that Cancel brings back, the adviser stamp and the small rules of
// the record (address copy, payment note, picked entries).
//
// The window keeps one Kundenmaske. Every change of a box goes through setzen(); the window then
// shows what the mask holds and steuerzustand(DATENSATZ_STATUS).

#include "main/articles/artikelmaske.h"
#include "main/customers/kundenzeile.h"

#include <QString>
#include <optional>

namespace kunden {

// DATENSATZ_STATUS: at rest, a new customer being typed, the shown customer being edited.
enum class Status { RUHE, NEU, BEARBEITEN };
// "RUHE", "NEU", "BEARBEITEN": the texts other windows compare.
QString status_text(Status status);

// One control's enabled or locked state, as the article window keeps them.
using artikel::Eigenschaft;
using artikel::Steuerwert;
using artikel::Steuerzustand;

// The six record buttons (new, edit, delete, cancel, save, save and close).
Steuerzustand datensatzknoepfe(Status status);
// The controls that editing opens and rest closes (schaltflaechen_sperre_setzen for RUHE,
// schaltflaechen_sperre_aufheben for NEU and BEARBEITEN), in the order they are set.
Steuerzustand schaltflaechen_sperre(Status status);
// All of it as one table: record buttons, the other controls, then txtFields(0..99) (Locked:
// every box at rest, none while editing).
Steuerzustand steuerzustand(Status status);

// Textfelder_Sicherung: taken when an entry or edit begins, written back by Cancel.
class Textfeldsicherung
{
public:
    void sichern(const Kundenfelder &texte) { texte_ = texte; }
    // The saved texts; the slots are emptied afterwards (a second restore gives empty texts);
    // nothing before the first snapshot.
    std::optional<Kundenfelder> wiederherstellen();
    // The texts as they were when the entry or edit began (none before the first snapshot).
    const std::optional<Kundenfelder> &texte() const { return texte_; }

private:
    std::optional<Kundenfelder> texte_;
};

// The walk-in customer, whom edit and delete refuse: its name, compared exactly.
inline const QString schnellkunde_name = QStringLiteral("Schnellkunde");
bool ist_schnellkunde(const QString &name);

class Kundenmaske
{
public:
    Status DATENSATZ_STATUS = Status::RUHE;
    QString ID_Nummer = QStringLiteral("0000"); // label: ID of the shown customer
    Kundenfelder txtFields;
    QString lbl_Kundenberater; // the adviser warning
    QString caption = QStringLiteral("Kunden Verwaltung");
    // The password box: the typed secret while editing; "" keeps the stored one.
    bool kennwort_gespeichert = false; // the shown customer has a stored password
    // The shown customer's stored values as loaded: the save writes only while they still hold.
    Public::Spaltenwerte geladen;

    // A change of box `feld`; true when the text changed.
    bool setzen(int feld, const QString &text);
    void alle_setzen(const Kundenfelder &texte);
    // Every box emptied.
    void leeren() { alle_setzen(Kundenfelder {}); }

    // The ID of the shown customer from ID_Nummer; none unless it is a whole number above 0.
    std::optional<qint64> gezeigte_id() const;

    // The adviser stamp at the start of an edit: the operator becomes the adviser; the warning
    // names another adviser that was there.
    void kundenberater_stempeln(const QString &bediener);
};

// The delivery-address boxes that decide whether the save copies the billing address.
bool lieferadresse_leer(const Kundenfelder &felder);
// The billing address into the delivery address (">>"), box by box.
void rechnungsadresse_uebernehmen(Kundenfelder &felder);

// Entries of the record's pickers, as designed.
const QStringList &anreden();
const QStringList &bundeslaender();
const QStringList &laender();

inline const QString standard_zahlungstext = QStringLiteral(
    "Bitte zahlen Sie innerhalb ##Kunde_Zahlung_ZIEL## Tagen den Gesamtbetrag auf unsere "
    "Kontoverbindung.");
inline const QString zahlungstext_gesperrt = QStringLiteral(
    "Bitte erst auf Datensatz bearbeiten oder neu klicken um Veränderungen vor nehmen zu "
    "können...");

// erweiterte_suche while a customer is typed or edited: the refusal to show another customer.
std::optional<QString> erweiterte_suche_sperre(Status status);

} // namespace kunden
