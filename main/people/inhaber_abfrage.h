#pragma once

// Databases made before the owner was stored have none: the first start after the update asks
// which employee is the owner and checks that employee's log-on password.

namespace people {

enum class Inhaberabfrage {
    nicht_noetig, // an owner is stored, or there is no employee yet
    festgelegt, // the owner was stored, with a line in the audit trail
    offen, // cancelled, refused or failed: the question comes again at the next start
};

// Asks through the dialogs seam (the employee's number, then his log-on password through the
// password prompt) and stores the owner. While any employee has a log-on password only such an
// employee can be named; when none has, the one named is confirmed with Yes. The audit line names
// him and how he proved it. A wrong naming is mended by people::inhaber_uebergeben.
Inhaberabfrage inhaber_erfragen();

} // namespace people
