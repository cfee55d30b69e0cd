#include "main/core/betraege.h"
#include "platform/ado/session.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/waitpainting.h"
#include "platform/text/vb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

// Apart from the amounts: the wait lets events in and so needs the forms layer.
namespace Public {

void warten(float sekunden)
{
    // A duration, rounded as the system call took it.
    const double millisekunden = text::roundCommercial(double(sekunden) * 1000, 0);
    // A negative or unreadable wait is no wait (the system call took it as some 49 days).
    if (!(millisekunden > 0))
        return;
    const QDeadlineTimer frist(qint64(std::min(millisekunden, 1e12)), Qt::PreciseTimer);
    // Inside a transaction no event runs (a booking started from it would join the transaction
    // and go with its rollback): the windows are only painted, as while a statement waits.
    const bool ereignisse = !ado::transaktionOffen();
    // Events run meanwhile: a scan that arrives waits until the waiting code is done.
    const forms::NestedLoop verschachtelt;
    for (;;) {
        // Timers and painting go on; clicks and keys wait until the wait is over, so they cannot
        // start other work in the middle of the work that waits (the write runner's retry).
        if (ereignisse)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        else
            forms::paintWhileWaiting();
        const qint64 rest = frist.remainingTime();
        if (rest <= 0)
            break;
        // Short slices, so events that arrive meanwhile run soon.
        QThread::msleep(std::min<qint64>(rest, 10));
    }
}

} // namespace Public
