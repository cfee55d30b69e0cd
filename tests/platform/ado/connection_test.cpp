/*
 * Runs connections, record sets, transactions and schema queries against a real database of each
 * engine in TestEngines and compares rows, positions and error numbers. The base fixture supplies
 * an empty database per test, fill() adds three known rows where a test wants them, and every
 * open() gives a further connection on that same database. What the tests share between
 * connections is therefore the database itself, the pool of idle sessions and an open Transaktion.
 * Order matters with the last: a connection works inside a Transaktion when it is opened after it,
 * not before. Refused calls are checked through errorOf, which gives 0 when nothing was thrown.
 */
#include "engines.h"
#include "platform/ado/session.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/currency.h"

#include <QCoreApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

template<typename E> class ConnectionTest : public EngineTest<E>
{
protected:
    // Where a test calls this decides what it gets: while a Transaktion on the same target is
    // open, the connection joins that transaction's session, otherwise it has a session of its
    // own.
    ado::Connection open()
    {
        ado::Connection c;
        this->db.open(c);
        return c;
    }
    // Table `Kunden` with three rows, ID 1..3.
    void fill()
    {
        ado::Connection c = open();
        const E &db = this->db;
        // createTable puts a self-counting ID column in front, so the inserts leave ID out and the
        // rows get 1, 2 and 3 in the order of the list.
        c.Execute(db.createTable(
            QStringLiteral("Kunden"),
            QStringLiteral("Name %1, Betrag %2").arg(db.textType(50), db.moneyType())));
        // The names are narrow UTF-8 literals; read as Latin-1, the ä of Cäsar would become two
        // characters.
        for (const auto &[name, betrag] : {std::pair {"Anna", 1.5}, {"Bert", 2.25}, {"Cäsar", 3.0}})
            c.Execute(QStringLiteral("INSERT INTO Kunden (Name, Betrag) VALUES (?, ?)"),
                      {QString::fromUtf8(name), betrag});
    }
};

// Has to stand before the typed tests, which are then built once per engine. Their bodies reach
// fixture members through this->, because the base class depends on the type parameter.
TYPED_TEST_SUITE(ConnectionTest, TestEngines);

// Walks one record set over both of its ends: out there reading a field or stepping further out
// raises NoCurrentRecord, while a step back towards the rows works.
TYPED_TEST(ConnectionTest, WalksBothWaysWithBofAndEof)
{
    this->fill();
    ado::Connection c = this->open();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM Kunden ORDER BY ID"), c, ado::adOpenStatic,
            ado::adLockBatchOptimistic);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Anna"));
    rs.MoveLast();
    // Positions count from 1, so the last of three rows is 3.
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    // Columns are found whatever the case: the query says Name, the call says name.
    EXPECT_EQ(rs.Fields(QStringLiteral("name")).Value().toString(), QStringLiteral("Cäsar"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorOf([&] { rs.Fields(0).Value(); }), ado::hr::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), ado::hr::NoCurrentRecord);
    // From Eof the first step lands on Cäsar, the second on Bert.
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Bert"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    // Before the first row the position is a marker, not a row number.
    EXPECT_EQ(rs.AbsolutePosition(), ado::adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), ado::hr::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Fields(QStringLiteral("gibtsnicht")); }), ado::hr::ItemNotFound);
    rs.Close();
    EXPECT_EQ(errorOf([&] { rs.RecordCount(); }), ado::hr::ObjectClosed);
}

TYPED_TEST(ConnectionTest, EmptyResultIsBofAndEofAndRefusesMoveFirst)
{
    this->fill();
    ado::Connection c = this->open();
    ado::Recordset rs;
    // IDs start at 1, so this finds nothing. The record set is open all the same, with Bof and Eof
    // both true.
    rs.Open(QStringLiteral("SELECT Name FROM Kunden WHERE ID = 0"), c);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Name(), QStringLiteral("Name")); // the columns are known
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), ado::hr::NoCurrentRecord);
}

