#pragma once

// What the operator code needs of the main window: its operator tab strip (Tab_Mitarbeiter), its
// operator display and the password prompt of the notice window (Hinweis_fenster). The main
// window implements these and registers them at load; tests register fakes.

#include <QString>
#include <functional>
#include <optional>

namespace people {

// Tab keys besides an employee's ID (> 0).
constexpr int tab_abmelden = 0; // "abmelden": nobody logged on
constexpr int tab_neuer_mitarbeiter = -1; // "neuen Mitarbeiter anlegen."

class TabLeiste
{
public:
    virtual ~TabLeiste() = default;
    virtual void leeren() = 0;
    // Appends a tab; the key says whom it stands for (an employee's ID or a tab_* value).
    virtual void hinzufuegen(const QString &beschriftung, int schluessel) = 0;
    virtual int anzahl() const = 0;
    virtual int ausgewaehlt() const = 0; // index, -1 for none
    // Selecting from code logs nobody on.
    virtual void auswaehlen(int index) = 0;
    virtual QString beschriftung(int index) const = 0;
    virtual int schluessel(int index) const = 0;
};

class Bedieneranzeige
{
public:
    virtual ~Bedieneranzeige() = default;
    // Standard colours of strip, its background, the main window and the first task button,
    // no name, no ID, no picture. With `skin` the main window takes the skin's background.
    virtual void zuruecksetzen(bool skin) = 0;
    virtual void bediener_zeigen(const QString &name, int id) = 0;
    // A Windows colour value (red in the low byte) for strip, background, window and task buttons.
    virtual void farbe_setzen(int farbe) = 0;
    // The picture file; an unreadable file leaves the picture empty.
    virtual void bild_zeigen(const QString &pfad) = 0;
};

// Shows the notice window with its password box and `meldung`, modally; returns what was typed
// (empty when closed without typing), nothing when the prompt could not be shown.
using PasswortAbfrage = std::function<std::optional<QString>(const QString &meldung)>;

struct Bedienerumgebung
{
    TabLeiste *tabs = nullptr;
    Bedieneranzeige *anzeige = nullptr;
    PasswortAbfrage passwort;
};

// The main window registers itself at load and clears it at unload.
void bedienerumgebung_setzen(const Bedienerumgebung &umgebung);
const Bedienerumgebung &bedienerumgebung();

} // namespace people
