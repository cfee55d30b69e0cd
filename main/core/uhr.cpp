/*
 * Serves the current time from a replaceable source, or from the system clock when none is set,
 * under one mutex.
 */
#include "main/core/uhr.h"

#include <mutex>

namespace uhr {
namespace {
std::mutex sperre;
std::function<QDateTime()> &quelle()
{
    static std::function<QDateTime()> q;
    return q;
}
} // namespace

QDateTime jetzt()
{
    // The source runs while this lock is held, so it must not call jetzt or setzen itself: the
    // mutex is not recursive.
    std::lock_guard lock(sperre);
    return quelle() ? quelle()() : QDateTime::currentDateTime();
}

QDate heute()
{
    return jetzt().date();
}

QTime zeit()
{
    return jetzt().time();
}

void setzen(std::function<QDateTime()> neu)
{
    std::lock_guard lock(sperre);
    quelle() = std::move(neu);
}

} // namespace uhr
