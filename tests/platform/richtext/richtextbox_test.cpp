/*
 * Drives a rich-text box through its public calls and compares what it reads back. Positions and
 * lengths count into the string that Text() returns, where a line end takes two characters.
 * Formats are read from the box's document through lookOf and paragraphLook, which turn a
 * character or a paragraph into a short string. FormattedBox starts its tests from known mixed
 * formats, while the parameterised suites run a table of cases through one test body. File tests
 * work in temporary directories; clipboard tests use the application's clipboard, which is shared
 * state that outlives a test.
 */
#include "platform/text/cp1252.h"
#include "tests/platform/richtext/richtexttest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

using namespace richtext;
using namespace richtexttest;

namespace {

using richtexttest::PrintTo;

// Uses EXPECT rather than ASSERT because a fatal GoogleTest assertion returns without a value,
// which a function returning QByteArray cannot do. After a failed open the test therefore carries
// on with whatever the read yields.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// WriteOnly truncates an existing file. The QFile destructor closes and flushes, so the bytes are
// on disk once this returns and a test may load the path straight away. A failed ASSERT leaves
// this helper, not the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A box holding "Fett normal" with the first word bold, in Arial 10.
class FormattedBox : public testing::Test
{
protected:
    void SetUp() override
    {
        // The text reads "Fett normal\r\nzwei": Fett is 0 to 3, the blank 4, normal 5 to 10, the
        // line end 11 and 12, zwei 13 to 16. Of the two blanks after \b0 the first ends the
        // control word and the second is text. \fs counts half points, so \fs20 is 10 points.
        // Changing this string shifts the numbers used in the FormattedBox tests.
        box.setTextRTF(
            QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20\b Fett\b0  normal\par zwei})"));
    }

    // The start goes first because the length is counted from it. A length of 0 leaves just a
    // caret.
    void select(int start, int length)
    {
        box.setSelStart(start);
        box.setSelLength(length);
    }

    RichTextBox box;
};

// --- Text and line ends -----------------------------------------------------------------------

struct LineEndCase
{
    // Becomes the suffix of the test's name, so it must be unique within its table and hold just
    // letters, digits and underscores. The PrintTo template also picks it up to describe the row
    // when a test fails.
    const char *name;
    QString written;
    QString read;
};

class TextLineEnds : public testing::TestWithParam<LineEndCase>
{
};

TEST_P(TextLineEnds, ReadBackWithCrLf)
{
    RichTextBox box;
    box.setText(GetParam().written);
    EXPECT_EQ(box.Text(), GetParam().read);
}

