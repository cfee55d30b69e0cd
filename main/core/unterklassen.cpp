#include "main/core/unterklassen.h"

#include "platform/forms/errors.h"
#include "platform/forms/events.h"

#include <QApplication>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

namespace {

// Every hook that is set, so a window can have its hooks removed without knowing them.
std::vector<MsgHook *> &gesetzteHooks()
{
    static std::vector<MsgHook *> hooks;
    return hooks;
}

} // namespace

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
    fensterEnde_ = connect(fenster, &QObject::destroyed, this, &MsgHook::Unhook);
    gesetzteHooks().push_back(this);
    // The wheel goes to the control under the mouse, so the window's own filter would miss
    // it; the application's filter sees it before any control does.
    qApp->installEventFilter(this);
}

void MsgHook::Unhook()
{
    if (qApp)
        qApp->removeEventFilter(this);
    disconnect(fensterEnde_);
    auto &hooks = gesetzteHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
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
    // Only the upright wheel counts. A sideways turn (tilt wheel, touch pad) or the bare start
    // or end of a touch-pad scroll has no upright distance, and the handlers would read its 0
    // as a turn away from the user.
    const int delta = rad->angleDelta().y();
    if (delta == 0)
        return false;

    Nachricht nachricht;
    nachricht.delta = delta;
    nachricht.position = rad->globalPosition().toPoint();
    nachricht.empfaenger = widget;
    // The handler may let events run that close the window, which ends this hook and may take
    // the control under the mouse with it: the handler is kept alive for its call, and neither
    // this hook nor a vanished control is touched afterwards.
    const auto before = Before;
    const QPointer<QObject> ziel(watched);
    forms::guarded(forms::moduleOf(fenster_), [&] { before(nachricht); });
    if (!ziel)
        return true; // nobody left to hand the turn to
    return nachricht.uMsg == 0;
}

namespace modSysMenu {

void fensterprozedur_zuruecksetzen(QWidget *fenster)
{
    if (!fenster)
        return;
    // A window that is gone has no hooks left (they end with it), so the pointer is only
    // compared, never followed.
    std::vector<MsgHook *> treffer;
    for (MsgHook *hook : gesetzteHooks())
        if (hook->fenster() == fenster)
            treffer.push_back(hook);
    for (MsgHook *hook : treffer)
        hook->Unhook();
}

} // namespace modSysMenu
