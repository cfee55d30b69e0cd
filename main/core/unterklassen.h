#pragma once

// The mouse wheel of a window, seen before the window handles it. In Qt the wheel goes to the
// widget under the mouse (a grid scrolls itself); the list windows want one event per wheel
// turn anywhere in the window, to step their grid themselves. MsgHook gives them that: Before
// runs once per turn of the wheel over the window or any of its controls, before the control's
// own handling, and may swallow the turn. Other messages of the original are not carried over.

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
        int delta = 0; // signed distance, 120 per notch; negative: turned towards the user
        QPoint position; // global position of the mouse
        QPointer<QWidget> empfaenger; // the control under the mouse
    };

    explicit MsgHook(QObject *parent = nullptr);
    ~MsgHook() override;

    // Watches the window and every control in it; a second Hook replaces the first.
    void Hook(QWidget *fenster);
    void Unhook();
    bool isHooked() const { return !fenster_.isNull(); }

    // Runs guarded: whatever it throws is logged, and the turn goes on unchanged.
    std::function<void(Nachricht &)> Before;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> fenster_;
};
