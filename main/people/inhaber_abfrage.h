#pragma once

// A database whose owner has no log-on password (made before the owner was stored, or before
// every owner had to have one) asks at the start which employee is the owner, and sets her
// log-on password in the same step. Until then nobody logs on.

#include <QString>
#include <optional>

namespace people {

enum class Inhaberabfrage {
    nicht_noetig, // an owner with a log-on password is stored, or there is no employee yet
    festgelegt, // the owner was stored with her log-on password, with a line in the audit trail
    offen, // cancelled, refused or failed: nobody may log on, the question comes again
};

// Asks through the dialogs seam (the employee's number, then her log-on password) and stores
// the owner. While any employee has a log-on password only such an employee can be named, and
// proves it with that password; when none has, the one named sets hers here, typed twice. The
// owner flag, the password and the audit line (who, at which workstation, proved or set) are one
// transaction. A wrong naming is mended by people::inhaber_uebergeben.
Inhaberabfrage inhaber_erfragen();
// What the start tells when the question was left open: it asks again or ends the program.
QString inhaberabfrage_offen_text();

// Asks for a new log-on password of `name`, typed twice and hidden; nothing when it is left
// empty or cancelled. Two different entries are told and asked again.
std::optional<QString> neues_anmeldekennwort_erfragen(const QString &name, const QString &titel);

} // namespace people
