#pragma once

// Fillers of pick lists from the database (columns, contact persons, units, storage locations,
// categories, employees) and the two insert-if-missing helpers for storage locations and
// categories. Entries keep the order in which the database returns them.

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;

namespace Public {

// What the fillers use of a list or combo control: clear it, append an entry.
class Auswahlliste
{
public:
    Auswahlliste(QComboBox &combo);
    Auswahlliste(QListWidget &liste);
    Auswahlliste(std::function<void()> leeren, std::function<void(const QString &)> hinzufuegen);

    void Clear() const { leeren_(); }
    void AddItem(const QString &eintrag) const { hinzufuegen_(eintrag); }

private:
    std::function<void()> leeren_;
    std::function<void(const QString &)> hinzufuegen_;
};

// The column names of a table, no empty entry; empty (and silent) when the table is missing.
void spalten_liste_laden(const Auswahlliste &liste, const QString &tabelle);
// The customer's contact persons, no empty entry; customer id 0 (or no number): empty.
void ansprechpartner_liste_laden(const Auswahlliste &liste, const QString &kunden_id);
// An empty entry and the units (Spalten_biblio, Art "Einheiten").
void einheiten_liste_laden(const Auswahlliste &liste);
// An empty entry and the storage locations, of the store only when one is given.
void lagerorte_liste_laden(const Auswahlliste &liste, const QString &hauptlager);
// The stores the database knows: those with article stock rows, the articles' main stores and
// the stores of the storage locations; trimmed, each once, by name. "Lager 1" (the default store)
// when there is none yet. Failures are logged; the list is then the default store.
QStringList lager_namen();
// The stores of lager_namen(), an empty entry first when asked for.
void lager_liste_laden(const Auswahlliste &liste, bool leerer_eintrag = false);
// The same with the stores read once before: a window with several store lists reads them once.
void lager_liste_laden(const Auswahlliste &liste, const QStringList &lager, bool leerer_eintrag);
inline const QString standardlager_name = QStringLiteral("Lager 1");
// The heading over one store's stock: "Bestand " and the store's name as the shop wrote it;
// "Bestand im Lager" while the store is not known.
QString lagerbestand_titel(const QString &lager);
// Chooses the store's entry (any case). A store not listed yet (made after the list was filled)
// is added; an empty name chooses the first entry.
void lager_waehlen(QComboBox &combo, const QString &lager);

// An empty entry and the categories of "Kategorie1", "Kategorie2" or "Kategorie3"; an empty
// level name leaves the list as it is.
void kategorien_liste_laden(const Auswahlliste &liste, const QString &ebene);
// The three levels at once, in one statement: each list as kategorien_liste_laden fills it.
void kategorien_listen_laden(const Auswahlliste &kategorie1, const Auswahlliste &kategorie2,
                             const Auswahlliste &kategorie3);
// Appends an empty entry and the employee names to the entries already there.
void mitarbeiter_liste_laden(const Auswahlliste &liste);

// Adds the storage location (under the store, "" for none) when no location matches it by LIKE.
void lagerort_anlegen(const QString &lagerort, const QString &hauptlager);
// Adds the category of the level (1 to 3) when none matches it by LIKE on that level.
void kategorie_anlegen(const QString &kategorie, qint16 ebene);

} // namespace Public
