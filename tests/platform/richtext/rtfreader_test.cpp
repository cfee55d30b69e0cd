/*
 * Feeds short RTF sources to RichTextBox::setTextRTF and compares what the document then holds
 * with expected strings. The tables take four views of the same reader: the plain text, the
 * character format at a given piece of text, the format of a numbered paragraph, and the text left
 * over from malformed source. Formats are compared as compact strings from lookOf and
 * paragraphLook, so a case is little more than its source and its result. A few single tests check
 * rules that need two results, or call readRtf and looksLikeRtf directly.
 */
#include "platform/richtext/rtf.h"
#include "tests/platform/richtext/richtexttest.h"

#include <QByteArray>

using richtext::RichTextBox;
using namespace richtexttest;

namespace {

using richtexttest::PrintTo;

// fromLatin1 turns each byte into the character of the same number, so a raw byte 0xFC reaches the
// reader as U+00FC and 0x80 as U+0080. Non-ASCII source must therefore be given as bytes of the
// code page, not as UTF-8.
QString textOf(const QByteArray &rtf)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(rtf));
    return box.Text();
}

struct TextCase
{
    // Becomes the end of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char *name;
    QByteArray rtf;
    QString text;
};

class RtfText : public testing::TestWithParam<TextCase>
{
};

TEST_P(RtfText, GivesTheText)
{
    EXPECT_EQ(textOf(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfText,
    testing::Values(
        TextCase {"plain", R"({\rtf1\ansi Hallo Welt})", QStringLiteral("Hallo Welt")},
        TextCase {"paragraphs", R"({\rtf1 a\par b})", QStringLiteral("a\r\nb")},
        TextCase {"last_par_opens_nothing", R"({\rtf1 a\par })", QStringLiteral("a")},
        TextCase {"empty_last_paragraph", R"({\rtf1 a\par\par })", QStringLiteral("a\r\n")},
        TextCase {"line", R"({\rtf1 a\line b})", QStringLiteral("a\r\nb")},
        TextCase {"tab", R"({\rtf1 a\tab b})", QStringLiteral("a\tb")},
        TextCase {"escaped_braces", R"({\rtf1 \{x\}\\y})", QStringLiteral("{x}\\y")},
        TextCase {"cp1252_escapes", R"({\rtf1\ansi\ansicpg1252 Gr\'fc\'DFe \'80 \'84x\'93})",
                  QStringLiteral("Grüße € „x“")},
        TextCase {"raw_cp1252_bytes",
                  "{\\rtf1 Gr\xfc\xdf"
                  "e}",
                  QStringLiteral("Grüße")},
        TextCase {"unicode_with_fallback", R"({\rtf1\uc1 \u8364?\u1046?})", QStringLiteral("€Ж")},
        TextCase {"unicode_skips_escape", R"({\rtf1\uc1\u8364\'80x})", QStringLiteral("€x")},
        TextCase {"uc2_and_uc0", R"({\rtf1\uc2\u8364xx\uc0\u8364 y})", QStringLiteral("€€y")},
        TextCase {"uc_ends_with_group", R"({\rtf1{\uc1\u246}x})", QStringLiteral("öx")},
        TextCase {"surrogate_pair", R"({\rtf1\u-10179?\u-8704?})", QStringLiteral("😀")},
        TextCase {"negative_bmp", R"({\rtf1\u-1?})", QString(QChar(0xFFFF))},
        TextCase {"named_characters",
                  R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                  QStringLiteral("—–•‘’“”")},
        TextCase {"special_symbols", R"({\rtf1 a\~b\-c\_d})",
                  QStringLiteral("a\u00A0b\u00ADc\u2011d")},
        TextCase {"tables_skipped",
                  "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                  "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}{\\author Wer}}"
                  "{\\*\\generator Riched20 10.0;}{\\*\\unbekannt versteckt}Text}",
                  QStringLiteral("Text")},
        TextCase {"unknown_words_ignored", R"({\rtf1 \foo12 a\barx  b})", QStringLiteral("a b")},
        TextCase {"field_result_only",
                  R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt Verweis}}})",
                  QStringLiteral("Verweis")},
        TextCase {"picture_skipped", R"({\rtf1 {\pict\wmetafile8\picw10 0102ff}Bild})",
                  QStringLiteral("Bild")},
        TextCase {"table_cells", R"({\rtf1 \trowd\cellx1000\cellx2000 A\cell B\cell\row C})",
                  QStringLiteral("A\tB\t\r\nC")},
        TextCase {"binary_skipped", "{\\rtf1 a\\bin3 {}\\b}", QStringLiteral("ab")},
        TextCase {"source_line_ends_ignored", "{\\rtf1 a\r\nb\rc\nd}", QStringLiteral("abcd")},
        TextCase {"escaped_line_end_is_par", "{\\rtf1 a\\\r\nb}", QStringLiteral("a\r\nb")},
        TextCase {"after_document_ignored", R"({\rtf1 a}b)", QStringLiteral("a")},
        TextCase {"bullet_text_kept",
                  R"({\rtf1 {\*\pn\pnlvlblt{\pntxtb\'B7}}{\pntext\f0\'B7\tab}Punkt})",
                  QStringLiteral("·\tPunkt")},
        TextCase {"leading_blanks", "\r\n  {\\rtf1 x}", QStringLiteral("x")},
        TextCase {"paragraph_separator_char", R"({\rtf1 a\u8233?b})", QStringLiteral("a\r\nb")}),
    [](const auto &info) { return std::string(info.param.name); });

