/*
 * Follows key presses through a form: with key preview on, the form's KeyDown and KeyPress
 * handlers run before the focused field gets the key and may swallow it; with preview off the form
 * hears nothing. A recording form logs its handler calls, most of them with the field's text at
 * that moment, so one joined string shows who came first. Tests open their window through the
 * fixture, which activates it before keys are sent, and teardown deletes what was opened.
 */
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/platform/forms/formstest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace formkeys_test {

// A till-like window: one entry field, and the form's key events recorded with what the field
// held at that moment. Handlers swallow the codes and characters they are told to.
class Kasse : public forms::Form
{
    Q_OBJECT

public:
    Kasse()
        : txtEingabe(new QLineEdit(this))
    {
        txtEingabe->setObjectName(QStringLiteral("txtEingabe"));
        txtEingabe->setGeometry(forms::twipsRect(120, 120, 3000, 315));
        resize(forms::twips(4000), forms::twips(1500));
    }

    QLineEdit *txtEingabe;
    QStringList log;
    // -1 matches no code or character the tests send, so nothing is swallowed until a test sets a
    // value.
    int swallowCode = -1;
    int swallowAscii = -1;

protected:
    // The code comes by reference, and setting it to 0 tells the caller to drop the key. The entry
    // is written first, so a swallowed Backspace still shows as "Down 8 0 [12]".
    void Form_KeyDown(int &KeyCode, int Shift) override
    {
        log << QStringLiteral("Down %1 %2 [%3]").arg(KeyCode).arg(Shift).arg(txtEingabe->text());
        if (KeyCode == swallowCode)
            KeyCode = 0;
    }
    void Form_KeyPress(int &KeyAscii) override
    {
        log << QStringLiteral("Press %1 [%2]").arg(KeyAscii).arg(txtEingabe->text());
        if (KeyAscii == swallowAscii)
            KeyAscii = 0;
    }
    // Leaves out the field's text, so release entries can be compared whole.
    void Form_KeyUp(int &KeyCode, int Shift) override
    {
        log << QStringLiteral("Up %1 %2").arg(KeyCode).arg(Shift);
    }
};

// A window without any control that takes the focus: its keys are its own.
class Kassenlade_status : public Kasse
{
    Q_OBJECT

public:
    // The entry field is inherited, so it has to refuse the focus here; otherwise it could take
    // the keys meant for the window.
    Kassenlade_status() { txtEingabe->setFocusPolicy(Qt::NoFocus); }
};

class FormKeysTest : public ::testing::Test
{
protected:
    // Waits for activation because Qt gives the keyboard focus to a widget of the active window.
    // The check is an EXPECT since ASSERT macros need a function returning void. Tests don't
    // delete the returned form; TearDown does.
    template<class T> T *open()
    {
        auto *form = new T;
        form->Show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    Kasse *openKasse(bool preview)
    {
        auto *kasse = open<Kasse>();
        kasse->setKeyPreview(preview);
        kasse->txtEingabe->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), kasse->txtEingabe);
        return kasse;
    }
    void TearDown() override { formstest::destroyAllForms(); }
};

TEST_F(FormKeysTest, WithoutKeyPreviewTheFieldAloneGetsTheKeys)
{
    Kasse *kasse = openKasse(false);
    QTest::keyClick(kasse->txtEingabe, Qt::Key_A);
    // F2 types no character, so the text stays "a", while an unwanted preview of either key would
    // show in the log.
    QTest::keyClick(kasse->txtEingabe, Qt::Key_F2);
    EXPECT_EQ(kasse->txtEingabe->text(), QStringLiteral("a"));
    EXPECT_TRUE(kasse->log.isEmpty()) << kasse->log.join(u'|').toStdString();
}

TEST_F(FormKeysTest, WithKeyPreviewTheFormSeesEachKeyBeforeTheField)
{
    Kasse *kasse = openKasse(true);
    // keyClick wraps the letter in a press and release of Shift itself, hence the two entries with
    // code 16. KeyDown names the key and KeyPress the character: 'b' below arrives as code 66 but
    // character 98.
    QTest::keyClick(kasse->txtEingabe, 'A', Qt::ShiftModifier);
    QTest::keyClick(kasse->txtEingabe, 'b');
    EXPECT_EQ(kasse->txtEingabe->text().toStdString(), "Ab");
    // The field is still empty (then "A") while the form handles the key: it comes first. The
    // Shift key reports itself, as in VB.
    EXPECT_EQ(kasse->log.join(u'|').toStdString(),
              "Down 16 1 []|Down 65 1 []|Press 65 []|Up 65 1|Up 16 0|Down 66 0 [A]|Press 98 [A]"
              "|Up 66 0");
}

TEST_F(FormKeysTest, SwallowedKeysNeverReachTheField)
{
    Kasse *kasse = openKasse(true);
    kasse->txtEingabe->setText(QStringLiteral("12"));
    // Key_X without Shift types a small x, so KeyPress has to compare with 120, not with the key's
    // code 88.
    kasse->swallowAscii = 'x';
    QTest::keyClick(kasse->txtEingabe, Qt::Key_X);
    EXPECT_EQ(kasse->txtEingabe->text(), QStringLiteral("12"));

    // A code set to 0 in KeyDown swallows the whole key: no KeyPress, nothing typed or deleted.
    kasse->swallowCode = forms::vbKeyBack;
    kasse->log.clear();
    QTest::keyClick(kasse->txtEingabe, Qt::Key_Backspace);
    EXPECT_EQ(kasse->txtEingabe->text(), QStringLiteral("12"));
    // The release still reports 8: zeroing the code in KeyDown does not carry over to KeyUp.
    EXPECT_EQ(kasse->log, QStringList({"Down 8 0 [12]", "Up 8 0"}));

    // Counter-check: the same key deletes the "2" once nothing swallows it, so it was the handler
    // that kept the text.
    kasse->swallowCode = -1;
    QTest::keyClick(kasse->txtEingabe, Qt::Key_Backspace);
    EXPECT_EQ(kasse->txtEingabe->text(), QStringLiteral("1"));
}