// A slot whose query failed holds a closed record set: walking it gives 3704.
TYPED_TEST(ConnectionTest, FailedQueryLeavesTheSlotClosed)
{
    this->fill();
    ado::Connection c = this->open();
    ado::Recordset slot;
    // Checks that some error is thrown, not which number, since the text is refused by the engine
    // itself.
    EXPECT_NE(errorOf([&] { slot.Open(QStringLiteral("SELECT Gibtsnicht FROM Kunden"), c); }), 0);
    EXPECT_EQ(slot.State(), ado::adStateClosed);
    EXPECT_EQ(errorOf([&] { slot.Eof(); }), ado::hr::ObjectClosed);
    EXPECT_EQ(errorOf([&] { slot.MoveFirst(); }), ado::hr::ObjectClosed);
    // A record set that was never opened answers like one whose Open failed.
    EXPECT_EQ(errorOf([&] { ado::Recordset().Fields(0); }), ado::hr::ObjectClosed);
}

// With adAsyncFetch a query reads its first rows at once and the rest when they are needed; its
// session stays with the rows until the last is read or the record set is closed, and then
// serves the next connection. Inside a transaction the session keeps serving its statements.
TYPED_TEST(ConnectionTest, AsyncFetchReadsOnWhenNeededAndThenLetsTheSessionGo)
{
    // Must exceed what the first batch holds on each engine, or the checks for an unfinished read
    // below would fail.
    constexpr int zeilen = 250;
    {
        ado::Connection c = this->open();
        c.Execute(this->db.createTable(QStringLiteral("Zahlen"), QStringLiteral("N INTEGER")));
        // One transaction spares a commit per inserted row. w is opened after t to be part of it;
        // c, opened before, is not.
        ado::Transaktion t(this->db.transactionTarget());
        ado::Connection w = this->open();
        for (int n = 1; n <= zeilen; ++n)
            w.Execute(QStringLiteral("INSERT INTO Zahlen (N) VALUES (?)"), {n});
        // Without this the rows would be rolled back at the end of the block and the reads below
        // would find an empty table.
        t.Commit();
    }
    const QString abfrage = QStringLiteral("SELECT N FROM Zahlen WHERE N > ? ORDER BY N");
    // The bound 0 lies below the whole range 1 to 250, so the query returns all the rows in order.
    const auto oeffnen = [&](ado::Connection &c) {
        ado::Recordset rs;
        rs.Open(abfrage, c, QVariantList {0}, ado::adAsyncFetch);
        return rs;
    };
    // Counts over a connection of its own, so a call made while a read is open also shows that a
    // second session can be had.
    const auto anzahl = [&] {
        ado::Connection c = this->open();
        return c.Execute(QStringLiteral("SELECT COUNT(*) FROM Zahlen")).Fields(0).Value().toInt();
    };

    // Declared outside the block because it has to outlive its connection: c ends there, and the
    // unfinished read still holds the session.
    ado::Recordset rs;
    {
        ado::Connection c = this->open();
        rs = oeffnen(c);
    }
    EXPECT_FALSE(rs.complete());
    EXPECT_GT(rs.fetchedCount(), 0);
    EXPECT_LT(rs.fetchedCount(), zeilen);
    EXPECT_EQ(anzahl(), zeilen); // meanwhile another connection has a session of its own
    // erwartet goes up by one per row and is compared with N, so a row lost, doubled or swapped
    // where two batches meet shows in falsch, and a missing tail leaves erwartet below 250.
    int erwartet = 0, falsch = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        falsch += rs.Fields(0).Value().toInt() != ++erwartet;
    EXPECT_EQ(erwartet, zeilen);
    EXPECT_EQ(falsch, 0);
    EXPECT_TRUE(rs.complete());
    EXPECT_EQ(rs.RecordCount(), zeilen);

    // Counted, placed or closed before the end: the session goes back to the pool and works.
    const std::vector<std::pair<const char *, std::function<void(ado::Recordset &)>>> faelle = {
        {"RecordCount",
         [&](ado::Recordset &r) {
             EXPECT_EQ(r.RecordCount(), zeilen);
         }},
        {"AbsolutePosition",
         [&](ado::Recordset &r) {
             // Jumps to position 249, beyond the rows fetched so far, so the read has to go on up
             // to there first.
             r.setAbsolutePosition(zeilen - 1);
             EXPECT_EQ(r.Fields(0).Value().toInt(), zeilen - 1);
             // value() counts rows from 0, unlike the position: index 249 is the 250th row and
             // holds 250, while position 249 holds 249.
             EXPECT_EQ(r.value(zeilen - 1, 0).toInt(), zeilen);
             r.MoveLast();
             r.MoveNext();
             EXPECT_TRUE(r.Eof());
         }},
        {"Close",
         [&](ado::Recordset &r) {
             r.Close();
         }},
    };
    for (const auto &[name, fall] : faelle) {
        SCOPED_TRACE(name);
        ado::Recordset r;
        {
            ado::Connection c = this->open();
            r = oeffnen(c);
        }
        // Taken when c has ended but the read has not: the session is still out with r. Once the
        // case has finished the read, the pool must hold exactly one more.
        const int frei = ado::pool::idleCount();
        fall(r);
        EXPECT_EQ(ado::pool::idleCount(), frei + 1);
        EXPECT_EQ(anzahl(), zeilen);
    }

    {
        ado::Transaktion t(this->db.transactionTarget());
        ado::Connection c = this->open();
        // r and the DELETE below share the transaction's one session. The read still counts 250
        // rows and begins with N = 1 although that row is deleted meanwhile: it keeps the rows it
        // started with.
        ado::Recordset r = oeffnen(c);
        EXPECT_EQ(c.Execute(QStringLiteral("DELETE FROM Zahlen WHERE N = 1")).State(),
                  ado::adStateClosed);
        EXPECT_EQ(r.RecordCount(), zeilen);
        EXPECT_EQ(r.value(0, 0).toInt(), 1);
        t.Commit();
    }
    // Only N = 1 is gone, so 249 rows from 2 to 250 remain for the steps below.
    EXPECT_EQ(anzahl(), zeilen - 1);

    // A write on another connection does not wait for a read left open between events (the
    // embedded file's read lock would hold it): the read keeps the rows it had begun with.
    {
        ado::Recordset r;
        {
            ado::Connection c = this->open();
            r = oeffnen(c);
        }
        // Stops the test here otherwise: with the rows already read to the end, the insert would
        // prove nothing.
        ASSERT_FALSE(r.complete());
        ado::Connection w = this->open();
        // 251 satisfies the query too, so a read that picked up the new row would count 250
        // instead of 249.
        w.Execute(QStringLiteral("INSERT INTO Zahlen (N) VALUES (?)"), {zeilen + 1});
        int gelesen = 0;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            ++gelesen;
        EXPECT_EQ(gelesen, zeilen - 1);
        // Takes 251 out again, because the next query asks for N > 250 and relies on finding
        // nothing.
        w.Execute(QStringLiteral("DELETE FROM Zahlen WHERE N = ?"), {zeilen + 1});
    }

    ado::Connection c = this->open();
    ado::Recordset leer;
    leer.Open(abfrage, c, QVariantList {zeilen}, ado::adAsyncFetch);
    // With no rows to wait for, the read is complete as soon as Open returns, and its columns are
    // known.
    EXPECT_TRUE(leer.complete());
    EXPECT_TRUE(leer.Bof());
    EXPECT_TRUE(leer.Eof());
    EXPECT_EQ(leer.Fields(0).Name(), QStringLiteral("N"));
    ado::Recordset kaputt;
    EXPECT_NE(errorOf([&] {
                  kaputt.Open(QStringLiteral("SELECT Gibtsnicht FROM Zahlen"), c, QVariantList {},
                              ado::adAsyncFetch);
              }),
              0);
    EXPECT_EQ(kaputt.State(), ado::adStateClosed);
}

