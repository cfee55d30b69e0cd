#pragma once

// The last price of an article per customer (Artikel_Kundenpreise), as the till and the counter
// sale remember it and the price finder offers it again.

#include "platform/ado/connection.h"

#include <QVariant>
#include <QVector>

namespace artikel {

// The prices a sale remembers for one article.
struct Kundenpreis
{
    qint32 artikel_id = 0;
    QVariant vk;
    QVariant vk_brutto;
    QVariant mwst_satz;
};

// Stores the prices of a sale to `kunde`, each on the one row of its article and the customer (a
// unique index keeps one row per pair), adding it when there is none; of several for one article
// the last counts. On MariaDB one upsert for the whole sale, by ascending article, which locks
// only those pairs, so two workstations never both add a row; on the Access kind an update per
// article, and the insert only when it changed no row, under the booking's write lock of the
// file. Throws ado::Error.
void kundenpreise_merken(ado::Connection &v, qint64 kunde, const QVector<Kundenpreis> &preise);

} // namespace artikel
