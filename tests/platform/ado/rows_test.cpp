/*
 * Fills ado::Rows tables in the ways they can be built and compares the cells read back.
 * engineRows builds rows byte by byte, as an engine would, and expectEngineRow works out the same
 * cells again from the row number. A test therefore only has to say which original row should
 * stand at which place, even after rows were moved or cells replaced.
 */
#include "platform/ado/rows.h"
#include "qt_print.h"

#include <gtest/gtest.h>

namespace {

// Has 21 characters but 28 bytes in UTF-8, so a mix-up of lengths or encodings shows up in the
// comparison.
const QString umlaute = QStringLiteral("Käse für Jürgen – 5 €");

// Rows an engine adds cell by cell: texts as bytes beside plain values.
ado::Rows engineRows(int count)
{
    ado::Rows rows;
    rows.setWidth(3);
    for (int r = 0; r < count; ++r) {
        rows.newRow();
        // The buffer is gone after each pass while the rows are read much later, so the table
        // cannot get by with pointing at it.
        const QByteArray name = umlaute.toUtf8() + QByteArray::number(r);
        rows.addText(name.constData(), name.size());
        rows.addCell(qint64(r));
        // Odd rows end in an empty text, even rows in Null; expectEngineRow relies on the same
        // split.
        if (r % 2)
            rows.addText("", 0);
        else
            rows.addCell({});
    }
    return rows;
}

void expectEngineRow(const ado::Rows &rows, qsizetype at, int r)
{
    SCOPED_TRACE(at);
    // Guards the indexing below. ASSERT leaves only this helper, so the calling test goes on with
    // its next row.
    ASSERT_EQ(rows[at].size(), 3);
    EXPECT_EQ(rows[at][0], QVariant(umlaute + QString::number(r)));
    EXPECT_EQ(rows[at][1], QVariant(qint64(r)));
    const QVariant third = rows.cell(at, 2);
    if (r % 2) {
        // An empty text is an empty string, not Null.
        ASSERT_EQ(third.typeId(), QMetaType::QString);
        EXPECT_FALSE(third.toString().isNull());
        EXPECT_TRUE(third.toString().isEmpty());
    } else {
        EXPECT_TRUE(third.isNull());
    }
}

TEST(Rows, TextsAndValuesReadBackAsAdded)
{
    const ado::Rows rows = engineRows(5);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.width(), 3);
    for (int r = 0; r < 5; ++r)
        expectEngineRow(rows, r, r);
    int seen = 0;
    for (const auto &row : rows)
        EXPECT_EQ(row.toVector(), rows.toVectors().at(seen++));
    EXPECT_EQ(seen, 5);
    // Beyond the rows or a row's cells: Null, as QVector::value.
    EXPECT_TRUE(rows.value(5).isEmpty());
    EXPECT_TRUE(rows.value(-1).value(0).isNull());
    EXPECT_TRUE(rows.value(0).value(3).isNull());
}

TEST(Rows, RowsOfValuesTakeTheirWidthFromTheFirst)
{
    ado::Rows rows = {{QStringLiteral("Anna"), 1.5}, {QVariant(), true}};
    rows << QVector<QVariant> {QStringLiteral("Bert"), 2};
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.width(), 2);
    EXPECT_EQ(rows.toVectors(),
              (QVector<QVector<QVariant>> {
                  {QStringLiteral("Anna"), 1.5}, {QVariant(), true}, {QStringLiteral("Bert"), 2}}));
    ado::Rows leer;
    // Reserving must cope with a width of 0. The empty rows appended afterwards still count as
    // rows.
    leer.reserve(10); // before any width
    leer.append({});
    leer.append({});
    EXPECT_EQ(leer.size(), 2);
    EXPECT_TRUE(leer[1].isEmpty());
}

TEST(Rows, ACellSetReplacesItsText)
{
    ado::Rows rows = engineRows(3);
    // One text becomes a number and one number becomes a text; the neighbouring cells must stay as
    // they were.
    rows.setCell(1, 0, 4.25);
    rows.setCell(2, 1, QStringLiteral("neu"));
    EXPECT_EQ(rows[1][0], QVariant(4.25));
    EXPECT_EQ(rows[2][1], QVariant(QStringLiteral("neu")));
    expectEngineRow(rows, 0, 0);
    EXPECT_EQ(rows[2][0], QVariant(umlaute + QStringLiteral("2")));
}

TEST(Rows, RowsMovedInPartsKeepTheirTexts)
{
    // Batches as a cursor hands them out: parts, the rest, and all at once into empty rows.
    struct Fall
    {
        const char *name;
        QVector<std::pair<qsizetype, qsizetype>> parts; // from, count
    };
    const Fall faelle[] = {
        {"in parts", {{0, 2}, {2, 3}, {5, 100}}},
        {"all at once", {{0, 7}}},
        {"from the middle", {{3, 2}}},
        {"nothing", {{7, 5}, {2, 0}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ado::Rows source = engineRows(7);
        ado::Rows target;
        QVector<int> expected;
        for (const auto &[from, count] : f.parts) {
            // The count is cut at the 7 source rows: {5, 100} yields rows 5 and 6, and {7, 5}
            // yields none.
            for (qsizetype r = from; r < std::min<qsizetype>(from + count, 7); ++r)
                expected.append(int(r));
            target.appendFrom(source, from, count);
        }
        ASSERT_EQ(target.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            expectEngineRow(target, i, expected[i]);
    }

    // Moved whole, the source is left empty; moved in part, it keeps its rows.
    ado::Rows source = engineRows(4), whole, part;
    // part is compared only after source has been emptied, so its text must not depend on source
    // any more.
    part.appendFrom(source, 1, 2);
    EXPECT_EQ(source.size(), 4);
    whole.appendFrom(source, 0, 4);
    EXPECT_TRUE(source.isEmpty());
    expectEngineRow(whole, 3, 3);
    expectEngineRow(part, 0, 1);
}

} // namespace
