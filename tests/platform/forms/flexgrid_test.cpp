/*
 * Exercises the grid through its VB-style interface and compares the result with the Qt table view
 * behind it. Row and column numbers mean the same in the grid and in the view's model, fixed cells
 * included, so a test can set something on one side and read it on the other. Sizes are in twips
 * on the grid and in pixels on the view, 15 twips to a pixel. Tests that check events call
 * record() after sizing the grid, so that the log holds just the moves under test. Each test
 * starts with a new grid of two rows and two columns.
 */
#include "platform/forms/flexgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using forms::FlexGrid;
using forms::GridError;

namespace {

class FlexGridTest : public ::testing::Test
{
protected:
    FlexGridTest()
    {
        // The grid needs a size and must be shown, as clicks, scrolling and cell positions depend
        // on a view that has been laid out.
        grid.resize(800, 400);
        grid.show();
    }

    void fill()
    {
        // Writes the fixed cells as well, and each text names its own place: "2/1" found in row 1
        // shows that a row has moved up.
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
    }

    // Records every event with the current cell at the time it is raised.
    void record()
    {
        const auto log = [this](const char *name) {
            // The inner lambda copies this and name, because the outer one is gone when the signal
            // fires. Row and Col are read at that moment, which is how the log shows whether an
            // event came before or after the move.
            return [this, name] {
                events << QStringLiteral("%1(%2,%3)")
                              .arg(QLatin1String(name))
                              .arg(grid.Row())
                              .arg(grid.Col());
            };
        };
        QObject::connect(&grid, &FlexGrid::LeaveCell, &grid, log("LeaveCell"));
        QObject::connect(&grid, &FlexGrid::RowColChange, &grid, log("RowColChange"));
        QObject::connect(&grid, &FlexGrid::EnterCell, &grid, log("EnterCell"));
        QObject::connect(&grid, &FlexGrid::SelChange, &grid, log("SelChange"));
    }

