#include "platform/forms/boundgrid.h"
#include "platform/forms/pagedrecordsource.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace pagedsourcetest {

struct Reads
{
    QList<int> firstRows;
};

// Rows "n" with their number; the reader gives one row less than asked from row 20 on.
forms::PagedRecordSource::PageReader reader(Reads &reads)
{
    return [&reads](int first, int count) {
        reads.firstRows << first;
        QList<QVariantList> rows;
        for (int r = first; r < first + count - (first >= 20 ? 1 : 0); ++r)
            rows << QVariantList {r, QStringLiteral("Zeile %1").arg(r)};
        return rows;
    };
}

TEST(PagedRecordSource, ReadsEachPageOnceWhenAskedAndLeavesMissingValuesNull)
{
    Reads reads;
    forms::PagedRecordSource source;
    source.setRows({QStringLiteral("ID"), QStringLiteral("Name")}, 25,
                   {{0, QStringLiteral("erste")}}, reader(reads), 10);
    EXPECT_EQ(source.rowCount(), 25);
    EXPECT_EQ(source.position(), 0);
    EXPECT_EQ(source.value(0, 1), QVariant(QStringLiteral("erste")));
    // The first page holds only what was handed over.
    EXPECT_EQ(source.value(1, 0), QVariant());
    EXPECT_TRUE(reads.firstRows.isEmpty());

    EXPECT_EQ(source.value(24, 0), QVariant());
    EXPECT_EQ(source.value(23, 1), QVariant(QStringLiteral("Zeile 23")));
    EXPECT_EQ(source.value(13, 0), QVariant(13));
    EXPECT_EQ(source.value(19, 1), QVariant(QStringLiteral("Zeile 19")));
    EXPECT_EQ(reads.firstRows, (QList<int> {20, 10}));
    EXPECT_EQ(source.value(5, 1), QVariant());
    EXPECT_THROW(source.value(25, 0), std::exception);
    EXPECT_THROW(source.value(0, 2), std::exception);

    // New rows forget the pages read before.
    source.setRows({QStringLiteral("ID")}, 0, {}, reader(reads), 10);
    EXPECT_TRUE(source.bof());
    EXPECT_TRUE(source.eof());
}

// A grid of many rows reads the pages it shows, not all of them; a bound field follows the row
// chosen further down.
TEST(PagedRecordSource, GridReadsOnlyThePagesItShows)
{
    Reads reads;
    forms::PagedRecordSource source;
    forms::DataGrid grid;
    grid.resize(300, 150);
    grid.setRecordSource(&source);
    QLineEdit field;
    source.setRows({QStringLiteral("ID"), QStringLiteral("Name")}, 1000,
                   {{0, QStringLiteral("Zeile 0")}}, reader(reads), 10);
    forms::bindField(&field, source, QStringLiteral("name"));
    grid.show();
    QTest::qWait(0);
    EXPECT_EQ(grid.model()->rowCount(), 1000);
    EXPECT_EQ(field.text(), QStringLiteral("Zeile 0"));
    EXPECT_LE(reads.firstRows.size(), 2);

    source.setPosition(500);
    QTest::qWait(0);
    EXPECT_EQ(field.text(), QStringLiteral("Zeile 500"));
    const QSet<int> read(reads.firstRows.begin(), reads.firstRows.end());
    EXPECT_EQ(read.size(), reads.firstRows.size());
    EXPECT_LE(read.size(), 5);
}

} // namespace pagedsourcetest