// CR LF counts as one line end, and a CR or LF outside such a pair counts as one of its own. In
// "mixed" the run \r\r gives two line ends and \r\n\n also gives two. In "lf_cr_is_two" the order
// is reversed, so the characters do not pair up.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLineEnds,
    testing::Values(LineEndCase {"crlf", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
                    LineEndCase {"lone_cr", QStringLiteral("a\rb"), QStringLiteral("a\r\nb")},
                    LineEndCase {"lone_lf", QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
                    LineEndCase {"mixed", QStringLiteral("\na\r\rb\r\n\nc\r"),
                                 QStringLiteral("\r\na\r\n\r\nb\r\n\r\nc\r\n")},
                    LineEndCase {"lf_cr_is_two", QStringLiteral("a\n\rb"),
                                 QStringLiteral("a\r\n\r\nb")},
                    LineEndCase {"empty", QString(), QString()},
                    LineEndCase {"tabs_and_umlauts", QStringLiteral("Summe:\t12,50 €"),
                                 QStringLiteral("Summe:\t12,50 €")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RichTextBoxText, AppendingKeepsEarlierLines)
{
    // The closing run: read the whole text, append, write it back.
    RichTextBox box;
    box.setText(QStringLiteral("Kopf\n"));
    // Text() already hands back "Kopf\r\n" here. Writing that pair again must not turn it into two
    // line ends, or the gap would grow with each round of reading and appending.
    box.setText(box.Text() + QStringLiteral("Zeile\r"));
    box.setText(box.Text() + QStringLiteral("\tSumme"));
    EXPECT_EQ(box.Text(), QStringLiteral("Kopf\r\nZeile\r\n\tSumme"));
}

TEST(RichTextBoxText, SettingTextDropsFormats)
{
    RichTextBox box;
    box.setFontName(QStringLiteral("Courier"));
    box.setTextRTF(QStringLiteral(R"({\rtf1\b\qc fett})"));
    box.setText(QStringLiteral("neu"));
    // "- 0" means that the characters carry no family and no size of their own. The font name set
    // above belongs to the box and survives, while the bold and centring that came with the RTF
    // are gone.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("neu")), QStringLiteral("- 0"));
    EXPECT_EQ(paragraphLook(*box.document(), 0), QStringLiteral("l"));
    EXPECT_EQ(box.FontName(), QStringLiteral("Courier"));
}

// --- Selection ----------------------------------------------------------------------------------

TEST(RichTextBoxSelection, CountsLineEndsAsInText)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd\r\nef"));
    // The characters lie at a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9, so start 4 and length 5 cover 4 to
    // 8, which is "cd", the line end and "e".
    box.setSelStart(4);
    box.setSelLength(5);
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 5);
    EXPECT_EQ(box.SelText(), QStringLiteral("cd\r\ne"));
    EXPECT_EQ(box.SelText(), box.Text().mid(box.SelStart(), box.SelLength()));
}

TEST(RichTextBoxSelection, WholeTextSelectsAll)
{
    RichTextBox box;
    box.setText(QStringLiteral("a\r\nb\r\n"));
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    EXPECT_EQ(box.SelText(), box.Text());
    // The text has 6 characters, so a length of 1000 is cut to 6 and not refused.
    box.setSelLength(1000);
    EXPECT_EQ(box.SelLength(), int(box.Text().size()));
}

// Has no name member, so the PrintTo template does not apply to it, and the suite below passes no
// name generator, which leaves GoogleTest to number the cases.
struct PositionCase
{
    int written;
    int read;
};

class SelStartPositions : public testing::TestWithParam<PositionCase>
{
};

TEST_P(SelStartPositions, AreClampedAndKeptOffLineEnds)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd")); // a0 b1 CR2 LF3 c4 d5, end 6
    box.setSelStart(GetParam().written);
    EXPECT_EQ(box.SelStart(), GetParam().read);
    EXPECT_EQ(box.SelLength(), 0);
}

// Position 3 lies between CR and LF and falls back to 2, in front of the pair. 99 is cut to the
// end at 6, and -5 is raised to 0.
INSTANTIATE_TEST_SUITE_P(Positions, SelStartPositions,
                         testing::Values(PositionCase {0, 0}, PositionCase {2, 2},
                                         PositionCase {3, 2}, PositionCase {4, 4},
                                         PositionCase {6, 6}, PositionCase {99, 6},
                                         PositionCase {-5, 0}));

TEST(RichTextBoxSelection, SoftLineBreaksCountTwoAsWell)
{
    RichTextBox box;
    // The blank after \line ends the control word and is not text. The break counts as CR2 LF3,
    // which puts "cd" at 4 and 5.
    box.setTextRTF(QStringLiteral(R"({\rtf1 ab\line cd})"));
    box.setSelStart(4);
    box.setSelLength(2);
    EXPECT_EQ(box.SelText(), QStringLiteral("cd"));
}

