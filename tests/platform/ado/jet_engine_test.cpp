#include "engines.h"
#include "platform/ado/jet/jet_functions.h"
#include "platform/ado/jet/jet_types.h"
#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

class JetEngineTest : public ::testing::Test
{
protected:
    JetTestEngine db;
    ado::Connection c;

    void SetUp() override { db.open(c); }
    void run(const char *sql, const QVariantList &params = {})
    {
        c.Execute(QString::fromUtf8(sql), params);
    }
    ado::Recordset query(const char *sql, const QVariantList &params = {})
    {
        return c.Execute(QString::fromUtf8(sql), params);
    }
    QVariant single(const char *sql, const QVariantList &params = {})
    {
        return query(sql, params).Fields(0).Value();
    }
};

// The queue of the writers of a database file held as another process's writer holds it.
class QueueHeld
{
public:
    explicit QueueHeld(const QString &database)
        : fd_(::open(QByteArray(QFile::encodeName(database) + ".lwq").constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        struct flock dran
        {
        };
        dran.l_type = F_WRLCK;
        dran.l_whence = SEEK_SET;
        dran.l_len = 1;
        EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &dran), 0);
    }
    ~QueueHeld() { release(); }
    QueueHeld(const QueueHeld &) = delete;
    QueueHeld &operator=(const QueueHeld &) = delete;
    void release() const
    {
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
    }

private:
    mutable int fd_;
};

// A schema module run twice: the second run fails on every statement with the number the
// modules pass over, and changes nothing.
TEST_F(JetEngineTest, SchemaModuleStatementsAreRepeatable)
{
    const char *module[] = {"CREATE TABLE configs (ID AUTOINCREMENT)",
                            "CREATE INDEX [INDEXNAME] ON configs ([ID]) WITH PRIMARY;",
                            "ALTER  table configs ADD COLUMN Kategorie String(100)",
                            "ALTER  table configs ADD COLUMN Wert Text(50)",
                            "ALTER  table configs ADD COLUMN timestamp1 TIMESTAMP DEFAULT NOW",
                            "CREATE TABLE Artikel (ID AUTOINCREMENT)",
                            "CREATE INDEX [INDEXNAME] ON Artikel ([ID]) WITH PRIMARY;",
                            "ALTER  table Artikel ADD COLUMN EAN Text(40)",
                            "CREATE INDEX IDX_Artikel_ean ON Artikel  (EAN)"};
    for (const char *sql : module)
        EXPECT_EQ(errorOf([&] { run(sql); }), 0) << sql;
    for (const char *sql : module)
        EXPECT_EQ(errorOf([&] { run(sql); }), ado::hr::ErrorsInCommand) << sql;

    const auto indexes = c.engine().indexes(QStringLiteral("artikel"));
    ASSERT_EQ(indexes.size(), 2);
    EXPECT_EQ(indexes[0].name, QStringLiteral("IDX_Artikel_ean"));
    EXPECT_EQ(indexes[1].name, QStringLiteral("INDEXNAME"));
    EXPECT_TRUE(indexes[1].primary);
    run("DROP INDEX IDX_Artikel_ean ON Artikel");
    EXPECT_EQ(c.engine().indexes(QStringLiteral("Artikel")).size(), 1);
    EXPECT_EQ(errorOf([&] { run("DROP INDEX IDX_Artikel_ean ON Artikel"); }),
              ado::hr::ErrorsInCommand);

    run("INSERT INTO configs (Kategorie, Wert) VALUES ('a', 'b')");
    const QDateTime stamp = single("SELECT timestamp1 FROM configs").toDateTime();
    EXPECT_LE(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 5); // local time, not UTC
    EXPECT_EQ(c.engine().lastInsertId(), 1);
}

TEST_F(JetEngineTest, AlterColumnRetypesAndKeepsRowsIndexesAndCounter)
{
    run("CREATE TABLE Kunden (ID AUTOINCREMENT, Name Text(50), PLZ Integer, Menge Integer)");
    run("CREATE INDEX IDX_PLZ ON Kunden (PLZ)");
    run("INSERT INTO Kunden (Name, PLZ, Menge) VALUES ('A', 1234, 3)");
    run("INSERT INTO Kunden (Name, PLZ, Menge) VALUES ('B', 815, 4)");
    run("DELETE FROM Kunden WHERE Name = 'B'");
    run("ALTER  table Kunden ALTER COLUMN  PLZ Text(15) ");
    run("alter TABLE Kunden  ALTER COLUMN  Menge  DECIMAL(12,4) ");
    run("ALTER  table Kunden ALTER COLUMN  Name Text(101) ");
    run("INSERT INTO Kunden (Name, PLZ, Menge) VALUES ('C', '0815', 2.5)");

    ado::Recordset rs = query("SELECT ID, Name, PLZ, Menge FROM Kunden ORDER BY ID");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(QStringLiteral("PLZ")).Value(), QVariant(QStringLiteral("1234")));
    EXPECT_EQ(rs.Fields(QStringLiteral("PLZ")).Type(), ado::DataType::VarWChar);
    EXPECT_EQ(rs.Fields(QStringLiteral("PLZ")).DefinedSize(), 15);
    EXPECT_EQ(rs.Fields(QStringLiteral("Name")).DefinedSize(), 101);
    EXPECT_EQ(rs.Fields(QStringLiteral("Menge")).Type(), ado::DataType::Numeric);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Value().toLongLong(), 3); // counter not reused
    EXPECT_EQ(rs.Fields(QStringLiteral("PLZ")).Value(), QVariant(QStringLiteral("0815")));
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Menge")).Value().toDouble(), 2.5);
    const auto indexes = c.engine().indexes(QStringLiteral("Kunden"));
    EXPECT_TRUE(std::any_of(indexes.begin(), indexes.end(),
                            [](const auto &i) { return i.name == QLatin1String("IDX_PLZ"); }));
    EXPECT_EQ(errorOf([&] { run("ALTER TABLE Kunden ALTER COLUMN Gibtsnicht Text(5)"); }),
              ado::hr::ErrorsInCommand);
}

