/*
 * Tests the list view against VB's conventions: indices from one, numbered errors outside the
 * range, widths and mouse positions in twips. The fixture builds three columns and three rows, and
 * its log notes for Click and DblClick which row was selected when the handler ran; that shows the
 * selection changes before the event. Tests change the list in code, which must leave the log
 * empty, or send real mouse and key events.
 */
#include "platform/forms/flexgridsupport.h"
#include "platform/forms/listview.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace listview_test {

using forms::GridError;
using forms::ListItem;
using forms::ListView;

// The label queue of the bar-code window: a hidden ID column, then code and article.
class ListViewTest : public ::testing::Test
{
protected:
    ListViewTest()
    {
        list.setGeometry(0, 0, 400, 200);
        list.ColumnHeaders.Add(QString(), 0);
        list.ColumnHeaders.Add(QStringLiteral("Code"), 1500);
        list.ColumnHeaders.Add(QStringLiteral("Artikel"));
        for (const char *code : {"4001", "4002", "4003"}) {
            // The single argument is the text of the first column, not the key: row 1 reads
            // "id4001". SubItems(1) is therefore the second column.
            ListItem *item = list.ListItems.Add(QStringLiteral("id") + QLatin1String(code));
            item->setSubItems(1, QLatin1String(code));
            item->setSubItems(2, QStringLiteral("Artikel ") + QLatin1String(code));
        }
        QObject::connect(&list, &ListView::Click, &list, [this] { log << selected("Click"); });
        QObject::connect(&list, &ListView::DblClick, &list,
                         [this] { log << selected("DblClick"); });
        QObject::connect(&list, &ListView::MouseUp, &list, [this](int b, int s, int x, int y) {
            log << QStringLiteral("MouseUp %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
        });
        list.show();
    }

    // Reads the selection while the handler runs; "-" stands for no selected row.
    QString selected(const char *event) const
    {
        const ListItem *item = list.SelectedItem();
        return QLatin1String(event) + u' ' + (item ? item->SubItems(1) : QStringLiteral("-"));
    }
    QPoint rowCentre(int index) const
    {
        const QRect r = list.visualItemRect(list.ListItems(index));
        // Column 0 is hidden, so x is taken 10 pixels inside the "Code" column, which the header
        // counts as section 1. The row index counts from one.
        return QPoint(list.header()->sectionPosition(1) + 10, r.center().y());
    }

    ListView list;
    QStringList log;
};

TEST_F(ListViewTest, ColumnsRowsAndSubItemsCountFromOne)
{
    EXPECT_EQ(list.ColumnHeaders.Count(), 3);
    EXPECT_EQ(list.ColumnHeaders.Width(1), 0);
    // Qt counts columns from 0 and ColumnHeaders from 1, so this is the column whose width was
    // just read as 0.
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_EQ(list.ColumnHeaders.Width(2), 1500);
    EXPECT_EQ(list.ColumnHeaders.Width(3), 1440); // VB's default
    EXPECT_EQ(list.ColumnHeaders.Text(2), QStringLiteral("Code"));
    ASSERT_EQ(list.ListItems.Count(), 3);
    EXPECT_EQ(list.ListItems(1)->Text(), QStringLiteral("id4001"));
    EXPECT_EQ(list.ListItems(3)->SubItems(2), QStringLiteral("Artikel 4003"));
    EXPECT_EQ(list.ListItems(2)->Index(), 2);
    EXPECT_EQ(list.SelectedItem(), nullptr);

    list.ColumnHeaders.setWidth(1, 600); // shown again
    EXPECT_FALSE(list.isColumnHidden(0));
    EXPECT_EQ(list.ColumnHeaders.Width(1), 600);
}

TEST_F(ListViewTest, IndicesOutsideFailWithVbsErrors)
{
    struct Case
    {
        const char *what;
        std::function<void()> call;
        int number;
    };
    // Three columns leave sub-items 1 and 2, so both 0 and 3 fail with 380. Row and column indices
    // outside fail with 35600; with three rows, inserting at 5 would leave a gap.
    const Case cases[] = {
        {"SubItems(0)", [this] { list.ListItems(1)->SubItems(0); }, 380},
        {"SubItems past the columns", [this] { list.ListItems(1)->setSubItems(3, "x"); }, 380},
        {"ListItems(0)", [this] { list.ListItems(0); }, 35600},
        {"ListItems past the end", [this] { list.ListItems(4); }, 35600},
        {"Remove past the end", [this] { list.ListItems.Remove(4); }, 35600},
        {"Add two past the end", [this] { list.ListItems.Add(5, {}, "x"); }, 35600},
        {"ColumnHeaders(4)", [this] { list.ColumnHeaders.Width(4); }, 35600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // Reached when the call returns without throwing. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const GridError &error) {
            EXPECT_EQ(error.number(), c.number);
        }
    }
    // None of the failed calls may have added or removed a row.
    EXPECT_EQ(list.ListItems.Count(), 3);
}

// Moving an entry up as the export designer does: keep it, remove it, insert it one place
// higher, restore it and select it.
TEST_F(ListViewTest, AnEntryMovesByRemoveAndInsert)
{
    ListItem *third = list.ListItems(3);
    third->setKey(QStringLiteral("k3"));
    third->setTag(42);
    list.ListItems(1)->setSelected(true);
    // Copied before the removal, because the pointer to the row must not be used after it.
    const QString text = third->Text(), sub = third->SubItems(1), key = third->Key();
    const QVariant tag = third->Tag();
    list.ListItems.Remove(3);
    ListItem *moved = list.ListItems.Add(2, key, text);
    moved->setSubItems(1, sub);
    moved->setTag(tag);
    moved->setSelected(true);

    QStringList order;
    for (int i = 1; i <= list.ListItems.Count(); ++i)
        order << list.ListItems(i)->SubItems(1);
    EXPECT_EQ(order, QStringList({"4001", "4003", "4002"}));
    EXPECT_EQ(list.SelectedItem(), moved);
    // Row 1 was selected before the move; selecting the moved row has to take that away.
    EXPECT_FALSE(list.ListItems(1)->Selected()); // one row at most
    EXPECT_EQ(moved->Index(), 2);
    EXPECT_EQ(moved->Key(), QStringLiteral("k3"));
    EXPECT_EQ(moved->Tag().toInt(), 42);
    EXPECT_TRUE(log.isEmpty()) << "code raises no events";

    list.ListItems.Clear();
    EXPECT_EQ(list.ListItems.Count(), 0);
    EXPECT_EQ(list.SelectedItem(), nullptr);
}

TEST_F(ListViewTest, AClickSelectsTheRowThenRaisesClickAndMouseUp)
{
    const QPoint at = rowCentre(2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    // The click is sent to the viewport, but MouseUp reports positions relative to the list, so
    // the point is mapped first. Each pixel counts 15 twips: x = 20 would be reported as 300.
    const QPoint inList = list.viewport()->mapTo(&list, at);
    EXPECT_EQ(log,
              QStringList(
                  {"Click 4002",
                   QStringLiteral("MouseUp 1 1 %1 %2").arg(inList.x() * 15).arg(inList.y() * 15)}));

    // The right button selects too, but raises no Click.
    log.clear();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowCentre(3));
    // An ASSERT, because log[0] is read next and must exist.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("MouseUp 2 0"))) << log[0].toStdString();
    EXPECT_EQ(list.SelectedItem(), list.ListItems(3));
}

TEST_F(ListViewTest, AClickBelowTheRowsKeepsTheSelection)
{
    list.ListItems(1)->setSelected(true);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(20, list.viewport()->height() - 5));
    // Unlike the ListBox, this list raises Click below its rows too, and the handler still finds
    // row 1 selected.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0], QStringLiteral("Click 4001"));
}

