#pragma once

// The customer action log: one short status line per action done for a customer or with an
// invoice, written by the windows right after the action when the log is switched on.

#include <QString>

namespace Modul_Aktion_Status {

// The switch (Programmeinstellungen/Check_Aktion_Status_protokoll), read anew at every call: on
// when its leading number is not 0.
bool protokoll_eingeschaltet();

// Appends one line to Aktion_Status of the current database. Nothing when the log is off or both
// numbers are 0; a number only gets its column when it is above 0. The status keeps its first 70
// characters, exactly as typed. Never reports a failure: the caller's own work stands.
void aktion_status_protokollieren(qint32 rechnung_nr, qint32 ku_id, const QString &status);

} // namespace Modul_Aktion_Status
