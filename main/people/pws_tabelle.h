#pragma once

// The password columns of table PWs and the table-check step that keys the rows by employee ID.

#include <QString>
#include <QVector>

namespace people {

struct Kennwortspalte
{
    const char *spalte; // column of PWs, e.g. "PW_Kasse"
    const char *beschriftung; // label on the password tab
    int feld; // index in pwtxtFields
};

// The 24 password columns (23 modules and the log-on password "PW_Mitarbeiter_login").
const QVector<Kennwortspalte> &kennwortspalten();

// True for a column of kennwortspalten(), compared without regard to case. Only such names are
// ever put into a statement.
bool ist_kennwortspalte(const QString &spalte);

// The password of a PWs value that older versions stored scrambled: the value unscrambled with
// the employee-password key. Only for values that are not hashes; "" stays "".
QString alter_pws_klartext(const QString &gespeichert);

// Brings an existing PWs table to what the hashed, ID-keyed passwords need; a missing table is
// left to the schema run. Safe to run any number of times:
//  - adds PW_Mitarbeiter_ID (Integer), the employee's Mitarbeiter.ID, and fills it for old rows
//    whose name belongs to exactly one employee (rows of ambiguous names stay unassigned and so
//    give nobody a password);
//  - widens Access password columns of fewer than 255 characters to Text(255) (a hash needs ~100),
//    and Mandanten.Progr_PW the same way;
//  - moves the database-wide passwords older versions kept per company into the database rows
//    (people::datenbankweite_kennwoerter_zusammenfuehren).
// Returns false when a step failed (reported).
bool kennwort_tabellen_pruefen();

} // namespace people
