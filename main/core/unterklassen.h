#pragma once

// The mouse wheel of a window, seen before the window handles it. In Qt the wheel goes to the
// widget under the mouse (a grid scrolls itself); the list windows want one event per wheel
// turn anywhere in the window, to step their grid themselves. MsgHook gives them that: Before
// runs once per turn of the wheel over the window or any of its controls, before the control's
// own handling, and may swallow the turn. The list windows hook nothing but the wheel and never
// look at what happens after the control's handling, so neither other messages nor an event
// after the handling are offered.
//
// A window that closes hands itself to modSysMenu::fensterprozedur_zuruecksetzen, which puts
// back the window's normal handling: every hook on it is removed.

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class MsgHook : public QObject
{
    Q_OBJECT

public:
    // The message number of the mouse wheel, as the windows' handlers name it.
    static constexpr int WM_MOUSEWHEEL = 522;

    // One turn of the wheel.
    struct Nachricht
    {
        int uMsg = WM_MOUSEWHEEL; // a handler sets 0 to swallow the turn
        int delta = 0; // signed distance, 120 per notch, never 0; negative: towards the user
        QPoint position; // global position of the mouse
        QPointer<QWidget> empfaenger; // the control under the mouse
    };

    explicit MsgHook(QObject *parent = nullptr);
    ~MsgHook() override;

    // Watches the window and every control in it; a second Hook replaces the first. The hook
    // ends by itself when the window is destroyed.
    void Hook(QWidget *fenster);
    void Unhook();
    bool isHooked() const { return !fenster_.isNull(); }
    QWidget *fenster() const { return fenster_; }

    // Runs guarded: whatever it throws is logged, and the turn goes on unchanged. It may let
    // pending events run, even ones that close the window and end this hook.
    std::function<void(Nachricht &)> Before;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> fenster_;
    QMetaObject::Connection fensterEnde_;
};

namespace modSysMenu {

// Gives the window back its normal handling: removes every hook set on it. Nothing happens for
// a window without hooks, for a second call, or for a window that is gone.
void fensterprozedur_zuruecksetzen(QWidget *fenster);

} // namespace modSysMenu