struct LookCase
{
    const char *name;
    QByteArray rtf;
    QString text; // first occurrence in the document
    // Family and size in points, then only the attributes that are set; a dash stands for no
    // family.
    QString look;
};

class RtfLook : public testing::TestWithParam<LookCase>
{
};

// lookOf takes the first place where the text occurs, so a case's letter must not turn up earlier
// in its own text.
TEST_P(RtfLook, GivesTheFormat)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(GetParam().rtf));
    EXPECT_EQ(lookOf(*box.document(), GetParam().text), GetParam().look);
}

// The outer group stays open here; a case appends its own source and the closing brace. \deff0
// makes Arial the font of text that names none.
const QByteArray fonts =
    R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}{\f2 Gr\'fcn Sans;}})";
// Belongs inside the group that fonts opens. The empty first entry is colour 0, the automatic one,
// so red is 1 and blue is 2.
const QByteArray colors = R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})";

INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfLook,
    testing::Values(
        LookCase {"default_font", fonts + "abc}", "a", "Arial 12"},
        LookCase {"font_and_size", fonts + R"(\f1\fs20 abc})", "a", "Courier New 10"},
        LookCase {"escaped_font_name", fonts + R"(\f2 abc})", "a", "Grün Sans 12"},
        LookCase {"half_points", fonts + R"(\fs17 abc})", "a", "Arial 8.5"},
        LookCase {"plain_resets", fonts + R"(\f1\fs40\b\i a\plain b})", "b", "Arial 12"},
        LookCase {"bold", fonts + R"(\b a\b0 b\b1 c})", "c", "Arial 12 b"},
        LookCase {"bold_off", fonts + R"(\b a\b0 b\b1 c})", "b", "Arial 12"},
        LookCase {"italic", fonts + R"(\i a\i0 b})", "a", "Arial 12 i"},
        LookCase {"underline", fonts + R"(\ul a\ulnone b})", "a", "Arial 12 u"},
        LookCase {"underline_off", fonts + R"(\ul a\ulnone b\ul c\ul0 d})", "d", "Arial 12"},
        LookCase {"double_underline", fonts + R"(\uldb a})", "a", "Arial 12 u"},
        LookCase {"underline_colour_no_underline", fonts + R"(\ulc1 a})", "a", "Arial 12"},
        LookCase {"strike", fonts + R"(\strike a\strike0 b})", "a", "Arial 12 s"},
        LookCase {"superscript", fonts + R"(\super a\nosupersub b})", "a", "Arial 12 sup"},
        LookCase {"subscript", fonts + R"(\sub a})", "a", "Arial 12 sub"},
        LookCase {"colour", fonts + colors + R"(\cf1 a\cf0 b})", "a", "Arial 12 fg=#ff0000"},
        LookCase {"colour_auto", fonts + colors + R"(\cf1 a\cf0 b})", "b", "Arial 12"},
        LookCase {"highlight", fonts + colors + R"(\highlight2 a})", "a", "Arial 12 bg=#0000ff"},
        LookCase {"cb_background", fonts + colors + R"(\cb1 a})", "a", "Arial 12 bg=#ff0000"},
        LookCase {"colour_out_of_table", fonts + colors + R"(\cf9 a})", "a", "Arial 12"},
        LookCase {"group_scope", fonts + R"({\b\fs30 a}b})", "b", "Arial 12"},
        LookCase {"group_inside", fonts + R"({\b\fs30 a}b})", "a", "Arial 15 b"},
        LookCase {"unknown_font_number", fonts + R"(\f7 a})", "a", "- 12"},
        LookCase {"font_table_without_groups",
                  R"({\rtf1{\fonttbl\f0\froman Times New Roman;\f1\fswiss Arial;}\f1 a})", "a",
                  "Arial 12"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ParagraphCase
{
    const char *name;
    QByteArray rtf;
    // Counted from 0.
    int paragraph;
    // Alignment letter first, then only the values that are set, in twips (1440 to the inch).
    QString look;
};

class RtfParagraph : public testing::TestWithParam<ParagraphCase>
{
};

TEST_P(RtfParagraph, GivesTheParagraphFormat)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(GetParam().rtf));
    EXPECT_EQ(paragraphLook(*box.document(), GetParam().paragraph), GetParam().look);
}

