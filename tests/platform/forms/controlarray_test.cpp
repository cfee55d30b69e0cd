/*
 * Checks an array of line edits addressed by index, in which indexes may be missing and elements
 * come and go at run time. The fixture registers its textChanged handler once, with elements 0 and
 * 3 present, and the tests then load, unload and change elements. Lookup, naming, placement and
 * the index handed to handlers must all follow the element's own index and not its place in the
 * list.
 */
#include "platform/forms/controlarray.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/platform/forms/formstest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace controlarray_test {

class ControlArrayTest : public testing::Test
{
protected:
    ControlArrayTest()
        : txtFields(&window, QStringLiteral("txtFields"))
    {
        // The window starts with elements 0 and 3; 1 and 2 do not exist.
        auto *first = txtFields.add(0, new QLineEdit(&window));
        // Element 0 is the lowest one, so this is the geometry that loaded elements are expected
        // to take over.
        first->setGeometry(10, 20, 100, 25);
        txtFields.add(3, new QLineEdit(&window));
        txtFields.on(&QLineEdit::textChanged, &window,
                     [this](int index, const QString &text) { changes.emplace_back(index, text); });
    }

    // Declared before txtFields, whose constructor gets its address, so the window exists by then
    // and outlives the array.
    QWidget window;
    forms::ControlArray<QLineEdit> txtFields;
    std::vector<std::pair<int, QString>> changes;
};

TEST_F(ControlArrayTest, GapsAndElementsLoadedAtRunTime)
{
    QLineEdit *loaded = txtFields.Load(5);

    // Count tells how many elements exist, not how far the indexes reach: 0, 3 and 5 make three,
    // though UBound is 5.
    EXPECT_EQ(txtFields.Count(), 3);
    EXPECT_EQ(txtFields.LBound(), 0);
    EXPECT_EQ(txtFields.UBound(), 5);
    EXPECT_EQ(txtFields.indices(), (std::vector<int> {0, 3, 5}));
    EXPECT_FALSE(txtFields.exists(1));
    EXPECT_EQ(txtFields(5), loaded);
    EXPECT_EQ(loaded->geometry(), QRect(10, 20, 100, 25)) << "placed like the lowest element";
    EXPECT_TRUE(loaded->isHidden()) << "VB's Load leaves the new element invisible";
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("txtFields(5)")), loaded);
    EXPECT_EQ(loaded->property("Index").toInt(), 5);
    EXPECT_THROW(txtFields(2), std::out_of_range);
    EXPECT_THROW(txtFields.Load(3), std::runtime_error);
}

TEST_F(ControlArrayTest, LoadedElementSitsInTheLowestElementsContainer)
{
    QWidget fenster;
    QWidget tafel(&fenster);
    tafel.move(200, 300);
    forms::ControlArray<QLineEdit> felder(&fenster, QStringLiteral("felder"));
    // The array belongs to the window but its element sits in the panel. Had the new element the
    // window as its parent, the same geometry would put it 200 pixels further left and 300 higher.
    felder.add(0, new QLineEdit(&tafel))->setGeometry(5, 6, 50, 20);

    QLineEdit *neu = felder.Load(1);

    EXPECT_EQ(neu->parentWidget(), &tafel);
    EXPECT_EQ(neu->geometry(), QRect(5, 6, 50, 20));
    EXPECT_EQ(fenster.findChild<QLineEdit *>(QStringLiteral("felder(1)")), neu);
}

TEST_F(ControlArrayTest, HandlersReceiveTheIndexAlsoForLoadedElements)
{
    // Loaded after the handler was registered in the fixture, so on() has to reach later elements
    // too.
    txtFields.Load(7);

    txtFields(3)->setText(QStringLiteral("Meier"));
    txtFields(7)->setText(QStringLiteral("12,50"));
    txtFields(0)->setText(QStringLiteral("A"));

    EXPECT_EQ(changes,
              (std::vector<std::pair<int, QString>> {{3, QStringLiteral("Meier")},
                                                     {7, QStringLiteral("12,50")},
                                                     {0, QStringLiteral("A")}}));
}

TEST_F(ControlArrayTest, UnloadRemovesTheElement)
{
    QPointer<QLineEdit> loaded = txtFields.Load(4);
    txtFields.Unload(4);
    // Carries out a deletion put off with deleteLater, which would otherwise wait for an event
    // loop that this test does not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(txtFields.exists(4));
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(txtFields.UBound(), 3);
    txtFields.Load(4);
    EXPECT_TRUE(txtFields.exists(4)) << "an index can be loaded again";
}

TEST_F(ControlArrayTest, MissingElementInAHandlerIsAProgramError)
{
    forms::ScriptedDialogs dialogs;
    dialogs.expectMessage(
        formstest::programmfehler(QStringLiteral("QWidget"), 0,
                                  QStringLiteral("Steuerelementfeld-Element '9' existiert nicht.")),
        forms::vbOK, QStringLiteral("Programmfehler"));
    // Element 9 is missing, so the lookup throws inside the handler. The exception must not travel
    // through the signal to the caller; it has to end in the message expected above.
    txtFields.on(&QLineEdit::returnPressed, &window, [this](int) { txtFields(9)->clear(); });

    Q_EMIT txtFields(3)->returnPressed();
}

} // namespace controlarray_test
