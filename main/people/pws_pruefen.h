#pragma once

// Module rights: may the logged-on operator use a module? An employee can have one password per
// module and company (table PWs, keyed by company and employee ID); his log-on password and the
// rights that act on the whole database are the same in every company (people::ist_datenbankweit).
// Without an operator, after a failed log-on, or when the passwords cannot be read, every module
// is refused.

#include <QString>
#include <optional>

namespace pws_pruefen {

// The ID of the operator who logged on successfully at the selected tab; 0 for nobody.
int aktueller_bediener();

// Rights that open tools able to destroy or rewrite booked data (database administration: its
// clean-up, free statements, explorer edits, the copy into MariaDB, the data import, deleting the
// stock log; the backup settings). Without a stored password such a right is closed, not open.
bool ist_werkzeugrecht(const QString &spalte);

// Whom a text about a closed right speaks to: everyone (notes, tool tips), the operator refused
// (the owner must set the password for him), or the owner herself.
enum class Anrede { alle, bediener, inhaberin };

// The refusal shown for a tool right that has no password yet; the rights window shows it too.
QString werkzeugrecht_ohne_kennwort_text(Anrede an = Anrede::alle);

// Rights that manage passwords and rights ("PW_Mitarbeiterverwaltung" for managing other
// employees, "PW_Mitarbeiterverwaltung_PWs" for their passwords). Without a stored password only
// the owner (people::inhaber) holds them.
bool ist_verwaltungsrecht(const QString &spalte);
QString verwaltungsrecht_ohne_kennwort_text(Anrede an = Anrede::alle);
// Managing the companies ("PW_Mandantenverwaltung") acts on the whole database: like managing
// the employees, only the owner holds it without a stored password.
bool ist_mandantenrecht(const QString &spalte);
QString mandantenrecht_ohne_kennwort_text(Anrede an = Anrede::alle);

// The rights only the owner holds until she gives them a password (the tools, the managing
// rights and the companies). They, and the settings right below, stay closed for everyone while the
// database has no owner with a log-on password (inhaber_gesichert), with
// inhaber_ohne_anmeldekennwort_text.
bool ist_inhaberrecht(const QString &spalte);
QString inhaber_ohne_anmeldekennwort_text();
// True when an owner is stored and has a log-on password; nothing when that could not be read.
std::optional<bool> inhaber_gesichert();

// What a right means for one employee, without asking or showing anything.
enum class Recht {
    Offen, // no password needed
    Kennwort, // granted after the stored password is typed
    Gesperrt, // closed: a tool or managing right without a password
    Fehler, // the passwords could not be read (reported)
};
Recht recht_lesen(int mitarbeiter_id, const QString &spalte);

// The settings right: changing what every workstation uses (VAT rates, country, currency) needs
// the operator's password for "PW_Konfiguration"; without one it is closed, like the tools.
// Opening the settings window itself stays a module right.
Recht einstellungsrecht_lesen(int mitarbeiter_id);
QString einstellungsrecht_ohne_kennwort_text(Anrede an = Anrede::alle);
// Asks the logged-on operator for it; false (told) when refused.
bool einstellungsrecht_pruefen();

// `spalte`: a password column of PWs ("PW_Kasse", ...). True when the module may be used: the
// operator has no password for it (except for a tool right), or typed it exactly. With nobody
// logged on only a first run (no employee stored at all) may open "PW_Mitarbeiterverwaltung" and
// "PW_Mandantenverwaltung". "PW_Mitarbeiterverwaltung" without a password lets a non-owner in:
// the employee window then limits him to his own record and log-on password.
bool modul_pw_pruefen(const QString &spalte);

// The log-on password of the employee of the selected tab (the log-on passes
// "PW_Mitarbeiter_login"); refused for a tab that names no employee.
bool mitarbeiter_login_pw_pruefen(const QString &spalte);

// The check for one employee: reads the stored password, asks with `meldung` and compares. A
// correct entry for a value older versions scrambled replaces that value by its hash.
bool pw_pruefen_fuer(int mitarbeiter_id, const QString &spalte, const QString &meldung);

} // namespace pws_pruefen