// Paragraphs 0 to 4. \pard brings b back to the left; without it a paragraph would keep the
// alignment of the one before.
const QByteArray alignments = R"({\rtf1 \qc a\par\pard b\par\qr c\par\qj d\par\ql e})";
const QByteArray indents = R"({\rtf1 \li720\ri360\fi-360\sb120\sa240 a\par\pard b})";

// A paragraph takes the format in force when its \par is read, so \qc after the text still centres
// it; a last one without \par takes what is in force at the end. \tqr, \tqc and \tqdec qualify
// just the next \tx, and a bare \tx is a left stop. A huge indent is clamped to 31680 twips, which
// is 22 inches.
INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfParagraph,
    testing::Values(
        ParagraphCase {"centred", alignments, 0, "c"},
        ParagraphCase {"pard_resets", alignments, 1, "l"},
        ParagraphCase {"right", alignments, 2, "r"},
        ParagraphCase {"justified", alignments, 3, "j"},
        ParagraphCase {"left_again", alignments, 4, "l"},
        ParagraphCase {"indents", indents, 0, "l li=720 ri=360 fi=-360 sb=120 sa=240"},
        ParagraphCase {"indents_reset", indents, 1, "l"},
        ParagraphCase {"tab_stops", R"({\rtf1 \tx1440\tqr\tx4320\tqc\tx5000\tqdec\tx6000 a})", 0,
                       "l tabs=L1440,R4320,C5000,D6000"},
        ParagraphCase {"format_at_par_counts", R"({\rtf1 a\qc\par b})", 0, "c"},
        ParagraphCase {"last_paragraph_without_par", R"({\rtf1 a\par\qr b})", 1, "r"},
        ParagraphCase {"huge_indent_clamped", R"({\rtf1 \li99999999 a})", 0, "l li=31680"}),
    [](const auto &info) { return std::string(info.param.name); });

// \pard resets paragraph properties only, so the bold switched on in the first paragraph still
// holds in the second. Resetting characters is the job of \plain.
TEST(RtfRead, PardKeepsTheCharacterFormat)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\b\qc a\par\pard b})"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("b")), QStringLiteral("Arial 12 b"));
}

// On false the earlier content must survive. The header has to come first, with nothing but blanks
// ahead of it, so RTF further on in a text does not count; {\rt is one letter short of it.
TEST(RtfRead, NoRtfLeavesTheDocumentAlone)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("bleibt"));
    EXPECT_FALSE(richtext::readRtf(u"Hallo {\\rtf1 x}", doc));
    EXPECT_FALSE(richtext::readRtf(u"", doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("bleibt"));
    EXPECT_TRUE(richtext::looksLikeRtf(u" \r\n{\\rtf1}"));
    EXPECT_FALSE(richtext::looksLikeRtf(u"{\\rt"));
}

