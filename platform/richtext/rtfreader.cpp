/*
 * Turns RTF source into the content of a QTextDocument in one forward pass. The reader walks the
 * characters once: braces save and restore a formatting state, backslashes lead to control words
 * and symbols, and the rest is literal text for the current destination. Text gathers in a run
 * until its format changes or its paragraph ends, and is then inserted through one cursor. Fonts
 * and colours stay table numbers until that insertion, so their table entries must have been read
 * by then. The entry points check the start of the text first and clear the document after that,
 * so a refused input leaves it unchanged.
 */
#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <vector>

namespace richtext {

namespace rtfread {

// Groups deeper than this are counted, not stacked: their formatting is that of the group at
// the limit. Real documents nest a dozen levels.
constexpr int maxDepth = 256;
// The rich-edit control keeps at most 32 tab stops per paragraph.
constexpr int maxTabs = 32;
// 22 inches, the largest indent word processors accept.
constexpr int maxTwips = 31680;
// 12 points, used until the first \fs, after \plain and for \fs without a number.
constexpr int defaultHalfPoints = 24;
// 1638 points, the same upper limit that the box's SelFontSize accepts.
constexpr int maxHalfPoints = 3276;
// 1440 twips are an inch, here 96 pixels: \li720 becomes 720 / 15 = 48 pixels.
constexpr double twipsPerPixel = 15.0;

// Where literal characters go. It is part of State, so the closing brace of a table or a skipped
// group brings back the destination of the group around it.
enum class Dest { Text, FontTable, ColorTable, Skip };

// Character formats as the source names them, with fonts and colours still unresolved numbers.
// addChar() compares whole sets to decide whether a new run begins, so a field added here takes
// part in that comparison by itself.
struct CharProps
{
    int font = -1; // -1: the \deff font
    int halfPoints = defaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0; // index into the colour table, 0 = automatic
    int highlight = 0;
    int vertical = 0; // 0 normal, 1 superscript, 2 subscript
    bool operator==(const CharProps &) const = default;
};

// Paragraph formats, applied when the paragraph ends: the values in force at \par count, not those
// at its first character. Distances are twips, but the positions in tabs are already pixels.
struct ParProps
{
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int left = 0; // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    QList<QTextOption::Tab> tabs;
    // Kind of the next \tx, set by the \tq words before it and back to left after each \tx.
    QTextOption::TabType pendingTab = QTextOption::LeftTab;
};

// Everything a closing brace restores. What has to outlive a group, such as the font and colour
// tables, the default font number and the pending skip, is kept in Reader instead.
struct State
{
    CharProps chr;
    ParProps par;
    int uc = 1;
    Dest dest = Dest::Text;
};

enum class Word {
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Pard,
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Cf,
    Highlight,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Tx,
    Tb,
    Tqr,
    Tqc,
    Tqdec,
    Uc,
    U,
    Deff,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    SkipDest,
};

// Known control words, case-sensitive, built at the first call and shared from then on. Several
// spellings lead to one Word, so the fancier underlines all become a plain one and \sect and \page
// end a paragraph like \par.
const QHash<QString, Word> &words()
{
    static const QHash<QString, Word> table = [] {
        QHash<QString, Word> t = {
            {QStringLiteral("par"), Word::Par},
            {QStringLiteral("sect"), Word::Par},
            {QStringLiteral("page"), Word::Par},
            {QStringLiteral("line"), Word::Line},
            {QStringLiteral("tab"), Word::Tab},
            {QStringLiteral("cell"), Word::Cell},
            {QStringLiteral("nestcell"), Word::Cell},
            {QStringLiteral("row"), Word::Row},
            {QStringLiteral("nestrow"), Word::Row},
            {QStringLiteral("pard"), Word::Pard},
            {QStringLiteral("plain"), Word::Plain},
            {QStringLiteral("f"), Word::F},
            {QStringLiteral("fs"), Word::Fs},
            {QStringLiteral("b"), Word::B},
            {QStringLiteral("i"), Word::I},
            {QStringLiteral("ul"), Word::Ul},
            {QStringLiteral("uld"), Word::Ul},
            {QStringLiteral("uldb"), Word::Ul},
            {QStringLiteral("uldash"), Word::Ul},
            {QStringLiteral("ulth"), Word::Ul},
            {QStringLiteral("ulw"), Word::Ul},
            {QStringLiteral("ulwave"), Word::Ul},
            {QStringLiteral("ulnone"), Word::UlNone},
            {QStringLiteral("strike"), Word::Strike},
            {QStringLiteral("striked"), Word::Strike},
            {QStringLiteral("super"), Word::Super},
            {QStringLiteral("sub"), Word::Sub},
            {QStringLiteral("nosupersub"), Word::NoSuperSub},
            {QStringLiteral("cf"), Word::Cf},
            {QStringLiteral("highlight"), Word::Highlight},
            {QStringLiteral("cb"), Word::Highlight},
            {QStringLiteral("ql"), Word::Ql},
            {QStringLiteral("qc"), Word::Qc},
            {QStringLiteral("qr"), Word::Qr},
            {QStringLiteral("qj"), Word::Qj},
            {QStringLiteral("li"), Word::Li},
            {QStringLiteral("ri"), Word::Ri},
            {QStringLiteral("fi"), Word::Fi},
            {QStringLiteral("sb"), Word::Sb},
            {QStringLiteral("sa"), Word::Sa},
            {QStringLiteral("tx"), Word::Tx},
            {QStringLiteral("tb"), Word::Tb},
            {QStringLiteral("tqr"), Word::Tqr},
            {QStringLiteral("tqc"), Word::Tqc},
            {QStringLiteral("tqdec"), Word::Tqdec},
            {QStringLiteral("uc"), Word::Uc},
            {QStringLiteral("u"), Word::U},
            {QStringLiteral("deff"), Word::Deff},
            {QStringLiteral("fonttbl"), Word::FontTable},
            {QStringLiteral("colortbl"), Word::ColorTable},
            {QStringLiteral("red"), Word::Red},
            {QStringLiteral("green"), Word::Green},
            {QStringLiteral("blue"), Word::Blue},
        };
        // Destinations whose content is not text of the document.
        for (const char *skipped : {"stylesheet",
                                    "info",
                                    "pict",
                                    "object",
                                    "header",
                                    "headerl",
                                    "headerr",
                                    "headerf",
                                    "footer",
                                    "footerl",
                                    "footerr",
                                    "footerf",
                                    "footnote",
                                    "annotation",
                                    "fldinst",
                                    "xe",
                                    "tc",
                                    "txe",
                                    "rxe",
                                    "listtable",
                                    "listoverridetable",
                                    "rsidtbl",
                                    "generator",
                                    "themedata",
                                    "colorschememapping",
                                    "latentstyles",
                                    "datastore",
                                    "xmlnstbl",
                                    "revtbl",
                                    "filetbl",
                                    "nonshppict",
                                    "shp",
                                    "bkmkstart",
                                    "bkmkend",
                                    "falt",
                                    "panose",
                                    "atnid",
                                    "atnauthor",
                                    "comment",
                                    "template",
                                    "docvar",
                                    "userprops",
                                    "pn"})
            t.insert(QString::fromLatin1(skipped), Word::SkipDest);
        return t;
    }();
    return table;
}

// Control words that stand for one character.
const QHash<QString, char16_t> &symbols()
{
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},
        {QStringLiteral("bullet"), 0x2022},    {QStringLiteral("lquote"), 0x2018},
        {QStringLiteral("rquote"), 0x2019},    {QStringLiteral("ldblquote"), 0x201C},
        {QStringLiteral("rdblquote"), 0x201D}, {QStringLiteral("emspace"), 0x2003},
        {QStringLiteral("enspace"), 0x2002},   {QStringLiteral("qmspace"), 0x2005},
    };
    return table;
}