TEST_F(FormattedBox, SelTextTakesTheFormatOfTheFirstSelectedCharacter)
{
    select(0, 4);
    box.setSelText(QStringLiteral("Neu\r\nZeile"));
    EXPECT_EQ(box.Text(), QStringLiteral("Neu\r\nZeile normal\r\nzwei"));
    // Both inserted lines are checked, since the format has to carry across the new paragraph as
    // well. The blank and "normal" after them were not selected.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Neu")), QStringLiteral("Arial 10 b"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Zeile")), QStringLiteral("Arial 10 b"));
    EXPECT_EQ(box.SelLength(), 0);
    // The caret ends up behind the inserted text: 3 for "Neu", 2 for the line end and 5 for
    // "Zeile" make 10.
    EXPECT_EQ(box.SelStart(), 10);
}

TEST_F(FormattedBox, SelTextInsertsAtTheCaret)
{
    select(4, 0);
    box.setSelText(QStringLiteral("<<X>>"));
    EXPECT_EQ(box.Text(), QStringLiteral("Fett<<X>> normal\r\nzwei"));
}

TEST_F(FormattedBox, SelRtfCarriesFormatsToAnotherBox)
{
    // 11 characters are "Fett normal" without the line end, so the RTF brings no new paragraph and
    // both brackets stay on one line in the other box.
    select(0, 11);
    const QString rtf = box.SelRTF();
    RichTextBox other;
    other.setText(QStringLiteral("[]"));
    other.setSelStart(1);
    other.setSelRTF(rtf);
    EXPECT_EQ(other.Text(), QStringLiteral("[Fett normal]"));
    EXPECT_EQ(lookOf(*other.document(), QStringLiteral("Fett")), QStringLiteral("Arial 10 b"));
    EXPECT_EQ(lookOf(*other.document(), QStringLiteral("normal")), QStringLiteral("Arial 10"));
}

TEST(RichTextBoxSelection, SelRtfOfPlainTextInsertsText)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    box.setSelStart(1);
    // A string that is not RTF goes in literally at the caret, so a caller may pass either kind.
    box.setSelRTF(QStringLiteral("<$Name1$>"));
    EXPECT_EQ(box.Text(), QStringLiteral("a<$Name1$>b"));
}

// --- Formats of the selection ------------------------------------------------------------------

TEST_F(FormattedBox, SwitchesReadTrueOnlyForTheWholeSelection)
{
    select(0, 4);
    EXPECT_TRUE(box.SelBold());
    select(0, 6);
    EXPECT_FALSE(box.SelBold()); // mixed
    // Setting a switch on a mixed selection turns it on for all six characters and keeps them
    // selected. The calls that follow rely on this, as they do not select again.
    box.setSelBold(true);
    EXPECT_TRUE(box.SelBold());
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelStrikeThru(true);
    EXPECT_TRUE(box.SelItalic());
    EXPECT_TRUE(box.SelUnderline());
    EXPECT_TRUE(box.SelStrikeThru());
    // The selection "Fett n" ends inside the word. lookOf reads the first character of its match,
    // so "no" shows the last selected character, n at 5, and "rmal" shows one behind the
    // selection, which must be unchanged.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("no")), QStringLiteral("Arial 10 b i u s"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("rmal")), QStringLiteral("Arial 10"));
    box.setSelBold(false);
    EXPECT_FALSE(box.SelBold());
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Fett")), QStringLiteral("Arial 10 i u s"));
}

TEST(RichTextBoxFormats, SwitchWithoutSelectionFormatsWhatIsTypedNext)
{
    RichTextBox box;
    box.setText(QStringLiteral("a"));
    box.setSelStart(1);
    // With no selection there is nothing to format yet, so the box has to remember the switch at
    // the caret and report it before any text arrives. Moving the caret between this call and
    // setSelText would put that at risk.
    box.setSelUnderline(true);
    EXPECT_TRUE(box.SelUnderline());
    box.setSelText(QStringLiteral("Titel"));
    // Just the end of the look is compared, so the family and size in front of it do not matter
    // here.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Titel")).endsWith(u" u"), true);
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("a")).endsWith(u" u"), false);
}

