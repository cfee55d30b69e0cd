#pragma once

#include <QString>

namespace neulader {

// The public key that update manifests must be signed with: config.ini in the program folder,
// section "Update", key "Update_Signaturschluessel" (64 hex digits).
QString signaturschluesselLesen(const QString &programmordner);

} // namespace neulader
