/*
 * Feeds Access SQL to a static translator and compares the SQLite text and parsed parts it hands
 * back, character for character. Two tables of cases run through parameterised fixtures: one for
 * statements whose text is the whole result, the other for column types that share one ALTER TABLE
 * prefix. The plain tests below them read the other fields of the result, such as kind, table,
 * column and assigned names, which a caller needs where text alone is not enough. Refusals are
 * checked as thrown errors with a fixed number. No test opens a database or shares state with
 * another, so their order does not matter.
 */
#include "platform/ado/jet/jet_translator.h"
#include "qt_print.h"

#include <gtest/gtest.h>

namespace {

using ado::jet::Statement;
using ado::jet::Translator;

// One statement and the exact text expected for it. Both are pointers to string literals, which
// live as long as the program, so copies of a case stay valid after the parameter list is gone.
struct Case
{
    const char *jet;
    const char *sqlite;
};

class TranslatorPlain : public ::testing::TestWithParam<Case>
{
};

// The comparison covers spacing too. "DELETE * FROM t" must keep both blanks around the removed
// star, and "Max(Val(Beleg_nr))+1   from" its three blanks, so a change that tidies white space
// fails here.
TEST_P(TranslatorPlain, GivesTheSqliteStatement)
{
    // The literals are UTF-8 and some hold umlauts, as in '%müll%', so the conversion has to be
    // named on both the input and the expected side.
    const Statement s = Translator::translate(QString::fromUtf8(GetParam().jet));
    EXPECT_EQ(s.kind, Statement::Kind::Plain);
    EXPECT_EQ(s.sql, QString::fromUtf8(GetParam().sqlite));
}

// Slash dates are read month first: #1/2/2024 00:00:00# is the second of January, and its midnight
// time is dropped, while 10:15:00 is kept. A TOP inside brackets puts its LIMIT before the closing
// bracket, not at the end of the whole text. "b--3" needs the blank in "b- -3" because SQLite
// would take "--" as the start of a comment and ignore the rest of the line. Function names change
// just where a bracket follows, so LEFT JOIN and a column named Date stay.
INSTANTIATE_TEST_SUITE_P(
    Dialect, TranslatorPlain,
    ::testing::Values(
        // date literals outside quoted text only
        Case {"SELECT * FROM t WHERE d >= #2024-01-31# AND x = 'Regal #3'",
              "SELECT * FROM t WHERE d >= '2024-01-31' AND x = 'Regal #3'"},
        Case {"SELECT * FROM t WHERE d < #2024-01-31 10:15:00#",
              "SELECT * FROM t WHERE d < '2024-01-31 10:15:00'"},
        Case {"SELECT * FROM t WHERE d = #01/31/2024#", "SELECT * FROM t WHERE d = '2024-01-31'"},
        Case {"SELECT * FROM t WHERE d = #1/2/2024 00:00:00#",
              "SELECT * FROM t WHERE d = '2024-01-02'"},
        // TOP n becomes LIMIT, at the end of its own (sub)query
        Case {"select  TOP 100 * from Artikel ORDER BY ID",
              "select * from Artikel ORDER BY ID LIMIT 100"},
        Case {"SELECT DISTINCT TOP 5 Name FROM t", "SELECT DISTINCT Name FROM t LIMIT 5"},
        Case {"SELECT a FROM t WHERE ID IN (SELECT TOP 1 ID FROM u ORDER BY d DESC) ORDER BY a",
              "SELECT a FROM t WHERE ID IN (SELECT ID FROM u ORDER BY d DESC LIMIT 1) ORDER BY a"},
        // names, strings, operators
        Case {"SELECT [Artikel Nr], \"x\" & Name FROM [Artikel]",
              "SELECT \"Artikel Nr\", 'x' || Name FROM \"Artikel\""},
        Case {"SELECT 'it''s' & 'a' FROM t WHERE a <> 1 AND b Mod 2 = 0",
              "SELECT 'it''s' || 'a' FROM t WHERE a <> 1 AND b % 2 = 0"},
        Case {"UPDATE t SET flag = True WHERE Name Like '%müll%';",
              "UPDATE t SET flag = True WHERE Name Like '%müll%'"},
        // Jet has no comments: "--" and "/*" stay operators
        Case {"UPDATE t SET b = b--3 WHERE ID = 5", "UPDATE t SET b = b- -3 WHERE ID = 5"},
        Case {"SELECT a/*b, 1e--2 FROM t", "SELECT a/ *b, 1e- -2 FROM t"},
        Case {"SELECT `Artikel Nr` FROM `Artikel` WHERE x = 'a`b'",
              "SELECT \"Artikel Nr\" FROM \"Artikel\" WHERE x = 'a`b'"},
        // Access functions; words that are no call stay as they are
        Case {"select Max(Val(Beleg_nr))+1   from Kassenbuch",
              "select Max(jet_val(Beleg_nr))+1   from Kassenbuch"},
        Case {"SELECT IIF( Bestand > 3, 'ja','nein')  as Lieferbar FROM Artikel",
              "SELECT iif( Bestand > 3, 'ja','nein')  as Lieferbar FROM Artikel"},
        Case {"SELECT Left(a,2), Right(a,1), Mid(a,2,1), UCase(a), Len(a), Nz(b,0) FROM t LEFT "
              "JOIN u ON t.ID = u.ID",
              "SELECT jet_left(a,2), jet_right(a,1), jet_mid(a,2,1), jet_ucase(a), jet_len(a), "
              "jet_nz(b,0) FROM t LEFT JOIN u ON t.ID = u.ID"},
        Case {"SELECT Year(Datum), Now(), Date() FROM t WHERE Date = 1",
              "SELECT jet_year(Datum), jet_now(), jet_date() FROM t WHERE Date = 1"},
        Case {"DELETE * FROM t WHERE ID = ?", "DELETE  FROM t WHERE ID = ?"},
        Case {"INSERT INTO a (x) SELECT x FROM b", "INSERT INTO a (x) SELECT x FROM b"},
        // DDL
        Case {"CREATE TABLE configs (ID AUTOINCREMENT)",
              "CREATE TABLE \"configs\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT)"},
        Case {"CREATE TABLE t (ID COUNTER PRIMARY KEY, N Text (5) NOT NULL, M Memo, B YesNo, "
              "CONSTRAINT pk PRIMARY KEY (ID))",
              "CREATE TABLE \"t\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"N\" VARCHAR(5) NOT "
              "NULL COLLATE JETTEXT CHECK (length(\"N\") <= 5), \"M\" LONGTEXT COLLATE JETTEXT, "
              "\"B\" BOOLEAN)"},
        Case {"CREATE INDEX [INDEXNAME] ON configs ([ID]) WITH PRIMARY;",
              "CREATE UNIQUE INDEX \"jetpk__configs__INDEXNAME\" ON \"configs\" (\"ID\")"},
        Case {"CREATE INDEX IDX_Artikel_ean ON Artikel  (EAN)",
              "CREATE INDEX \"jetidx__Artikel__IDX_Artikel_ean\" ON \"Artikel\" (\"EAN\")"},
        Case {"CREATE UNIQUE INDEX ix ON t (a DESC, b)",
              "CREATE UNIQUE INDEX \"jetidx__t__ix\" ON \"t\" (\"a\" DESC, \"b\")"},
        Case {"ALTER TABLE t DROP COLUMN c", "ALTER TABLE \"t\" DROP COLUMN \"c\""}));

struct TypeCase
{
    const char *typeText;
    const char *definition;
};

// A fixture of its own, because the parameter type differs and the result is of another kind, with
// the table name filled in beside the SQL.
class TranslatorAddColumn : public ::testing::TestWithParam<TypeCase>
{
};

// "ALTER  table t ADD COLUMN c <type>" as the schema modules send it, for every type word.
TEST_P(TranslatorAddColumn, MapsTheTypeWord)
{
    // The type text goes last in the statement, so a case may also carry a DEFAULT clause or
    // trailing blanks, as "String(199)  " does. The column is named c in each case, which is why
    // the expected CHECK clauses speak of length("c").
    const Statement s = Translator::translate(QStringLiteral("ALTER  table t ADD COLUMN c ")
                                              + QString::fromUtf8(GetParam().typeText));
    EXPECT_EQ(s.kind, Statement::Kind::AddColumn);
    EXPECT_EQ(s.table, QStringLiteral("t"));
    EXPECT_EQ(s.sql,
              QStringLiteral("ALTER TABLE \"t\" ADD COLUMN \"c\" ")
                  + QString::fromUtf8(GetParam().definition));
}

// SQLite does not enforce the length in VARCHAR(50), so the limit is repeated as a CHECK. Text
// without a length gets 255. Defaults are put in brackets, which SQLite requires once the default
// is an expression such as the strftime call for Now(). That call asks for 'localtime', since
// SQLite's 'now' alone is UTC.
INSTANTIATE_TEST_SUITE_P(
    TypeWords, TranslatorAddColumn,
    ::testing::Values(
        TypeCase {"Integer", "INTEGER"}, TypeCase {"Int", "INTEGER"}, TypeCase {"Long", "INTEGER"},
        TypeCase {"Integer DEFAULT 1", "INTEGER DEFAULT (1)"}, TypeCase {"Short", "SMALLINT"},
        TypeCase {"Byte", "TINYINT"}, TypeCase {"Double", "DOUBLE"}, TypeCase {"Single", "FLOAT4"},
        TypeCase {"CURRENCY", "CURRENCY"}, TypeCase {"DECIMAL (8,3)", "DECIMAL(8,3)"},
        TypeCase {"Decimal(12,4)", "DECIMAL(12,4)"}, TypeCase {"YesNo", "BOOLEAN"},
        TypeCase {"Bit", "BOOLEAN"}, TypeCase {"Date", "DATETIME"}, TypeCase {"Time", "DATETIME"},
        TypeCase {"DateTime", "DATETIME"},
        TypeCase {"Text(50)", "VARCHAR(50) COLLATE JETTEXT CHECK (length(\"c\") <= 50)"},
        TypeCase {"String(199)  ", "VARCHAR(199) COLLATE JETTEXT CHECK (length(\"c\") <= 199)"},
        TypeCase {"VARCHAR(20)", "VARCHAR(20) COLLATE JETTEXT CHECK (length(\"c\") <= 20)"},
        TypeCase {"Memo", "LONGTEXT COLLATE JETTEXT"},
        TypeCase {"longtext", "LONGTEXT COLLATE JETTEXT"},
        TypeCase {"LongText", "LONGTEXT COLLATE JETTEXT"},
        TypeCase {"Text DEFAULT 'ja'",
                  "VARCHAR(255) DEFAULT ('ja') COLLATE JETTEXT CHECK (length(\"c\") <= 255)"},
        TypeCase {"TIMESTAMP  DEFAULT NOW",
                  "DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S','now','localtime'))"},
        TypeCase {"DateTime DEFAULT Now()",
                  "DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S','now','localtime'))"}));

// SQLite has no ALTER COLUMN, so the new definition is checked as parsed fields and not as SQL.
// From DECIMAL(12,3) the scale must come out as 3. The uneven blanks and mixed case in the input
// must not matter.
TEST(Translator, AlterColumnCarriesTheNewDefinition)
{
    const Statement s = Translator::translate(
        QStringLiteral("alter TABLE Artikel  ALTER COLUMN  VK   DECIMAL(12,3) "));
    EXPECT_EQ(s.kind, Statement::Kind::AlterColumn);
    EXPECT_EQ(s.table, QStringLiteral("Artikel"));
    EXPECT_EQ(s.column.name, QStringLiteral("VK"));
    EXPECT_EQ(s.column.type.kind, ado::jet::JetType::Decimal);
    EXPECT_EQ(s.column.type.scale, 3);
}

TEST(Translator, SelectIntoAndDropIndexNeedTheEngine)
{
    // The INTO clause is cut out and its target moved to the table field. What is left is a plain
    // query with the two blanks that stood around the clause, and the date literal in it is still
    // translated.
    const Statement into =
        Translator::translate(QStringLiteral("Select * into Inventur_Zählliste_Archiv_5 from "
                                             "Inventur_Zählliste WHERE d > #2011-05-31#"));
    EXPECT_EQ(into.kind, Statement::Kind::SelectInto);
    EXPECT_EQ(into.table, QStringLiteral("Inventur_Zählliste_Archiv_5"));
    EXPECT_EQ(into.sql, QStringLiteral("Select *  from Inventur_Zählliste WHERE d > '2011-05-31'"));

    // The brackets belong to the quoting and not to the name, so the field must hold the bare text
    // with its blank.
    const Statement drop = Translator::translate(QStringLiteral("DROP INDEX [IDX a] ON t"));
    EXPECT_EQ(drop.kind, Statement::Kind::DropIndex);
    EXPECT_EQ(drop.name, QStringLiteral("IDX a"));
    EXPECT_EQ(drop.table, QStringLiteral("t"));
}

// Where the engine rounds money after a write: the table an INSERT or UPDATE writes and the
// columns an UPDATE assigns; forms it cannot read name no table.
TEST(Translator, NamesTheTableAWriteGoesTo)
{
    // Equals signs and commas count as part of the SET list just outside strings and brackets:
    // 'x=y' and IIf(x = 1, 2, 3) add no column. A qualifier is dropped, so t.a and x.a both give
    // a, and an alias does not replace the table's name. A name with a database before it, db.t,
    // gives an empty table.
    struct
    {
        const char *sql;
        const char *table;
        QStringList assigned;
    } const cases[] = {
        {"INSERT INTO [Kunden Liste] (a, b) VALUES (1, 2)", "Kunden Liste", {}},
        {"insert into Posten SELECT * FROM alt", "Posten", {}},
        {"UPDATE Artikel SET Preis = Preis * 1.1, [Name] = 'x=y' WHERE ID = 3",
         "Artikel",
         {"Preis", "Name"}},
        {"UPDATE t SET t.a = (SELECT Max(b) FROM u WHERE u.c = 1), b = IIf(x = 1, 2, 3)",
         "t",
         {"a", "b"}},
        {"UPDATE t AS x SET x.a = 1 WHERE x.b = 2", "t", {"a"}},
        {"SELECT a = 1 FROM t", "", {}},
        {"DELETE FROM t WHERE a = 1", "", {}},
        {"UPDATE db.t SET a = 1", "", {}},
    };
    // Each expectation carries the statement as its message, since a failure in a loop would
    // otherwise not tell which case it came from.
    for (const auto &k : cases) {
        const Statement s = Translator::translate(QString::fromUtf8(k.sql));
        EXPECT_EQ(s.kind, Statement::Kind::Plain) << k.sql;
        EXPECT_EQ(s.table, QString::fromUtf8(k.table)) << k.sql;
        EXPECT_EQ(s.assigned, k.assigned) << k.sql;
    }
    // A money default is rounded to four decimals while translating. 0.00005 lies exactly halfway
    // and must become 0.0001; rounding halves to the even digit would give 0 instead.
    const Statement money = Translator::translate(
        QStringLiteral("ALTER TABLE t ADD COLUMN b Currency DEFAULT 0.00005"));
    EXPECT_EQ(money.column.defaultSql, QStringLiteral("0.0001"));
}

TEST(Translator, RefusesWhatJetRefusesAsSyntaxErrors)
{
    // Among these, Text(300) exceeds the 255 characters a Text column may have, and the dotted
    // date is a form that is not accepted. In the last one the backtick name runs up to the next
    // backtick and takes in the single quote, so the semicolon after it stands outside any string
    // and begins a second statement.
    for (const char *bad :
         {"", "   ", "SELECT 1; DELETE FROM t", "SELECT * FROM t WHERE d = #31.01.2024#",
          "SELECT 'open", "SELECT TOP x FROM t", "ALTER  table t ADD COLUMN c Gibtsnicht",
          "ALTER  table t ADD COLUMN c Text(300)", "CREATE TABLE t (a Text(5)", "SELECT [a FROM t",
          "SELECT TOP 10 PERCENT a FROM t", "UPDATE t SET `a = 'x`; DELETE FROM t'"}) {
        // ADD_FAILURE records the miss without leaving the loop, so one run reports each text that
        // was wrongly accepted.
        try {
            Translator::translate(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::ErrorsInCommand) << bad;
        }
    }
    // SQLite ends the text at a NUL: "DELETE FROM t<NUL> WHERE ID = 1" would delete every row.
    const QChar nul(0);
    // These are joined from QString pieces because a plain C string would end at the NUL before
    // reaching the translator. The second text has the NUL inside a quoted value, where it must be
    // refused as well.
    for (const QString &bad :
         QStringList {u"DELETE FROM t" + nul + u" WHERE ID = 1",
                      u"SELECT * FROM t WHERE a = 'x" + nul + u"' AND b = 1"}) {
        try {
            Translator::translate(bad);
            ADD_FAILURE() << "accepted: " << bad.toStdString();
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::ErrorsInCommand) << bad.toStdString();
        }
    }
}