// After Close, statements, record sets opened on the connection and a second Close are all refused
// with the same number; closing twice is an error, not a no-op.
TYPED_TEST(ConnectionTest, ClosedConnectionRefusesWork)
{
    ado::Connection c = this->open();
    EXPECT_EQ(c.State(), ado::adStateOpen);
    c.Close();
    EXPECT_EQ(c.State(), ado::adStateClosed);
    EXPECT_EQ(errorOf([&] { c.Execute(QStringLiteral("SELECT 1")); }), ado::hr::ObjectClosed);
    ado::Recordset rs;
    EXPECT_EQ(errorOf([&] { rs.Open(QStringLiteral("SELECT 1"), c); }), ado::hr::ObjectClosed);
    EXPECT_EQ(errorOf([&] { c.Close(); }), ado::hr::ObjectClosed);
}

TYPED_TEST(ConnectionTest, ExecuteReportsAffectedRowsAndBindsValues)
{
    this->fill();
    ado::Connection c = this->open();
    // Starts at -1, so a count that was never written cannot pass for a result.
    qint64 affected = -1;
    // Betrag > 2 holds for Bert (2.25) and Cäsar (3.0) but not for Anna (1.5), hence two rows. An
    // UPDATE yields no rows, so the record set it returns is closed.
    const ado::Recordset none = c.Execute(QStringLiteral("UPDATE Kunden SET Betrag = Betrag + 1 "
                                                         "WHERE Betrag > ?"),
                                          {2.0}, &affected);
    EXPECT_EQ(affected, 2);
    EXPECT_EQ(none.State(), ado::adStateClosed);
    // A quote in a value, bound or quoted by sql_text, is data, never statement text.
    const QString tricky = QStringLiteral("O'Brien'); DELETE FROM Kunden; --");
    c.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"), {tricky});
    c.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (") + ado::sql_text(tricky)
              + QLatin1Char(')'));
    ado::Recordset rs = c.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = ")
                                  + ado::sql_text(tricky));
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 2);
    // Three rows from fill() and the two inserted ones. A smaller count would mean that the DELETE
    // inside the text had run.
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden")).Fields(0).Value().toInt(),
              5);
}