    // Takes grid indices. The click goes to the viewport because visualRect gives viewport
    // coordinates; sent to the view itself it would be off by the headers.
    void clickCell(int row, int col)
    {
        QTableView *view = grid.view();
        const QRect cell = view->visualRect(view->model()->index(row, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Gives 0 if the action raises nothing, so a missing error fails the comparison with the
    // expected number. Exceptions of other types pass through to the test.
    int errorOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const GridError &error) {
            return error.number();
        }
        return 0;
    }

    FlexGrid grid;
    QStringList events;
};

TEST_F(FlexGridTest, NewGridIsTwoByTwoWithOneFixedRowAndColumn)
{
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(FlexGridTest, GrowingAndShrinkingKeepsTheTextsThatStillFit)
{
    grid.setRows(3);
    grid.setCols(3);
    fill();

    // Each size changes by its own call, so the texts must survive a grid that has grown in one
    // direction only.
    grid.setRows(5);
    grid.setCols(4);
    EXPECT_EQ(grid.TextMatrix(2, 2), "2/2");
    EXPECT_EQ(grid.TextMatrix(0, 1), "0/1");
    EXPECT_EQ(grid.TextMatrix(4, 3), "");

    grid.setRows(2);
    grid.setCols(2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1/1");
    // Cells that were cut off come back empty.
    grid.setRows(3);
    grid.setCols(3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
}

TEST_F(FlexGridTest, ShrinkingBelowTheCurrentCellMovesItToTheLastCell)
{
    grid.setRows(10);
    grid.setCols(5);
    grid.setRow(8);
    grid.setCol(4);
    // Cell (8,4) no longer exists in 4 rows and 3 columns, so the current cell becomes (3,2), and
    // the text set next has to land there.
    grid.setRows(4);
    grid.setCols(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    grid.setText("x");
    EXPECT_EQ(grid.TextMatrix(3, 2), "x");
}

TEST_F(FlexGridTest, WrongIndicesRaiseVbErrors)
{
    grid.setRows(3);
    grid.setCols(3);
    struct Case
    {
        const char *name;
        std::function<void()> action;
        int number;
    };
    // With three rows and columns the valid indices are 0 to 2, so 3 is the first one past the
    // end. Cell, column width and item calls give 381; setting a current or top row or the row
    // count gives 30009, the current column 30010.
    const Case cases[] = {
        {"row below 0", [&] { grid.TextMatrix(-1, 0); }, 381},
        {"col below 0", [&] { grid.setTextMatrix(0, -1, "x"); }, 381},
        {"row = Rows", [&] { grid.TextMatrix(3, 0); }, 381},
        {"col = Cols", [&] { grid.TextMatrix(0, 3); }, 381},
        {"ColWidth", [&] { grid.setColWidth(3, 100); }, 381},
        {"Row", [&] { grid.setRow(3); }, 30009},
        {"Col", [&] { grid.setCol(-1); }, 30010},
        {"TopRow", [&] { grid.setTopRow(7); }, 30009},
        {"Rows below FixedRows", [&] { grid.setRows(0); }, 30009},
        {"AddItem beyond the end", [&] { grid.AddItem("x", 5); }, 381},
        {"RemoveItem", [&] { grid.RemoveItem(3); }, 381},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf(c.action), c.number) << c.name;
    // The refused setRows, AddItem and RemoveItem calls must leave the row count as it was.
    EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(FlexGridTest, RowZeroHoldsTheTitlesAndStaysInViewAsHeader)
{
    grid.setCols(3);
    grid.setTextMatrix(0, 1, "Artikel");
    grid.setTextMatrix(1, 0, "1");
    QTableView *view = grid.view();
    // The title row is hidden in the table body and drawn by the horizontal header instead;
    // otherwise it would appear twice and scroll away. The text of column 0 reaches the vertical
    // header in the same way.
    EXPECT_TRUE(view->isRowHidden(0));
    EXPECT_TRUE(view->horizontalHeader()->isVisible());
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Artikel");
    EXPECT_EQ(view->model()->headerData(1, Qt::Vertical).toString(), "1");

    // Without fixed rows row 0 is an ordinary row.
    grid.setFixedRows(0);
    // The texts do not move when the fixed row goes: the header disappears and the same row 0
    // shows up in the body.
    EXPECT_FALSE(view->isRowHidden(0));
    EXPECT_FALSE(view->horizontalHeader()->isVisible());
    EXPECT_EQ(grid.TextMatrix(0, 1), "Artikel");
}

TEST_F(FlexGridTest, AddItemSplitsAtTabsFromColumnZero)
{
    grid.setCols(3);
    grid.setTextMatrix(1, 1, "alt");
    // Without an index the row goes to the end. Three columns take three parts, and the fourth is
    // dropped without an error.
    grid.AddItem("a\tb\tc\tzuviel");
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), "a");
    EXPECT_EQ(grid.TextMatrix(2, 1), "b");
    EXPECT_EQ(grid.TextMatrix(2, 2), "c");

    // Inserts before row 1, so "alt" moves to row 2 and the row added above to row 3. The leading
    // tab makes the first part empty, which puts "neu" in column 1.
    grid.AddItem("\tneu", 1);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.TextMatrix(1, 1), "neu");
    EXPECT_EQ(grid.TextMatrix(2, 1), "alt");
    EXPECT_EQ(grid.TextMatrix(3, 1), "b");
}

TEST_F(FlexGridTest, RemoveItemShiftsRowsUpAndRefusesTheLastScrollableRow)
{
    grid.setRows(4);
    fill();
    grid.RemoveItem(2);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1/1");
    EXPECT_EQ(grid.TextMatrix(2, 1), "3/1");

    // Of the rows 0 to 3, row 2 went first and row 1 goes now, leaving the title row and the
    // former row 3.
    grid.RemoveItem(1);
    ASSERT_EQ(grid.Rows(), 2);
    // A grid with a fixed row keeps at least one scrollable row. Both calls use valid indices, so
    // the error is 30015 and not the 381 for a wrong index.
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(1); }), 30015);
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(0); }), 30015);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "3/1");
}

TEST_F(FlexGridTest, ColWidthIsInTwipsAndZeroHidesTheColumn)
{
    grid.setCols(4);
    QTableView *view = grid.view();
    grid.setColWidth(2, 1500);
    EXPECT_EQ(view->columnWidth(2), 100);
    EXPECT_EQ(grid.ColWidth(2), 1500);
    // Twips that fall between pixels read back as set.
    grid.setColWidth(2, 1300);
    EXPECT_EQ(grid.ColWidth(2), 1300);

    grid.setColWidth(2, 0);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 0);
    // A width above 0 is enough to show a hidden column again: 900 twips are 60 pixels.
    grid.setColWidth(2, 900);
    EXPECT_FALSE(view->isColumnHidden(2));
    EXPECT_EQ(view->columnWidth(2), 60);

    // The fixed column 0 is the row header; width 0 hides it.
    grid.setColWidth(0, 0);
    EXPECT_FALSE(view->verticalHeader()->isVisible());
    EXPECT_EQ(grid.ColWidth(0), 0);
    grid.setColWidth(0, 450);
    EXPECT_TRUE(view->verticalHeader()->isVisible());
    EXPECT_EQ(grid.ColWidth(0), 450);
}

