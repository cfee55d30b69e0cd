#pragma once

// The logic of the password tab "Rechte/Kennwörter" of the employee window: per module whether a
// password is set, new passwords, removed passwords, and the save. Passwords are never shown:
// the stored hashes cannot be turned back. Also the employee-record checks the saving code needs.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace ado {
class Connection;
}

namespace people {

class Kennwortverwaltung
{
public:
    enum class Oeffnen {
        Geladen, // the right was granted and the employee's row is loaded
        NichtGespeichert, // no stored employee of that ID
        Verweigert, // the operator lacks PW_Mitarbeiterverwaltung_PWs
        Fehler, // reading failed (reported)
    };
    enum class Speichern {
        Gespeichert,
        NichtFreigegeben, // not opened for this employee, or the operator changed since
        Fehler, // nothing changed (reported)
    };

    // Checks the right PW_Mitarbeiterverwaltung_PWs (asking for its password when set), then
    // loads which passwords the employee has for the current company. Drops pending changes. An
    // operator for whom that right is closed gets his own row with only his log-on password.
    // The owner's row is hers alone: only she opens it, logged on at her tab and proving her
    // current log-on password; a managing right covers the other employees only.
    Oeffnen oeffnen(int mitarbeiter_id);

    // True when the column may be changed: every column with the right, else the log-on one.
    bool aenderbar(const QString &spalte) const;

    // The employee window's edit state, and why a password field then takes nothing typed.
    enum class Bearbeitung { Ruhe, Neu, Aendern };
    enum class Sperre {
        Keine, // the field takes a new password
        Ruhe, // not editing: "ändern" first
        NichtGeoeffnet, // a new employee, or "ändern" pressed before the tab was opened for him
        NurAnmeldung, // without the right: only the own log-on password
    };
    Sperre sperre(const QString &spalte, int mitarbeiter_id, Bearbeitung bearbeitung) const;

    // The employee the tab was opened for; 0 when none.
    int mitarbeiter() const { return mitarbeiter_; }
    // True while the operator who opened the tab is still logged on; another one must open it
    // anew, with his own rights.
    bool freigabe_gilt() const;

    // True when the column will hold a password after the save (stored and not removed, or new).
    bool gesetzt(const QString &spalte) const;
    bool gespeichert(const QString &spalte) const;
    bool geaendert() const { return !aenderungen_.isEmpty(); }

    // A new password for the column; an empty text removes it. False (nothing noted) for a
    // column the operator may not change: the window tells him, nothing typed is dropped silently.
    bool setzen(const QString &spalte, const QString &kennwort);
    void entfernen(const QString &spalte);
    // Forgets every pending change (Abbruch).
    void verwerfen() { aenderungen_.clear(); }

    // Replaces the employee's PWs rows in one transaction, the database row for the database-wide
    // columns (people::ist_datenbankweit), the current company's for the others: untouched columns
    // keep their stored password (a value older versions scrambled becomes its hash), new ones
    // get a hash, removed ones become empty. Only for the employee the tab was opened for, while
    // the operator who opened it is still logged on. The change is written to the audit trail
    // first (who, which employee, which columns); without that line nothing is saved.
    Speichern speichern(int mitarbeiter_id, const QString &name);

private:
    int mitarbeiter_ = 0;
    int freigegeben_von_ = 0; // operator logged on when the right was granted
    bool nur_anmeldung_ = false; // opened without the right: own log-on password only
    QHash<QString, bool> gespeichert_; // column (lower case) -> a password is stored
    QHash<QString, QString> aenderungen_; // column (lower case) -> new password, "" = remove
};

// What the password tab tells when something is typed into a locked field, or its save button is
// pressed while no field takes input: the password was not changed, and what to press.
QString kennwortsperre_titel();
QString kennwortsperre_text(Kennwortverwaltung::Sperre sperre);
// Why the passwords opened by another operator are neither unlocked nor saved.
QString kennwortfreigabe_verloren_text();
// Why the owner's passwords and rights stay closed to another operator.
QString inhaberkennwoerter_text();
// What the password tab tells when a typed password belongs to a column the operator may not
// change: nothing was saved.
QString kennwort_nicht_aenderbar_text(const QStringList &module);

// Writes `hash` as the employee's log-on password into his database row, in the caller's
// transaction, keeping his other database-wide passwords. False when he has one already (set
// meanwhile at another workstation): the caller rolls back. Throws ado::Error.
bool anmeldekennwort_eintragen(ado::Connection &verbindung, int mitarbeiter_id, const QString &name,
                               const QString &hash);

// Whether another employee already has this name (compared as the database compares names).
// Nothing when the read failed: the caller must then not save.
std::optional<bool> mitarbeitername_vergeben(const QString &name, int eigene_id);

// Deletes the employee's Mitarbeiter row together with its password rows of every company, all
// or nothing, with an audit line (who deleted whom); the log-on log stays. False when it failed
// (reported, nothing deleted). The owner (people::inhaber) is never deleted: refused with
// inhaber_loeschen_text.
QString inhaber_loeschen_text();
bool mitarbeiter_loeschen(int mitarbeiter_id);

} // namespace people
