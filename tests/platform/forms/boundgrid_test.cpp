/*
 * Exercises a DataGrid and single text fields attached to the same in-memory record source, whose
 * position is the state they share. Moving that position moves the grid's current row and refills
 * the bound fields, and a click or an arrow key in the grid moves the position in turn. The
 * fixture notes every RowColChange together with the name field's text at that moment, so a test
 * can check the order of the updates and not only their result.
 */
#include "platform/forms/boundgrid.h"
#include "platform/forms/flexgridsupport.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using forms::DataGrid;
using forms::MemoryRecordSource;
using forms::RecordSource;

namespace {

// The third row carries the edge cases: an invalid QVariant in place of a date, and 0.1 + 0.2,
// which in binary is slightly more than 0.3.
QList<QVariantList> customerRows()
{
    return {
        {1, QStringLiteral("Müller"), QDate(2024, 3, 5), 12.5},
        {2, QStringLiteral("Schmidt"), QDate(2023, 12, 24), 1234.0},
        {3, QStringLiteral("Weber"), QVariant(), 0.1 + 0.2},
    };
}

class BoundGridTest : public ::testing::Test
{
protected:
    BoundGridTest()
        : source({"ID", "Name", "Datum", "Betrag"}, customerRows())
    {
        grid.resize(600, 300);
        grid.setRecordSource(&source);
        grid.show();
        // Connected after the source is attached, so whatever attaching raises stays out of
        // changes. An entry holds the old row and column, the new row and the field's text: a move
        // from row 0 to row 2 gives "0,0->2 name=Weber" once the field is bound.
        QObject::connect(&grid, &DataGrid::RowColChange, &grid, [this](int lastRow, int lastCol) {
            changes << QStringLiteral("%1,%2->%3 name=%4")
                           .arg(lastRow)
                           .arg(lastCol)
                           .arg(grid.currentIndex().row())
                           .arg(name.text());
        });
    }