// A retype rebuilds the table; the triggers on it keep working afterwards.
TEST_F(JetEngineTest, AlterColumnKeepsTriggers)
{
    run("CREATE TABLE t (ID AUTOINCREMENT, a Text(5))");
    run("CREATE TABLE protokoll (ID AUTOINCREMENT, t_id Integer, a Text(20))");
    run("CREATE TRIGGER t_neu AFTER INSERT ON t BEGIN INSERT INTO protokoll (t_id, a) VALUES "
        "(NEW.ID, jet_fold(NEW.a || '/' || 'ÄB')); END");
    run("INSERT INTO protokoll (a) VALUES ('vorher')"); // the trigger's row gets ID 2
    qint64 zeilen = 0;
    c.Execute(QStringLiteral("INSERT INTO t (a) VALUES ('Xy')"), {}, &zeilen);
    EXPECT_EQ(zeilen, 1); // the statement's own row, not the trigger's
    EXPECT_EQ(c.engine().lastInsertId(), 1);
    run("ALTER TABLE t ALTER COLUMN a Text(20)");
    run("ALTER TABLE t ADD COLUMN b Integer");
    run("INSERT INTO t (a) VALUES ('Über lang')");
    ado::Recordset rs = query("SELECT t_id, a FROM protokoll WHERE t_id > 0 ORDER BY ID");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("xy/äb"));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 2);
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("über lang/äb"));
    // A trigger's body may hold ";", but nothing may follow its END.
    EXPECT_EQ(errorOf([&] {
                  run("CREATE TRIGGER t_weg AFTER DELETE ON t BEGIN SELECT 1; END; DELETE FROM t");
              }),
              ado::hr::ErrorsInCommand);
    EXPECT_EQ(single("SELECT COUNT(*) FROM t").toInt(), 2);
}

TEST_F(JetEngineTest, AddColumnWithDefaultNowToATableWithRows)
{
    run("CREATE TABLE t (ID AUTOINCREMENT, a Text(5))");
    run("INSERT INTO t (a) VALUES ('x')");
    run("ALTER  table t ADD COLUMN timestamp1 TIMESTAMP  DEFAULT NOW");
    run("INSERT INTO t (a) VALUES ('y')");
    EXPECT_EQ(single("SELECT COUNT(*) FROM t WHERE timestamp1 IS NOT NULL").toInt(), 2);
    EXPECT_EQ(errorOf([&] { run("ALTER  table t ADD COLUMN timestamp1 TIMESTAMP DEFAULT NOW"); }),
              ado::hr::ErrorsInCommand);
}

TEST_F(JetEngineTest, DeclaredTypesDecideHowValuesReadBack)
{
    run("CREATE TABLE w (ID COUNTER PRIMARY KEY, T Text(10), M Memo, C Currency, D Date, "
        "B YesNo, I Integer, F Double, S Short)");
    run("INSERT INTO w (T, M, C, D, B, I, F, S) VALUES ('0815', 'lang', 12.345678, "
        "#2024-01-31#, True, 42, 0.5, 7)");
    run("INSERT INTO w (T, D, C) VALUES (?, ?, ?)",
        {QStringLiteral("0042"), QDateTime(QDate(2024, 2, 29), QTime(10, 15, 30)), 3});
    run("INSERT INTO w (T) VALUES (Null)");
    ado::Recordset rs = query("SELECT T, M, C, D, B, I, F, S FROM w ORDER BY ID");
    struct Expect
    {
        const char *field;
        QVariant value;
        ado::DataType type;
    };
    const Expect first[] = {
        {"T", QStringLiteral("0815"), ado::DataType::VarWChar},
        {"M", QStringLiteral("lang"), ado::DataType::LongVarWChar},
        {"C", 12.3457, ado::DataType::Currency},
        {"D", QDateTime(QDate(2024, 1, 31), QTime(0, 0)), ado::DataType::Date},
        {"B", true, ado::DataType::Boolean},
        {"I", qint64(42), ado::DataType::Integer},
        {"F", 0.5, ado::DataType::Double},
        {"S", qint64(7), ado::DataType::SmallInt},
    };
    for (const Expect &e : first) {
        const ado::Field f = rs.Fields(QString::fromLatin1(e.field));
        EXPECT_EQ(f.Value(), e.value) << e.field;
        EXPECT_EQ(f.Type(), e.type) << e.field;
    }
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(QStringLiteral("T")).Value(), QVariant(QStringLiteral("0042")));
    EXPECT_EQ(rs.Fields(QStringLiteral("D")).Value(),
              QVariant(QDateTime(QDate(2024, 2, 29), QTime(10, 15, 30))));
    EXPECT_EQ(rs.Fields(QStringLiteral("C")).Value(), QVariant(3.0));
    rs.MoveNext();
    for (const char *f : {"T", "M", "C", "D", "B", "I"})
        EXPECT_TRUE(rs.Fields(QString::fromLatin1(f)).IsNull()) << f;
    // Dates compare with # literals whether they were stored with or without a time.
    EXPECT_EQ(single("SELECT COUNT(*) FROM w WHERE D = #2024-01-31#").toInt(), 1);
    EXPECT_EQ(
        single("SELECT COUNT(*) FROM w WHERE D BETWEEN #2024-01-31# AND #2024-02-29 23:59:59#")
            .toInt(),
        2);
}

