#pragma once

// The error a MariaDB server gives the victim of a deadlock (1213), thrown from an execute probe:
// a booking run takes it as "try the whole run again".

#include "platform/ado/connection.h"
#include "tests/support/deadlock.h"

#include <QString>

[[noreturn]] inline void deadlock_werfen(const QString &sql = {})
{
    ado::Error e(
        ado::hr::Fail,
        QStringLiteral("Deadlock found when trying to get lock; try restarting transaction")
            + (sql.isEmpty() ? QString() : QStringLiteral(" bei: ") + sql),
        QStringLiteral("Test"));
    e.serverCode = 1213;
    throw e;
}