TEST_F(FlexGridTest, UserResizedColumnReadsItsNewWidth)
{
    grid.setColWidth(1, 1300);
    // Stands in for dragging the column border: the view changes without the grid's setter. The
    // remembered 1300 must then give way to 120 * 15 = 1800.
    grid.view()->setColumnWidth(1, 120);
    EXPECT_EQ(grid.ColWidth(1), 1800);
}

TEST_F(FlexGridTest, CellFormattingActsOnTheCurrentCellOnly)
{
    grid.setRows(4);
    grid.setCols(4);
    const QColor tint(215, 210, 204);
    // The formatting setters take no indices; Row and Col decide which cell they act on, so both
    // have to be set first.
    grid.setRow(2);
    grid.setCol(3);
    grid.setCellBackColor(tint);
    grid.setCellFontBold(true);

    const QAbstractItemModel *model = grid.view()->model();
    EXPECT_EQ(model->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), tint);
    EXPECT_FALSE(model->index(2, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->index(3, 3).data(Qt::BackgroundRole).isValid());

    // Reading follows the current cell too: the neighbour reports no colour, and going back finds
    // the colour again.
    grid.setCol(2);
    EXPECT_FALSE(grid.CellBackColor().isValid());
    EXPECT_FALSE(grid.CellFontBold());
    grid.setCol(3);
    EXPECT_EQ(grid.CellBackColor(), tint);
    EXPECT_TRUE(grid.CellFontBold());
}

TEST_F(FlexGridTest, ClearEmptiesTextsAndFormattingButKeepsTheSize)
{
    grid.setRows(3);
    grid.setCols(3);
    fill();
    // The current cell is still (1,1) from the start, so the colour is set there and read there
    // again after Clear.
    grid.setCellBackColor(Qt::red);
    grid.setColWidth(2, 1500);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_FALSE(grid.CellBackColor().isValid());
    EXPECT_EQ(grid.ColWidth(2), 1500);
}

// VB's order when the current cell moves: LeaveCell while Row/Col still name the old cell, then
// RowColChange and EnterCell on the new cell, then SelChange.
TEST_F(FlexGridTest, MovingTheCurrentCellFromCodeRaisesLeaveRowColChangeEnter)
{
    grid.setRows(5);
    grid.setCols(5);
    record();
    // Only the row changes, yet the full set of events comes, with column 1 in each entry.
    grid.setRow(3);
    EXPECT_EQ(
        events,
        QStringList({"LeaveCell(1,1)", "RowColChange(3,1)", "EnterCell(3,1)", "SelChange(3,1)"}));
    events.clear();
    grid.setCol(4);
    EXPECT_EQ(
        events,
        QStringList({"LeaveCell(3,1)", "RowColChange(3,4)", "EnterCell(3,4)", "SelChange(3,4)"}));

    // No move, no events; a selection set by code raises nothing either.
    events.clear();
    // Row is 3 already. The selection calls then stretch the range from (3,4) to (4,2), leftwards,
    // while the current cell stays put.
    grid.setRow(3);
    grid.setRowSel(4);
    grid.setColSel(2);
    EXPECT_TRUE(events.isEmpty()) << events.join(' ').toStdString();
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 2);

    // Moving resets the selection to the current cell.
    grid.setRow(2);
    // The row end follows from 4 to 2, and the column end returns from 2 to the current column 4,
    // although only the row was set.
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.ColSel(), 4);
}

