#pragma once

// Where a password of table PWs lives. The log-on password and the rights that act on the whole
// database (its tools, the employees, their rights and passwords, the companies, the settings)
// count in every company: they live in one row per employee with the company ID 0, the database
// row. Every other right belongs to one company and lives in that company's rows.

#include <QHash>
#include <QString>
#include <QVariant>

namespace ado {
class Connection;
}

namespace people {

// PW_Mandant_ID of the database row; no company has this ID.
inline constexpr int datenbank_mandant = 0;

// True for a column whose password counts in every company (compared without regard to case).
bool ist_datenbankweit(const QString &spalte);

// True for a database-wide right that is closed without a password, so that a stored password
// grants it (the tools, the managing rights, the settings): every one but the log-on password,
// where a password protects instead.
bool kennwort_gewaehrt(const QString &spalte);

// The PW_Mandant_ID under which the column is stored for the current company.
int kennwort_mandant(const QString &spalte);

// The stored value that counts, with the row it came from.
struct GespeichertesKennwort
{
    QString wert; // "" for none
    QVariant zeile; // ID of that row; invalid when none
    int mandant = 0; // its PW_Mandant_ID
};

// The value of one column for the employee: for a company's right the last non-Null value of
// its rows in the current company; for the log-on password the database row's value when it
// holds one, else one left in a company's rows by an older version (of the lowest company ID): a
// password there wins over none. A right kennwort_gewaehrt counts from the database row only: a
// grant left in one company's rows is no grant for the others. Throws ado::Error.
GespeichertesKennwort gespeichertes_kennwort(ado::Connection &verbindung, int mitarbeiter_id,
                                             const QString &spalte);

// The same for every password column at once, by column name in lower case.
QHash<QString, GespeichertesKennwort> gespeicherte_kennwoerter(ado::Connection &verbindung,
                                                               int mitarbeiter_id);

// Moves database-wide passwords that older versions kept per company into the database rows and
// empties them in the company rows. A value in the database row stays. Else the log-on password
// takes the lowest company's (a password wins over none); a right kennwort_gewaehrt is kept only
// when the employee had a password for it in every company of table Mandanten (one without rows
// in a company has none there), the lowest company's, and is dropped otherwise. All or nothing,
// after an audit line that names every value moved and every grant dropped; the dropped ones
// also wait as a notice for the owner (inhaber_hinweis_zeigen). Nothing to move changes nothing.
// Throws ado::Error.
void datenbankweite_kennwoerter_zusammenfuehren(ado::Connection &verbindung);

// The notice of dropped grants, once, when the owner has logged on at her tab: shown, then
// removed. Nothing for another employee or when there is none. It waits in table configs, in rows
// of no workstation ("*") and no company (0), so that any workstation finds it in any company.
// Read and write failures are reported; a notice that could not be removed comes again.
void inhaber_hinweis_zeigen(int mitarbeiter_id);

} // namespace people
