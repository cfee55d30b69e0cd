#pragma once

// The owner of the database: one employee for the whole database (Mitarbeiter.Inhaber = 1), made
// by the first steps or named at the first start after the update, proved by her log-on password.
// Only the owner opens the rights that manage passwords and rights while they have no password,
// and only while she has a log-on password.

#include <QString>
#include <optional>

namespace people {

// The owner's employee ID; 0 when none is stored, nothing when the read failed (reported).
std::optional<int> inhaber();

// Makes the stored employee the owner when there is none yet, with the audit line `was` naming
// `bewiesen_von` as the one who proved it; both in one transaction. False when an owner is stored
// already, the employee does not exist, or writing failed (reported).
bool inhaber_festlegen(int mitarbeiter_id, const QString &was, int bewiesen_von);

// The owner named at a start where no owner with a log-on password is stored: `bisher` is the
// owner stored without one (0 for none), `kennwort_hash` her new log-on password ("" when she
// proved the one she has). The owner flag, the password and the audit line `was` in one
// transaction; false when another workstation changed the owner or her password meanwhile, or
// writing failed (reported).
bool inhaber_benennen(int bisher, int mitarbeiter_id, const QString &was,
                      const QString &kennwort_hash);

enum class Uebergabe {
    uebergeben,
    nicht_inhaber, // the operator is not the owner (told)
    ohne_kennwort, // the owner or the new one has no log-on password (told)
    abgebrochen, // a password was wrong or not typed (told by the prompt)
    fehler, // reading or writing failed (reported)
};

// The logged-on owner hands the role to another employee: she types her log-on password, he his.
// An audit line names both and the workstation; the old owner is an ordinary employee afterwards.
Uebergabe inhaber_uebergeben(int neuer_inhaber, const QString &name);

} // namespace people