// A text holding NUL is stored without it, quoted by sql_text or bound, on both kinds: SQLite
// ends a statement's text at NUL (the statement failed), MariaDB kept it. Binary values keep
// theirs.
TYPED_TEST(ConnectionTest, NulInATextIsDroppedOnBothKinds)
{
    this->fill();
    ado::Connection c = this->open();
    // One NUL inside the word and one at its end, as the two places could be treated differently.
    const QString mitNul = QStringLiteral("An") + QChar(0) + QStringLiteral("na") + QChar(0);
    EXPECT_EQ(ado::sql_text(mitNul), QStringLiteral("'Anna'"));
    c.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (") + ado::sql_text(mitNul)
              + QLatin1Char(')'));
    c.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"), {mitNul});
    ado::Recordset rs;
    // Anna from fill() matches as well, which makes three. The bound search text must lose its
    // NULs too, or it would not equal the stored names.
    rs.Open(QStringLiteral("SELECT Name FROM Kunden WHERE Name = ? ORDER BY ID"), c, {mitNul});
    ASSERT_EQ(rs.RecordCount(), 3);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Anna"));
    // A NUL kept behind the % would have to match at the end of the name or would cut the
    // statement off; dropped, the pattern is C% and finds Cäsar.
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT Name FROM Kunden WHERE Name LIKE ")
                        + ado::sql_text(QStringLiteral("C%") + QChar(0)))
                  .Fields(0)
                  .Value()
                  .toString(),
              QStringLiteral("Cäsar"));
}

