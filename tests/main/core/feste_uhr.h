#pragma once

// The program clock held at one moment while the object lives (a booking just after midnight,
// on a day that is not today).

#include "main/core/uhr.h"

class Feste_uhr
{
public:
    explicit Feste_uhr(const QDateTime &moment)
    {
        uhr::setzen([moment] { return moment; });
    }
    ~Feste_uhr() { uhr::setzen({}); }
    Feste_uhr(const Feste_uhr &) = delete;
    Feste_uhr &operator=(const Feste_uhr &) = delete;

    // New Year's night, 5 s after midnight.
    static QDateTime neujahr() { return QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)); }
};