// What the till's key dispatch tests: function keys, Enter, Escape, Ctrl shortcuts, and the
// number block apart from the digits and signs of the main block. Each key is sent as the
// keyboard sends it: one event with its modifiers and the text it types.
TEST_F(FormKeysTest, KeysArriveWithVbCodesShiftMaskAndCharacter)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected; // "Down code shift" and, for a character, "Press ascii"
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // This modifier alone separates the two blocks: "5" gives code 53 without it and 101 with it,
    // and character 53 both times. It adds nothing to the shift mask.
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The second number of Down adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift+K gives
    // 3. Ctrl with a letter types the letter's place in the alphabet: K is 11. The minus of the
    // main block is expected to raise KeyPress without a KeyDown.
    const Case cases[] = {
        {"F1", Qt::Key_F1, none, "", "Down 112 0"},
        {"F2", Qt::Key_F2, none, "", "Down 113 0"},
        {"F12", Qt::Key_F12, none, "", "Down 123 0"},
        {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, "", "Down 114 1"},
        {"Ctrl+A", Qt::Key_A, ctrl, "\x01", "Down 65 2|Press 1"},
        {"Ctrl+Shift+K", Qt::Key_K, ctrl | Qt::ShiftModifier, "\x0b", "Down 75 3|Press 11"},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, "", "Down 115 4"},
        {"Return", Qt::Key_Return, none, "\r", "Down 13 0|Press 13"},
        {"Enter of the number block", Qt::Key_Enter, pad, "\r", "Down 13 0|Press 13"},
        {"Escape", Qt::Key_Escape, none, "\x1b", "Down 27 0|Press 27"},
        {"Delete", Qt::Key_Delete, none, "", "Down 46 0"},
        {"5", Qt::Key_5, none, "5", "Down 53 0|Press 53"},
        {"5 of the number block", Qt::Key_5, pad, "5", "Down 101 0|Press 53"},
        {"0 of the number block", Qt::Key_0, pad, "0", "Down 96 0|Press 48"},
        {"9 of the number block", Qt::Key_9, pad, "9", "Down 105 0|Press 57"},
        {"+ of the number block", Qt::Key_Plus, pad, "+", "Down 107 0|Press 43"},
        {"- of the number block", Qt::Key_Minus, pad, "-", "Down 109 0|Press 45"},
        {"* of the number block", Qt::Key_Asterisk, pad, "*", "Down 106 0|Press 42"},
        {"/ of the number block", Qt::Key_Slash, pad, "/", "Down 111 0|Press 47"},
        {"decimal key of the number block", Qt::Key_Comma, pad, ",", "Down 110 0|Press 44"},
        {"- of the main block", Qt::Key_Minus, none, "-", "Press 45"},
        {"arrow of the number block", Qt::Key_Left, pad, "", "Down 37 0"},
    };
    Kasse *kasse = openKasse(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kasse->log.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(kasse->txtEingabe, &press);
        QStringList seen;
        // All cases type into one field, so its text grows from case to case; cutting each entry
        // at " [" keeps the expected strings independent of their order.
        for (const QString &entry : std::as_const(kasse->log))
            seen << entry.section(QStringLiteral(" ["), 0, 0);
        EXPECT_EQ(seen.join(u'|').toStdString(), c.expected.toStdString());
        kasse->log.clear();
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, c.text);
        QApplication::sendEvent(kasse->txtEingabe, &release);
        // "Down 101 0|Press 53" becomes "Up 101 0". An expectation without Down, such as "Press
        // 45", stays as it is, does not start with U, and so stands for no release entry.
        const QString up =
            c.expected.section(u'|', 0, 0).replace(QStringLiteral("Down"), QStringLiteral("Up"));
        EXPECT_EQ(kasse->log.join(u'|').toStdString(), up.startsWith(u'U') ? up.toStdString() : "");
    }
}

TEST_F(FormKeysTest, AWindowWithoutFocusableControlsGetsItsOwnKeys)
{
    auto *lade = open<Kassenlade_status>();
    // Precondition of the test: with no focus widget, the key goes to the window itself.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(lade, Qt::Key_Escape);
    EXPECT_EQ(lade->log, QStringList({"Down 27 0 []", "Press 27 []", "Up 27 0"}));
}

TEST_F(FormKeysTest, AFailingKeyHandlerIsReportedAndTheKeyGoesOn)
{
    // A local class cannot carry Q_OBJECT, so its meta-object is that of Kasse, the module name
    // expected in the message.
    class Fehlerhaft : public Kasse
    {
    protected:
        void Form_KeyDown(int &, int) override { throw std::runtime_error("kaputt"); }
    };
    forms::ScriptedDialogs dialogs;
    // Has to be announced before the key is sent, because the box comes up while the key is being
    // handled.
    dialogs.expectMessage(formstest::programmfehler(QStringLiteral("Kasse"), 0, "kaputt"),
                          forms::vbOK, QStringLiteral("Programmfehler"));
    auto *form = open<Fehlerhaft>();
    form->setKeyPreview(true);
    form->txtEingabe->setFocus();
    QTest::keyClick(form->txtEingabe, Qt::Key_Z);
    // The handler throws without touching the code, so the key counts as not swallowed and the
    // field still types it.
    EXPECT_EQ(form->txtEingabe->text(), QStringLiteral("z"));
}

} // namespace formkeys_test

#include "formkeys_test.moc"