TEST_F(ListViewTest, ADoubleClickRaisesOneClickAndDblClick)
{
    const QPoint at = rowCentre(1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QStringList clicks;
    for (const QString &entry : std::as_const(log)) {
        // MouseUp entries are left out, since their number is not what this test is about.
        if (!entry.startsWith(QStringLiteral("MouseUp")))
            clicks << entry;
    }
    // The double click follows a full click on the same row and must not add a second Click.
    EXPECT_EQ(clicks, QStringList({"Click 4001", "DblClick 4001"}));
}

TEST_F(ListViewTest, KeyHandlersSeeVbCodesAndMaySwallowTheKey)
{
    list.setFocus();
    // Starts on row 1, so an arrow key that is not swallowed would visibly move the selection to
    // row 2.
    list.ListItems(1)->setSelected(true);
    QStringList keys;
    // The code comes by reference; setting it to 0 keeps the list from acting on the key.
    QObject::connect(&list, &ListView::KeyDown, &list, [&](int &code, int shift) {
        keys << QStringLiteral("Down %1 %2").arg(code).arg(shift);
        if (code == forms::vbKeyDown)
            code = 0;
    });
    QObject::connect(&list, &ListView::KeyPress, &list,
                     [&](int &ascii) { keys << QStringLiteral("Press %1").arg(ascii); });
    QObject::connect(&list, &ListView::KeyUp, &list, [&](int &code, int shift) {
        keys << QStringLiteral("Up %1 %2").arg(code).arg(shift);
    });
    QTest::keyClick(&list, Qt::Key_Down); // swallowed: the selection stays
    EXPECT_EQ(list.SelectedItem(), list.ListItems(1));
    QTest::keyClick(&list, 'd');
    // The swallowed arrow still reports its release with code 40. The letter arrives as key 68
    // and, typed without Shift, as character 100.
    EXPECT_EQ(keys, QStringList({"Down 40 0", "Up 40 0", "Down 68 0", "Press 100", "Up 68 0"}));
}

} // namespace listview_test