// Values a file holds in another storage class than its column declares (written by an earlier
// version or by hand), and expressions without a declared type: each reads back by its rule.
TEST_F(JetEngineTest, ValuesOfAnotherStorageClassReadBackByTheirRules)
{
    run("CREATE TABLE s (ID COUNTER PRIMARY KEY, T Text(20), C Currency, I Integer, B YesNo, "
        "D Date)");
    run("INSERT INTO s (T, C, I, B, D) VALUES ('x', 'kein Betrag', 3.7, 'True', 'kein Datum')");
    run("INSERT INTO s (T, C, I, B, D) VALUES ('', 2, '17a', 'nein', 45000.5)");
    ado::Recordset rs = query("SELECT T, C, I, B, D, 1 + 1, 2.5 * 1, 'a' & 'b', Null, "
                              "ID * 0.5 FROM s ORDER BY ID");
    struct Expect
    {
        int field;
        QVariant first, second;
    };
    const Expect cases[] = {
        {0, QStringLiteral("x"), QString(QStringLiteral(""))},
        {1, QStringLiteral("kein Betrag"), 2.0},
        {2, qint64(4), QStringLiteral("17a")},
        {3, true, false},
        {4, QStringLiteral("kein Datum"), QDateTime(QDate(2023, 3, 15), QTime(12, 0))},
        {5, qint64(2), qint64(2)},
        {6, 2.5, 2.5},
        {7, QStringLiteral("ab"), QStringLiteral("ab")},
        {8, QVariant(), QVariant()},
        {9, 0.5, 1.0},
    };
    for (const Expect &e : cases) {
        const QVariant v = rs.Fields(e.field).Value();
        EXPECT_EQ(v, e.first) << e.field;
        EXPECT_EQ(v.typeId(), e.first.typeId()) << e.field;
    }
    EXPECT_FALSE(rs.Fields(0).Value().toString().isNull());
    rs.MoveNext();
    for (const Expect &e : cases) {
        const QVariant v = rs.Fields(e.field).Value();
        EXPECT_EQ(v, e.second) << e.field;
        EXPECT_EQ(v.typeId(), e.second.typeId()) << e.field;
    }
    // An empty text is an empty string, not a null one.
    EXPECT_FALSE(rs.Fields(0).Value().isNull());
    EXPECT_FALSE(rs.Fields(0).Value().toString().isNull());
    EXPECT_EQ(rs.Fields(5).Type(), ado::DataType::Integer);
    EXPECT_EQ(rs.Fields(6).Type(), ado::DataType::Double);
    EXPECT_EQ(rs.Fields(7).Type(), ado::DataType::VarWChar);
}

TEST_F(JetEngineTest, TextComparesIgnoreCaseUmlautsIncluded)
{
    run("CREATE TABLE n (ID AUTOINCREMENT, Name Text(30))");
    for (const char *name : {"Müller", "Apfel", "Äpfel", "Bratäpfel", "zebra", "A*B", "Mueller"})
        run("INSERT INTO n (Name) VALUES (?)", {QString::fromUtf8(name)});
    struct Case
    {
        const char *where;
        int count;
    };
    const Case cases[] = {
        {"Name = 'MÜLLER'", 1},
        {"Name Like 'müller'", 1},
        {"Name Like '%ÄPFEL'", 2},
        {"Name Like 'm_ller'", 1},
        {"Name Like 'A*B'", 1},
        {"Name Like 'A*'", 0}, // '*' is no wildcard via OLE DB
        {"Name > 'Y'", 1},
        {"Name Like '%'", 7},
        {"UCase(Name) = 'ÄPFEL'", 1},
        // ASCII patterns over rows with and without umlauts; ESCAPE with a letter as Jet folds it.
        {"Name Like '%EL%'", 4},
        {"Name Like '%L_R'", 2},
        {"Name Like 'A!*B' ESCAPE '!'", 1},
        {"Name Like 'aX_B' ESCAPE 'x'", 0},
        {"Name Like 'm%ller' ESCAPE 'M'", 0},
        // A pattern that changes from row to row (each row against its own name).
        {"Name Like Name", 7},
        {"'%' & Name & '%' Like Name", 0},
    };
    for (const Case &k : cases)
        EXPECT_EQ(single(("SELECT COUNT(*) FROM n WHERE " + std::string(k.where)).c_str()).toInt(),
                  k.count)
            << k.where;
    EXPECT_EQ(single("SELECT COUNT(*) FROM n WHERE Name Like ?", {QStringLiteral("%äPF%")}).toInt(),
              2);
    ado::Recordset rs = query("SELECT Name FROM n ORDER BY Name");
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext())
        order << rs.Fields(0).Value().toString();
    EXPECT_EQ(order,
              (QStringList {"A*B", "Apfel", "Äpfel", "Bratäpfel", "Mueller", "Müller", "zebra"}));
}

// LIKE reads texts in ASCII on their bytes and texts in Latin-1 on a table of folded characters;
// each must match as the general way (likeMatch) does: every pair of characters, and texts mixed
// from letters, umlauts, "ß", "µ", wildcards and characters outside Latin-1.
TEST_F(JetEngineTest, LikeOnEveryKindOfTextAsTheGeneralMatch)
{
    run("CREATE TABLE t (T Text(20))");
    run("CREATE TABLE p (P Text(20))");
    QStringList texte, muster;
    for (int c = 1; c < 256; ++c)
        texte << QString(QChar(char16_t(c)));
    const QString alphabet = QString::fromUtf8("aAsSzZ09 -'ÄäÖöÜüßẞéÉÿŸµΜμ€ł");
    std::mt19937 random(48);
    const auto text = [&](const QString &zeichen) {
        QString t;
        for (int n = int(random() % 6); n > 0; --n)
            t += zeichen.at(qsizetype(random() % zeichen.size()));
        return t;
    };
    for (int i = 0; i < 300; ++i)
        texte << text(alphabet);
    for (const char *m : {"%", "_", "ä", "Ä%", "%SS%", "%µ%", "_Ü_"})
        muster << QString::fromUtf8(m);
    for (int i = 0; i < 60; ++i)
        muster << text(alphabet + QStringLiteral("%%__"));
    for (const QString &t : texte)
        run("INSERT INTO t (T) VALUES (?)", {t});
    for (const QString &m : muster)
        run("INSERT INTO p (P) VALUES (?)", {m});
    QSet<QString> erwartet, gefunden;
    for (const QString &t : texte)
        for (const QString &m : muster)
            if (ado::jet::likeMatch(t, m))
                erwartet << t + QChar(u'|') + m;
    for (ado::Recordset rs = query("SELECT T, P FROM t, p WHERE T Like P"); !rs.Eof();
         rs.MoveNext())
        gefunden << rs.Fields(0).Value().toString() + QChar(u'|') + rs.Fields(1).Value().toString();
    EXPECT_EQ(gefunden, erwartet);
    // One pattern for all rows, as a bound search text is.
    for (const QString &m : muster) {
        qsizetype anzahl = 0;
        for (const QString &t : texte)
            anzahl += ado::jet::likeMatch(t, m) ? 1 : 0;
        EXPECT_EQ(single("SELECT COUNT(*) FROM t WHERE T Like ?", {m}).toLongLong(), anzahl)
            << m.toStdString();
    }
}

