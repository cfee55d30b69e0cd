#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

ado::Recordset dreiZeilen()
{
    ado::ResultTable t;
    t.columns = {ado::ColumnInfo {QStringLiteral("Name")},
                 ado::ColumnInfo {QStringLiteral("Betrag"), ado::DataType::Double}};
    t.rows = {{QStringLiteral("Anna"), 1.5},
              {QStringLiteral("Bert"), 2.25},
              {QStringLiteral("Cäsar"), QVariant()}};
    return ado::Recordset::fromResult(t);
}

// A grid bound to a record set shows its rows and follows moves made by code, and a row chosen
// in the grid moves the record set.
TEST(RecordsetSource, GridAndFieldFollowTheRecordset)
{
    ado::Recordset rs = dreiZeilen();
    forms::RecordsetSource quelle(rs);
    forms::DataGrid grid;
    grid.setRecordSource(&quelle);
    QLineEdit feld;
    forms::bindField(&feld, quelle, QStringLiteral("betrag"));
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), QStringLiteral("2,25"));

    int wechsel = 0;
    QObject::connect(&grid, &forms::DataGrid::RowColChange, [&](int, int) { ++wechsel; });
    rs.MoveNext();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(feld.text(), QStringLiteral("2,25"));
    EXPECT_EQ(wechsel, 1);
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_EQ(quelle.position(), 3); // EOF
    EXPECT_TRUE(quelle.eof());

    quelle.setPosition(0);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(feld.text(), QStringLiteral("1,5"));
    quelle.setPosition(-1);
    EXPECT_TRUE(rs.Bof());

    rs.Close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(quelle.fieldCount(), 0);
}

TEST(RecordsetSource, AnotherRecordsetReplacesTheRows)
{
    forms::RecordsetSource quelle;
    EXPECT_EQ(quelle.rowCount(), 0);
    int reset = 0;
    QObject::connect(&quelle, &forms::RecordSource::rowsReset, [&] { ++reset; });
    ado::Recordset rs = dreiZeilen();
    quelle.setRecordset(rs);
    EXPECT_EQ(reset, 1);
    EXPECT_EQ(quelle.rowCount(), 3);
    EXPECT_EQ(quelle.fieldIndex(QStringLiteral("BETRAG")), 1);
    EXPECT_EQ(quelle.value(2, 0).toString(), QStringLiteral("Cäsar"));
    // The old record set moving no longer reaches a source that left it.
    ado::Recordset alt = dreiZeilen();
    forms::RecordsetSource andere(alt);
    andere.setRecordset(rs);
    int bewegt = 0;
    QObject::connect(&andere, &forms::RecordSource::positionChanged, [&](int) { ++bewegt; });
    alt.MoveNext();
    EXPECT_EQ(bewegt, 0);
    rs.MoveNext();
    EXPECT_EQ(bewegt, 1);
}

} // namespace
