#pragma once

// The program's clock. Bookings, closings and the till take the date and time from here, so a
// test can move it (across midnight, past a month end) without touching the machine's clock.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace uhr {

QDateTime jetzt();
QDate heute();
QTime zeit();

// For tests: the source of the time; an empty function gives the system clock back.
void setzen(std::function<QDateTime()> quelle);

} // namespace uhr
