// Pure parts of the MariaDB engine: connection strings, parameter binding, server decisions,
// value reading.

#include "platform/ado/odbc/connect_params.h"
#include "platform/ado/odbc/server_rules.h"
#include "platform/ado/odbc/statement_binding.h"
#include "platform/ado/odbc/value_mapping.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using namespace ado::odbc;

// Six fields are compared per row, so each row also pins what is absent: the empty string must
// give port 3306 and five empty texts. Keys match in any letter case, as the upper-case row shows.
// The TCP and TLS fields have their own tests below.
TEST(ConnectionString, ReadsTheProgramsFormAndItsVariants)
{
    struct Case
    {
        const char *text;
        const char *server;
        unsigned port;
        const char *socket;
        const char *user;
        const char *password;
        const char *database;
    };
    // In the brace row the value starts after "{", "}}" yields one "}" and the next single "}"
    // closes it, so {a;b=c}}d} reads as a;b=c}d. Port 70000 lies above 65535 and falls back to
    // 3306 just like "abc", while "garbage" (no "=") and "=x" (no key) are skipped without an
    // error.
    const Case cases[] = {
        {"PROVIDER=MSDASQL;driver={MySQL ODBC 5.1 Driver};server=db.local;uid=kasse;pwd=geheim;"
         "database=laden;",
         "db.local", 3306, "", "kasse", "geheim", "laden"},
        {"SERVER=h;UID=u;PWD=p;DATABASE=d;Port=3307;", "h", 3307, "", "u", "p", "d"},
        {"server=localhost;socket=/run/mysqld/mysqld.sock;uid=u;pwd=;database=d", "localhost", 3306,
         "/run/mysqld/mysqld.sock", "u", "", "d"},
        // Braces keep ";" and "=", "}}" is one "}".
        {"server=h;uid=u;pwd={a;b=c}}d};database=d;", "h", 3306, "", "u", "a;b=c}d", "d"},
        // The first occurrence counts, so a password cannot redirect to another server.
        {"server=h;uid=u;pwd=x;server=evil;database=d;", "h", 3306, "", "u", "x", "d"},
        // Missing or unreadable parts keep their defaults.
        {"server=h;port=abc;", "h", 3306, "", "", "", ""},
        {"server=h;port=70000;garbage;=x;", "h", 3306, "", "", "", ""},
        {"", "", 3306, "", "", "", ""},
        // Blanks around keys and values, but a password keeps its own.
        {" server = h ; uid=u;pwd= p ;database= d ", "h", 3306, "", "u", " p ", "d"},
    };
    for (const Case &c : cases) {
        // Names the input in a failure message, since all rows share the same expectation lines.
        SCOPED_TRACE(c.text);
        const ConnectParams p = parseConnectionString(QString::fromUtf8(c.text));
        EXPECT_EQ(p.server, QString::fromUtf8(c.server));
        EXPECT_EQ(p.port, c.port);
        EXPECT_EQ(p.socket, QString::fromUtf8(c.socket));
        EXPECT_EQ(p.user, QString::fromUtf8(c.user));
        EXPECT_EQ(p.password, QString::fromUtf8(c.password));
        EXPECT_EQ(p.database, QString::fromUtf8(c.database));
    }
}

