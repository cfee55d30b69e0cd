/*
 * Clicks, mouse and key events are sent to the calculator widget, and the tests check its display
 * label, its signals and its stored properties. The fixture hands every test a shown calculator
 * loaded from an empty property map. A key sequence such as "1 2 + 3 =" becomes a row of button
 * clicks, and messages the control raises are collected as "title|text" instead of being looked
 * for on screen. The keyboard test builds its own calculator because it needs a really active
 * window.
 */
#include "controls/calculator/cTaschenrechner1.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// A calculator as the program's window loads it: stored font only, other properties default.
class Calculator : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must be set before show(): the widget then counts as visible and is laid out, but no
        // window appears on the desktop.
        calc.setAttribute(Qt::WA_DontShowOnScreen);
        calc.setMeldung([this](const QString &titel, const QString &text) {
            meldungen << titel + u'|' + text;
        });
        calc.ReadProperties({});
        calc.show();
    }

    // Spaces separate the keys, so a caption of several characters such as CE stays one key. A
    // missing button ends press() but not the calling test, because ASSERT_NE returns from the
    // current function alone.
    void press(const QString &keys)
    {
        for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
            QPushButton *b = button(key);
            ASSERT_NE(b, nullptr) << key.toStdString();
            // click() does nothing on a disabled button, which is what the test for the disabled
            // control relies on.
            b->click();
        }
    }

    // The search covers nested children too and needs the exact caption. The result is null if no
    // button carries it.
    QPushButton *button(const QString &caption)
    {
        for (QPushButton *b : calc.findChildren<QPushButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    cTaschenrechner1 calc;
    QStringList meldungen;
};

TEST_F(Calculator, ButtonsDriveTheDisplay)
{
    // The start text has a full stop whatever the separator is; after C the display is rebuilt
    // with the separator and reads "0,".
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("0."));
    press(QStringLiteral("1 2 , 5 X 2 ="));
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("25"));
    press(QStringLiteral("C"));
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("0,"));
    // 10 % of 200 is 20, and that replaces the typed 10 and the pending sum: the = that follows
    // does not make it 220.
    press(QStringLiteral("2 0 0 + 1 0 % ="));
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("20"));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Calculator, DivisionByZeroShowsTheMessage)
{
    press(QStringLiteral("5 / 0 ="));
    EXPECT_EQ(meldungen,
              QStringList {QStringLiteral("Rechner|Division durch Null ist nicht möglich")});
    // The first operand stays as it was typed, so the trailing separator is still there.
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("5,"));
}

TEST_F(Calculator, DisabledButtonsDoNotReact)
{
    press(QStringLiteral("7"));
    calc.setEnabled(false);
    EXPECT_FALSE(calc.Enabled());
    press(QStringLiteral("8"));
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("7,"));
}

TEST_F(Calculator, SurfaceRaisesMouseEventsButtonsDoNot)
{
    QSignalSpy down(&calc, &cTaschenrechner1::MouseDown);
    QSignalSpy up(&calc, &cTaschenrechner1::MouseUp);
    QSignalSpy click(&calc, &cTaschenrechner1::Click);
    QSignalSpy dbl(&calc, &cTaschenrechner1::DblClick);
    QTest::mouseClick(calc.Readout, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
    ASSERT_EQ(down.count(), 1);
    // The arguments are button, shift state, x and y. Here 1 is the left button and the second 1
    // is Shift.
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(0).at(1).toInt(), 1);
    // Positions in twips of the control.
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), float((calc.Readout->x() + 10) * 15));
    // A pixel counts as 15 twips, and the label's own offset is added: a label at y = 4 would give
    // (4 + 5) * 15 = 135.
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), float((calc.Readout->y() + 5) * 15));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(click.count(), 1);
    // A double click starts with an ordinary press and release, so the spies are emptied
    // afterwards before the button is tested.
    QTest::mouseDClick(&calc, Qt::LeftButton, {}, QPoint(3, 230));
    EXPECT_EQ(dbl.count(), 1);

    down.clear();
    click.clear();
    // The button keeps the mouse event for itself, yet still enters its digit.
    QTest::mouseClick(calc.Number[5], Qt::LeftButton);
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("5,"));
}

