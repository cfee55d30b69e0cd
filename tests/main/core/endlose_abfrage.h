#pragma once

// A read beside a window that would run far longer than any test until it is stopped: counting
// to a trillion on the embedded kind, a ten-minute SLEEP on MariaDB.

#include "main/core/hintergrundabfrage.h"

#include <atomic>

// Counts up `begonnen` when it starts; `ende` gets 0 when it ran through, else its error's
// number.
inline Public::Hintergrundabfrage::Leser endlose_abfrage(bool mariadb, std::atomic<int> &begonnen,
                                                         std::atomic<long> &ende)
{
    const QString sql = mariadb
        ? QStringLiteral("SELECT SLEEP(600)")
        : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 1000000000000) SELECT COUNT(*) FROM n");
    return [sql, &begonnen, &ende](ado::Connection &verbindung) {
        ++begonnen;
        try {
            ado::Recordset r;
            r.Open(sql, verbindung, QVariantList {});
            ende = 0;
            return r;
        } catch (const ado::Error &e) {
            ende = e.number;
            throw;
        }
    };
}
