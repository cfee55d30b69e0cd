/*
 * Fills a FlexGrid from a record source in one call and checks what the cells, the current cell
 * and the layout look like afterwards. The order lines come from a small result table turned into
 * a record set; a last test uses an in-memory source instead. The fixture's grid is already shown
 * and counts its cell and selection events, so a fill that raised one would be noticed. Refilling
 * the same grid shows what survives a fill, such as column widths, and what does not, such as row
 * heights and cell colours.
 */
#include "platform/ado/recordset.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/recordsource.h"

#include <QDateTime>
#include <QTableView>
#include <gtest/gtest.h>

using forms::FlexGrid;

namespace {

// The lines of an order, as the order window's query gives them.
ado::Recordset bestellzeilen(int anzahl)
{
    ado::ResultTable t;
    t.columns = {ado::ColumnInfo {QStringLiteral("Menge"), ado::DataType::Double},
                 ado::ColumnInfo {QStringLiteral("EAN")},
                 ado::ColumnInfo {QStringLiteral("EK"), ado::DataType::Currency},
                 ado::ColumnInfo {QStringLiteral("Erfasst"), ado::DataType::Date},
                 ado::ColumnInfo {QStringLiteral("id"), ado::DataType::Integer}};
    // Each record brings its own formatting cases: a time of day, then a missing text, a sum with
    // binary rounding noise and a date at midnight, then a negative number with a null amount and
    // a null date.
    const QVector<QVector<QVariant>> zeilen = {
        {2.5, QStringLiteral("4001234567890"), 12.3, QDateTime(QDate(2024, 3, 5), QTime(9, 30)),
         qint64(17)},
        {1.0, QVariant(), 0.1 + 0.2, QDateTime(QDate(2024, 3, 6), QTime(0, 0)), qint64(18)},
        {-3.0, QStringLiteral("0815"), QVariant(), QVariant(), qint64(19)},
    };
    // Repeats the three records in turn, so a fourth row would equal the first. With 0 the result
    // has its columns but no rows.
    for (int i = 0; i < anzahl; ++i)
        t.rows.append(zeilen[i % zeilen.size()]);
    return ado::Recordset::fromResult(t);
}

// Reads from column 0, so in a grid with a fixed column the expected lists start with an empty
// text.
QStringList zeile(const FlexGrid &grid, int row)
{
    QStringList texte;
    for (int c = 0; c < grid.Cols(); ++c)
        texte << grid.TextMatrix(row, c);
    return texte;
}

class FlexGridDataSource : public ::testing::Test
{
protected:
    FlexGridDataSource()
    {
        grid.resize(800, 400);
        grid.show();
        // All four signals feed one counter, as the tests ask only whether anything was raised,
        // not what.
        for (auto signal : {&FlexGrid::RowColChange, &FlexGrid::LeaveCell, &FlexGrid::EnterCell,
                            &FlexGrid::SelChange})
            QObject::connect(&grid, signal, &grid, [this] { ++ereignisse; });
    }

    FlexGrid grid;
    int ereignisse = 0;
};

TEST_F(FlexGridDataSource, FieldNamesInTheFixedRowAndOneRowPerRecord)
{
    ado::Recordset rs = bestellzeilen(3);
    // Moves to the second record on purpose: the grid must still start with the first one, and the
    // position must still be 2 after the fill.
    rs.MoveNext();
    grid.setDataSource(rs);

    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 6); // the fixed column, then the fields
    EXPECT_EQ(zeile(grid, 0), QStringList({"", "Menge", "EAN", "EK", "Erfasst", "id"}));
    // Texts follow German conventions: 2.5 gives "2,5" and the date is written day first.
    EXPECT_EQ(zeile(grid, 1),
              QStringList({"", "2,5", "4001234567890", "12,3", "05.03.2024 09:30:00", "17"}));
    // 0.1 + 0.2 is not exactly 0.3 in binary but must read "0,3", a null gives an empty text, and
    // a date at midnight is shown without its time.
    EXPECT_EQ(zeile(grid, 2), QStringList({"", "1", "", "0,3", "06.03.2024", "18"}));
    EXPECT_EQ(zeile(grid, 3), QStringList({"", "-3", "0815", "", "", "19"}));
    // The frozen title row shows the field names.
    EXPECT_EQ(grid.view()->model()->headerData(2, Qt::Horizontal).toString(), "EAN");
    // The fill leaves the current cell on the first one that is not fixed, without raising events.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(ereignisse, 0);

    // A copy: the record set keeps its place, and its later moves change nothing here.
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    rs.MoveLast();
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(FlexGridDataSource, WithoutFixedColumnsTheFieldsStartInColumnZero)
{
    grid.setFixedCols(0);
    grid.setDataSource(bestellzeilen(2));
    // Five fields and no fixed column make five columns, so "id" is in column 4 instead of 5.
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.TextMatrix(0, 4), "id");
    EXPECT_EQ(grid.TextMatrix(2, 4), "18"); // where the order window reads a line's ID
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(FlexGridDataSource, WidthsStayAndFormattingGoesOnEveryFill)
{
    grid.setFixedCols(0);
    grid.setDataSource(bestellzeilen(3));
    // The widths are set after the first fill, so the second one has something to preserve; width
    // 0 hides the id column.
    grid.setColWidth(0, 1800);
    grid.setColWidth(4, 0);
    grid.setRow(2);
    grid.setCellBackColor(QColor(215, 210, 204));
    grid.setRowHeight(2, 0);

    grid.setDataSource(bestellzeilen(2));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.ColWidth(0), 1800);
    EXPECT_EQ(grid.ColWidth(4), 0);
    EXPECT_TRUE(grid.view()->isColumnHidden(4));
    // Unlike a column's width, a row's height belongs to the old records: row 2 was hidden with
    // height 0 and must be visible again.
    EXPECT_FALSE(grid.view()->isRowHidden(2));
    EXPECT_GT(grid.RowHeight(2), 0);
    grid.setRow(2);
    EXPECT_FALSE(grid.CellBackColor().isValid());
    // The grid goes on working as one filled by hand.
    grid.AddItem(QStringLiteral("7\t123"));
    EXPECT_EQ(grid.TextMatrix(3, 1), "123");
    grid.RemoveItem(1);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
}

TEST_F(FlexGridDataSource, AnEmptyResultLeavesTheTitlesAndOneEmptyRow)
{
    grid.setDataSource(bestellzeilen(3));
    // Filling over three records shows that none of their texts remain. Rows is 2, not 1, because
    // a scrollable row stays below the title row.
    grid.setDataSource(bestellzeilen(0));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 5), "id");
    EXPECT_EQ(zeile(grid, 1), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(grid.Row(), 1);

    // A closed record set has no fields: only the fixed cells remain.
    ado::Recordset zu = bestellzeilen(1);
    zu.Close();
    grid.setDataSource(zu);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(FlexGridDataSource, AnyRecordSourceFillsTheGrid)
{
    // The bool in the second record must come out as the German word "Wahr", the number as "1,5".
    forms::MemoryRecordSource quelle(
        {"Name", "Betrag"}, {{QStringLiteral("Anna"), 1.5}, {QStringLiteral("Bert"), true}});
    grid.setFixedRows(0);
    grid.setDataSource(quelle);
    // Without a fixed row there is no title row: the records start in row 0.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(zeile(grid, 0), QStringList({"", "Anna", "1,5"}));
    EXPECT_EQ(zeile(grid, 1), QStringList({"", "Bert", "Wahr"}));
}

} // namespace