// Texts read back as written, whether read at once or a batch at a time: an empty text stays an
// empty string beside Null, and texts of every length and script keep their characters.
TYPED_TEST(ConnectionTest, TextsReadBackAsWrittenInEveryBatch)
{
    // 244 characters, within the column's 255; the different ending shows whether the tail of a
    // long text survives.
    const QString lang = QString(240, QLatin1Char('x')) + QStringLiteral("ende");
    // QString() stands for Null and the literal "" for an empty text; the reading loop tells them
    // apart by isNull().
    const QVector<QVariant> texte = {
        QStringLiteral("Müller & Söhne"),
        QString(),
        QStringLiteral(""),
        QStringLiteral("O'Brien"),
        QStringLiteral("100 % _ \\"),
        QStringLiteral("Straße 🍺"),
        lang,
        QStringLiteral(" "),
    };
    ado::Connection c = this->open();
    c.Execute(this->db.createTable(QStringLiteral("Texte"),
                                   QStringLiteral("T %1, N INTEGER").arg(this->db.textType(255))));
    constexpr int zeilen = 260; // more than the first batch of an asynchronous read
    {
        ado::Transaktion t(this->db.transactionTarget());
        ado::Connection w = this->open();
        for (int n = 0; n < zeilen; ++n) {
            const QVariant text = texte[n % texte.size()];
            // A QVariant holding a null QString is not itself null in Qt 6, so a null text is
            // replaced by an empty QVariant to be written as Null.
            w.Execute(QStringLiteral("INSERT INTO Texte (T, N) VALUES (?, ?)"),
                      {text.toString().isNull() ? QVariant() : text, n});
        }
        t.Commit();
    }
    // The same checks run on a read that takes everything in Open and on one that fetches in
    // batches.
    for (const long option : {-1L, long(ado::adAsyncFetch)}) {
        SCOPED_TRACE(option);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT T, N FROM Texte ORDER BY N"), c, QVariantList {}, option);
        int n = 0, falsch = 0;
        // ++n stands in the loop header so that the continue for Null rows counts them too;
        // otherwise the later rows would be compared with the wrong text.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++n) {
            const QString erwartet = texte[n % texte.size()].toString();
            const QVariant v = rs.Fields(0).Value();
            if (erwartet.isNull()) {
                falsch += !v.isNull();
                continue;
            }
            const QString gelesen = v.toString();
            // The comparison alone is not enough: Qt treats a null and an empty QString as equal,
            // so type and isNull() are checked to tell an empty text from Null.
            const bool gleich = v.typeId() == QMetaType::QString && !gelesen.isNull()
                && gelesen == erwartet && rs.Fields(1).Value().toInt() == n;
            EXPECT_TRUE(gleich) << n << ": " << gelesen.toStdString();
            falsch += !gleich;
        }
        EXPECT_EQ(n, zeilen);
        EXPECT_EQ(falsch, 0);
        // Row index 5 picks text 5 of the list, read by index after the walk has gone past the
        // end.
        EXPECT_EQ(rs.value(5, 0), QVariant(QStringLiteral("Straße 🍺")));
    }
}

