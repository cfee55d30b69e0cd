/*
 * Checks the RTF that RichTextBox::TextRTF produces, first against literal source, then by reading
 * it back into a second box, and last against template files in the folder VEXA_RICHTEXT_GOLDEN.
 * The round trips lean on the reader as well, so a failure there can come from either side, while
 * the literal comparisons pin down the writer alone. The last tests check the formats read from
 * the templates, and escapeForRtf, which prepares a value for insertion into existing source.
 */
#include "platform/richtext/rtf.h"
#include "tests/platform/richtext/richtexttest.h"

#include <QFile>

using richtext::RichTextBox;
using namespace richtexttest;

namespace {

using richtexttest::PrintTo;

// Returns the raw bytes without line end translation. A file that cannot be opened is reported and
// gives an empty array; EXPECT is used because a fatal assertion cannot stand in a function that
// returns a value.
QByteArray golden(const QString &name)
{
    // The macro must expand to a string literal, since the slash is joined to it at compile time.
    QFile file(QStringLiteral(VEXA_RICHTEXT_GOLDEN "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The whole output is compared, line ends included. Size 10 appears as \fs20 in half points, and
// the closing \par is written although the text has no line break; the reader drops it again.
TEST(RtfWrite, WritesWordPadLikeRtf)
{
    RichTextBox box;
    box.setFontName(QStringLiteral("Courier"));
    box.setFontSize(10);
    box.setText(QStringLiteral("Kassenbon"));
    EXPECT_EQ(box.TextRTF(),
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0"
                             "\\fmodern\\fcharset0 Courier;}}\r\n"
                             "\\viewkind4\\uc1\\pard\\fs20 Kassenbon\\par\r\n}\r\n"));
}

TEST(RtfWrite, EscapesTextForTheCodePage)
{
    RichTextBox box;
    box.setText(QStringLiteral("a{b}c\\d\tÄ€\u00A0Ж😀\u2011"));
    const QString rtf = box.TextRTF();
    EXPECT_TRUE(
        rtf.contains(QStringLiteral(R"(a\{b\}c\\d\tab \'c4\'80\~\u1046?\u-10179?\u-8704?\_\par)")))
        << rtf.toStdString();
    // Pure ASCII output is what lets toLatin1 store it without loss.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
}

TEST(RtfWrite, WritesFormats)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}}{\colortbl ;\red255\green0\blue0;})"
        R"(\qc\li720\tqr\tx4320\f1\fs28\b Fett\b0\i kursiv\i0\ul unter\ulnone\strike durch)"
        R"(\strike0\cf1 rot\cf0\highlight1 mark\highlight0\super hoch\nosupersub\par})"));
    const QString rtf = box.TextRTF();
    // Only the pieces that matter are searched for. Arial, which no text uses, does not come back,
    // and red has a single table entry that \cf1 and \highlight1 share.
    for (const char *expected :
         {"{\\f0\\fswiss\\fcharset0 Liberation Sans;}{\\f1\\froman\\fcharset0 Times New Roman;}}",
          "{\\colortbl ;\\red255\\green0\\blue0;}",
          "\\pard\\qc\\li720\\tqr\\tx4320\\f1\\fs28\\b Fett\\b0\\i kursiv\\i0\\ul unter\\ulnone"
          "\\strike durch\\strike0\\cf1 rot\\cf0\\highlight1 mark\\highlight0\\super hoch\\par"})
        EXPECT_TRUE(rtf.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                 << rtf.toStdString();
}

// Text written as plain text comes back unchanged through RTF.
class RtfTextRoundTrip : public testing::TestWithParam<QString>
{
};

TEST_P(RtfTextRoundTrip, KeepsTheText)
{
    RichTextBox first;
    first.setText(GetParam());
    RichTextBox second;
    second.setTextRTF(first.TextRTF());
    EXPECT_EQ(second.Text(), GetParam());
}

// "a\r\n" is two paragraphs, the second empty, and must not shrink to one. The text that looks
// like RTF must come back literally, which fails if a backslash or brace goes unescaped.
INSTANTIATE_TEST_SUITE_P(
    Texts, RtfTextRoundTrip,
    testing::Values(QString(), QStringLiteral("a"), QStringLiteral("a\r\n"), QStringLiteral("\r\n"),
                    QStringLiteral("\r\n\r\n"), QStringLiteral("a\r\n\r\nb"),
                    QStringLiteral("Grüße € — ½ Ж 😀 {x} \\y\tz ~-_;"),
                    QStringLiteral("1 Stück\r\n2\tTeile"),
                    QStringLiteral("\\par \\b fett? {\\rtf1} \\'fc \\u8364?"),
                    QStringLiteral("ÄÖÜäöüß\u00A0\u00AD\u2011€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")));