TEST(CalculatorKeys, OnlyTheFocusedControlItselfRaisesKeyEvents)
{
    cTaschenrechner1 calc;
    calc.show();
    calc.activateWindow();
    // Qt gives keyboard focus only within the active window, so the focus checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    QSignalSpy keyDown(&calc, &cTaschenrechner1::KeyDown);
    QSignalSpy keyPress(&calc, &cTaschenrechner1::KeyPress);
    calc.Number[3]->setFocus();
    // A push button ignores digit keys and Qt passes them on to the parent. The control must stay
    // silent even then.
    QTest::keyClick(calc.Number[3], Qt::Key_4);
    EXPECT_EQ(keyDown.count(), 0);
    EXPECT_EQ(calc.Readout->text(), QStringLiteral("0.")); // typed digits do not count

    calc.setFocusPolicy(Qt::StrongFocus);
    calc.setFocus();
    ASSERT_TRUE(calc.hasFocus());
    QTest::keyClick(&calc, 'A', Qt::ShiftModifier);
    ASSERT_EQ(keyDown.count(), 2); // the shift key goes down first
    EXPECT_EQ(keyDown.at(0).at(0).toInt(), 0x10);
    EXPECT_EQ(keyDown.at(1).at(0).toInt(), 0x41);
    EXPECT_EQ(keyDown.at(1).at(1).toInt(), 1);
    // Shift yields no character, so two keys going down lead to a single KeyPress, carrying 65 for
    // the capital A.
    ASSERT_EQ(keyPress.count(), 1);
    EXPECT_EQ(keyPress.at(0).at(0).toInt(), int('A'));
}

TEST_F(Calculator, HidingRaisesHide)
{
    QSignalSpy hidden(&calc, &cTaschenrechner1::Hide);
    // SetUp has shown the control; hiding one that is already hidden would raise nothing.
    calc.hide();
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(Calculator, PropertiesMarkChangesAndStoreOnlyNonDefaults)
{
    EXPECT_TRUE(calc.WriteProperties().isEmpty());
    // The set high bit marks a system colour, not an RGB value.
    EXPECT_EQ(calc.BackColor(), 0x80000005u);
    EXPECT_EQ(calc.TextFeldBackColor(), 0x0000FFFFu);

    QSignalSpy marks(&calc, &cTaschenrechner1::propertyChanged);
    const QVariantMap changed {{QStringLiteral("BackColor"), 0x00112233u},
                               {QStringLiteral("ForeColor"), 0x000000FFu},
                               {QStringLiteral("Enabled"), false},
                               {QStringLiteral("BackStyle"), 1},
                               {QStringLiteral("FillColor"), 0x00FF0000u},
                               {QStringLiteral("TextFeldBackColor"), 0x00FFFFFFu}};
    // The map iterates in key order, so the recorded names must equal keys() exactly: one mark for
    // each setter, none twice. setProperty returns false for a name that is not a declared
    // property.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        ASSERT_TRUE(calc.setProperty(it.key().toLatin1().constData(), it.value()))
            << it.key().toStdString();
    QStringList names;
    for (const auto &args : marks)
        names << args.at(0).toString();
    EXPECT_EQ(names, changed.keys());
    const QVariantMap written = calc.WriteProperties();
    EXPECT_EQ(written.keys(), changed.keys());

    cTaschenrechner1 loaded;
    loaded.ReadProperties(written);
    // Equal keys show that the loaded control regards the same six values as non-default.
    EXPECT_EQ(loaded.WriteProperties().keys(), changed.keys());
    EXPECT_EQ(loaded.FillColor(), 0x00FF0000u);
    EXPECT_FALSE(loaded.Enabled());
}

TEST_F(Calculator, PaintsDisplayAndPanel)
{
    QImage shot(calc.size(), QImage::Format_RGB32);
    // Magenta occurs in none of the expected colours, so an area left unpainted fails the checks.
    shot.fill(Qt::magenta);
    calc.render(&shot);
    const QRect display = calc.Readout->geometry();
    // Red sits in the lowest byte of a stored colour: 0x0000FFFF has red and green set, which is
    // yellow.
    EXPECT_EQ(shot.pixelColor(display.left() + 3, display.bottom() - 3), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(40, 20), QColor(0, 0, 0)); // panel in the default black fill
    calc.setFillColor(0x000000FFu);
    calc.render(&shot);
    EXPECT_EQ(shot.pixelColor(40, 20), QColor(255, 0, 0));
}
