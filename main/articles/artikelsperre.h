#pragma once

// The lock order of every booking: number ranges, then the customer, then the article rows by
// ascending ID, bundle parts included. A booking calls artikel_sperren once, after its numbers
// and its customer and before it writes anything of an article (stock, store rows, last prices,
// serial numbers, offers), so two bookings never hold one article each while waiting for the
// other's.

#include "platform/ado/connection.h"

#include <QString>
#include <QVector>

namespace artikel {

// Locks the rows of `artikel_ids` and of the parts of those that are bundles, in ascending ID,
// inside the caller's transaction on MariaDB (the Access kind's bookings take the whole file's
// write lock instead). Returns the IDs it locked, ascending, without duplicates or IDs <= 0 (an
// article deleted meanwhile is not among them). Throws ado::Error.
QVector<qint64> artikel_sperren(ado::Connection &verbindung, const QVector<qint64> &artikel_ids);

// "?, ?, ?": the marks of `n` bound values, for an IN list or a row of VALUES.
QString wertmarken(qsizetype n);

} // namespace artikel
