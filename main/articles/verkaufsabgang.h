#pragma once

// A sale's stock booking with all its lines at once: the same stock, store rows and stock-log
// rows as verkauf_abbuchen and buendelteile_abbuchen give line by line (lagerbestand.h), in a few
// statements for the whole sale instead of several per line. Each statement is a round trip to
// a server, and a booking holds its numbers until it commits.

#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <memory>

namespace artikel {

// One line of the sale.
struct Verkaufsabgang
{
    qint32 artikel_id = 0;
    QString lager; // as the line names it; the store is chosen as buchungslager does
    text::Currency menge; // off the article (negative: back in)
    QString geaendert_durch; // the log's text for the article
    QString teile_geaendert_durch; // the log's text for its bundle parts
};

// What a sale's booking knows of its articles. Read first, before the booking takes its numbers
// (every other workstation's booking waits for them until this one commits), and without a lock:
// whether an article keeps stock, a bundle's parts and whether it has offers at all change in
// the article window only, never by a booking, and a sale books by what they were when it began,
// as if it had been booked a moment earlier. What must be exact at commit, the stock, the store
// rows and what is left of an offer, is read with the lock (verkaufsartikel_sperren,
// angebotsverkaeufe_buchen).
struct Verkaufsartikel
{
    struct Teil // of a bundle
    {
        qint32 artikel_id = 0;
        // quantity per bundle (empty: 1)
        text::Currency je_buendel = text::Currency::fromTenThousandths(text::Currency::Scale);
    };
    QVector<qint64> zeilenartikel; // the lines' articles that exist, ascending
    QSet<qint32> ohne_bestand; // of those, the ones that keep no stock (POS "nein")
    QHash<qint32, QVector<Teil>> teile; // the parts of the bundles among them, in their order
    // Of those, the ones with an offer row (Artikel_Angebotpreise), used up or not: only their
    // lines can use up an offer.
    QSet<qint32> mit_angebot;
    // Filled by verkaufsartikel_sperren with the stock of the articles and parts it locked.
    struct Bestand;
    std::shared_ptr<const Bestand> bestand;
};

// One read for the lines' articles (IDs <= 0 and repeats are left out), in one statement per
// few hundred articles. Throws ado::Error.
Verkaufsartikel verkaufsartikel_lesen(ado::Connection &verbindung,
                                      const QVector<qint32> &artikel_ids);

// The article step of the lock order (artikelsperre.h), in one statement: locks the rows of the
// articles and their bundle parts in ascending ID, on MariaDB their store rows with them, and
// with `mit_bestand` keeps their stock for verkaeufe_abbuchen. Throws ado::Error.
void verkaufsartikel_sperren(ado::Connection &verbindung, Verkaufsartikel &artikel,
                             bool mit_bestand);

// Inside the caller's transaction, after verkaufsartikel_sperren(…, true): books every line in
// the given order, each line's bundle parts right after it (each part off its main store by its
// quantity per bundle, empty: 1). A line or part whose article is gone books nothing; the
// lines' articles that are gone are returned. An empty stock counts as 0 in the total and in the
// store rows, so stock and log agree after. Throws ado::Error (a stock beyond the columns' range
// too).
QSet<qint32> verkaeufe_abbuchen(ado::Connection &verbindung, const Verkaufsartikel &artikel,
                                const QVector<Verkaufsabgang> &abgaenge);

} // namespace artikel
