#include "main/core/unterklassen.h"

#include "platform/forms/errors.h"
#include "platform/forms/events.h"

#include <QApplication>
#include <QWheelEvent>

MsgHook::MsgHook(QObject *parent)
    : QObject(parent)
{ }

MsgHook::~MsgHook()
{
    Unhook();
}

void MsgHook::Hook(QWidget *fenster)
{
    Unhook();
    if (!fenster || !qApp)
        return;
    fenster_ = fenster;
    // The wheel goes to the control under the mouse, so the window's own filter would miss
    // it; the application's filter sees it before any control does.
    qApp->installEventFilter(this);
}

void MsgHook::Unhook()
{
    if (qApp)
        qApp->removeEventFilter(this);
    fenster_.clear();
}

bool MsgHook::eventFilter(QObject *watched, QEvent *event)
{
    // Qt hands an unused wheel turn on to the parents, and scroll areas pass it to their scroll
    // bars, each time as a non-spontaneous copy: the spontaneous delivery is the turn itself.
    if (event->type() != QEvent::Wheel || !event->spontaneous() || !fenster_ || !Before)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != fenster_ && !fenster_->isAncestorOf(widget)))
        return false;

    const auto *rad = static_cast<QWheelEvent *>(event);
    Nachricht nachricht;
    nachricht.delta = rad->angleDelta().y();
    nachricht.position = rad->globalPosition().toPoint();
    nachricht.empfaenger = widget;
    forms::guarded(forms::moduleOf(fenster_), [&] { Before(nachricht); });
    return nachricht.uMsg == 0;
}