TEST_F(FormattedBox, FontNameAndSizeOfTheSelection)
{
    select(0, 4);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box.SelFontSize(), 10);
    box.setSelFontName(QStringLiteral("Times New Roman"));
    box.setSelFontSize(14);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(box.SelFontSize(), 14);
    // Characters 0 to 3 are now Times New Roman 14, while 4 and 5 are still Arial 10. Values that
    // differ read as an empty name and a size of 0, which are also values that the setters ignore.
    select(0, 6);
    EXPECT_EQ(box.SelFontName(), QString()); // mixed
    EXPECT_EQ(box.SelFontSize(), 0);
}

TEST_F(FormattedBox, FontSizesOutOfRangeChangeNothing)
{
    select(0, 4);
    // The three sizes are tried in turn without a reset, so a single one getting through would
    // show in the check after the loop.
    for (double size : {0.0, -3.0, 1639.0})
        box.setSelFontSize(size);
    EXPECT_EQ(box.SelFontSize(), 10);
    box.setSelFontName(QString());
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Arial"));
}

TEST_F(FormattedBox, AlignmentOfTheSelectedParagraphs)
{
    // A caret is enough to align the paragraph it stands in. The second paragraph stays
    // left-aligned.
    select(0, 0);
    EXPECT_EQ(box.SelAlignment(), rtfLeft);
    box.setSelAlignment(rtfCenter);
    EXPECT_EQ(box.SelAlignment(), rtfCenter);
    EXPECT_EQ(paragraphLook(*box.document(), 1), QStringLiteral("l"));
    // The first paragraph takes 11 characters and its line end 2, so 15 reaches two characters
    // into "zwei". A paragraph counts as soon as part of it is selected. As the two now differ,
    // the alignment reads -1.
    select(0, 15); // both paragraphs
    EXPECT_EQ(box.SelAlignment(), -1);
    box.setSelAlignment(rtfRight);
    EXPECT_EQ(box.SelAlignment(), rtfRight);
    EXPECT_EQ(paragraphLook(*box.document(), 0), QStringLiteral("r"));
    EXPECT_EQ(paragraphLook(*box.document(), 1), QStringLiteral("r"));
    // 7 is ignored without an error, and both paragraphs keep the alignment set before.
    box.setSelAlignment(7);
    EXPECT_EQ(box.SelAlignment(), rtfRight);
}

TEST_F(FormattedBox, IndentInTwips)
{
    select(0, 0);
    box.setSelIndent(567);
    EXPECT_EQ(box.SelIndent(), 567);
    select(0, 15);
    // The first paragraph has 567 and the second none, so the mixed selection reads -1, as with
    // alignment.
    EXPECT_EQ(box.SelIndent(), -1);
    // The twips must come back exactly after being stored in the document as a pixel margin: at 15
    // twips a pixel, 567 is 37.8 pixels, so rounding to whole pixels would fail here. The writer
    // numbers fonts itself, hence \f1 although the input used \f0.
    EXPECT_TRUE(box.TextRTF().contains(QStringLiteral("\\pard\\li567\\f1")));
}

