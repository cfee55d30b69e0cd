#pragma once

// The one rule for deleting articles, used by the article window's delete and by the bulk
// change's "alle angezeigten Artikel LÖSCHEN": an article still used by a sale, a document, a
// purchase order, a goods receipt, a stock count, the reorder queue, an open counter sale or
// another article's bundle stays; otherwise it goes with its own rows (store stock, serial
// numbers, bundle parts, offer prices, customer prices), in one transaction per article. Its
// stock log stays.

#include "platform/ado/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace artikel {

// Rows that still use an article and keep it from being deleted.
struct Verweise
{
    qint64 verkauf = 0; // till sales, invoice and delivery-note lines (Verkauf)
    qint64 auftraege = 0; // order lines
    qint64 angebote = 0; // quote lines
    qint64 bestellungen = 0; // purchase-order lines
    qint64 bundles = 0; // other articles' bundles that hold it as a part
    qint64 wareneingaenge = 0; // goods receipts
    qint64 inventur = 0; // stock-count rows
    qint64 warteschlange = 0; // rows of the reorder queue
    qint64 offene_verkaeufe = 0; // lines of counter sales not booked yet

    bool leer() const
    {
        return verkauf + auftraege + angebote + bestellungen + bundles + wareneingaenge + inventur
            + warteschlange + offene_verkaeufe
            == 0;
    }
    bool operator==(const Verweise &) const = default;
};

// The uses of article `id`, on `verbindung`. Tables the database lacks count as no use; the open
// counter sales are the tables "verkauf_tmp_…" of every workstation. Throws ado::Error.
Verweise artikel_verweise(ado::Connection &verbindung, qint32 id);

// Deletes article `id` with its own rows in one transaction, the article's row locked first, so
// a sale booked meanwhile is seen. `im_vorgang`, when set, runs in the same transaction before
// the rows go (the bulk change logs the delete there). When something still uses the article
// nothing is deleted and the uses are returned. Throws ado::Error (nothing deleted then).
std::optional<Verweise>
artikel_loeschen(qint32 id, const std::function<void(ado::Connection &)> &im_vorgang = {});

// The message for an article that is still used, naming each use.
QString loeschen_verweise_text(const Verweise &verweise);

} // namespace artikel
