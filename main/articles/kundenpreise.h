#pragma once

// The last price of an article per customer (Artikel_Kundenpreise), as the till and the counter
// sale remember it and the price finder offers it again.

#include "platform/ado/connection.h"

#include <QVariant>
#include <QVector>
#include <optional>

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

// The price group a sale to a customer remembers (Kunden.Preisgruppe_zuletzt_verwendet): its
// own group (Kunden.Preisgruppe) when the sale priced by it ("AUTO", no `gruppe`), else the sale's
// group 1 to 5.
//
// Read before the booking takes its numbers, without a lock: whether the row holds that group
// already, as it does for a regular customer. Then the booking leaves the row alone while the
// numbers are held. Should another workstation change the group in between, the last word is
// that one's, as if this sale had been booked a moment earlier. False for a row that is gone.
// Throws ado::Error.
bool preisgruppe_gemerkt(ado::Connection &v, qint64 kunde, std::optional<qint64> gruppe);
// In the customer's step of the lock order: writes the group unless `gemerkt`. Throws ado::Error.
void preisgruppe_merken(ado::Connection &v, qint64 kunde, std::optional<qint64> gruppe,
                        bool gemerkt);

} // namespace artikel
