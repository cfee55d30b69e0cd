#pragma once

// The working-time report of the employee window: an employee's log-on rows (MA_log) within a
// date-and-time range, newest first, the total of their minutes and the newest log-on.

#include "platform/ado/recordset.h"

#include <QDate>
#include <QString>
#include <optional>

namespace people {

struct Arbeitszeitbereich
{
    std::optional<QDate> von; // no date on either picker: no range, all rows
    QString von_stunde = QStringLiteral("00");
    QString von_minute = QStringLiteral("00");
    std::optional<QDate> bis;
    QString bis_stunde = QStringLiteral("23");
    QString bis_minute = QStringLiteral("59");
};

struct Arbeitszeitbericht
{
    // False when the range could not be formed (an hour outside 0-23, a minute outside 0-59) or a
    // query failed: the window keeps what it shows.
    bool ausgefuehrt = false;
    std::optional<QString> summe; // total of Session_time_min; nothing when no row has one
    ado::Recordset zeilen; // for Grid_MA_Login; columns as the grid shows them
    std::optional<QString> letzter_login; // timestamp1 of the newest row; nothing without rows
};

// The range's start or end: date, and the number each time box starts with ("8" is 08, "" 00).
// Nothing when that number is out of range.
std::optional<QDateTime> bereichszeitpunkt(const QDate &datum, const QString &stunde,
                                           const QString &minute);

Arbeitszeitbericht arbeitszeiten_laden(int mitarbeiter_id, const Arbeitszeitbereich &bereich);

} // namespace people
