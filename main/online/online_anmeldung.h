#pragma once

// Registration of this shop as a participant on a supplier's online server, before the shop
// queries it.

#include <QtGlobal>

namespace online {

// True when the shop may query the supplier's server (registered there with "unbekannt" when it
// was not yet); false when the customer number is missing or the supplier has refused the shop,
// after telling the user why. Writes "nein" into the supplier's SYNC_Abfrage_AKTIV on refusal.
bool online_abfrage_anmelden(qint64 lieferant_id);

} // namespace online