// What the reader makes of a document, the writer writes, and reading that gives it again.
TEST(RtfRoundTrip, KeepsFormatsAndParagraphs)
{
    const QByteArray source = golden(QStringLiteral("brief.rtf"));
    RichTextBox first;
    first.setTextRTF(QString::fromLatin1(source));
    RichTextBox second;
    second.setTextRTF(first.TextRTF());
    EXPECT_EQ(second.Text(), first.Text());
    // Writing must settle after one pass: the second output equals the first exactly.
    EXPECT_EQ(second.TextRTF(), first.TextRTF());
    const QTextDocument &a = *first.document();
    const QTextDocument &b = *second.document();
    // Fatal, because the loop uses the block numbers of a to index b.
    ASSERT_EQ(a.blockCount(), b.blockCount());
    for (int i = 0; i < a.blockCount(); ++i) {
        EXPECT_EQ(paragraphLook(b, i), paragraphLook(a, i)) << i;
        // lookOf finds the first occurrence in the document, so a repeated word is compared at its
        // first place each time.
        for (const QString &word : a.findBlockByNumber(i).text().split(u' ')) {
            if (!word.isEmpty()) {
                EXPECT_EQ(lookOf(b, word), lookOf(a, word)) << word.toStdString();
            }
        }
    }
}

struct GoldenCase
{
    // Also the base name of three files: .rtf is read, .txt holds the expected text in UTF-8,
    // .written.rtf the expected output. The .txt needs \r\n between paragraphs, as Text() gives
    // them.
    const char *name;
};

class RtfGolden : public testing::TestWithParam<GoldenCase>
{
};

TEST_P(RtfGolden, ReadsAndWritesTheTemplate)
{
    const QString name = QString::fromLatin1(GetParam().name);
    RichTextBox box;
    box.LoadFile(QStringLiteral(VEXA_RICHTEXT_GOLDEN "/") + name + QStringLiteral(".rtf"));
    EXPECT_EQ(box.Text(), QString::fromUtf8(golden(name + QStringLiteral(".txt"))));
    const QString written = name + QStringLiteral(".written.rtf");
    // VEXA_GOLDEN_SCHREIBEN=1 writes the expected output anew after a deliberate change.
    if (qEnvironmentVariableIsSet("VEXA_GOLDEN_SCHREIBEN")) {
        QFile file(QStringLiteral(VEXA_RICHTEXT_GOLDEN "/") + written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed at the end of this block, before golden() reads it below.
        file.write(box.TextRTF().toLatin1());
    }
    EXPECT_EQ(box.TextRTF().toLatin1(), golden(written));
}

INSTANTIATE_TEST_SUITE_P(Templates, RtfGolden,
                         testing::Values(GoldenCase {"kassenbon_HEADER"}, GoldenCase {"brief"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RtfGoldenLooks, ReceiptHeader)
{
    RichTextBox box;
    box.LoadFile(QStringLiteral(VEXA_RICHTEXT_GOLDEN "/kassenbon_HEADER.rtf"));
    const QTextDocument &doc = *box.document();
    EXPECT_EQ(lookOf(doc, QStringLiteral("<<K_Absender_Name>>")), QStringLiteral("Courier 14 b"));
    EXPECT_EQ(lookOf(doc, QStringLiteral("<<K_Absender_Strasse>>")), QStringLiteral("Courier 10"));
    EXPECT_EQ(lookOf(doc, QStringLiteral("Kredit")), QStringLiteral("Courier 10 u fg=#ff0000"));
    EXPECT_EQ(paragraphLook(doc, 0), QStringLiteral("c"));
    EXPECT_EQ(paragraphLook(doc, 1), QStringLiteral("l"));
    // Index 5 is the sixth paragraph; the stops are in twips, so 1440 is one inch.
    EXPECT_EQ(paragraphLook(doc, 5), QStringLiteral("l tabs=L1440,R4320"));
}

TEST(RtfGoldenLooks, Letter)
{
    RichTextBox box;
    box.LoadFile(QStringLiteral(VEXA_RICHTEXT_GOLDEN "/brief.rtf"));
    const QTextDocument &doc = *box.document();
    EXPECT_EQ(lookOf(doc, QStringLiteral("Bestellung")), QStringLiteral("Times New Roman 14 b"));
    EXPECT_EQ(lookOf(doc, QStringLiteral("zeitnah")), QStringLiteral("Times New Roman 12 i"));
    EXPECT_EQ(lookOf(doc, QStringLiteral("Äpfel")), QStringLiteral("Arial 10"));
    EXPECT_EQ(paragraphLook(doc, 0), QStringLiteral("r sa=200"));
    // A hanging indent: the first line starts at 720 - 360 = 360 twips, the others at 720.
    EXPECT_EQ(paragraphLook(doc, 4), QStringLiteral("l li=720 ri=720 fi=-360 sa=200"));
    EXPECT_EQ(paragraphLook(doc, 7), QStringLiteral("c sa=200"));
}

// The result is a fragment without a header, so a line break turns into \par and the value takes
// the format around the placeholder.
TEST(RtfEscape, PutsPlainTextIntoRtfSource)
{
    const QString value = QStringLiteral("C:\\Daten {Müller}\r\n€ Ж");
    EXPECT_EQ(richtext::escapeForRtf(value),
              QStringLiteral(R"(C:\\Daten \{M\'fcller\}\par \'80 \u1046?)"));
    // A value put into a template's source reads back as typed.
    QString source = QStringLiteral(R"({\rtf1\ansi Name: \b <<Name>>\b0 .\par})");
    source.replace(QStringLiteral("<<Name>>"), richtext::escapeForRtf(value));
    RichTextBox box;
    box.setTextRTF(source);
    EXPECT_EQ(box.Text(), QStringLiteral("Name: C:\\Daten {Müller}\r\n€ Ж."));
}

} // namespace
