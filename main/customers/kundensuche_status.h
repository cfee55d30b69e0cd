#pragma once

// The customer statuses in use (Kunden.KU_STATUS) for the status pickers of the customer window
// and the customer search: every distinct stored value in the order the database returns it,
// then the standard statuses "aktiv" and "inaktiv" where no customer carries them yet.

#include <QString>
#include <QStringList>

namespace forms {
class ComboBox;
}

namespace kundensuche {

inline const QString status_aktiv = QStringLiteral("aktiv");
inline const QString status_inaktiv = QStringLiteral("inaktiv");

// The entries: stored values (NULL adds nothing, an empty text is an entry of its own, values
// compare exactly), then the missing standard statuses. A failed query gives the two standard
// statuses only (logged).
QStringList ku_status_liste();

// Empties the combo (entries and text) and fills it with ku_status_liste(); a caller that shows
// a chosen status sets the text afterwards.
void ku_status_liste_laden(forms::ComboBox &combo);

} // namespace kundensuche