// The collation reads texts in Latin-1 on its own tables; it must order every text as the
// general comparison does: each pair of characters, and texts mixed from letters, umlauts,
// accents, "ß", digits and signs, with a character outside Latin-1 now and then.
TEST(JetCollation, OrdersUtf8AsTheTextComparison)
{
    const auto sign = [](int v) {
        return (v > 0) - (v < 0);
    };
    const auto check = [&](const QString &a, const QString &b) {
        const QByteArray x = a.toUtf8(), y = b.toUtf8();
        return sign(ado::jet::compareUtf8(x.constData(), int(x.size()), y.constData(),
                                          int(y.size())))
            == sign(ado::jet::compareText(a, b));
    };
    for (int c = 1; c < 256; ++c)
        for (int d = 1; d < 256; ++d)
            ASSERT_TRUE(check(QString(QChar(char16_t(c))), QString(QChar(char16_t(d)))))
                << c << " " << d;
    const QString alphabet = QString::fromUtf8("aAbBsSzZ09 -.'ÄäÖöÜüßẞéÉèçÇñÿµ€ł");
    std::mt19937 random(47);
    const auto text = [&] {
        QString t;
        for (int n = int(random() % 7); n > 0; --n)
            t += alphabet.at(qsizetype(random() % alphabet.size()));
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString a = text(), b = random() % 4 == 0 ? a.toUpper() : text();
        ASSERT_TRUE(check(a, b)) << a.toStdString() << " / " << b.toStdString();
    }
}

// The conversion functions read and write numbers as the program's own conversions do.
TEST_F(JetEngineTest, ConversionFunctionsUseTheRegionalFormat)
{
    struct Case
    {
        const char *sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"SELECT Val(' 1 2.5abc')", 12.5},  {"SELECT Val('&HFFFF')", -1.0},
        {"SELECT CDbl('1.234,5')", 1234.5}, {"SELECT CStr(0.1 + 0.2)", QStringLiteral("0,3")},
        {"SELECT CInt(2.5)", qint64(2)},    {"SELECT CLng('3,5')", qint64(4)},
    };
    for (const Case &k : cases)
        EXPECT_EQ(single(k.sql), k.expected) << k.sql;
    // "1.00" is no German number: refused, as the program's CDbl refuses it.
    EXPECT_NE(errorOf([&] { single("SELECT CDbl('1.00')"); }), 0);
    EXPECT_NE(errorOf([&] { single("SELECT CInt(40000)"); }), 0);
}

TEST_F(JetEngineTest, AccessFunctionsTopAndSelectInto)
{
    run("CREATE TABLE k (ID AUTOINCREMENT, Beleg_nr Text(20), d Date, Betrag Currency)");
    for (const char *nr : {"12", "7abc", " 1 3", "x"})
        run("INSERT INTO k (Beleg_nr, d, Betrag) VALUES (?, #2023-05-17 08:30:00#, 1.5)",
            {QString::fromUtf8(nr)});
    run("INSERT INTO k (Beleg_nr) VALUES (Null)");
    EXPECT_DOUBLE_EQ(single("select Max(Val(Beleg_nr))+1   from k").toDouble(), 14.0);
    ado::Recordset rs = query("SELECT TOP 2 Left(Beleg_nr, 1) & '-' & Right(Beleg_nr, 1) AS lr, "
                              "Mid(Beleg_nr, 2), IIf(ID > 1, 'ja', 'nein'), Year(d), Month(d), "
                              "Nz(Beleg_nr, 'leer') FROM k ORDER BY ID DESC");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(rs.Fields(QStringLiteral("lr")).IsNull()); // Null & text: SQLite gives Null
    EXPECT_EQ(rs.Fields(5).Value().toString(), QStringLiteral("leer"));
    EXPECT_EQ(rs.Fields(5).Name(), QStringLiteral("Expr1004"));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("x-x"));
    EXPECT_EQ(rs.Fields(2).Value().toString(), QStringLiteral("ja"));
    EXPECT_EQ(rs.Fields(3).Value().toInt(), 2023);
    EXPECT_EQ(rs.Fields(4).Value().toInt(), 5);

    qint64 copied = 0;
    c.Execute(QStringLiteral("Select * into Archiv_Zählliste from k WHERE d < #2024-01-01#"), {},
              &copied);
    EXPECT_EQ(copied, 4);
    ado::Recordset archive = query("SELECT Beleg_nr, d, Betrag FROM Archiv_Zählliste");
    EXPECT_EQ(archive.Fields(0).Type(), ado::DataType::VarWChar);
    EXPECT_EQ(archive.Fields(1).Value(), QVariant(QDateTime(QDate(2023, 5, 17), QTime(8, 30))));
    EXPECT_EQ(archive.Fields(2).Type(), ado::DataType::Currency);
    EXPECT_EQ(errorOf([&] { run("Select * into Archiv_Zählliste from k"); }),
              ado::hr::ErrorsInCommand);
    run("INSERT INTO Archiv_Zählliste (Beleg_nr) SELECT Beleg_nr FROM k WHERE ID = 1");
    EXPECT_EQ(single("SELECT COUNT(*) FROM Archiv_Zählliste").toInt(), 5);
}

// Money a file of an earlier version stored unrounded is rounded where rows are copied into money
// columns (SELECT ... INTO), and numbers retyped to money are rounded to the new column.
TEST_F(JetEngineTest, CopiesAndRetypesStoreMoneyRounded)
{
    run("CREATE TABLE alt (ID AUTOINCREMENT, Betrag Currency, Wert Double)");
    run("INSERT INTO alt (Betrag, Wert) VALUES (0, 2.675)");
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.path).constData(), &raw, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "UPDATE alt SET Betrag = 12.34567", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_EQ(single("SELECT COUNT(*) FROM alt WHERE Betrag = 12.34567").toInt(), 1);

    run("SELECT Betrag, Wert INTO kopie FROM alt");
    EXPECT_EQ(single("SELECT COUNT(*) FROM kopie WHERE Betrag = 12.3457 AND Wert = 2.675").toInt(),
              1);
    run("ALTER TABLE kopie ALTER COLUMN Wert DECIMAL(12,2)");
    EXPECT_EQ(single("SELECT COUNT(*) FROM kopie WHERE Wert = 2.68").toInt(), 1);
    run("ALTER TABLE kopie ADD COLUMN Neu Currency DEFAULT 0.00004"); // the default as stored
    EXPECT_EQ(single("SELECT COUNT(*) FROM kopie WHERE Neu = 0").toInt(), 1);
    // A table with money columns drops a column like any other; its money stays as stored.
    run("ALTER TABLE kopie DROP COLUMN Wert");
    EXPECT_EQ(single("SELECT COUNT(*) FROM kopie WHERE Betrag = 12.3457").toInt(), 1);
}