// Money is stored at its column's decimals (Currency 4, Decimal(p,s) s), rounded half away from
// zero, whether the value is text of the statement, bound, computed by an UPDATE or copied by
// INSERT ... SELECT; other numbers keep theirs. Sums and compares see what a reader sees.
TYPED_TEST(ConnectionTest, MoneyIsStoredAtItsColumnsDecimals)
{
    ado::Connection c = this->open();
    c.Execute(this->db.createTable(
        QStringLiteral("Posten"),
        QStringLiteral("Betrag %1, Preis DECIMAL(12,2), Wert DOUBLE").arg(this->db.moneyType())));
    const auto value = [&](const QString &sql) {
        return c.Execute(sql).Fields(0).Value().toDouble();
    };
    struct
    {
        // As doubles, 2.675 and 1.005 lie just below the halfway point, yet they must give 2.68
        // and 1.01. -2.67499 becomes -2.675 at four decimals but -2.67 at two: rounding in two
        // steps would wrongly give -2.68.
        const char *written;
        double betrag, preis; // as stored
    } const cases[] = {
        {"12.34567", 12.3457, 12.35}, {"2.675", 2.675, 2.68},      {"-0.00005", -0.0001, 0},
        {"1.005", 1.005, 1.01},       {"-2.67499", -2.675, -2.67},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.written);
        const QString written = QString::fromLatin1(k.written);
        c.Execute(QStringLiteral("DELETE FROM Posten"));
        // arg() replaces all three %1, so the same digits go into each column as statement text.
        c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) VALUES (%1, %1, %1)")
                      .arg(written));
        c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) VALUES (?, ?, ?)"),
                  {written.toDouble(), written.toDouble(), written.toDouble()});
        // Compares inside the database, where both rows, the written and the bound one, must equal
        // the rounded amounts, while Wert keeps its digits: 12.34567 is looked for as 12.3457,
        // 12.35 and 12.34567.
        const QString stored =
            QStringLiteral("Betrag = %1 AND Preis = %2 AND Wert = %3")
                .arg(QString::number(k.betrag, 'f', 4), QString::number(k.preis, 'f', 2), written);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Posten WHERE ") + stored), 2);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Max(Betrag) FROM Posten")), k.betrag);
    }

    // Three amounts of 0.00004, each reading as 0: written as text, bound, and added by an
    // UPDATE; a fourth copied from a Double column. Together they are 0; the Doubles are not.
    c.Execute(QStringLiteral("DELETE FROM Posten"));
    // 0.004 does for Preis what 0.00004 does for Betrag: each is less than half of the column's
    // last decimal and is stored as 0.
    c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) VALUES (0.00004, 0.004, "
                             "0.00004)"));
    c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) VALUES (?, ?, ?)"),
              {0.00004, 0.004, 0.00004});
    c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) VALUES (0, 0, 0.00004)"));
    qint64 updated = 0;
    c.Execute(QStringLiteral("UPDATE Posten SET Betrag = Betrag + ?, Preis = Preis + 0.004 WHERE "
                             "Betrag = 0 AND Preis = 0 AND Wert > 0"),
              {0.00004}, &updated);
    // All three rows are found by Betrag = 0 and Preis = 0, which shows that the first two were
    // really stored as 0 and do not just look like it. The added amounts round to 0 again.
    EXPECT_EQ(updated, 3);
    // Min(ID) limits the copy to one row. Its Wert of 0.00004 goes into Betrag and, times 100, as
    // 0.004 into Preis, so the rounding has to happen during the copy.
    c.Execute(QStringLiteral("INSERT INTO Posten (Betrag, Preis, Wert) SELECT Wert, Wert * 100, "
                             "0 FROM Posten WHERE Betrag = 0 AND Wert > 0 AND Preis = 0 AND "
                             "ID = (SELECT Min(ID) FROM Posten)"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Posten")), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Posten WHERE Betrag = 0 AND Preis = 0")),
              4);
    // Remainders kept behind a displayed 0 would add up here.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Betrag) FROM Posten")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Preis) FROM Posten")), 0);
    // Three times 0.00004; the copied row has Wert 0. The tolerance is for the binary rounding of
    // a sum of doubles.
    EXPECT_NEAR(value(QStringLiteral("SELECT SUM(Wert) FROM Posten")), 0.00012, 1e-12);
}

TYPED_TEST(ConnectionTest, CopiesOfARecordsetShareThePosition)
{
    this->fill();
    ado::Connection c = this->open();
    ado::Recordset a = c.Execute(QStringLiteral("SELECT Name FROM Kunden ORDER BY ID"));
    // The copy is a second handle on the same cursor, not a second walk: moving b moves a.
    ado::Recordset b = a;
    b.MoveNext();
    EXPECT_EQ(a.Fields(0).Value().toString(), QStringLiteral("Bert"));
}

