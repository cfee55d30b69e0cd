/*
 * Checks the conversion between QString and Windows-1252 bytes, first in memory and then through
 * line files. The conversion tests go both ways over the whole byte range, then over characters
 * the code page lacks. The file tests use a temporary directory for each test and compare raw
 * bytes as well as lines, so a wrong line end cannot hide behind a reader that tolerates it.
 */
#include "platform/text/cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The characters of 0x80-0x9F as Windows shows them; "" marks the five undefined bytes.
const char *const highCharacters[32] = {
    "€", "",  "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "", "Ž", "",
    "",  "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "", "ž", "Ÿ",
};

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
// fails with a readable reason.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Returns void because ASSERT_TRUE needs that; a failure here leaves this helper only, and the
// calling test goes on. The QFile destructor closes the file, so the bytes are written out before
// the caller reads them.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Cp1252, EveryByteOfTheWindowsRangeDecodesAndEncodesBack)
{
    for (int b = 0x80; b <= 0x9F; ++b) {
        SCOPED_TRACE(b);
        const QByteArray byte(1, char(b));
        // An empty table entry begins with the terminating zero and so counts as false: 0x81 is
        // expected as U+0081, while 0x80 takes the table's "€".
        const QString expected = *highCharacters[b - 0x80]
            ? QString::fromUtf8(highCharacters[b - 0x80])
            : QString(QChar(char16_t(b))); // undefined: the C1 control of the same number
        EXPECT_EQ(text::fromCp1252(byte), expected);
        EXPECT_EQ(text::toCp1252(expected), byte);
    }
}

TEST(Cp1252, AllBytesSurviveARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = text::fromCp1252(all);
    // Stops the test on a wrong length, since the at() calls below need valid indexes.
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(text::toCp1252(decoded), all);
    EXPECT_EQ(decoded.at(0xE4), QChar(u'ä'));
    EXPECT_EQ(decoded.at(0xDF), QChar(u'ß'));
    EXPECT_EQ(decoded.at(0xA0), QChar(0xA0));
}

TEST(Cp1252, GermanTextAndEuroSign)
{
    const QString s = QStringLiteral("Größe €");
    // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would
    // be read as one escape.
    const QByteArray bytes("Gr\xF6\xDF"
                           "e \x80");
    EXPECT_EQ(text::toCp1252(s), bytes);
    EXPECT_EQ(text::fromCp1252(bytes), s);
    EXPECT_TRUE(text::fitsCp1252(s));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case
    {
        QString in;
        QByteArray out;
    } cases[] = {
        {QStringLiteral("ā"), "?"},     {QStringLiteral("Ł€"), "?\x80"},
        {QString(QChar(0x80)), "?"}, // a C1 control that 0x80 does not stand for
        {QStringLiteral("a😀b"), "a?b"}, // one character outside the BMP, one "?"
        {QStringLiteral("Ω"), "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // Replacement goes character by character, so "Ł€" keeps its euro sign as 0x80 behind the
        // "?".
        EXPECT_EQ(text::toCp1252(c.in), c.out);
        EXPECT_FALSE(text::fitsCp1252(c.in));
    }
}

TEST(Cp1252Lines, WritesCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(text::writeCp1252Lines(path, {QStringLiteral("Größe;€"), QString(), "x"}));
    // The empty string becomes a bare CR LF, and the last line gets its end too; reading back must
    // not turn that final end into a fourth line.
    EXPECT_EQ(fileBytes(path),
              QByteArray("Gr\xF6\xDF"
                         "e;\x80\r\n\r\nx\r\n"));
    QStringList lines;
    ASSERT_TRUE(text::readCp1252Lines(path, lines));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Größe;€"), QString(), "x"}));
}

TEST(Cp1252Lines, ReadsMixedLineEndsAndALastLineWithoutEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    // CR LF and a lone LF end a line, a lone CR does not: it stays inside "c\rd".
    putFile(path, "a\r\nb\n\r\nc\rd");
    QStringList lines;
    ASSERT_TRUE(text::readCp1252Lines(path, lines));
    EXPECT_EQ(lines, QStringList({"a", "b", "", "c\rd"}));
}

TEST(Cp1252Lines, MissingFileFailsAndLeavesLines)
{
    QTemporaryDir dir;
    QStringList lines {"keep"};
    EXPECT_FALSE(text::readCp1252Lines(dir.filePath("none.txt"), lines));
    EXPECT_EQ(lines, QStringList {"keep"});
    // Writing does not create missing folders; it reports failure.
    EXPECT_FALSE(text::writeCp1252Lines(dir.filePath("no/such/folder.txt"), {"x"}));
}