TEST_F(FormattedBox, BoxFontChangesAllText)
{
    box.setFontName(QStringLiteral("Courier"));
    box.setFontSize(9);
    EXPECT_EQ(box.FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(box.FontSize(), 9);
    // The box's font replaces the family and size that the RTF had given the characters, but
    // leaves switches such as bold alone.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Fett")), QStringLiteral("Courier 9 b"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("zwei")), QStringLiteral("Courier 9"));
}

TEST(RichTextBoxFormats, LockedKeepsSelectingButRefusesTyping)
{
    RichTextBox box;
    box.setText(QStringLiteral("fest"));
    box.setLocked(true);
    EXPECT_TRUE(box.Locked());
    // Locking takes away editing by the user and keeps keyboard selection. Calls from code are not
    // bound by it, as setText below shows.
    EXPECT_TRUE(box.textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_FALSE(box.textInteractionFlags() & Qt::TextEditable);
    box.setText(QStringLiteral("von Code")); // code still writes
    EXPECT_EQ(box.Text(), QStringLiteral("von Code"));
    box.setLocked(false);
    EXPECT_TRUE(box.textInteractionFlags() & Qt::TextEditable);
}

// --- Placeholders ------------------------------------------------------------------------------

TEST(RichTextBoxReplace, KeepsEachPlaceholdersFormat)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral(
        R"({\rtf1{\fonttbl{\f0 Arial;}}\qc{\b\fs28 <<Name>>}\par Kunde: {\i <<Name>>}, <<name>>})"));
    // The search respects case, so <<name>> stays and the count is 2. The value holds umlauts and
    // an ampersand, which must arrive as plain characters.
    EXPECT_EQ(box.replaceText(QStringLiteral("<<Name>>"), QStringLiteral("Müller & Söhne")), 2);
    EXPECT_EQ(box.Text(), QStringLiteral("Müller & Söhne\r\nKunde: Müller & Söhne, <<name>>"));
    // \fs28 gives 14 points. The second placeholder has no \fs and gets 12, and both get Arial
    // from the font table although no \f selects it.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Söhne")), QStringLiteral("Arial 14 b"));
    // The comma makes the search skip the heading and find the second occurrence. section keeps
    // the first three words of the look: family, size and the italic switch.
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("Müller & Söhne,")).section(u' ', 0, 2),
              QStringLiteral("Arial 12 i"));
    EXPECT_EQ(paragraphLook(*box.document(), 0), QStringLiteral("c"));
}

struct ReplaceCase
{
    const char *name;
    QString text;
    QString find;
    QString value;
    // The value replaceText must return: the number of occurrences replaced, which is 0 when
    // nothing matches.
    int count;
    QString result;
};

class RichTextBoxReplaceCases : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(RichTextBoxReplaceCases, ReplacesEveryOccurrenceOnce)
{
    RichTextBox box;
    box.setText(GetParam().text);
    EXPECT_EQ(box.replaceText(GetParam().find, GetParam().value), GetParam().count);
    EXPECT_EQ(box.Text(), GetParam().result);
}

// In "value_contains_placeholder" the search must go on behind the inserted value. Were it to look
// inside, it would keep finding <<A>> and never end. An empty search string matches nothing, so
// the text stays as it is and the count is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextBoxReplaceCases,
    testing::Values(ReplaceCase {"value_contains_placeholder", QStringLiteral("<<A>>-<<A>>"),
                                 QStringLiteral("<<A>>"), QStringLiteral("<<A>><<A>>"), 2,
                                 QStringLiteral("<<A>><<A>>-<<A>><<A>>")},
                    ReplaceCase {"removed", QStringLiteral("x<<A>>y<<A>>"), QStringLiteral("<<A>>"),
                                 QString(), 2, QStringLiteral("xy")},
                    ReplaceCase {"case_sensitive", QStringLiteral("<<a>>"), QStringLiteral("<<A>>"),
                                 QStringLiteral("1"), 0, QStringLiteral("<<a>>")},
                    ReplaceCase {"value_with_lines", QStringLiteral("[<<A>>]"),
                                 QStringLiteral("<<A>>"), QStringLiteral("1\r\n2"), 1,
                                 QStringLiteral("[1\r\n2]")},
                    ReplaceCase {"empty_find", QStringLiteral("abc"), QString(),
                                 QStringLiteral("x"), 0, QStringLiteral("abc")}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Files ---------------------------------------------------------------------------------------

class RichTextBoxFiles : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // A fresh directory for each test of the fixture, removed with its contents when the fixture
    // is destroyed. Fixed names such as a.rtf therefore do not clash between tests.
    QTemporaryDir dir;
    RichTextBox box;
};