TEST_F(FlexGridTest, UserClickMovesTheCurrentCellWithTheSameEvents)
{
    grid.setRows(5);
    grid.setCols(5);
    record();
    int clicks = 0;
    QObject::connect(&grid, &FlexGrid::Click, &grid, [&] { ++clicks; });
    // Row and column both change in this click but raise one set of events. Going through setRow
    // and setCol one after the other would raise two, with a stop at (3,1).
    clickCell(3, 2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(
        events,
        QStringList({"LeaveCell(1,1)", "RowColChange(3,2)", "EnterCell(3,2)", "SelChange(3,2)"}));
    EXPECT_EQ(clicks, 1);

    // Fixed cells cannot be entered by the user.
    events.clear();
    clickCell(4, 0);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(FlexGridTest, ShiftClickExtendsTheSelection)
{
    grid.setRows(6);
    grid.setCols(5);
    // The plain click sets the fixed corner of the selection; the Shift click below moves only the
    // opposite corner, RowSel and ColSel.
    clickCell(2, 1);
    QTableView *view = grid.view();
    const QRect cell = view->visualRect(view->model()->index(4, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 3);
}

TEST_F(FlexGridTest, KeyDownHandlerCanSwallowTheKey)
{
    grid.setRows(5);
    grid.view()->setFocus();
    QList<int> codes;
    bool swallow = true;
    // The key code arrives by reference, and a handler that sets it to 0 keeps the grid from
    // acting on the key. It is logged before that, so the swallowed key still appears in codes.
    QObject::connect(&grid, &FlexGrid::KeyDown, &grid, [&](int &keyCode, int shift) {
        codes << keyCode << shift;
        if (swallow)
            keyCode = 0;
    });
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 1);
    swallow = false;
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    // Shift with an arrow extends the selection; VB reports the Shift key itself too (16).
    QTest::keyClick(grid.view(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
    // Pairs of key code and shift state: the swallowed arrow, the arrow that moved to row 2, then
    // the Shift key and the arrow pressed with it. 40 is the down arrow.
    EXPECT_EQ(codes, QList<int>({40, 0, 40, 0, 16, 1, 40, 1}));
}

TEST_F(FlexGridTest, KeyPressGivesTheTypedCharacter)
{
    QList<int> typed;
    QObject::connect(&grid, &FlexGrid::KeyPress, &grid, [&](int &keyAscii) { typed << keyAscii; });
    QTest::keyClick(grid.view(), Qt::Key_D, Qt::NoModifier);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    // An arrow key types no character and so raises no KeyPress; only the letter and Return, as
    // 13, are expected.
    QTest::keyClick(grid.view(), Qt::Key_Left);
    EXPECT_EQ(typed, QList<int>({'d', 13}));
}

TEST_F(FlexGridTest, CellGeometryFollowsWidthsAndHeights)
{
    grid.setRows(6);
    grid.setCols(4);
    // All sizes here are multiples of 15 twips, whole pixels, so the differences below come out
    // exactly.
    grid.setColWidth(1, 1500);
    grid.setColWidth(2, 1200);
    grid.setRowHeight(2, 300);

    grid.setRow(2);
    grid.setCol(1);
    const int left1 = grid.CellLeft();
    const int top2 = grid.CellTop();
    EXPECT_EQ(grid.CellWidth(), 1500);
    EXPECT_EQ(grid.CellHeight(), 300);
    grid.setCol(2);
    // The distance between two left edges is the width of the column between them, 1500. Comparing
    // differences keeps the header and frame out of the sum.
    EXPECT_EQ(grid.CellLeft() - left1, 1500);
    grid.setRow(3);
    EXPECT_EQ(grid.CellTop() - top2, 300);

    // The title row sits right above row 1.
    grid.setRow(1);
    const int top1 = grid.CellTop();
    // Row 0 is hidden in the table body, so its position and height have to come from the header
    // that shows it.
    grid.setRow(0);
    EXPECT_EQ(top1 - grid.CellTop(), grid.RowHeight(0));
    EXPECT_EQ(grid.CellHeight(), grid.RowHeight(0));
}

TEST_F(FlexGridTest, TopRowScrollsTheScrollableRows)
{
    // 200 rows are far more than fit in 400 pixels, so row 50 can really become the top one.
    grid.setRows(200);
    int scrolls = 0;
    QObject::connect(&grid, &FlexGrid::Scroll, &grid, [&] { ++scrolls; });
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    // Only that Scroll was raised matters; how often is left open.
    EXPECT_GT(scrolls, 0);
    grid.setTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(FlexGridTest, SelectionByRowSelectsWholeRows)
{
    grid.setRows(5);
    grid.setCols(4);
    grid.setSelectionMode(forms::flexSelectionByRow);
    // Only the row is set and the current column stays 1, so finding column 3 selected proves that
    // the whole row is.
    grid.setRow(3);
    const QItemSelectionModel *selection = grid.view()->selectionModel();
    EXPECT_TRUE(selection->isSelected(grid.view()->model()->index(3, 3)));
    EXPECT_FALSE(selection->isSelected(grid.view()->model()->index(2, 3)));
}

} // namespace
