#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"
#include "tests/platform/ado/engines.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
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

// A keyed record set over a "table" of rows N = 1..n with the value "W<N>" and every key's
// row, where the rows with a key in `geloescht` are gone; it counts the page and key reads.
struct Schluesseltabelle
{
    int n = 0;
    QList<qint64> geloescht;
    QList<std::vector<qint64>> seiten;
    int schluessel_gelesen = 0;

    static ado::Recordset ergebnis(const std::vector<qint64> &schluessel,
                                   const QList<qint64> &ohne = {})
    {
        ado::ResultTable t;
        t.columns = {ado::ColumnInfo {QStringLiteral("ID"), ado::DataType::Integer},
                     ado::ColumnInfo {QStringLiteral("Wert")}};
        // In another order than asked, as a database may give them.
        for (auto it = schluessel.rbegin(); it != schluessel.rend(); ++it)
            if (!ohne.contains(*it))
                t.rows.append({*it, QStringLiteral("W%1").arg(*it)});
        return ado::Recordset::fromResult(t);
    }

    ado::Recordset oeffnen(int erste)
    {
        // The first page comes in its order.
        ado::ResultTable t;
        t.columns = {ado::ColumnInfo {QStringLiteral("ID"), ado::DataType::Integer},
                     ado::ColumnInfo {QStringLiteral("Wert")}};
        for (int i = 1; i <= erste; ++i)
            t.rows.append({i, QStringLiteral("W%1").arg(i)});
        return ado::Recordset::keyed(
            ado::Recordset::fromResult(t), 0,
            [this](const std::vector<qint64> &s) {
                seiten << s;
                return ergebnis(s, geloescht);
            },
            [this] {
                ++schluessel_gelesen;
                std::vector<qint64> alle;
                for (int i = 1; i <= n; ++i)
                    alle.push_back(i);
                return alle;
            });
    }
};

// A long result kept by its keys: the grid shows the first page's rows until the keys come;
// Ctrl+End reads them at once and stands on the true last row; rows are read a page at a time
// by their keys, each page once, and a walk over every row keeps only a few pages.
TEST(RecordsetSource, SchluesselListeLiestSeitenweise)
{
    Schluesseltabelle tabelle;
    tabelle.n = 10050;
    tabelle.geloescht = {150};
    ado::Recordset rs = tabelle.oeffnen(100);
    forms::RecordsetSource quelle(rs);
    forms::DataGrid grid;
    grid.setRecordSource(&quelle);
    QAbstractItemModel *m = grid.model();
    EXPECT_EQ(m->rowCount(), 100);
    EXPECT_FALSE(rs.complete());
    EXPECT_EQ(m->index(99, 1).data().toString(), QStringLiteral("W100"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Nothing is read by itself: the keys come from elsewhere or when asked for.
    EXPECT_EQ(tabelle.schluessel_gelesen, 0);
    EXPECT_TRUE(tabelle.seiten.isEmpty());

    grid.setFocus();
    grid.setCurrentIndex(m->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tabelle.schluessel_gelesen, 1);
    ASSERT_EQ(m->rowCount(), tabelle.n);
    EXPECT_EQ(grid.currentIndex().row(), tabelle.n - 1);
    EXPECT_EQ(rs.AbsolutePosition(), tabelle.n);
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("W%1").arg(tabelle.n));
    // The last page, rows 10001 to 10050.
    ASSERT_EQ(tabelle.seiten.size(), 1);
    EXPECT_EQ(tabelle.seiten[0].front(), 10001);
    EXPECT_EQ(tabelle.seiten[0].size(), 50u);

    // Every row in its order; the gone one reads as Null; every page once.
    tabelle.seiten.clear();
    rs.MoveFirst();
    qint64 zeile = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++zeile;
        const QVariant wert = rs.Fields(1).Value();
        if (zeile == 150)
            EXPECT_TRUE(wert.isNull());
        else if (wert.toString() != QStringLiteral("W%1").arg(zeile))
            FAIL() << "Zeile " << zeile << ": " << wert.toString().toStdString();
    }
    EXPECT_EQ(zeile, tabelle.n);
    // The first page was kept from the start; the others 100 each, the last 50.
    EXPECT_EQ(tabelle.seiten.size(), (tabelle.n - 100 + 99) / 100);
    EXPECT_LE(rs.heldRows(), 64 * 100);
    EXPECT_EQ(tabelle.schluessel_gelesen, 1);
    EXPECT_EQ(rs.rowOfKey(5000), 4999);
    EXPECT_EQ(rs.rowOfKey(tabelle.n + 1), -1);
}

// The keys read elsewhere: where their first ones are those shown the rows go on, with the
// current row kept; where another row came in between, the record set takes the
// new keys on the same key's row and says so.
TEST(RecordsetSource, SchluesselVonAnderswo)
{
    const auto schluessel = [](std::initializer_list<qint64> vorne, qint64 von, qint64 bis) {
        std::vector<qint64> s(vorne);
        for (qint64 i = von; i <= bis; ++i)
            s.push_back(i);
        return s;
    };
    {
        Schluesseltabelle tabelle;
        tabelle.n = 300;
        ado::Recordset rs = tabelle.oeffnen(100);
        forms::RecordsetSource quelle(rs);
        int dazu = 0;
        QObject::connect(&quelle, &forms::RecordSource::rowsAdded, [&] { ++dazu; });
        rs.setAbsolutePosition(40);
        EXPECT_TRUE(rs.continueWithKeys(schluessel({}, 1, 300)));
        EXPECT_TRUE(rs.complete());
        EXPECT_EQ(dazu, 1);
        EXPECT_EQ(quelle.rowCount(), 300);
        EXPECT_EQ(rs.AbsolutePosition(), 40);
        EXPECT_EQ(quelle.value(299, 1).toString(), QStringLiteral("W300"));
        EXPECT_EQ(tabelle.schluessel_gelesen, 0);
    }
    {
        Schluesseltabelle tabelle;
        tabelle.n = 300;
        ado::Recordset rs = tabelle.oeffnen(100);
        rs.setAbsolutePosition(40); // key 40
        EXPECT_FALSE(rs.continueWithKeys(schluessel({7000}, 1, 300)));
        EXPECT_EQ(rs.RecordCount(), 301);
        EXPECT_EQ(rs.AbsolutePosition(), 41);
        EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("W40"));
        // The rows shown before are read anew under their new places.
        rs.MoveFirst();
        EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("W7000"));
    }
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