TEST_F(RichTextBoxFiles, SavesAndLoadsRtf)
{
    box.setTextRTF(QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\qr\b Grüße\b0  €\par x})"));
    box.SaveFile(path(QStringLiteral("a.rtf")));
    const QByteArray bytes = readAll(path(QStringLiteral("a.rtf")));
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Characters beyond ASCII are written as Windows-1252 bytes in hex: fc for ü, df for ß and 80
    // for €. The second blank after \b0 is the one from the text.
    EXPECT_TRUE(bytes.contains("Gr\\'fc\\'dfe\\b0  \\'80\\par\r\n"));
    RichTextBox other;
    other.LoadFile(path(QStringLiteral("a.rtf")), rtfRTF);
    EXPECT_EQ(other.Text(), QStringLiteral("Grüße €\r\nx"));
    EXPECT_EQ(lookOf(*other.document(), QStringLiteral("Grüße")), QStringLiteral("Arial 12 b"));
    EXPECT_EQ(paragraphLook(*other.document(), 0), QStringLiteral("r"));
}

TEST_F(RichTextBoxFiles, SavesPlainTextAsWindows1252)
{
    box.setText(QStringLiteral("Grüße €\nZeile 2 Ж"));
    box.SaveFile(path(QStringLiteral("a.txt")), rtfText);
    // The lone LF is written as CR LF, and Ж, which Windows-1252 lacks, becomes a question mark.
    // The literal is split because a hex escape takes in as many hex digits as follow, so the e
    // would otherwise become part of \xdf.
    EXPECT_EQ(readAll(path(QStringLiteral("a.txt"))),
              QByteArray("Gr\xfc\xdf"
                         "e \x80\r\nZeile 2 ?"));
}

struct PlainFileCase
{
    const char *name;
    QByteArray bytes;
    QString text;
};

class PlainFiles : public testing::TestWithParam<PlainFileCase>
{
};

TEST_P(PlainFiles, LoadAsTextWhetherAskedForRtfOrText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("brief.doc"));
    writeAll(file, GetParam().bytes);
    // Asking for RTF must not fail on a file that holds none: both kinds have to give the same
    // text. The box starts with "alt" so that an empty file is seen to clear it.
    for (FileKind kind : {rtfRTF, rtfText}) {
        RichTextBox box;
        box.setText(QStringLiteral("alt"));
        box.LoadFile(file, kind);
        EXPECT_EQ(box.Text(), GetParam().text) << kind;
    }
}

// The same words come once as Windows-1252 and once as UTF-8, and the loader has to tell them
// apart by their bytes: fc cannot occur in valid UTF-8. A leading byte order mark is dropped and
// does not show up as text.
INSTANTIATE_TEST_SUITE_P(
    Files, PlainFiles,
    testing::Values(PlainFileCase {"empty", QByteArray(), QString()},
                    PlainFileCase {"windows1252",
                                   "Gr\xfc\xdf"
                                   "e \x80\r\nZeile 2",
                                   QStringLiteral("Grüße €\r\nZeile 2")},
                    PlainFileCase {"utf8",
                                   "Gr\xc3\xbc\xc3\x9f"
                                   "e \xe2\x82\xac\nZeile 2",
                                   QStringLiteral("Grüße €\r\nZeile 2")},
                    PlainFileCase {"utf8_bom", "\xef\xbb\xbfOK\r\n", QStringLiteral("OK\r\n")},
                    PlainFileCase {"ascii", "nur Text", QStringLiteral("nur Text")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RichTextBoxFiles, LoadingRtfAsTextShowsItsSource)
{
    writeAll(path(QStringLiteral("a.rtf")), "{\\rtf1 \\b x}");
    // The kind asked for decides here: with rtfText even genuine RTF is not interpreted, and its
    // control words appear as characters.
    box.LoadFile(path(QStringLiteral("a.rtf")), rtfText);
    EXPECT_EQ(box.Text(), QStringLiteral("{\\rtf1 \\b x}"));
}

TEST_F(RichTextBoxFiles, MissingFileIsErrorFiftyThree)
{
    box.setText(QStringLiteral("bleibt"));
    const QString file = path(QStringLiteral("fehlt.rtf"));
    try {
        box.LoadFile(file);
        // Without this line a LoadFile that returned normally would let the test pass, because the
        // checks on the error sit in the handler.
        FAIL() << "kein Fehler";
    } catch (const FileError &e) {
        EXPECT_EQ(e.number(), errFileNotFound);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Die Datei \"") + file
                      + QStringLiteral("\" wurde nicht gefunden."));
    }
    // A failed load must leave the box as it was, so the file has to be found before the old text
    // is dropped.
    EXPECT_EQ(box.Text(), QStringLiteral("bleibt"));
}

