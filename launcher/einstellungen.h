#pragma once

#include <QString>

namespace neulader {

// The public key that update manifests must be signed with: installation.ini in the program
// folder, section "Update", key "Update_Signaturschluessel" (64 hex digits). Written by the
// installer only; config.ini is not read, as the program itself rewrites that file.
QString signaturschluesselLesen(const QString &programmordner);

} // namespace neulader
