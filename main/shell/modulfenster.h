#pragma once

// Opening module windows from the main window's menus: the windows built so far register a
// factory under their window name; every menu entry names its window, its right key and the
// checks it makes (right, company, employees, operator, in this order). An entry whose window is
// not registered is disabled.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QIcon;

namespace forms {
class Form;
}

namespace shell {

// Returns the window's loaded default instance (forms::instance<T>()), prepared for the entry
// that opens it (some entries preset members, e.g. the table of datenbank_explorer).
using Fensterfabrik = std::function<forms::Form *(const QString &menueintrag)>;

void modulfenster_registrieren(const QString &fenster, Fensterfabrik fabrik);
void modulfenster_entfernen(const QString &fenster);
bool modulfenster_registriert(const QString &fenster);
// The names of all registered windows, sorted.
QStringList registrierte_modulfenster();
// Loads the window through its factory; nullptr when none is registered.
forms::Form *modulfenster_laden(const QString &fenster, const QString &menueintrag = {});
// The loaded window of that name, without loading one; nullptr when none. Exact name first,
// then ignoring case (the task bar knows "ueberweisung" for the window Ueberweisung).
forms::Form *geladenes_fenster(const QString &fenster);

enum Pruefung : int {
    pruefe_recht = 1,
    pruefe_mandant = 2,
    pruefe_mitarbeiter = 4,
    pruefe_bediener = 8,
};

enum Oeffnung : int {
    oeffne_icon = 1,
    oeffne_zeigen = 2,
    oeffne_vorne = 4,
    oeffne_zeigen_vor_icon = 8, // shown before it gets the icon
    oeffne_modal = 16,
    oeffne_normal = 32, // neither minimised nor maximised first
};

enum class Fehlerart {
    keine, // the kit's "Programmfehler"
    allgemein, // whole handler, "Es gab ein Fehler ..."
    modulstart, // opening steps only, "Das Programm Modul konnte nicht ..."
    still, // ignored
};

struct Menueintrag
{
    QString menu; // objectName of the menu entry
    QString beschriftung;
    QString fenster;
    QString recht; // column of PWs; "" for none
    int pruefungen = 0;
    int oeffnung = 0;
    Fehlerart fehler = Fehlerart::keine;
};

// Every entry that opens a window, in menu order.
const std::vector<Menueintrag> &menueintraege();
const Menueintrag *menueintrag(const QString &menu);

enum class Pruefergebnis { offen, recht_verweigert, kein_mandant, kein_mitarbeiter, kein_bediener };

// What the checks ask; tests replace single parts.
struct Pruefumgebung
{
    std::function<bool(const QString &recht)> recht; // tells the user itself when it refuses
    std::function<int()> mandant;
    std::function<int()> mitarbeiter_anzahl;
    std::function<int()> bediener; // ID of the logged-on operator, 0 for nobody
    std::function<void()> erste_hinweise_zeigen;
    std::function<void()> mitarbeiterverwaltung_zeigen;
};

// The program's sources: modul_pw_pruefen, the current company, the employee count read now,
// the operator the rights check trusts, and the registered windows.
Pruefumgebung standard_pruefumgebung();

// Counts the employees now (an employee created after the start counts at once); 0 when the
// count fails. Also keeps Mitarbeiter::Anzahl_Mitarbeiter up to date.
int mitarbeiter_zaehlen();

// "Richtig" when a company is chosen; else shows the first-steps dialog and gives "Falsch".
QString mandant_pruefen(const Pruefumgebung &umgebung);

// Runs the checks of `pruefungen` in their order; shows the employee and operator messages.
Pruefergebnis module_pruefen(int pruefungen, const QString &recht, const Pruefumgebung &umgebung);

// Checks and opens the entry's window; true when it was opened. `icon`: the main window's icon.
bool modul_oeffnen(const Menueintrag &eintrag, const Pruefumgebung &umgebung, const QIcon &icon);

// A window opened under a right (a menu entry's right check, a tool the tools window opens) is
// remembered with that right while it stays loaded.
void unter_recht_geoeffnet(forms::Form *fenster, const QString &recht);
// After a company change every remembered window closes whose right `gewaehrt` denies in the new
// company; the others stay.
void nach_firmenwechsel_schliessen(const std::function<bool(const QString &recht)> &gewaehrt);
// The program's answer for that: the logged-on operator holds the right in the current company
// without typing a password. A right behind a password was typed for the company it was opened
// in, so its window closes.
bool ohne_nachfrage_gewaehrt(const QString &recht);

// Brings a window in front of the other windows of the main window and makes it the active one.
void fenster_nach_vorne(forms::Form *fenster);

} // namespace shell
