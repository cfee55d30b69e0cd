#pragma once

// The owner of the database: the employee the first steps made (Mitarbeiter.Inhaber = 1). Only
// the owner opens the rights that manage passwords and rights while they have no password.

#include <optional>

namespace people {

// The owner's employee ID; 0 when none is stored, nothing when the read failed (reported).
std::optional<int> inhaber();

// Makes the stored employee the owner when there is none yet. False when an owner is stored
// already, the employee does not exist, or writing failed (reported).
bool inhaber_festlegen(int mitarbeiter_id);

} // namespace people
