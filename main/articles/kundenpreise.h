#pragma once

// The last price of an article per customer (Artikel_Kundenpreise), as the till and the counter
// sale remember it and the price finder offers it again.

#include "platform/ado/connection.h"

namespace artikel {

// Stores the prices on the rows of the article and customer that hold a last price; without such
// a row it adds one (a row without a price counts as none). One statement when the row is there,
// and no read before: on MariaDB the index on article and customer locks only that pair, so two
// workstations never both add a row (the second waits, or is run again as a deadlock victim).
void kundenpreis_merken(ado::Connection &v, qint32 artikel_id, qint64 kunde, const QVariant &vk,
                        const QVariant &vk_brutto, const QVariant &mwst_satz);

} // namespace artikel
