#pragma once

// Keys as VB hands them to KeyDown, KeyPress and KeyUp: the key code (vbKeyF1 = 112, the
// number block apart from the main keys), the Shift mask (1 Shift, 2 Ctrl, 4 Alt, added up) and
// the typed character (KeyAscii). A handler may set the code or the character to 0: the key is
// then swallowed and the control under it never sees it.

#include <QKeyEvent>
#include <QPointer>
#include <Qt>
#include <functional>

namespace forms {

// VB's key codes the windows test for; letters and digits of the main block are their capital
// ASCII codes ('A' = 65, '0' = 48).
enum VbKeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18, // Alt
    vbKeyPause = 19,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyNumpad0 = 96, // vbKeyNumpad1 ... vbKeyNumpad9 follow: vbKeyNumpad0 + digit
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112, // vbKeyF2 ... vbKeyF16 follow: vbKeyF1 + n - 1
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
};

// The Shift argument's bits.
enum VbShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// VB's KeyCode of a key event, 0 when VB has none for it. Keys of the number block (digits,
// + - * /, the decimal key) have their own codes, as on Windows with Num Lock on.
int vbKeyCode(const QKeyEvent &event);
// VB's Shift argument for the modifiers.
int vbShiftState(Qt::KeyboardModifiers modifiers);
// VB's KeyAscii of a key event: the typed character (Enter 13, Esc 27, Backspace 8), 0 for none.
int vbKeyAscii(const QKeyEvent &event);

// The handlers of one receiver of keys (a control or a form); empty ones are left out.
struct KeyHandlers
{
    std::function<void(int &keyCode, int shift)> keyDown;
    std::function<void(int &keyAscii)> keyPress;
    std::function<void(int &keyCode, int shift)> keyUp;
};

// Raises VB's events for one key event: KeyDown, then KeyPress for a character, or KeyUp for a
// release (auto-repeat releases raise nothing, as Windows sends none). True when the key is
// swallowed: a handler set the code or the character to 0, or destroyed the receiver.
bool raiseKeyEvents(QObject *receiver, const QKeyEvent &event, const KeyHandlers &handlers);

// For a kit control's keyPressEvent and keyReleaseEvent: raises its signals KeyDown(int &, int),
// KeyPress(int &) and KeyUp(int &, int). True when the key is swallowed; the event is then
// accepted and the control must not pass it on.
template<class Control> bool raiseControlKeyEvents(Control *control, QKeyEvent *event)
{
    const QPointer<Control> alive(control);
    const KeyHandlers handlers {
        [control](int &code, int shift) { Q_EMIT control->KeyDown(code, shift); },
        [control](int &ascii) { Q_EMIT control->KeyPress(ascii); },
        [control](int &code, int shift) { Q_EMIT control->KeyUp(code, shift); },
    };
    if (!raiseKeyEvents(control, *event, handlers))
        return false;
    if (alive)
        event->accept();
    return true;
}

} // namespace forms
