#pragma once

// The last price of an article per customer (Artikel_Kundenpreise), as the till and the counter
// sale remember it and the price finder offers it again.

#include "platform/ado/connection.h"

namespace artikel {

// Stores the prices on the one row of the article and customer (a unique index keeps one row per
// pair), adding it when there is none. On MariaDB one upsert, which locks only that pair, so two
// workstations never both add a row; on the Access kind an update, and the insert only when it
// changed no row, under the booking's write lock of the file.
void kundenpreis_merken(ado::Connection &v, qint32 artikel_id, qint64 kunde, const QVariant &vk,
                        const QVariant &vk_brutto, const QVariant &mwst_satz);

} // namespace artikel