// A transaction takes the file's write lock when it begins, not at its first write: one that
// reads first and writes later is then never refused halfway because another process began to
// write meanwhile (SQLite cannot wait there). Readers go on meanwhile.
TEST_F(JetEngineTest, TransactionsTakeTheWriteLockWhenTheyBegin)
{
    run("CREATE TABLE t (ID AUTOINCREMENT, Wert Integer)");
    sqlite3 *raw = nullptr; // another process's handle, without a wait for locks
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.path).constData(), &raw, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    const auto anderer_schreibt = [raw] {
        const int rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    };
    const auto anderer_liest = [raw] {
        return sqlite3_exec(raw, "SELECT COUNT(*) FROM t", nullptr, nullptr, nullptr);
    };
    for (const bool scope : {true, false}) {
        SCOPED_TRACE(scope ? "Transaktion" : "BeginTrans");
        ASSERT_EQ(anderer_schreibt(), SQLITE_OK);
        std::optional<ado::Transaktion> t;
        if (scope)
            t.emplace(db.transactionTarget());
        else
            c.BeginTrans();
        EXPECT_EQ(anderer_schreibt(), SQLITE_BUSY);
        EXPECT_EQ(anderer_liest(), SQLITE_OK);
        if (scope)
            t->Commit();
        else
            c.CommitTrans();
        EXPECT_EQ(anderer_schreibt(), SQLITE_OK);
    }
    sqlite3_close(raw);
}

