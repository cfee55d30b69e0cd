/*
 * Repaints the visible windows from inside a blocking wait: installWaitPainting() registers
 * paintWhileWaiting() as the tick, which drops calls from other threads, nested calls and calls
 * that come too soon.
 */
#include "platform/forms/waitpainting.h"

#include "platform/ado/wait_tick.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

namespace forms {

void installWaitPainting()
{
    ado::setWaitTick(&paintWhileWaiting);
}

void paintWhileWaiting()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    // GUI thread only, so plain statics: the last round and a guard against a round in a round.
    static QElapsedTimer last;
    static bool painting = false;
    if (painting || (last.isValid() && last.elapsed() < ado::waitTickMs))
        return;
    painting = true;
    // Started before the painting, so the interval runs from round start to round start.
    last.start();
    // Guarded pointers, since whileWaiting() of one form could delete another window on the list;
    // the test before repaint() covers the window itself.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    for (const QPointer<QWidget> &w : std::as_const(windows)) {
        if (!w)
            continue;
        if (auto *f = qobject_cast<Form *>(w.data()); f)
            f->whileWaiting();
        for (Form *f : w->findChildren<Form *>())
            if (f->isVisible())
                f->whileWaiting();
        if (w)
            w->repaint();
    }
    painting = false;
}

} // namespace forms