// The server may carry its port; a port of its own wins. A given port without a socket means
// TCP, also to "localhost" (which would otherwise be the default socket, whatever the port).
TEST(ConnectionString, ServerWithPortAndTcp)
{
    // The tcp flag cannot be derived from the port number: "db.local:3306" and "localhost" both
    // end with port 3306, but only the first names it and so expects TCP.
    struct Case
    {
        const char *text;
        const char *server;
        unsigned port;
        bool tcp;
    };
    // The two db rows with 3307 and 3308 differ only in key order and must both give 3308, so the
    // parser cannot just let the last key win. An IPv6 address needs brackets to carry a port;
    // bare "::1" is all host. A socket clears tcp but leaves the parsed port 33061 in place. The
    // accepted port range is 1 to 65535, hence the rows with 0 and 65536.
    const Case cases[] = {
        {"server=127.0.0.1:33061;uid=u", "127.0.0.1", 33061, true},
        {"server=db.local:3306", "db.local", 3306, true},
        {"server=[::1]:33061", "::1", 33061, true},
        {"server=[::1]", "::1", 3306, false},
        {"server=::1", "::1", 3306, false},
        {"server=fe80::1;port=3307", "fe80::1", 3307, true},
        {"server=db:3307;port=3308", "db", 3308, true},
        {"port=3308;server=db:3307", "db", 3308, true},
        {"server=localhost;port=33061", "localhost", 33061, true},
        {"server=localhost;port=33061;socket=/tmp/m.sock", "localhost", 33061, false},
        {"server=localhost", "localhost", 3306, false},
        {"server={ db:3307 }", "db", 3307, true},
        // Not a port: the text stays the host, and the connection names it as unknown.
        {"server=db:", "db:", 3306, false},
        {"server=:3307", ":3307", 3306, false},
        {"server=db:0", "db:0", 3306, false},
        {"server=db:65536", "db:65536", 3306, false},
        {"server=db:33a", "db:33a", 3306, false},
        {"server=[::1]x", "[::1]x", 3306, false},
        {"server=[::1:3307", "[::1:3307", 3306, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ConnectParams p = parseConnectionString(QString::fromUtf8(c.text));
        EXPECT_EQ(p.server, QString::fromUtf8(c.server));
        EXPECT_EQ(p.port, c.port);
        EXPECT_EQ(p.tcp, c.tcp);
    }
}

// The shop's server asks for verified TLS in its connection string; without the keys a session
// encrypts only when the server offers it, as before.
TEST(ConnectionString, TlsVerificationAndAuthority)
{
    struct Case
    {
        const char *text;
        bool verify;
        const char *caFile;
    };
    // Of the values tried, only "1" turns verification on; "0" and "ja" leave it off. The
    // authority file is read independently, so sslca alone does not enable verification. A path
    // containing ";" needs braces, or it would end at that character.
    const Case cases[] = {
        {"server=h;uid=u;", false, ""},
        {"server=h;sslverify=1;", true, ""},
        {"server=h;SSLVERIFY = 1 ;", true, ""},
        {"server=h;sslverify=0;", false, ""},
        {"server=h;sslverify=ja;", false, ""},
        {"server=h;sslverify=1;sslca={/etc/laden/ca;1.pem};", true, "/etc/laden/ca;1.pem"},
        {"server=h;sslca=/etc/laden/ca.pem;", false, "/etc/laden/ca.pem"},
        // The first occurrence counts: a later value cannot switch the check off.
        {"server=h;sslverify=1;pwd=x;sslverify=0;", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ConnectParams p = parseConnectionString(QString::fromUtf8(c.text));
        EXPECT_EQ(p.tlsVerify, c.verify);
        EXPECT_EQ(p.tlsCaFile, QString::fromUtf8(c.caFile));
    }
}

TEST(ParameterBinding, ReplacesOnlyMarksOutsideQuotesNamesAndComments)
{
    struct Case
    {
        const char *sql;
        const char *expected;
    };
    // An integer and a string, so that swapped values or a missing pair of quotes would show in
    // the result.
    const QVariantList params {QVariant(7), QVariant(QStringLiteral("x"))};
    // Every row has exactly two marks that count, matching the two values. In 'it''s ?' the
    // doubled quote does not end the literal, so its mark stays and 7 goes to the next one. A "#"
    // or "--" comment ends at the newline, so the mark after "# ?\n" is bound again.
    const Case cases[] = {
        {"SELECT ?, ?", "SELECT 7, 'x'"},
        {"SELECT 'Wer?', ?, ?", "SELECT 'Wer?', 7, 'x'"},
        {"SELECT 'it''s ?', ?, \"?\", ?", "SELECT 'it''s ?', 7, \"?\", 'x'"},
        {"SELECT `a?b`, ? /* ? */, ? -- ?\n", "SELECT `a?b`, 7 /* ? */, 'x' -- ?\n"},
        {"SELECT ? # ?\n, ?", "SELECT 7 # ?\n, 'x'"},
        // "\" is ordinary in NO_BACKSLASH_ESCAPES mode, so the literal ends at the second quote.
        {"SELECT 'C:\\', ?, ?", "SELECT 'C:\\', 7, 'x'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(bindParameters(QString::fromUtf8(c.sql), params, QuoteMode::NoBackslashEscapes),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ParameterBinding, RefusesMarksAndValuesThatDifferInNumber)
{
    // Against two values these statements offer one, three and one usable marks. The last contains
    // two question marks, but one is quoted, so a plain character count would wrongly accept it.
    for (const char *sql : {"SELECT ?", "SELECT ?, ?, ?", "SELECT '?', ?"}) {
        SCOPED_TRACE(sql);
        try {
            bindParameters(QString::fromUtf8(sql), {1, 2}, QuoteMode::NoBackslashEscapes);
            // Reached only if nothing was thrown; without this line a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::ErrorsInCommand);
        }
    }
}

TEST(ParameterBinding, LiteralsOfEachKind)
{
    struct Case
    {
        QVariant value;
        QuoteMode mode;
        QString expected;
    };
    const Case cases[] = {
        {QVariant(), QuoteMode::NoBackslashEscapes, QStringLiteral("NULL")},
        {QVariant(true), QuoteMode::NoBackslashEscapes, QStringLiteral("1")},
        {QVariant(qint64(-9000000000)), QuoteMode::NoBackslashEscapes,
         QStringLiteral("-9000000000")},
        {QVariant(0.1), QuoteMode::NoBackslashEscapes, QStringLiteral("0.1")},
        {QVariant(1234.5678), QuoteMode::NoBackslashEscapes, QStringLiteral("1234.5678")},
        {QVariant(QStringLiteral("O'Neil \\ ü€")), QuoteMode::NoBackslashEscapes,
         QStringLiteral("'O''Neil \\ ü€'")},
        {QVariant(QStringLiteral("O'Neil \\ x")), QuoteMode::BackslashEscapes,
         QStringLiteral("'O''Neil \\\\ x'")},
        {QVariant(QDateTime(QDate(2024, 1, 31), QTime(13, 5, 9))), QuoteMode::NoBackslashEscapes,
         QStringLiteral("'2024-01-31 13:05:09'")},
        {QVariant(QDate(2024, 2, 29)), QuoteMode::NoBackslashEscapes,
         QStringLiteral("'2024-02-29'")},
        {QVariant(QByteArray("\x00\xff'", 3)), QuoteMode::NoBackslashEscapes,
         QStringLiteral("X'00ff27'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(sqlLiteral(c.value, c.mode), c.expected);
    }
    // NaN has no SQL literal, so an exception is expected instead of text that the server would
    // misread.
    try {
        sqlLiteral(std::numeric_limits<double>::quiet_NaN(), QuoteMode::NoBackslashEscapes);
        ADD_FAILURE() << "NaN accepted";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.number, ado::hr::MultipleStep);
    }
}

// The function returns a message, and an empty one means the setting is accepted.
TEST(ServerRules, OnlyLowerCaseTableNamesOneIsAccepted)
{
    EXPECT_TRUE(lowerCaseTableNamesRefusal(QStringLiteral("1")).isEmpty());
    for (const char *value : {"0", "2", ""}) {
        SCOPED_TRACE(value);
        const QString refusal = lowerCaseTableNamesRefusal(QString::fromUtf8(value));
        // Only these two fragments are fixed, the setting to use and the German phrase for letter
        // case; the rest of the wording may change.
        EXPECT_TRUE(refusal.contains(QLatin1String("lower_case_table_names=1")));
        EXPECT_TRUE(refusal.contains(QStringLiteral("Groß- und Kleinschreibung")));
    }
}

TEST(ValueMapping, ReadsTextProtocolValuesAsAdoValues)
{
    using ado::DataType;
    // Times without a date are counted from 1899-12-30, the zero day of OLE Automation dates.
    const QDateTime zeroDay(QDate(1899, 12, 30), QTime(0, 0));
    struct Case
    {
        DataType type;
        QByteArray text;
        QVariant expected;
    };
    // The column type decides the reading: "0815" is 815 as Integer but keeps its zero as
    // VarWChar. 18446744073709551615 exceeds qint64 and is expected as a double. Boolean takes the
    // digit "1" as well as a raw zero byte. Times may leave the zero day: -01:30:00 is 22:30 on
    // 1899-12-29, and 26:00:00 is 02:00 on 1899-12-31.
    const Case cases[] = {
        {DataType::Integer, "0815", QVariant(qint64(815))},
        {DataType::VarWChar, "0815", QVariant(QStringLiteral("0815"))},
        {DataType::BigInt, "18446744073709551615", QVariant(18446744073709551615.0)},
        {DataType::Currency, "12.3456", QVariant(12.3456)},
        {DataType::Boolean, "1", QVariant(true)},
        {DataType::Boolean, QByteArray("\x00", 1), QVariant(false)},
        {DataType::Date, "2024-01-31 23:59:58.5",
         QVariant(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58, 500)))},
        {DataType::Date, "0000-00-00 00:00:00", QVariant()},
        {DataType::DBDate, "2024-02-29", QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))},
        {DataType::DBTime, "08:15:00", QVariant(zeroDay.addSecs(8 * 3600 + 15 * 60))},
        {DataType::DBTime, "-01:30:00", QVariant(zeroDay.addSecs(-90 * 60))},
        {DataType::DBTime, "26:00:00", QVariant(zeroDay.addSecs(26 * 3600))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The length is passed separately because a value may itself contain a zero byte, as the
        // second Boolean row does.
        EXPECT_EQ(valueFor(c.type, c.text.constData(), static_cast<unsigned long>(c.text.size())),
                  c.expected);
    }
    // A null pointer stands for SQL NULL and must give a null variant even for a text type.
    EXPECT_TRUE(valueFor(DataType::VarWChar, nullptr, 0).isNull());
}
