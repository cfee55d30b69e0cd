/*
 * Holds ComboBox and ListBox to one set of rules for adding, removing, choosing and clearing, then
 * tests mouse, focus and keys on a ListBox alone. The fixtures start with three items and nothing
 * chosen, and record ListIndex at each Click, so a test compares the whole history of events and
 * also notices one too many.
 */
#include "platform/forms/events.h"
#include "platform/forms/flexgridsupport.h"
#include "platform/forms/listbox.h"

#include <QTest>
#include <gtest/gtest.h>

namespace listbox_test {

using forms::ComboBox;
using forms::ListBox;

// The list rules are one piece of code for both kinds of list; these tests hold them to it.
template<class List> class ListRules : public ::testing::Test
{
protected:
    ListRules()
    {
        // Connected before the items are added, so a Click raised by AddItem would show up in the
        // record.
        forms::onClick(&list, &list, [this] { clicks << list.ListIndex(); });
        for (const char *item : {"Kunden", "Artikel", "Verkauf"})
            list.AddItem(QLatin1String(item));
    }
    QStringList items() const
    {
        QStringList all;
        for (int i = 0; i < list.ListCount(); ++i)
            all << list.List(i);
        return all;
    }

    List list;
    QList<int> clicks;
};

using ListKinds = ::testing::Types<ComboBox, ListBox>;
// The test bodies become templates with a base class that depends on the list type, which is why
// they reach fixture members through this->.
TYPED_TEST_SUITE(ListRules, ListKinds);

TYPED_TEST(ListRules, AddingChoosesNothingAndKeepsTheChoiceOnItsItem)
{
    EXPECT_EQ(this->list.ListIndex(), -1);
    this->list.setListIndex(1);
    this->list.AddItem(QStringLiteral("Rechnung"), 0); // before the chosen item
    this->list.AddItem(QStringLiteral("Lager")); // after it
    EXPECT_EQ(this->items(), QStringList({"Rechnung", "Kunden", "Artikel", "Verkauf", "Lager"}));
    EXPECT_EQ(this->list.ListIndex(), 2);
    EXPECT_EQ(this->list.List(this->list.ListIndex()), QStringLiteral("Artikel"));
    EXPECT_EQ(this->clicks, QList<int>({1})); // only the setListIndex
    // Five items end at index 4. Reading outside gives an empty string, while RemoveItem outside
    // throws.
    EXPECT_EQ(this->list.List(5), QString());
    EXPECT_EQ(this->list.List(-1), QString());
}

TYPED_TEST(ListRules, RemovingTheChosenItemLeavesNothingChosen)
{
    this->list.setListIndex(2);
    this->list.RemoveItem(0);
    EXPECT_EQ(this->list.ListIndex(), 1); // still "Verkauf"
    this->list.RemoveItem(1);
    EXPECT_EQ(this->list.ListIndex(), -1);
    EXPECT_EQ(this->items(), QStringList({"Artikel"}));
    // Neither the move of the index from 2 to 1 nor the loss of the choice raises a Click; the 2
    // comes from setListIndex.
    EXPECT_EQ(this->clicks, QList<int>({2}));
    try {
        // One item is left, so index 1 is the first one outside.
        this->list.RemoveItem(1);
        ADD_FAILURE() << "no error";
    } catch (const forms::GridError &error) {
        EXPECT_EQ(error.number(), 5);
    }
}

TYPED_TEST(ListRules, ClickOnlyOnARealChangeOfListIndex)
{
    this->list.setListIndex(0);
    this->list.setListIndex(0);
    this->list.setListIndex(2);
    this->list.setListIndex(-1);
    this->list.setListIndex(7); // outside: nothing chosen, as already
    this->list.Clear();
    // The repeated 0 adds nothing. Going from 2 to -1 is a change and is recorded with -1; after
    // that 7 and Clear find nothing chosen and stay silent.
    EXPECT_EQ(this->clicks, QList<int>({0, 2, -1}));
    EXPECT_EQ(this->list.ListCount(), 0);
}

// Moving the chosen entry one place up, as the column editor does.
TYPED_TEST(ListRules, AnEntryMovesByRemoveAddAndChoose)
{
    this->list.setListIndex(2);
    const int i = this->list.ListIndex();
    const QString entry = this->list.List(i);
    this->list.RemoveItem(i);
    this->list.AddItem(entry, i - 1);
    // Removing the entry left nothing chosen, so choosing index 1 is a real change and raises the
    // second Click.
    this->list.setListIndex(i - 1);
    EXPECT_EQ(this->items(), QStringList({"Kunden", "Verkauf", "Artikel"}));
    EXPECT_EQ(this->list.ListIndex(), 1);
    EXPECT_EQ(this->clicks, QList<int>({2, 1}));
}

class ListBoxTest : public ::testing::Test
{
protected:
    ListBoxTest()
    {
        list.setGeometry(0, 0, 200, 200);
        for (const char *item : {"Kunden", "Artikel", "Verkauf"})
            list.AddItem(QLatin1String(item));
        QObject::connect(&list, &ListBox::Click, &list,
                         [this] { log << QStringLiteral("Click %1").arg(list.ListIndex()); });
        QObject::connect(&list, &ListBox::DblClick, &list,
                         [this] { log << QStringLiteral("DblClick %1").arg(list.ListIndex()); });
        list.show();
    }
    // visualItemRect answers in viewport coordinates, so the mouse events have to go to
    // list.viewport(), not to the list.
    QPoint row(int index) const { return list.visualItemRect(list.item(index)).center(); }

    ListBox list;
    QStringList log;
};

TEST_F(ListBoxTest, FocusAloneChoosesNothing)
{
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
    QTest::keyClick(&list, Qt::Key_Down); // the arrow chooses
    // Which row the arrow reaches is left open; the expected entry is built from the index found.
    EXPECT_GE(list.ListIndex(), 0);
    EXPECT_EQ(log, QStringList({QStringLiteral("Click %1").arg(list.ListIndex())}));
}

TEST_F(ListBoxTest, EveryClickOnAnItemRaisesClickAndBelowTheItemsNone)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row(1)); // the chosen one again
    // The list is 200 pixels high and its three rows end well above y = 190.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 190));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row(2)); // chooses, then DblClick
    EXPECT_EQ(log.join(u'|').toStdString(), "Click 1|Click 1|Click 2|DblClick 2");
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST_F(ListBoxTest, DeleteReleasedReachesKeyUp)
{
    list.setListIndex(1);
    log.clear();
    QList<int> released;
    QObject::connect(&list, &ListBox::KeyUp, &list,
                     [&](int &code, int shift) { released << code << shift; });
    QTest::keyClick(&list, Qt::Key_Delete);
    // Code and shift are stored one after the other, so two numbers in the list mean exactly one
    // KeyUp.
    EXPECT_EQ(released, QList<int>({forms::vbKeyDelete, 0}));
}

} // namespace listbox_test
