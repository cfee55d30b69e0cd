/*
 * Translates Qt key events into VB's key code, Shift mask and character and offers them to a
 * receiver's handlers. raiseKeyEvents drives the rest: a press goes through vbKeyCode to keyDown
 * and then through vbKeyAscii to keyPress, a release through vbKeyCode to keyUp. The translators
 * keep no state. A 0 from them means VB has no value for the key, and a 0 left behind by a handler
 * means the key is swallowed.
 */
#include "platform/forms/keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace forms {

namespace {

// The number block's own codes; 0 for a key that is not on it or has a main-block code there
// (Enter, and the arrows and Home/End of Num Lock off).
int numberBlockCode(int key)
{
    // Qt gives a digit the same key value on both blocks, so 5 becomes 96 + 5 = 101 here but stays
    // 53 on the main block.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKeyNumpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return vbKeyMultiply;
    case Qt::Key_Plus:
        return vbKeyAdd;
    case Qt::Key_Minus:
        return vbKeySubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: // the German layout's decimal key
        return vbKeyDecimal;
    case Qt::Key_Slash:
        return vbKeyDivide;
    default:
        return 0;
    }
}

} // namespace

int vbKeyCode(const QKeyEvent &event)
{
    const int key = event.key();
    // The number block has to be asked first, or its digits would match the main-block range
    // below. A 0 falls through, so Enter on the number block still ends up as 13.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = numberBlockCode(key))
            return code;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // VB uses the ASCII codes of capital letters and digits
    // Both numberings run without gaps: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; a handler tells it from Tab by the Shift mask.
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Pause:
        return vbKeyPause;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    default:
        return 0;
    }
}

// The bits add up, so Shift with Ctrl gives 3; other modifiers, such as the number block's, are
// dropped.
int vbShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

int vbKeyAscii(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const QString typed = event.text();
    if (typed.isEmpty())
        return 0;
    // Only the first UTF-16 unit counts: 'a' gives 97, 'ä' gives 228.
    const char16_t ch = typed.at(0).unicode();
    // Control characters other than the three above reach KeyPress only with Ctrl (Ctrl+A is 1).
    if (ch < 32 && !(event.modifiers() & Qt::ControlModifier))
        return 0;
    return ch;
}

bool raiseKeyEvents(QObject *receiver, const QKeyEvent &event, const KeyHandlers &handlers)
{
    // A handler may destroy the receiver, so this is checked after each call, before another
    // handler can run on it.
    const QPointer<QObject> alive(receiver);
    if (event.type() == QEvent::KeyRelease) {
        if (event.isAutoRepeat() || !handlers.keyUp)
            return false;
        int keyCode = vbKeyCode(event);
        if (keyCode == 0)
            return false;
        handlers.keyUp(keyCode, vbShiftState(event.modifiers()));
        return !alive || keyCode == 0;
    }
    if (event.type() != QEvent::KeyPress)
        return false;
    int keyCode = vbKeyCode(event);
    // Only 0 has an effect here: another code set by the handler changes nothing, since KeyPress
    // is worked out from the event itself. A key without a VB code skips KeyDown but can still
    // raise KeyPress.
    if (keyCode != 0 && handlers.keyDown) {
        handlers.keyDown(keyCode, vbShiftState(event.modifiers()));
        if (!alive || keyCode == 0)
            return true;
    }
    int keyAscii = vbKeyAscii(event);
    if (keyAscii != 0 && handlers.keyPress) {
        handlers.keyPress(keyAscii);
        if (!alive || keyAscii == 0)
            return true;
    }
    return false;
}

} // namespace forms