TYPED_TEST(ConnectionTest, SchemaListsTablesAndColumnsInOrder)
{
    this->fill();
    ado::Connection c = this->open();
    ado::Recordset tables = c.OpenSchema(ado::adSchemaTables);
    QStringList names;
    for (; !tables.Eof(); tables.MoveNext())
        names << tables.Fields(QStringLiteral("table_NAME")).Value().toString();
    // No bookkeeping tables. MariaDB with lower_case_table_names=1 keeps names in lower case,
    // as MySQL on Windows did; callers compare table names ignoring case.
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0].compare(QStringLiteral("Kunden"), Qt::CaseInsensitive), 0);
    // The restrictions go by place: catalog and schema are left open, the third names the table.
    // Lower case finds Kunden as well.
    ado::Recordset cols =
        c.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("kunden")});
    QStringList columns;
    QList<int> types;
    for (; !cols.Eof(); cols.MoveNext()) {
        columns << cols.Fields(QStringLiteral("COLUMN_NAME")).Value().toString();
        types << cols.Fields(QStringLiteral("DATA_TYPE")).Value().toInt();
    }
    EXPECT_EQ(columns, (QStringList {"ID", "Name", "Betrag"}));
    // Index 1 is Name, whose type is written differently in each dialect but reported as the same
    // number.
    EXPECT_EQ(types.value(1), ado::adWChar);
    // An unknown table gives an empty list, not an error.
    EXPECT_EQ(c.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("nix")})
                  .RecordCount(),
              0);
}

TYPED_TEST(ConnectionTest, TransaktionSpansConnectionsAndRollsBackUnlessCommitted)
{
    this->fill();
    auto count = [&] {
        ado::Connection c = this->open();
        return c.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden")).Fields(0).Value().toInt();
    };
    {
        ado::Connection before = this->open();
        // Its place in the block counts: a and b are opened after it and so join it, and they are
        // destroyed before it, so the rollback comes last.
        ado::Transaktion t(this->db.transactionTarget());
        ado::Connection a = this->open();
        EXPECT_TRUE(a.inTransaktion());
        EXPECT_FALSE(before.inTransaktion()); // opened before: its own session
        a.Execute(QStringLiteral("DELETE FROM Kunden WHERE ID = 1"));
        ado::Connection b = this->open(); // a second Connection sees the same session
        EXPECT_EQ(
            b.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden")).Fields(0).Value().toInt(), 2);
    } // no Commit: rolled back
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(this->open().inTransaktion());
    {
        ado::Transaktion t(this->db.transactionTarget());
        // Each temporary connection ends with its statement, yet the work stays pending in the
        // transaction's session until Commit.
        this->open().Execute(QStringLiteral("DELETE FROM Kunden WHERE ID = 1"));
        this->open().Execute(QStringLiteral("DELETE FROM Kunden WHERE ID = 2"));
        t.Commit();
    }
    EXPECT_EQ(count(), 1);
}

// The event loop never runs while a Transaktion is open: a test that does it fails, whether it
// calls DoEvents, shows a box or processes events itself.
TYPED_TEST(ConnectionTest, EventLoopInsideTransaktionFailsTheTest)
{
    this->fill();
    EXPECT_FALSE(ado::transaktionOffen());
    {
        ado::Transaktion t(this->db.transactionTarget());
        EXPECT_TRUE(ado::transaktionOffen());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Gebucht."));
        // The macro catches the reported failure and passes if there is exactly one with this
        // text. The box is scripted, so nobody has to answer it.
        EXPECT_NONFATAL_FAILURE(forms::MsgBox(QStringLiteral("Gebucht.")),
                                "MsgBox bei offener Datenbanktransaktion");
        EXPECT_TRUE(dialoge.verify());
        EXPECT_NONFATAL_FAILURE(QCoreApplication::processEvents(),
                                "Ereignisschleife bei offener Datenbanktransaktion");
    }
    EXPECT_FALSE(ado::transaktionOffen());
    // With the transaction over, the same calls must report nothing; a failure here is not caught
    // and would fail the test.
    forms::DoEvents();
    QCoreApplication::processEvents();
}

TYPED_TEST(ConnectionTest, NestedTransaktionRollbackDoomsTheOuter)
{
    this->fill();
    ado::Transaktion outer(this->db.transactionTarget());
    this->open().Execute(QStringLiteral("DELETE FROM Kunden"));
    {
        // Ends at once without Commit. The inner one has no work of its own to undo, so its
        // rollback takes the outer one with it and outer.Commit() throws.
        ado::Transaktion inner(this->db.transactionTarget());
    }
    EXPECT_NE(errorOf([&] { outer.Commit(); }), 0);
    // outer is still in scope, but the three rows are back already: the DELETE does not wait for
    // the end of the scope to be undone.
    ado::Connection c = this->open();
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden")).Fields(0).Value().toInt(),
              3);
}