TEST_F(RichTextBoxFiles, UnreadableFileIsErrorSeventyFive)
{
    // A directory with a file's name exists but cannot be read as a file, so the error is
    // errFileAccess and not errFileNotFound.
    const QString folder = path(QStringLiteral("ordner.rtf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        box.LoadFile(folder);
        FAIL() << "kein Fehler";
    } catch (const FileError &e) {
        EXPECT_EQ(e.number(), errFileAccess);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Die Datei \"") + folder
                      + QStringLiteral("\" konnte nicht gelesen werden."));
    }
}

TEST_F(RichTextBoxFiles, FailedSaveIsErrorSeventyFiveAndLeavesNoFile)
{
    box.setText(QStringLiteral("x"));
    // The parent directories do not exist and SaveFile must not create them. Both kinds are tried,
    // since RTF and plain text have to report the same error.
    const QString file = path(QStringLiteral("kein/ordner/a.rtf"));
    for (FileKind kind : {rtfRTF, rtfText}) {
        try {
            box.SaveFile(file, kind);
            FAIL() << "kein Fehler";
        } catch (const FileError &e) {
            EXPECT_EQ(e.number(), errFileAccess);
            EXPECT_EQ(e.description(),
                      QStringLiteral("Die Datei \"") + file
                          + QStringLiteral("\" konnte nicht gespeichert werden."));
        }
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RichTextBoxFiles, SaveReplacesAnExistingFile)
{
    // None of the 5000 old bytes may turn up when the file is loaded again; the text must be just
    // "neu".
    writeAll(path(QStringLiteral("a.rtf")), QByteArray(5000, 'x'));
    box.setText(QStringLiteral("neu"));
    box.SaveFile(path(QStringLiteral("a.rtf")));
    RichTextBox other;
    other.LoadFile(path(QStringLiteral("a.rtf")));
    EXPECT_EQ(other.Text(), QStringLiteral("neu"));
}

// --- Clipboard -----------------------------------------------------------------------------------

TEST_F(FormattedBox, CopyAndPasteCarryRtf)
{
    select(0, 11);
    box.copy();
    // The clipboard owns this object, so it is not deleted here, and it should not be used once
    // the clipboard's contents change. The ASSERT ends the test before a null pointer could be
    // dereferenced.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(data->text(), QStringLiteral("Fett normal"));
    RichTextBox other;
    // Takes its data from the clipboard filled by copy above. The bold look in the new box shows
    // that paste prefers the RTF to the plain text offered beside it.
    other.paste();
    EXPECT_EQ(other.Text(), QStringLiteral("Fett normal"));
    EXPECT_EQ(lookOf(*other.document(), QStringLiteral("Fett")), QStringLiteral("Arial 10 b"));
}

TEST(RichTextBoxClipboard, HtmlIsPastedAsPlainText)
{
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<table><tr><td><b>fett</b></td></tr></table>"));
    data->setText(QStringLiteral("fett"));
    // setMimeData takes ownership of the object, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    RichTextBox box;
    box.paste();
    // Both forms are on offer, and the box has to take the text: no table and no bold may come
    // over from the HTML.
    EXPECT_EQ(box.Text(), QStringLiteral("fett"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("fett")).contains(u" b"), false);
}

} // namespace
