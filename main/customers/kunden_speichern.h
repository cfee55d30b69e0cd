#pragma once

// Saving the customer of the customer window: the logic of Datensatz_speichern without the
// window. The window hands over its 100 box texts, the state and the shown ID; the save prepares
// the texts in place (the user sees them), checks them, and writes the row with bound values in
// one transaction, a new customer's number taken from the customer number range.

#include "main/customers/kundenzeile.h"

#include <QString>

namespace kunden {

class Kundenspeicherung
{
public:
    struct Ergebnis
    {
        // True: the row is stored; the window goes to rest. False: nothing was written (a
        // refused box, no shown customer, a database failure; the user was told); the window
        // stays in its edit state with the texts as they are now.
        bool gespeichert = false;
        qint64 kunden_id = 0; // the saved customer's ID (a new one's as the insert gave it)
        // The stored values as they are after the save (for the next edit's check).
        Public::Spaltenwerte geladen;
        // Another workstation changed the customer meanwhile, nothing was written and the user
        // asked to load it again (`neu_geladen` holds the stored boxes, `geladen` their values).
        std::optional<Kundenfelder> neu_geladen;
    };

    // `status` is "NEU" or "BEARBEITEN", `id_nummer` the caption of ID_Nummer. The texts are
    // prepared in place (delivery address, number, birthday, price group, discount). The
    // password box (Login_PW) is stored by the secret store and emptied after the save; an
    // empty box keeps the stored password (kundenkennwort.h). A new customer without a number gets
    // the next one of Public::kundennummern() in the same transaction. `geladen`: the stored values
    // as the edit loaded them (kunde_lesen); a customer changed at another workstation since then
    // is not overwritten: the user is told and asked whether to load it again, the input stays
    // otherwise.
    Ergebnis Datensatz_speichern(const QString &status, Kundenfelder &txtFields,
                                 const QString &id_nummer,
                                 const Public::Spaltenwerte &geladen = {});

    bool speichern_laeuft() const { return laeuft_; }

private:
    bool laeuft_ = false;
};

// The preparation steps of the save, each on the box texts.
// All fourteen delivery boxes empty: the billing address is copied into them.
void lieferadresse_vorbereiten(Kundenfelder &felder);
// The customer number as its leading whole number ("00123" -> "123", "" -> "0").
QString kundennummer_text(const QString &text);
// The price group: 0 or empty becomes 1; outside 1..5 becomes 1 and false is returned (the save
// then shows preisgruppe_text).
bool preisgruppe_vorbereiten(Kundenfelder &felder);

inline const QString kein_datensatz_text = QStringLiteral("Kein Datensatz zum ändern ausgewählt!");
inline const QString kein_datensatz_titel = QStringLiteral(" Fehler - speichern");
inline const QString speichern_titel = QStringLiteral("Kunde speichern");
inline const QString preisgruppe_text = QStringLiteral(
    "Die Einstellung für Preisgruppe des Kunden, nach welcher beim Verkauf der Netto Preis "
    "berechnet wird, darf nur zwischen 1 und 5 liegen Der aktuelle Wert wird auf 1 (Default Wert "
    "gesetzt.");
QString speicherfehler_text(const QString &beschreibung);
inline const QString kunde_fehlt_text =
    QStringLiteral("Der Kunde ist nicht mehr gespeichert; vermutlich wurde er inzwischen an "
                   "einem anderen Arbeitsplatz gelöscht. Es wurde nichts geändert.");

} // namespace kunden