TYPED_TEST(ConnectionTest, ConnectionBeginTransRollsBackAndCloseDiscardsOpenWork)
{
    this->fill();
    {
        ado::Connection c = this->open();
        c.BeginTrans();
        c.Execute(QStringLiteral("DELETE FROM Kunden"));
        // The connection stays usable after the rollback and can begin a second transaction, which
        // is then left open on purpose.
        c.RollbackTrans();
        c.BeginTrans();
        c.Execute(QStringLiteral("DELETE FROM Kunden WHERE ID = 1"));
    } // closed with the transaction open: the pooled session comes back clean
    ado::Connection c = this->open();
    // Counts for both transactions: a DELETE that survived either the rollback or the closing
    // would leave fewer than three rows.
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM Kunden")).Fields(0).Value().toInt(),
              3);
}

// A Currency bound to a '?' is stored as that amount and a money column reads back into the
// same Currency; compares against a bound Currency find it.
TYPED_TEST(ConnectionTest, CurrencyIsBoundAndReadBackExactly)
{
    ado::Connection c = this->open();
    c.Execute(this->db.createTable(QStringLiteral("Posten"),
                                   QStringLiteral("Betrag %1").arg(this->db.moneyType())));
    // Takes in both signs, the smallest step of 0.0001 and an amount with fifteen digits, where a
    // detour through inexact numbers would show.
    for (const char *stored : {"0.1", "-0.05", "1234.5678", "-0.0001", "99999999999.9999"}) {
        SCOPED_TRACE(stored);
        const text::Currency amount = *text::Currency::fromText(QString::fromLatin1(stored));
        c.Execute(QStringLiteral("DELETE FROM Posten"));
        c.Execute(QStringLiteral("INSERT INTO Posten (Betrag) VALUES (?)"), {amount.toVariant()});
        const QVariant read =
            c.Execute(QStringLiteral("SELECT Betrag FROM Posten")).Fields(0).Value();
        EXPECT_EQ(text::Currency::fromVariant(read), amount);
        EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM Posten WHERE Betrag = ?"),
                            {amount.toVariant()})
                      .Fields(0)
                      .Value()
                      .toInt(),
                  1);
        // One ten-thousandth more must find nothing, for 0.1 that is 0.1001; a comparison with a
        // tolerance would pass the check above but fail this one.
        const QVariant other = (amount + text::Currency::fromTenThousandths(1)).toVariant();
        EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM Posten WHERE Betrag = ?"), {other})
                      .Fields(0)
                      .Value()
                      .toInt(),
                  0);
    }
    // A hundred lines of 0,1 add up to exactly 10 in the database too.
    c.Execute(QStringLiteral("DELETE FROM Posten"));
    // 0.1 has no exact binary form, and adding it up a hundred times as a double misses 10
    // slightly, so the exact comparison below needs decimal sums.
    const QVariant tenth = text::Currency::fromText(QStringLiteral("0.1"))->toVariant();
    for (int i = 0; i < 100; ++i)
        c.Execute(QStringLiteral("INSERT INTO Posten (Betrag) VALUES (?)"), {tenth});
    EXPECT_EQ(text::Currency::fromVariant(
                  c.Execute(QStringLiteral("SELECT SUM(Betrag) FROM Posten")).Fields(0).Value()),
              text::Currency::fromText(QStringLiteral("10")));
}

} // namespace