// The writers of one file take turns. One whose bound ends while another's transaction is open
// gives up with the lock's message; a write outside a transaction waits for the commit before it;
// a turn given back by commit or rollback lets the next writer in at once. Each workstation is a
// thread of its own with its own connection.
TEST_F(JetEngineTest, WritersOfTheFileTakeTurns)
{
    run("CREATE TABLE t (ID AUTOINCREMENT, Wert Integer)");
    const auto anderer = [this](const std::function<void(ado::Connection &)> &arbeit) {
        std::thread([&] {
            ado::Connection d;
            db.open(d);
            arbeit(d);
            d.Close();
        }).join();
    };
    c.BeginTrans();
    run("INSERT INTO t (Wert) VALUES (1)");
    anderer([](ado::Connection &d) {
        const ado::WaitBound bound(std::chrono::milliseconds(150));
        try {
            d.BeginTrans();
            ADD_FAILURE() << "begun beside another workstation's transaction";
            d.RollbackTrans();
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::Fail);
            EXPECT_EQ(e.description,
                      QStringLiteral("Auf die Datenbank konnte nicht zugegriffen "
                                     "werden: database is locked"));
        }
    });
    // A write outside a transaction on a workstation of its own; `geschrieben` once it is done.
    std::atomic<bool> geschrieben {false};
    const auto schreiben = [&](int wert) {
        geschrieben = false;
        return std::thread([&, wert] {
            ado::Connection d;
            db.open(d);
            d.Execute(QStringLiteral("INSERT INTO t (Wert) VALUES (?)"), {wert});
            geschrieben = true;
            d.Close();
        });
    };
    std::thread schreiber = schreiben(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the writer is waiting by now
    EXPECT_FALSE(geschrieben);
    c.CommitTrans();
    schreiber.join();
    EXPECT_TRUE(geschrieben);
    EXPECT_EQ(single("SELECT COUNT(*) FROM t").toInt(), 2);
    for (const bool festschreiben : {true, false}) {
        SCOPED_TRACE(festschreiben ? "CommitTrans" : "RollbackTrans");
        c.BeginTrans();
        run("INSERT INTO t (Wert) VALUES (3)");
        if (festschreiben)
            c.CommitTrans();
        else
            c.RollbackTrans();
        anderer([](ado::Connection &d) {
            const ado::WaitBound bound(std::chrono::milliseconds(0));
            d.BeginTrans();
            d.Execute(QStringLiteral("INSERT INTO t (Wert) VALUES (4)"));
            d.CommitTrans();
        });
    }
    EXPECT_EQ(single("SELECT COUNT(*) FROM t WHERE Wert = 3").toInt(), 1);
    EXPECT_EQ(single("SELECT COUNT(*) FROM t WHERE Wert = 4").toInt(), 2);

    // The turn is the queue's, also while SQLite's own lock is free: a writer of another
    // process holding it keeps this one waiting until it lets go; also a write that opens a
    // transaction of its own (money rounded in a savepoint, SELECT INTO).
    run("CREATE TABLE m (ID AUTOINCREMENT, Betrag Currency)");
    const char *schreibende[] = {"INSERT INTO t (Wert) VALUES (5)",
                                 "INSERT INTO m (Betrag) VALUES (1.25)",
                                 "SELECT Wert INTO kopie FROM t WHERE Wert = 5"};
    for (const char *sql : schreibende) {
        SCOPED_TRACE(sql);
        const QueueHeld gehalten(db.path);
        geschrieben = false;
        std::thread wartender([&] {
            ado::Connection d;
            db.open(d);
            d.Execute(QString::fromUtf8(sql));
            geschrieben = true;
            d.Close();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(geschrieben);
        gehalten.release();
        wartender.join();
        EXPECT_TRUE(geschrieben);
    }
    EXPECT_EQ(single("SELECT COUNT(*) FROM t WHERE Wert = 5").toInt(), 1);
    EXPECT_EQ(single("SELECT SUM(Betrag) FROM m").toString(), QStringLiteral("1.25"));
    EXPECT_EQ(single("SELECT COUNT(*) FROM kopie").toInt(), 1);
}

// A writer that paints the program's windows while it waits (the wait tick) keeps its place in
// the queue meanwhile: one that came later, while it painted, writes after it.
TEST_F(JetEngineTest, AWriterKeepsItsPlaceInTheQueueWhileItPaints)
{
    run("CREATE TABLE t (ID AUTOINCREMENT, Wert Integer)");
    struct Ablauf
    {
        std::function<void()> beim_ersten_malen;
        std::atomic<bool> begonnen {false};
        std::atomic<bool> gemalt {false};
    };
    static Ablauf *ablauf = nullptr;
    const auto schreiben = [this](int wert) {
        ado::Connection d;
        db.open(d);
        d.Execute(QStringLiteral("INSERT INTO t (Wert) VALUES (?)"), {wert});
        d.Close();
    };
    Ablauf a;
    std::thread spaeter;
    a.beim_ersten_malen = [&] {
        spaeter = std::thread(schreiben, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // it waits by now
    };
    ablauf = &a;
    const ado::WaitTick vorher = ado::setWaitTick([] {
        if (!ablauf->begonnen.exchange(true)) {
            ablauf->beim_ersten_malen();
            ablauf->gemalt = true;
        }
    });
    {
        const QueueHeld gehalten(db.path);
        std::thread frueher(schreiben, 1);
        while (!a.gemalt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gehalten.release();
        frueher.join();
    }
    spaeter.join();
    ado::setWaitTick(vorher);
    ablauf = nullptr;
    ado::Recordset rs = query("SELECT Wert FROM t ORDER BY ID");
    QList<int> folge;
    for (; !rs.Eof(); rs.MoveNext())
        folge << rs.Fields(0).Value().toInt();
    EXPECT_EQ(folge, QList<int>({1, 2}));
}

// Where the queue's file cannot be made, the writers meet SQLite's lock as before, and the log
// says so once.
TEST_F(JetEngineTest, WithoutItsQueueFileTheFileIsWrittenAsBefore)
{
    ASSERT_TRUE(QDir().mkpath(db.path + QStringLiteral(".lwq"))); // a folder in its place
    QStringList protokoll;
    static QStringList *zeilen = nullptr;
    zeilen = &protokoll;
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { *zeilen << text; });
    ado::Connection d;
    db.open(d);
    d.Execute(QStringLiteral("CREATE TABLE t (ID AUTOINCREMENT, Wert Integer)"));
    d.BeginTrans();
    d.Execute(QStringLiteral("INSERT INTO t (Wert) VALUES (1)"));
    d.CommitTrans();
    d.Execute(QStringLiteral("INSERT INTO t (Wert) VALUES (2)"));
    d.Close();
    qInstallMessageHandler(vorher);
    zeilen = nullptr;
    EXPECT_EQ(single("SELECT SUM(Wert) FROM t").toInt(), 3);
    EXPECT_EQ(protokoll,
              QStringList({QStringLiteral("Warteschlange der Schreibenden nicht anlegbar, es wird "
                                          "ohne sie geschrieben: %1.lwq Is a directory")
                               .arg(QFile::encodeName(db.path))}));
}

TEST_F(JetEngineTest, ErrorsCarryJetNumbers)
{
    run("CREATE TABLE e (ID AUTOINCREMENT, a Text(3))");
    run("CREATE UNIQUE INDEX ix ON e (a)");
    run("INSERT INTO e (a) VALUES ('abc')");
    struct Case
    {
        const char *sql;
        long number;
    };
    const Case cases[] = {
        {"SELECT * FROM gibtsnicht", ado::hr::NoSuchObject},
        {"INSERT INTO e (a) VALUES ('abc')", ado::hr::IntegrityViolation},
        {"INSERT INTO e (a) VALUES ('abcd')", ado::hr::MultipleStep},
        {"SELCT * FROM e", ado::hr::ErrorsInCommand},
        {"SELECT gibtsnicht FROM e", ado::hr::ErrorsInCommand},
        {"CREATE TABLE e (ID AUTOINCREMENT)", ado::hr::ErrorsInCommand},
        {"SELECT * FROM e WHERE ID = ?", ado::jet::ParameterMissing},
    };
    for (const Case &k : cases)
        EXPECT_EQ(errorOf([&] { run(k.sql); }), k.number) << k.sql;
}

TEST(JetDatabase, PasswordIsCheckedOnOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daten001.mdb"));
    ado::jet::createDatabase(path, QStringLiteral("geheim"));
    EXPECT_EQ(errorOf([&] { ado::jet::createDatabase(path, {}); }), ado::hr::Fail);
    auto openWith = [&](const QString &pw,
                        const QString &property = QStringLiteral("Jet OLEDB:Database Password")) {
        return errorOf([&] {
            ado::Connection c;
            c.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
            c.Properties(property).Value = pw;
            c.Open(path);
        });
    };
    EXPECT_EQ(openWith(QStringLiteral("geheim")), 0);
    EXPECT_EQ(openWith(QStringLiteral("falsch")), ado::hr::WrongPassword);
    EXPECT_EQ(openWith(QString()), ado::hr::WrongPassword);
    // Property names ignore case, as in ADO.
    EXPECT_EQ(openWith(QStringLiteral("geheim"), QStringLiteral("JET OLEDB:database PASSWORD")), 0);
    try {
        ado::jet::JetEngine(path, QStringLiteral("GEHEIM"));
        ADD_FAILURE();
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.description, QStringLiteral("Kein gültiges Kennwort."));
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("geheim")); // only a salted hash is stored
    ado::pool::releaseIdle();
}

TEST(JetDatabase, OpeningFailsForMissingOrForeignFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.mdb"));
    EXPECT_EQ(errorOf([&] { ado::jet::JetEngine(missing, {}); }), ado::hr::Fail);
    EXPECT_FALSE(QFile::exists(missing));
    const QString text = dir.filePath(QStringLiteral("text.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(errorOf([&] { ado::jet::JetEngine(text, {}); }), ado::hr::Fail);
}

TEST(JetDatabase, RelativePathFollowsTheWorkingFolder)
{
    JetTestEngine a, b;
    {
        ado::Connection c;
        a.open(c);
        c.Execute(QStringLiteral("CREATE TABLE nur_a (ID AUTOINCREMENT)"));
    }
    const QString before = QDir::currentPath();
    const auto tablesIn = [](const JetTestEngine &db) {
        EXPECT_TRUE(QDir::setCurrent(db.dir.path()));
        ado::Connection c;
        c.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
        c.Open(QStringLiteral("daten001.mdb"));
        return c.engine().tables();
    };
    EXPECT_EQ(tablesIn(a), QStringList {QStringLiteral("nur_a")});
    EXPECT_EQ(tablesIn(b), QStringList());
    QDir::setCurrent(before);
}

TEST(JetDatabase, LockFileLivesWhileAConnectionIsOpen)
{
    JetTestEngine db;
    const QString lock = ado::jet::lockFilePath(db.path);
    EXPECT_TRUE(lock.endsWith(QLatin1String("/daten001.ldb")));
    EXPECT_FALSE(QFile::exists(lock));
    {
        ado::Connection a;
        db.open(a);
        EXPECT_TRUE(QFile::exists(lock));
        {
            ado::Connection b;
            db.open(b);
        }
        EXPECT_TRUE(QFile::exists(lock));
        a.Close();
        EXPECT_FALSE(QFile::exists(lock));
    }
}

// Two workstations: the one that made the lock file leaves first, the other's hold keeps the
// file (another path to the same file stands for the other process: its own lock). The last one
// to leave removes it; a file left by a crashed workstation goes with the next one.
TEST(JetDatabase, LockFileStaysUntilTheLastWorkstationLeaves)
{
    JetTestEngine db;
    const QString lock = ado::jet::lockFilePath(db.path);
    const QString otherPath = db.dir.path() + QStringLiteral("/./daten001.ldb");
    {
        ado::Connection first;
        db.open(first);
        const std::shared_ptr<void> other = ado::jet::holdLockFileAt(otherPath);
        first.Close();
        EXPECT_TRUE(QFile::exists(lock));
        EXPECT_EQ(ado::jet::holdLockFileAlone(lock), nullptr);
    }
    EXPECT_FALSE(QFile::exists(lock));

    QFile left(lock);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("KASSE_9\tAdmin\n");
    left.close();
    {
        ado::Connection c;
        db.open(c);
    }
    EXPECT_FALSE(QFile::exists(lock));
}

// Work that needs the database closed everywhere holds the lock file alone: refused while a
// connection is open (in this process too); while it holds it, a connection waits and then fails.
TEST(JetDatabase, LockFileHeldAloneKeepsConnectionsOut)
{
    JetTestEngine db;
    const QString lock = ado::jet::lockFilePath(db.path);
    {
        ado::Connection c;
        db.open(c);
        EXPECT_EQ(ado::jet::holdLockFileAlone(lock), nullptr);
    }
    {
        const std::shared_ptr<void> alone = ado::jet::holdLockFileAlone(lock);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(ado::jet::holdLockFileAlone(lock), nullptr);
        const ado::WaitBound bound(std::chrono::milliseconds(100));
        ado::Connection c;
        try {
            db.open(c);
            ADD_FAILURE() << "opened while the lock file was held alone";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::Fail);
            EXPECT_EQ(e.description,
                      QStringLiteral("Die Datenbank wird gerade von einem anderen Programm allein "
                                     "verwendet (Sperrdatei '%1'), etwa zum Komprimieren. Bitte "
                                     "später erneut versuchen.")
                          .arg(lock));
        }
        EXPECT_EQ(c.State(), ado::adStateClosed);
        EXPECT_TRUE(QFile::exists(lock));
    }
    EXPECT_FALSE(QFile::exists(lock));
    ado::Connection after;
    db.open(after);
    EXPECT_TRUE(QFile::exists(lock));
}

TEST(JetDatabase, SessionsArePooledAndReplacedFilesAreNotReused)
{
    JetTestEngine db;
    ado::pool::releaseIdle();
    {
        ado::Connection a;
        db.open(a);
        a.Execute(QStringLiteral("CREATE TABLE p (ID AUTOINCREMENT)"));
        a.Execute(QStringLiteral("INSERT INTO p DEFAULT VALUES"));
    }
    EXPECT_EQ(ado::pool::idleCount(), 1);
    ado::Engine *pooled = nullptr;
    {
        ado::Connection b;
        db.open(b);
        pooled = &b.engine();
        EXPECT_EQ(ado::pool::idleCount(), 0); // the idle session was taken
        EXPECT_EQ(b.engine().lastInsertId(), 1); // it is the very session of the first Connection
    }
    // A restored backup replaces the file: the pooled handle would still read the old one.
    const QString other = db.dir.filePath(QStringLiteral("neu.mdb"));
    ado::jet::createDatabase(other, {});
    ASSERT_TRUE(QFile::remove(db.path));
    ASSERT_TRUE(QFile::rename(other, db.path));
    ado::Connection c;
    db.open(c);
    EXPECT_NE(&c.engine(), pooled);
    EXPECT_TRUE(c.engine().tables().isEmpty());
}

} // namespace

// The handle keeps its prepared statements between calls; what they return must be what a fresh
// statement would return.
class JetKeptStatements : public ::testing::Test
{
protected:
    JetTestEngine db;
    ado::jet::JetEngine a {db.path, {}};

    static ado::ResultTable run(ado::Engine &e, const QString &sql, const QVariantList &p = {})
    {
        ado::ResultTable r;
        e.execute(sql, p, &r);
        return r;
    }
    static QStringList column(const ado::ResultTable &r, int c = 0)
    {
        QStringList out;
        for (const auto &row : r.rows)
            out << row.value(c).toString();
        return out;
    }
    void SetUp() override
    {
        run(a, QStringLiteral("CREATE TABLE t (ID AUTOINCREMENT, Name Text(20), Wert CURRENCY)"));
        run(a, QStringLiteral("CREATE UNIQUE INDEX ux ON t (Name)"));
    }
    const QString insert = QStringLiteral("INSERT INTO t (Name, Wert) VALUES (?, ?)");
    const QString select = QStringLiteral("SELECT Name FROM t WHERE Wert >= ? ORDER BY Name");
};

TEST_F(JetKeptStatements, SeeNewRowsAndNewValues)
{
    run(a, insert, {QStringLiteral("a"), 1});
    EXPECT_EQ(column(run(a, select, {0})), QStringList {"a"});
    run(a, insert, {QStringLiteral("b"), 5});
    EXPECT_EQ(column(run(a, select, {0})), (QStringList {"a", "b"}));
    EXPECT_EQ(column(run(a, select, {2})), QStringList {"b"});
    // Rows another handle writes.
    ado::jet::JetEngine b(db.path, {});
    run(b, insert, {QStringLiteral("c"), 9});
    EXPECT_EQ(column(run(a, select, {2})), (QStringList {"b", "c"}));
    // A Null bound after a value: the earlier value is not left bound.
    EXPECT_EQ(column(run(a, select, {QVariant()})), QStringList());
}

TEST_F(JetKeptStatements, AFailureLeavesNothingBehind)
{
    run(a, insert, {QStringLiteral("a"), 1});
    EXPECT_EQ(errorOf([&] {
                  run(a, insert, {QStringLiteral("a"), 2});
              }),
              ado::hr::IntegrityViolation);
    EXPECT_EQ(errorOf([&] { run(a, insert, {QStringLiteral("x")}); }), ado::jet::ParameterMissing);
    EXPECT_EQ(errorOf([&] { run(a, insert, {QString(30, u'x'), 2}); }), ado::hr::MultipleStep);
    run(a, insert, {QStringLiteral("b"), 2});
    EXPECT_EQ(column(run(a, QStringLiteral("SELECT Name, Wert FROM t ORDER BY ID")), 1),
              (QStringList {"1", "2"}));
    // Inside a transaction the failed statement does not hold the table either.
    a.beginTransaction();
    EXPECT_NE(errorOf([&] { run(a, insert, {QStringLiteral("b"), 3}); }), 0);
    run(a, insert, {QStringLiteral("c"), 3});
    a.commit();
    EXPECT_EQ(column(run(a, select, {0})), (QStringList {"a", "b", "c"}));
}

TEST_F(JetKeptStatements, FollowTheSchemaOfEveryHandle)
{
    run(a, insert, {QStringLiteral("a"), 1.5});
    const QString all = QStringLiteral("SELECT * FROM t");
    EXPECT_EQ(run(a, all).columns.size(), 3);
    // This handle: a column added, then retyped by a rebuild of the table.
    run(a, QStringLiteral("ALTER TABLE t ADD COLUMN Extra Text(10)"));
    ado::ResultTable r = run(a, all);
    ASSERT_EQ(r.columns.size(), 4);
    EXPECT_EQ(r.columns[3].name, QStringLiteral("Extra"));
    EXPECT_EQ(r.columns[2].type, ado::DataType::Currency);
    run(a, QStringLiteral("ALTER TABLE t ALTER COLUMN Wert Text(10)"));
    r = run(a, all);
    EXPECT_EQ(r.columns[2].type, ado::DataType::VarWChar);
    EXPECT_EQ(r.rows[0][2], QVariant(QStringLiteral("1.5")));

    // Another handle: a money column added there is rounded here when written.
    ado::jet::JetEngine b(db.path, {});
    run(b, QStringLiteral("ALTER TABLE t ADD COLUMN Preis CURRENCY"));
    r = run(a, all);
    ASSERT_EQ(r.columns.size(), 5);
    EXPECT_EQ(r.columns[4].type, ado::DataType::Currency);
    run(a, QStringLiteral("INSERT INTO t (Name, Preis) VALUES (?, ?)"),
        {QStringLiteral("p"), 1.23456});
    EXPECT_EQ(column(run(a, QStringLiteral("SELECT Name FROM t WHERE Preis = 1.2346"))),
              QStringList {"p"});
    // A dropped table: the kept statement fails as a new one would, and works once it is back.
    run(b, QStringLiteral("DROP TABLE t"));
    EXPECT_EQ(errorOf([&] { run(a, all); }), ado::hr::NoSuchObject);
    run(b, QStringLiteral("CREATE TABLE t (ID AUTOINCREMENT, Name Text(20))"));
    EXPECT_EQ(run(a, all).columns.size(), 2);
}

// Money stored unrounded (a file of an earlier version) reads as the commercial rounding of it
// to the column's places, values near half a unit included.
TEST_F(JetKeptStatements, UnroundedMoneyReadsCommerciallyRounded)
{
    run(a, QStringLiteral("CREATE TABLE geld (ID AUTOINCREMENT, Betrag DECIMAL(12,2))"));
    const double werte[] = {2.675,        1.005,        -1.005,       0.125,
                            -0.125,       0.004,        -0.004,       0.0049999,
                            1.0049999,    123456.78949, 2.345,        1e-9,
                            9999999.995,  -9999999.995, 12345678.905, 0.30000000000000004,
                            1.9999999999, 7.1};
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.path).constData(), &raw, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    for (const double w : werte) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO geld (Betrag) VALUES (?)", -1, &st, nullptr);
        sqlite3_bind_double(st, 1, w);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    const ado::ResultTable r = run(a, QStringLiteral("SELECT Betrag FROM geld ORDER BY ID"));
    ASSERT_EQ(r.rows.size(), qsizetype(std::size(werte)));
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        const double erwartet = text::roundCommercial(werte[i], 2);
        const double gelesen = r.rows[i][0].toDouble();
        EXPECT_EQ(gelesen, erwartet) << werte[i];
        EXPECT_EQ(std::signbit(gelesen), std::signbit(erwartet)) << werte[i];
    }
}

namespace {

// Stored dates are read back without a format parser; every other shape still reads as before.
TEST(JetDateText, StoredFormsAndOthers)
{
    const struct
    {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2024-01-31", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {" 2024-01-31 ", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {"2024-02-29 23:59:58", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {"2024-02-29 07:05", QDateTime(QDate(2024, 2, 29), QTime(7, 5))},
        {"2024-02-29T07:05:09", QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9))},
        {"1899-12-30 10:00:00", QDateTime(QDate(1899, 12, 30), QTime(10, 0))},
        {"2023-02-29", QDateTime()},
        {"2024-13-01", QDateTime()},
        {"2024-01-31 24:00:00", QDateTime()},
        {"2024-01-31 10:61", QDateTime()},
        {"2024-01-31T07:05", QDateTime()},
        {"2024/01/31", QDateTime()},
        {"2024-0a-31", QDateTime()},
        {"31.01.2024", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases) {
        const QDateTime read = ado::jet::parseDateText(QString::fromLatin1(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(read.isValid(), c.expected.isValid()) << c.text;
    }
}

} // namespace