    // Declared before the grid and the field, so it is destroyed after them and both still have a
    // living source when they go.
    MemoryRecordSource source;
    DataGrid grid;
    QLineEdit name;
    QStringList changes;
};

TEST(RecordSourceDisplay, ValuesShowInGermanRegionalFormat)
{
    struct Case
    {
        QVariant value;
        QString shown;
    };
    // A date with a time of midnight shows as a bare date, any other time is appended. Numbers get
    // a decimal comma but no thousands separator, and the binary noise of 0.1 + 0.2 is rounded
    // away. A string passes unchanged, so the point in "Größe 1.5" stays a point.
    const Case cases[] = {
        {QVariant(), ""},
        {QVariant::fromValue(nullptr), ""},
        {QDate(2024, 3, 5), "05.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "05.03.2024 14:07:09"},
        {12.5, "12,5"},
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {-3.0, "-3"},
        {42, "42"},
        {true, "Wahr"},
        {QStringLiteral("Größe 1.5"), "Größe 1.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecordSource::displayText(c.value), c.shown) << c.value.typeName();
}

TEST_F(BoundGridTest, ModelShowsFieldNamesAndFormattedValuesReadOnly)
{
    const QAbstractItemModel *model = grid.model();
    // Asserted, not just expected, because the indexes below exist only in a model of this size.
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Betrag");
    EXPECT_EQ(model->index(0, 2).data().toString(), "05.03.2024");
    EXPECT_EQ(model->index(1, 3).data().toString(), "1234");
    EXPECT_EQ(model->index(2, 2).data().toString(), "");
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
}

// With AllowUpdate a typed cell text is offered to BeforeColUpdate first; a refused edit leaves
// the cell as it was, an accepted one shows in the grid until new rows come, and the source
// itself never changes.
TEST_F(BoundGridTest, EditsPassBeforeColUpdateAndChangeOnlyTheShownCopy)
{
    QStringList angeboten;
    bool ablehnen = true;
    QObject::connect(&grid, &DataGrid::BeforeColUpdate, &grid,
                     [&](int row, int col, const QString &text, bool &cancel) {
                         angeboten << QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(text);
                         cancel = ablehnen;
                     });
    QAbstractItemModel *model = grid.model();
    // This index hides the fixture's text field of the same name. It holds only until the model
    // gets new rows, which is why index(1, 1) is fetched again after setRows.
    const QModelIndex name = model->index(1, 1);
    EXPECT_FALSE(model->setData(name, QStringLiteral("Schulz")));

    grid.setAllowUpdate(true);
    EXPECT_TRUE(model->flags(name) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(name, QStringLiteral("Schulz")));
    EXPECT_EQ(name.data().toString(), "Schmidt");
    ablehnen = false;
    EXPECT_TRUE(model->setData(name, QStringLiteral("Schulz")));
    EXPECT_EQ(name.data().toString(), "Schulz");
    // The unchanged text is no edit.
    EXPECT_FALSE(model->setData(name, QStringLiteral("Schulz")));
    // Four attempts but two offers: the one before setAllowUpdate and the one repeating the shown
    // text never reached the handler.
    EXPECT_EQ(angeboten, QStringList({"1,1=Schulz", "1,1=Schulz"}));
    EXPECT_EQ(source.value(1, 1).toString(), "Schmidt");

    source.setRows({"ID", "Name"}, {{7, QStringLiteral("Klein")}, {8, QStringLiteral("Lang")}});
    EXPECT_EQ(model->index(1, 1).data().toString(), "Lang");
    grid.setAllowUpdate(false);
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(BoundGridTest, NewRowsAndDetachingReachTheGrid)
{
    source.setRows({"Praemie"}, {{QStringLiteral("Tasse")}});
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Praemie");
    // The new set starts on its first row without a call to setPosition.
    EXPECT_EQ(grid.currentIndex().row(), 0);

    grid.setRecordSource(nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
}

TEST_F(BoundGridTest, MovingTheRecordSetMovesTheCurrentRowAndRaisesRowColChange)
{
    // The grid was attached in the constructor, before this field. That the field is nevertheless
    // up to date in the grid's handler therefore cannot rest on the order of attaching.
    forms::bindField(&name, source, "Name");
    EXPECT_EQ(grid.currentIndex().row(), 0);
    changes.clear();

    source.setPosition(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    // The bound field already shows the new row when the grid's handler runs.
    EXPECT_EQ(changes, QStringList({"0,0->2 name=Weber"}));

    changes.clear();
    source.setPosition(2);
    EXPECT_TRUE(changes.isEmpty());

    // Past the end the grid has no current row.
    source.setPosition(source.rowCount());
    // With three rows the position is now 3, one past the last index, and from there setPosition
    // can still go back to a real row.
    EXPECT_TRUE(source.eof());
    EXPECT_FALSE(grid.currentIndex().isValid());
    source.setPosition(1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(BoundGridTest, ClickingARowMovesTheRecordSet)
{
    forms::bindField(&name, source, "Name");
    changes.clear();
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the grid.
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(source.position(), 1);
    EXPECT_EQ(name.text(), "Schmidt");
    EXPECT_EQ(changes, QStringList({"0,0->1 name=Schmidt"}));
}

TEST_F(BoundGridTest, KeyHandlersSeeKeysFirstAndCanSwallowThem)
{
    bool swallow = true;
    // The key code comes by reference, and setting it to 0 makes the grid drop the key. Key_Down
    // arrives here as 40.
    QObject::connect(&grid, &DataGrid::KeyDown, &grid, [&](int &keyCode, int) {
        if (swallow && keyCode == 40)
            keyCode = 0;
    });
    QList<int> typed;
    QObject::connect(&grid, &DataGrid::KeyPress, &grid, [&](int &keyAscii) { typed << keyAscii; });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(source.position(), 0);
    swallow = false;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(source.position(), 1);
    // No type-ahead search: a letter goes to KeyPress and moves nothing.
    QTest::keyClick(&grid, Qt::Key_W);
    EXPECT_EQ(source.position(), 1);
    // Two arrow keys went before, so the single entry also shows that they raise no KeyPress.
    EXPECT_EQ(typed, QList<int>({'w'}));
}

TEST_F(BoundGridTest, BoundTextBoxFollowsTheCurrentRowAndKeepsItsTextWhenUnbound)
{
    int changesOfText = 0;
    QObject::connect(&name, &QLineEdit::textChanged, &name, [&] { ++changesOfText; });
    QLabel id;
    forms::bindField(&name, source, "name"); // field names ignore case
    forms::bindField(&id, source, "ID");
    EXPECT_EQ(name.text(), "Müller");
    EXPECT_EQ(id.text(), "1");
    // Binding fills the field at once and with one change; the move below adds exactly one more,
    // so the field is not emptied in between.
    EXPECT_EQ(changesOfText, 1);

    source.setPosition(1);
    EXPECT_EQ(name.text(), "Schmidt");
    EXPECT_EQ(id.text(), "2");
    EXPECT_EQ(changesOfText, 2);

    // Ends the binding of this one widget; the label on the same source goes on following.
    forms::unbindField(&name);
    source.setPosition(2);
    EXPECT_EQ(name.text(), "Schmidt");
    EXPECT_EQ(id.text(), "3");
}

TEST_F(BoundGridTest, BoundTextBoxKeepsItsTextWhenTheRecordSetGoes)
{
    // Held by pointer so that the source can be destroyed while the field is still bound to it.
    auto rows = std::make_unique<MemoryRecordSource>(
        QStringList {"Name"}, QList<QVariantList> {{QStringLiteral("Lager")}});
    forms::bindField(&name, *rows, "Name");
    rows.reset();
    EXPECT_EQ(name.text(), "Lager");
}

TEST_F(BoundGridTest, BindingANewSourceReplacesTheOldBinding)
{
    MemoryRecordSource other({"Name"}, {{QStringLiteral("Andere")}});
    forms::bindField(&name, source, "Name");
    forms::bindField(&name, other, "Name");
    EXPECT_EQ(name.text(), "Andere");
    // Were the first binding still in place, this move would put "Schmidt" into the field.
    source.setPosition(1);
    EXPECT_EQ(name.text(), "Andere");
}

TEST_F(BoundGridTest, BindingAnUnknownFieldFails)
{
    try {
        forms::bindField(&name, source, "Gibtsnicht");
        FAIL() << "no error";
    } catch (const forms::GridError &error) {
        EXPECT_EQ(error.number(), 3265);
        EXPECT_TRUE(error.description().contains("Gibtsnicht"));
    }
}

TEST_F(BoundGridTest, EmptySourceIsBofAndEofAndEmptiesBoundFields)
{
    forms::bindField(&name, source, "Name");
    // An empty set clears the bound field, unlike a source that is destroyed or unbound, which
    // leaves the last text standing.
    source.setRows({"ID", "Name"}, {});
    EXPECT_TRUE(source.bof());
    EXPECT_TRUE(source.eof());
    EXPECT_EQ(name.text(), "");
    EXPECT_FALSE(grid.currentIndex().isValid());
}

TEST_F(BoundGridTest, ColumnWidthsInTwips)
{
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 5000);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.ColWidth(0), 0);
    // At 15 twips to the pixel 5000 twips are 333.3 pixels, shown as 333.
    EXPECT_EQ(grid.columnWidth(1), 333);
}

} // namespace