// Malformed input: read in bounded time and memory, whatever text can be had.
struct MalformedCase
{
    const char *name;
    QByteArray rtf;
    QString text;
};

class RtfMalformed : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(RtfMalformed, IsReadWithoutHarm)
{
    EXPECT_EQ(textOf(GetParam().rtf), GetParam().text);
}

// nested(2, true) gives {\rtf1 {{\b x}}y}, with y outside the bold groups. Without closed, y is
// still in the innermost group and the one last brace ends only that.
QByteArray nested(int depth, bool closed)
{
    return "{\\rtf1 " + QByteArray(depth, '{') + "\\b x" + (closed ? QByteArray(depth, '}') : "")
        + "y}";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfMalformed,
    testing::Values(
        MalformedCase {"unclosed_groups", R"({\rtf1 {\b a{\i b)", QStringLiteral("ab")},
        MalformedCase {"extra_closing_braces", R"({\rtf1 a}}}} b)", QStringLiteral("a")},
        MalformedCase {"deep_nesting", nested(100000, true), QStringLiteral("xy")},
        MalformedCase {"deep_nesting_unclosed", nested(100000, false), QStringLiteral("xy")},
        MalformedCase {"huge_bin", R"({\rtf1 a\bin999999999999 bcd})", QStringLiteral("a")},
        MalformedCase {"negative_bin", R"({\rtf1 a\bin-5 b})", QStringLiteral("ab")},
        MalformedCase {"u_minus_65536", R"({\rtf1 a\u-65536?b})", QStringLiteral("ab")},
        MalformedCase {"u_out_of_range", R"({\rtf1 a\u99999999?b})", QStringLiteral("ab")},
        MalformedCase {"lone_surrogate", R"({\rtf1 a\u-10179?b})", QStringLiteral("a\uFFFDb")},
        MalformedCase {"frame_characters", R"({\rtf1 \u64976?\u65532?})",
                       QStringLiteral("\uFFFD\uFFFD")},
        MalformedCase {"truncated_hex_one_digit", R"({\rtf1 a\'4)", QStringLiteral("a")},
        MalformedCase {"truncated_hex_none", R"({\rtf1 a\')", QStringLiteral("a")},
        MalformedCase {"invalid_hex", R"({\rtf1 a\'zzb})", QStringLiteral("azzb")},
        MalformedCase {"nul_escape", R"({\rtf1 a\'00b})", QStringLiteral("ab")},
        MalformedCase {"trailing_backslash", "{\\rtf1 a\\", QStringLiteral("a")},
        MalformedCase {"huge_parameters",
                       R"({\rtf1 \fs99999999999999999999\li-99999999999\uc99999999 \u65 abc})",
                       QStringLiteral("A")},
        MalformedCase {"long_control_word", "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}",
                       QStringLiteral("ab")},
        MalformedCase {"many_tab_stops", "{\\rtf1 " + QByteArray("\\tx100").repeated(5000) + " a}",
                       QStringLiteral("a")},
        MalformedCase {"garbage_bytes",
                       QByteArray("{\\rtf1 ") + QByteArray("\x01\x02\xff\x7f\x81", 5),
                       QStringLiteral("ÿ")},
        MalformedCase {"empty", "", QString()},
        MalformedCase {"plain_text_is_text", "Hallo\r\nWelt", QStringLiteral("Hallo\r\nWelt")}),
    [](const auto &info) { return std::string(info.param.name); });

// Groups beyond the depth the reader stores must still be counted: otherwise the 100000 closing
// braces would not match the opening ones, and y would be lost or get the wrong format. The source
// has no font table, hence the dash for the family.
TEST(RtfRead, DeepNestingKeepsTheFormatOfTheLimit)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(nested(100000, true)));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("x")), QStringLiteral("- 12 b"));
    EXPECT_EQ(lookOf(*box.document(), QStringLiteral("y")), QStringLiteral("- 12"));
}

} // namespace