// ASCII letters alone, unlike QChar::isLetter: an unescaped umlaut right after a control word must
// end the word, not become part of it.
bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// ASCII digits alone, because control() computes the value by subtracting u'0'.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value 0 to 15, or -1 for a character that is no hex digit; symbol() uses the -1 to recognise
// a malformed \'xx.
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Where the root group starts, or -1 when the text is no RTF document.
qsizetype rtfStart(QStringView text)
{
    // With nothing but blanks, i ends at text.size(); slicing there gives an empty view, which
    // fails the test and yields -1.
    qsizetype i = 0;
    while (i < text.size()
           && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    return text.sliced(i).startsWith(u"{\\rtf") ? i : -1;
}

// Reads one document and is then used up: position, tables and group stack are not reset for a
// second run. It keeps a view of the source, so the source must outlive it.
class Reader
{
public:
    Reader(QStringView in, QTextDocument &doc)
        : in_(in)
        , cursor_(&doc)
    { }

    void run(qsizetype start)
    {
        // Points at the opening brace itself, so the root group is pushed too and the stack holds
        // one entry while the root is open.
        pos_ = start;
        // Bundles all insertions into one edit, so the document announces its change at the end
        // and not after each run.
        cursor_.beginEditBlock();
        while (pos_ < in_.size()) {
            const QChar c = in_[pos_++];
            if (c == u'{') {
                skip_ = 0;
                if (int(stack_.size()) < maxDepth)
                    stack_.push_back(state_);
                else
                    ++overflow_;
            } else if (c == u'}') {
                skip_ = 0;
                // Closes the counted groups first. At 258 open groups 256 are stacked and 2
                // counted, so the next two closing braces lower the count and the third restores a
                // state.
                if (overflow_ > 0) {
                    --overflow_;
                    continue;
                }
                // The last entry may lack its semicolon. If the semicolon was there, the collected
                // name is empty by now and the known font stays as it is.
                if (state_.dest == Dest::FontTable)
                    commitFont();
                // The document's group closes: what follows is not read.
                if (stack_.size() <= 1)
                    break;
                // At the root's brace the loop has ended before this, so finish() still sees the
                // paragraph formats in force at the end of the text.
                state_ = stack_.back();
                stack_.pop_back();
            } else if (c == u'\\') {
                control();
            } else if (c != u'\r' && c != u'\n') {
                // Unescaped CR and LF merely wrap the source; they are neither text nor units to
                // be skipped.
                literal(c);
            }
        }
        finish();
        cursor_.endEditBlock();
    }

private:
    bool skipUnit()
    {
        if (skip_ <= 0)
            return false;
        --skip_;
        return true;
    }

    // Reads what follows a backslash: one symbol character, or a word of letters with an optional
    // signed number and one optional space. \fi-360 gives the word fi and the parameter -360.
    void control()
    {
        if (pos_ >= in_.size())
            return;
        if (!isLetter(in_[pos_])) {
            symbol(in_[pos_++]);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        const QStringView word = in_.sliced(start, pos_ - start);
        bool hasParam = false;
        bool negative = false;
        long long value = 0;
        // A minus sign belongs to the word only when a digit follows; in \par-x it stays text.
        if (pos_ + 1 < in_.size() && in_[pos_] == u'-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasParam = true;
            // Further digits are read but no longer counted, so the value stays below 10^12 and
            // cannot overflow, however long the number is.
            if (value < 100000000000LL)
                value = value * 10 + (in_[pos_].unicode() - u'0');
            ++pos_;
        }
        // One space ends the word and is not text; a second one is.
        if (pos_ < in_.size() && in_[pos_] == u' ')
            ++pos_;
        if (negative)
            value = -value;
        // The lower bound is symmetric to the upper one, so out-of-range numbers end at the
        // nearest limit and do not wrap round.
        const int param = int(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
        // Comes before the skip test and before handle() drops words of skipped groups: the data
        // must be jumped over even there, since its bytes may look like braces and upset the
        // nesting.
        if (word == u"bin") {
            // Binary data: skipped, never more than what is left.
            const qsizetype length = std::max<long long>(0, value);
            pos_ += std::min<qsizetype>(length, in_.size() - pos_);
            // The word together with its data is one unit.
            skipUnit();
            return;
        }
        if (skipUnit())
            return;
        handle(word, hasParam, param);
    }

    void symbol(QChar c)
    {
        // \'e4 gives 14 * 16 + 4 = 228, the letter ä. If the first digit is bad nothing more is
        // consumed; if the second is bad the first is lost and no character results.
        if (c == u'\'') {
            int byte = -1;
            if (pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
                const int high = hexValue(in_[pos_++]);
                if (pos_ < in_.size() && hexValue(in_[pos_]) >= 0)
                    byte = high * 16 + hexValue(in_[pos_++]);
            }
            // skipUnit() stands first so that a malformed \'xx also counts as a unit.
            if (skipUnit() || byte < 0)
                return;
            const QString decoded = text::fromCp1252(QByteArray(1, char(byte)));
            // Passed as escaped: it was counted above, and a semicolon written as \'3b is part of
            // a font name, not its end.
            literal(decoded.at(0), true);
            return;
        }
        if (skipUnit())
            return;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            literal(c, true);
            break;
        case u'~':
            literal(QChar(0x00A0), true);
            break;
        case u'-':
            literal(QChar(0x00AD), true);
            break;
        case u'_':
            literal(QChar(0x2011), true);
            break;
        case u'*':
            // Switches off the rest of the group. handle() then ignores the word after \*,
            // whichever it is, and the closing brace ends the skipping.
            state_.dest = Dest::Skip;
            break;
        case u'\r':
        case u'\n':
            // A backslash before a line end means \par. With CR LF the CR makes the paragraph and
            // run() passes over the LF, so one paragraph results.
            if (state_.dest == Dest::Text)
                paragraph();
            break;
        default:
            break;
        }
    }

    // Carries out one control word. Formats change state_ alone and reach the document when the
    // run or paragraph they apply to is written.
    void handle(QStringView word, bool hasParam, int param)
    {
        // Words over 32 letters cannot be in the tables, so no key is built for them.
        if (state_.dest == Dest::Skip || word.size() > 32)
            return;
        const QString key = word.toString();
        const auto found = words().constFind(key);
        if (found == words().cend()) {
            const auto symbol = symbols().constFind(key);
            if (symbol != symbols().cend() && state_.dest == Dest::Text)
                addChar(QChar(*symbol));
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        CharProps &chr = state_.chr;
        ParProps &par = state_.par;
        switch (*found) {
        case Word::Par:
        case Word::Row:
            if (state_.dest == Dest::Text)
                paragraph();
            break;
        case Word::Line:
            // A line separator keeps both lines in one paragraph, so they share its formats.
            if (state_.dest == Dest::Text)
                addChar(QChar(QChar::LineSeparator));
            break;
        case Word::Tab:
        case Word::Cell:
            if (state_.dest == Dest::Text)
                addChar(u'\t');
            break;
        case Word::Pard:
            par = ParProps {};
            break;
        case Word::Plain:
            chr = CharProps {};
            break;
        case Word::F:
            // Within the font table \fN starts an entry, so the one before it is stored first in
            // case it had no semicolon.
            if (state_.dest == Dest::FontTable) {
                commitFont();
                fontNumber_ = param;
            } else {
                chr.font = std::max(param, 0);
            }
            break;
        case Word::Fs:
            // \fs19 is 9.5 points; sizes below 1 point or above 1638 are brought to that limit.
            chr.halfPoints = hasParam ? std::clamp(param, 2, maxHalfPoints) : defaultHalfPoints;
            break;
        case Word::B:
            chr.bold = on;
            break;
        case Word::I:
            chr.italic = on;
            break;
        case Word::Ul:
            chr.underline = on;
            break;
        case Word::UlNone:
            chr.underline = false;
            break;
        case Word::Strike:
            chr.strike = on;
            break;
        case Word::Super:
            chr.vertical = 1;
            break;
        case Word::Sub:
            chr.vertical = 2;
            break;
        case Word::NoSuperSub:
            chr.vertical = 0;
            break;
        case Word::Cf:
            chr.color = std::max(param, 0);
            break;
        case Word::Highlight:
            chr.highlight = std::max(param, 0);
            break;
        case Word::Ql:
            par.align = 0;
            break;
        case Word::Qr:
            par.align = 1;
            break;
        case Word::Qc:
            par.align = 2;
            break;
        case Word::Qj:
            par.align = 3;
            break;
        case Word::Li:
            par.left = std::clamp(param, -maxTwips, maxTwips);
            break;
        case Word::Ri:
            par.right = std::clamp(param, -maxTwips, maxTwips);
            break;
        case Word::Fi:
            par.first = std::clamp(param, -maxTwips, maxTwips);
            break;
        case Word::Sb:
            par.before = std::clamp(param, 0, maxTwips);
            break;
        case Word::Sa:
            par.after = std::clamp(param, 0, maxTwips);
            break;
        case Word::Tx:
            // Tab stops beyond the limit are dropped, but the pending kind is still reset below.
            // \tqr\tx1440 gives a right tab at 96 pixels.
            if (par.tabs.size() < maxTabs) {
                QTextOption::Tab tab(std::clamp(param, 0, maxTwips) / twipsPerPixel,
                                     par.pendingTab);
                // Decimal tabs line up at the comma, as in 12,50.
                if (par.pendingTab == QTextOption::DelimiterTab)
                    tab.delimiter = u',';
                par.tabs.append(tab);
            }
            par.pendingTab = QTextOption::LeftTab;
            break;
        case Word::Tb:
            par.pendingTab = QTextOption::LeftTab;
            break;
        case Word::Tqr:
            par.pendingTab = QTextOption::RightTab;
            break;
        case Word::Tqc:
            par.pendingTab = QTextOption::CenterTab;
            break;
        case Word::Tqdec:
            par.pendingTab = QTextOption::DelimiterTab;
            break;
        case Word::Uc:
            state_.uc = std::clamp(param, 0, 255);
            break;
        case Word::U: {
            const int code = param < 0 ? param + 65536 : param;
            if (code >= 0 && code <= 0xFFFF)
                literal(QChar(char16_t(code)), true);
            // Set even when the number was out of range and gave no character, so its replacement
            // text does not appear either.
            skip_ = state_.uc;
            break;
        }
        case Word::Deff:
            deff_ = std::max(param, 0);
            break;
        case Word::FontTable:
            state_.dest = Dest::FontTable;
            fontName_.clear();
            break;
        case Word::ColorTable:
            state_.dest = Dest::ColorTable;
            // Each semicolon ends one entry, so the colours must start clean here and after each
            // entry.
            resetColor();
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (state_.dest == Dest::ColorTable) {
                const int v = std::clamp(param, 0, 255);
                (*found == Word::Red ? red_ : *found == Word::Green ? green_ : blue_) = v;
                colorGiven_ = true;
            }
            break;
        case Word::SkipDest:
            state_.dest = Dest::Skip;
            break;
        }
    }

    // A character of the input; escaped ones may be the separators of the tables as text.
    void literal(QChar c, bool escaped = false)
    {
        // Escaped characters were already counted by the caller; counting them again would drop
        // too much.
        if (!escaped && skipUnit())
            return;
        switch (state_.dest) {
        case Dest::Text:
            addChar(c);
            break;
        case Dest::FontTable:
            // An escaped semicolon belongs to the name. Names stop growing at 1000 characters,
            // though the input is still consumed.
            if (c == u';' && !escaped)
                commitFont();
            else if (fontName_.size() < 1000)
                fontName_ += c;
            break;
        case Dest::ColorTable:
            if (c == u';' && !escaped) {
                // An entry without components becomes an invalid colour but keeps its place. In
                // "\colortbl ;\red255;" entry 0 is automatic and \cf1 finds red.
                colors_.append(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
                resetColor();
            }
            break;
        case Dest::Skip:
            break;
        }
    }

    // Adds one character to the pending run and starts a new run when the formats differ. Because
    // the resulting formats are compared, \b\b0 with no text between does not split a run.
    void addChar(QChar c)
    {
        const char16_t u = c.unicode();
        // insertText() would open a block here by itself, without the paragraph formats and
        // unknown to blockClosed_.
        if (u == QChar::ParagraphSeparator) {
            paragraph();
            return;
        }
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            return; // control characters are no text
        // Characters the document keeps for its own structure or objects.
        if (u == 0xFDD0 || u == 0xFDD1 || u == QChar::ObjectReplacementCharacter)
            c = QChar(QChar::ReplacementCharacter);
        if (run_.isEmpty())
            runProps_ = state_.chr;
        else if (!(runProps_ == state_.chr)) {
            flushRun();
            runProps_ = state_.chr;
        }
        run_ += c;
    }

    // Writes the pending run with the formats it was begun with, not the current ones. The
    // surrogate check waits until here because the two halves of a pair arrive one at a time; a
    // half without its partner becomes U+FFFD.
    void flushRun()
    {
        if (run_.isEmpty())
            return;
        ensureBlock();
        for (qsizetype i = 0; i < run_.size(); ++i) {
            const QChar c = run_.at(i);
            if (c.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                run_[i] = QChar(QChar::ReplacementCharacter);
        }
        cursor_.insertText(run_, charFormat(runProps_));
        run_.clear();
    }

    // Opens the block after a \par only once something follows. "a\par b\par" therefore gives two
    // paragraphs, without an empty third.
    void ensureBlock()
    {
        if (blockClosed_) {
            cursor_.insertBlock();
            blockClosed_ = false;
        }
    }

    // Ends the current paragraph. The text must be written first, and the block opened even
    // without text, or a second \par in a row would format the previous paragraph again and not
    // make an empty one.
    void paragraph()
    {
        flushRun();
        ensureBlock();
        cursor_.setBlockFormat(blockFormat(state_.par));
        // Gives an empty paragraph the current font, so its line has the right height.
        cursor_.setBlockCharFormat(charFormat(state_.chr));
        blockClosed_ = true;
    }

    // The last paragraph may end without \par; a \par at the very end closes the last paragraph
    // and opens none.
    void finish()
    {
        flushRun();
        // length() counts the block's end too, so 1 means empty. A closed block already got its
        // formats from its own \par.
        if (!blockClosed_ && cursor_.block().length() > 1)
            cursor_.setBlockFormat(blockFormat(state_.par));
    }

    // Resolves the numbers against the tables read so far. A font or colour that is unknown, empty
    // or automatic leaves its property unset, so the document's default shows.
    QTextCharFormat charFormat(const CharProps &p) const
    {
        QTextCharFormat f;
        const auto font = fonts_.constFind(p.font < 0 ? deff_ : p.font);
        if (font != fonts_.cend() && !font->isEmpty())
            f.setFontFamilies({*font});
        // Divided by 2.0, since integer division would lose the half points.
        f.setFontPointSize(p.halfPoints / 2.0);
        if (p.bold)
            f.setFontWeight(QFont::Bold);
        if (p.italic)
            f.setFontItalic(true);
        if (p.underline)
            f.setFontUnderline(true);
        if (p.strike)
            f.setFontStrikeOut(true);
        if (p.vertical == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (p.vertical == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (p.color > 0 && p.color < colors_.size() && colors_[p.color].isValid())
            f.setForeground(colors_[p.color]);
        if (p.highlight > 0 && p.highlight < colors_.size() && colors_[p.highlight].isValid())
            f.setBackground(colors_[p.highlight]);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParProps &p)
    {
        QTextBlockFormat b;
        // The order must match ParProps::align, which is used as the index and is set to 0 to 3 in
        // handle().
        static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignJustify};
        b.setAlignment(alignments[p.align]);
        if (p.left != 0)
            b.setLeftMargin(p.left / twipsPerPixel);
        if (p.right != 0)
            b.setRightMargin(p.right / twipsPerPixel);
        // Relative to the left margin: \li720\fi-360 gives a margin of 48 and an indent of -24
        // pixels, a hanging first line starting at 24.
        if (p.first != 0)
            b.setTextIndent(p.first / twipsPerPixel);
        if (p.before != 0)
            b.setTopMargin(p.before / twipsPerPixel);
        if (p.after != 0)
            b.setBottomMargin(p.after / twipsPerPixel);
        if (!p.tabs.isEmpty())
            b.setTabPositions(p.tabs);
        return b;
    }

    // Stores the collected name under the current font number and starts the next one. It may run
    // twice for one entry, at the semicolon and at the brace, so an empty name does not replace a
    // known one; a later non-empty name does.
    void commitFont()
    {
        const QString name = fontName_.trimmed();
        if (!name.isEmpty() || !fonts_.contains(fontNumber_))
            fonts_.insert(fontNumber_, name);
        fontName_.clear();
    }

    void resetColor()
    {
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }

    QStringView in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    // States of the enclosing groups, at most maxDepth of them; the current one is in state_.
    std::vector<State> stack_;
    // Open groups beyond maxDepth; above zero only while the stack is full.
    int overflow_ = 0;
    State state_;
    int skip_ = 0; // input units still to skip after \u
    QHash<int, QString> fonts_;
    int deff_ = 0;
    int fontNumber_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorGiven_ = false;
    // Text not yet in the document, all of it in the formats of runProps_, which mean nothing
    // while this is empty.
    QString run_;
    CharProps runProps_;
    bool blockClosed_ = false; // the cursor's block has had its \par
};

} // namespace rtfread

bool looksLikeRtf(QStringView text)
{
    return rtfread::rtfStart(text) >= 0;
}

bool readRtf(QStringView rtf, QTextDocument &doc)
{
    const qsizetype start = rtfread::rtfStart(rtf);
    // Must stay before clear(), or a text that is no RTF would cost the document its content.
    if (start < 0)
        return false;
    const bool undo = doc.isUndoRedoEnabled();
    // Loading leaves no undo steps, and switching undo off also discards the earlier ones; the
    // former setting returns at the end.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    rtfread::Reader(rtf, doc).run(start);
    doc.setUndoRedoEnabled(undo);
    return true;
}

bool readRtfBytes(const QByteArray &rtf, QTextDocument &doc)
{
    // Held in a variable because the reader works on a view of it. With one character per byte,
    // the length given by \bin is right for the decoded text too.
    const QString text = text::fromCp1252(rtf);
    return readRtf(text, doc);
}

} // namespace richtext
