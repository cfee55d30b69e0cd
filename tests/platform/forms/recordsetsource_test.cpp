#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"
#include "tests/platform/ado/engines.h"

#include <QCoreApplication>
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

// A page shown first goes on with the whole rows read later: the grid gets the rows added, the
// current row stays (also at EOF); a whole read with fewer rows, other columns or other first
// rows is refused and changes nothing.
TEST(RecordsetSource, SeiteGehtMitDemGanzenWeiter)
{
    const auto zeilen = [](int n, const char *spalte = "Name") {
        ado::ResultTable t;
        t.columns = {ado::ColumnInfo {QString::fromLatin1(spalte)}};
        for (int i = 0; i < n; ++i)
            t.rows.append({QStringLiteral("Z%1").arg(i)});
        return ado::Recordset::fromResult(t);
    };
    ado::Recordset seite = zeilen(2);
    forms::RecordsetSource quelle(seite);
    forms::DataGrid grid;
    grid.setRecordSource(&quelle);
    seite.MoveNext();
    int neu = 0;
    QObject::connect(&quelle, &forms::RecordSource::rowsAdded, [&] { ++neu; });

    EXPECT_FALSE(seite.continueWith(zeilen(1), 0));
    EXPECT_FALSE(seite.continueWith(zeilen(5, "Andere"), 0));
    // A row came in before the current one: Z0 would show where Z1 was.
    ado::ResultTable verschoben;
    verschoben.columns = {ado::ColumnInfo {QStringLiteral("Name")}};
    for (const char *name : {"Neu", "Z0", "Z1", "Z2"})
        verschoben.rows.append({QString::fromLatin1(name)});
    EXPECT_FALSE(seite.continueWith(ado::Recordset::fromResult(verschoben), 0));
    EXPECT_EQ(seite.RecordCount(), 2);
    EXPECT_EQ(neu, 0);

    ado::Recordset ganz = zeilen(5);
    ASSERT_TRUE(seite.continueWith(ganz, 0));
    EXPECT_EQ(ganz.State(), ado::adStateClosed);
    EXPECT_EQ(neu, 1);
    ASSERT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(grid.model()->index(4, 0).data().toString(), QStringLiteral("Z4"));
    EXPECT_EQ(seite.AbsolutePosition(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);

    seite.MoveLast();
    seite.MoveNext();
    ASSERT_TRUE(seite.continueWith(zeilen(7), -1));
    EXPECT_TRUE(seite.Eof());
    EXPECT_EQ(quelle.rowCount(), 7);
}

template<typename E> class NachlesendeQuelle : public EngineTest<E>
{
protected:
    static constexpr int zeilen = 2500; // more than a first page and one further batch

    void SetUp() override
    {
        EngineTest<E>::SetUp();
        ado::Connection c;
        this->db.open(c);
        c.Execute(this->db.createTable(QStringLiteral("Zahlen"), QStringLiteral("N INTEGER")));
        ado::Transaktion t(this->db.transactionTarget());
        ado::Connection w;
        this->db.open(w);
        for (int n = 1; n <= zeilen; ++n)
            w.Execute(QStringLiteral("INSERT INTO Zahlen (N) VALUES (?)"), {n});
        t.Commit();
    }

    ado::Recordset oeffnen()
    {
        ado::Connection c;
        this->db.open(c);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT N, N * 2 AS Doppelt FROM Zahlen ORDER BY N"), c,
                QVariantList {}, ado::adAsyncFetch);
        return rs;
    }
};

TYPED_TEST_SUITE(NachlesendeQuelle, TestEngines);

// A grid over a record set read while it is shown has its first rows at once; the rest is added
// while events run (no reset, the current row kept), or at once when the grid or code asks.
TYPED_TEST(NachlesendeQuelle, GridZeigtDieErstenZeilenUndBekommtDenRestDazu)
{
    constexpr int zeilen = TestFixture::zeilen;
    ado::Recordset rs = this->oeffnen();
    forms::RecordsetSource quelle(rs);
    forms::DataGrid grid;
    grid.setRecordSource(&quelle);
    QAbstractItemModel *m = grid.model();
    const int erste_seite = m->rowCount();
    int resets = 0, eingefuegt = 0, bisher = erste_seite;
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Rows come after those shown, each once.
    QObject::connect(m, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int erste, int letzte) {
                         EXPECT_EQ(erste, bisher);
                         bisher = letzte + 1;
                         ++eingefuegt;
                     });
    ASSERT_GT(erste_seite, 20);
    ASSERT_LT(erste_seite, zeilen);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("2"));
    quelle.setPosition(5);
    EXPECT_EQ(grid.currentIndex().row(), 5);
    for (int i = 0; i < 100 && !rs.complete(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(rs.complete());
    EXPECT_EQ(m->rowCount(), zeilen);
    EXPECT_EQ(m->index(zeilen - 1, 1).data().toString(), QString::number(2 * zeilen));
    EXPECT_EQ(resets, 0);
    EXPECT_GE(eingefuegt, 2);
    EXPECT_EQ(grid.currentIndex().row(), 5);
    EXPECT_EQ(rs.AbsolutePosition(), 6);

    // The grid asks for more (scrolled to the end): one more batch.
    ado::Recordset zweites = this->oeffnen();
    quelle.setRecordset(zweites);
    bisher = m->rowCount();
    ASSERT_TRUE(m->canFetchMore({}));
    m->fetchMore({});
    EXPECT_GT(m->rowCount(), erste_seite);
    // Code moves to the last row: every row is read and the grid stands on it.
    zweites.MoveLast();
    EXPECT_EQ(m->rowCount(), zeilen);
    EXPECT_FALSE(m->canFetchMore({}));
    EXPECT_EQ(grid.currentIndex().row(), zeilen - 1);
    EXPECT_EQ(grid.currentIndex().data().toString(), QString::number(zeilen));
}

} // namespace
