#pragma once

// A sale's stock booking with all its lines at once: the same stock, store rows and stock-log
// rows as verkauf_abbuchen and buendelteile_abbuchen give line by line (lagerbestand.h), in a few
// statements for the whole sale instead of several per line. Each statement is a round trip to
// a server, and a booking holds its numbers until it commits.

#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QSet>
#include <QString>
#include <QVector>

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

// Inside the caller's transaction, with the articles and their bundle parts locked
// (artikel_sperren): books every line in the given order, each line's bundle parts right after
// it (each part off its main store by its quantity per bundle, empty: 1). A line or part whose
// article is gone books nothing; the lines' articles that are gone are returned. An empty stock
// counts as 0 in the total and in the store rows, so stock and log agree after. Throws
// ado::Error (a stock beyond the columns' range too).
QSet<qint32> verkaeufe_abbuchen(ado::Connection &verbindung,
                                const QVector<Verkaufsabgang> &abgaenge);

// Of `artikel_ids`, the articles that keep no stock (POS "nein"), in one statement per few hundred
// articles. A sale books no stock for them. Throws ado::Error.
QSet<qint32> ohne_bestandsfuehrung(ado::Connection &verbindung, const QVector<qint32> &artikel_ids);

} // namespace artikel