// A statement cut off anywhere (the reported one: ALTER TABLE t ADD COLUMN, with nothing after
// COLUMN) is translated or refused as Jet's syntax error; it never reads past its last token.
TEST(Translator, TruncatedStatementsAreSyntaxErrors)
{
    // Each of these stops where a name, a type, a column list or a value is still due. None may
    // pass, unlike the prefixes cut further down. The error number is written out, so the test
    // also notices if the constant's value changes.
    for (const char *bad :
         {"ALTER TABLE t ADD COLUMN", "ALTER TABLE t ADD COLUMN;", "ALTER TABLE t ALTER COLUMN",
          "alter table t alter column ;", "ALTER TABLE t DROP COLUMN", "ALTER TABLE t ADD",
          "CREATE UNIQUE INDEX", "CREATE INDEX ix ON t (", "ALTER TABLE t ADD c Text DEFAULT"}) {
        try {
            Translator::translate(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, -2147217900) << bad;
        }
    }

    // Between them these reach column constraints, table constraints, index options, defaults,
    // subqueries, INTO, aliases, parameters and escaped quotes. A new statement form in the
    // translator needs a line here to have its truncations tried.
    const char *const whole[] = {
        "CREATE TABLE t (ID COUNTER PRIMARY KEY, N Text (5) NOT NULL DEFAULT 'x', D DateTime "
        "DEFAULT Now(), M Double PRECISION, C Currency DEFAULT -1, K Long CONSTRAINT c UNIQUE, "
        "CONSTRAINT pk PRIMARY KEY (ID), UNIQUE (N DESC))",
        "CREATE UNIQUE INDEX ix ON t (a DESC, b) WITH PRIMARY DISALLOW NULL",
        "ALTER TABLE t ADD COLUMN c Text(50) DEFAULT 'a' NOT NULL WITH COMPRESSION",
        "ALTER TABLE t ADD d DateTime DEFAULT Date()",
        "ALTER TABLE t ALTER COLUMN c DECIMAL(12,3) DEFAULT (1 + 2)",
        "ALTER TABLE t DROP COLUMN c",
        "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a)",
        "DROP INDEX ix ON t",
        "DELETE t.* FROM t WHERE a = #2024-01-31 10:15:00#",
        "SELECT DISTINCTROW TOP 5 a INTO neu FROM t WHERE b IN (SELECT TOP 1 c FROM u) ORDER BY a",
        "UPDATE t AS x SET x.a = IIf(b Mod 2 = 0, 'x' & c, Nz(d, 0)) WHERE [e f] LIKE '%ä%'",
        "INSERT INTO [a b] (x, y) VALUES (?, 'it''s')",
    };
    for (const char *statement : whole) {
        const QString text = QString::fromUtf8(statement);
        // Both ends are included, from the empty text to the whole statement. "DROP INDEX ix ON t"
        // has 18 characters, which gives 19 prefixes and, with the semicolon variant, 38
        // translations.
        for (qsizetype n = 0; n <= text.size(); ++n) {
            for (const QString &cut : QStringList {text.left(n), text.left(n) + u';'}) {
                try {
                    // Returning normally is no failure here, because a prefix can be a complete
                    // statement in itself. An exception of another type is not caught and fails
                    // the test.
                    Translator::translate(cut);
                } catch (const ado::Error &e) {
                    EXPECT_EQ(e.number, -2147217900) << cut.toStdString();
                }
            }
        }
    }
}

TEST(Translator, IndexNamesRoundTrip)
{
    QString table, name;
    // Starts as false so that the later EXPECT_TRUE proves the parser wrote it. The name parsed
    // here has the jetpk__ form shown in the index cases above.
    bool primary = false;
    ASSERT_TRUE(Translator::parseIndexName(
        Translator::sqliteIndexName(QStringLiteral("configs"), QStringLiteral("INDEXNAME"), true),
        &table, &name, &primary));
    EXPECT_EQ(table, QStringLiteral("configs"));
    EXPECT_EQ(name, QStringLiteral("INDEXNAME"));
    EXPECT_TRUE(primary);
    // SQLite gives names of this form to the indexes it creates itself for UNIQUE and PRIMARY KEY.
    // They must not be taken for an index that a Jet statement created.
    EXPECT_FALSE(Translator::parseIndexName(QStringLiteral("sqlite_autoindex_t_1"), &table, &name,
                                            &primary));
}

} // namespace
