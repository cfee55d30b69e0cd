/*
 * Turns a QTextDocument into RTF bytes, and plain text into an RTF fragment. Writer walks the
 * blocks and builds the body first; on the way, props registers fonts and colours in fonts_ and
 * colors_, and write then puts the finished tables in front of the body. Indices in the body stay
 * valid because entries are only appended. Character formatting is written as differences from
 * current_, which runs on across paragraphs, so blocks must be written in order and a Writer
 * serves for one write. Both entry points share appendChar, whose output is plain ASCII.
 */
#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cmath>

namespace richtext {

namespace rtfwrite {

// At 15 twips to the pixel this is reached at 2112 pixels; longer distances are cut to it.
constexpr int maxTwips = 31680;
constexpr int maxTabs = 32;
constexpr int maxHalfPoints = 3276;
// RTF counts 1440 twips to the inch, so this takes a pixel as 1/96 inch. The factor 0.75 from
// pixels to points below rests on the same 96, so the two must change together.
constexpr double twipsPerPixel = 15.0;

// The Windows-1252 byte of a character, or -1.
int cp1252Byte(char16_t c)
{
    if (c < 0x80)
        return c;
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    // The decoder turned round, built once on the first call: byte 0x80 decodes to the euro sign
    // U+20AC, so U+20AC gives 0x80.
    static const QHash<char16_t, int> high = [] {
        QHash<char16_t, int> h;
        for (int b = 0x80; b <= 0x9F; ++b) {
            const QChar decoded = text::fromCp1252(QByteArray(1, char(b))).at(0);
            if (decoded.unicode() > 0x9F) // the five undefined bytes stay out
                h.insert(decoded.unicode(), b);
        }
        return h;
    }();
    // U+0080 to U+009F are not in the table, so they give -1 like a character the code page lacks.
    return high.value(c, -1);
}

void appendUnicode(QByteArray &out, char16_t unit)
{
    out += "\\u" + QByteArray::number(int(qint16(unit))) + '?';
}

// One character of text as RTF; control words end with their delimiting blank.
void appendChar(QByteArray &out, const QString &text, qsizetype &i)
{
    const char16_t c = text.at(i).unicode();
    switch (c) {
    // Unescaped, these would start a control word or open or close a group.
    case u'\\':
    case u'{':
    case u'}':
        out += '\\';
        out += char(c);
        return;
    case u'\t':
        out += "\\tab ";
        return;
    case QChar::LineSeparator:
        out += "\\line ";
        return;
    case 0x00A0:
        out += "\\~";
        return;
    case 0x00AD:
        out += "\\-";
        return;
    case 0x2011:
        out += "\\_";
        return;
    default:
        break;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return; // control characters are no text
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        appendUnicode(out, c);
        appendUnicode(out, text.at(++i).unicode());
        return;
    }
    const int byte = cp1252Byte(c);
    if (byte >= 0x80) {
        // Bytes above ASCII go out as two hex digits, which keeps the file 7-bit: U+00E4 becomes
        // \'e4.
        static const char hex[] = "0123456789abcdef";
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 15];
    } else if (byte >= 0) {
        out += char(byte);
    } else {
        // Half a surrogate pair is no character, so it is written as U+FFFD.
        appendUnicode(out, QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c);
    }
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        appendChar(out, text, i);
    return out;
}

// The font family keyword of the font table, so readers without the font pick a similar one.
const char *familyKeyword(const QString &name)
{
    // The order of the tests decides names that fit several families: "DejaVu Sans Mono" is caught
    // by "mono" before "sans" is looked at, and "MS Sans Serif" passes the serif test because of
    // its "sans" and ends as swiss.
    const QString n = name.toLower();
    if (n.startsWith(u"courier") || n.contains(u"mono") || n == u"consolas"
        || n == u"lucida console" || n == u"fixedsys")
        return "\\fmodern";
    if (n == u"symbol" || n.startsWith(u"wingdings"))
        return "\\ftech";
    if (n.startsWith(u"times") || n == u"georgia" || n.contains(u"roman")
        || (n.contains(u"serif") && !n.contains(u"sans")))
        return "\\froman";
    if (n == u"arial" || n.startsWith(u"arial ") || n == u"helvetica" || n == u"verdana"
        || n == u"tahoma" || n.contains(u"sans"))
        return "\\fswiss";
    return "\\fnil";
}

// One character format in RTF's own units. The initial values must equal the state an RTF reader
// starts in, because switchTo writes nothing for a value that has not changed.
struct Props
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Both colours are places in the colour table; 0 is the automatic colour or no highlight.
    int color = 0;
    int highlight = 0;
    // 0 is the normal line, 1 superscript, 2 subscript.
    int vertical = 0;
};

class Writer
{
public:
    explicit Writer(const QTextDocument &doc)
        : doc_(doc)
    {
        // The default family takes place 0, which \deff0 names and which fontIndex returns for
        // text without a family. A size given in pixels is converted, 16 pixels being 12 points.
        // The document is held by reference and must outlive the Writer.
        const QFont font = doc.defaultFont();
        defaultFamily_ = cleanName(font.family());
        defaultPoints_ = font.pointSizeF() > 0 ? font.pointSizeF()
            : font.pixelSize() > 0             ? font.pixelSize() * 0.75
                                               : 12.0;
        fonts_.append(defaultFamily_);
    }

    QByteArray write()
    {
        // The tables come first: one pass over the text collects fonts and colours.
        QByteArray body;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
            writeBlock(body, block);

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + familyKeyword(fonts_[i]) + "\\fcharset0 "
                + escaped(fonts_[i]) + ";}";
        }
        out += "}\r\n";
        if (!colors_.isEmpty()) {
            // The empty entry before the first semicolon is colour 0, the automatic one, so real
            // colours count from 1. Without any colours the body refers only to 0 and the table
            // can be left out.
            out += "{\\colortbl ;";
            for (QRgb rgb : colors_) {
                out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green"
                    + QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb))
                    + ';';
            }
            out += "}\r\n";
        }
        out += "\\viewkind4\\uc1";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // A font name as the reader gives it back: no separator, no control characters.
    static QString cleanName(const QString &family)
    {
        // A semicolon ends a font table entry, so one inside a name would cut it short. Names are
        // cleaned before they are compared, so two spellings that end up the same share one entry.
        QString name;
        for (qsizetype i = 0; i < family.size(); ++i) {
            const QChar c = family.at(i);
            const char16_t u = c.unicode();
            if (u == u';' || u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == QChar::LineSeparator
                || u == QChar::ParagraphSeparator)
                continue;
            if (c.isHighSurrogate() && i + 1 < family.size() && family.at(i + 1).isLowSurrogate()) {
                name += c;
                name += family.at(++i);
            } else {
                name += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
            }
        }
        return name.trimmed();
    }

    int fontIndex(const QTextCharFormat &f)
    {
        // Only the first family of the list is written; the alternatives are lost. The comparison
        // is case-sensitive, so "Arial" and "arial" get an entry each.
        const QStringList families = f.fontFamilies().toStringList();
        const QString name = families.isEmpty() ? QString() : cleanName(families.first());
        if (name.isEmpty())
            return 0;
        qsizetype index = fonts_.indexOf(name);
        if (index < 0) {
            index = fonts_.size();
            fonts_.append(name);
        }
        return int(index);
    }

    int colorIndex(const QBrush &brush)
    {
        if (brush.style() == Qt::NoBrush)
            return 0;
        // Transparency is dropped, so brushes that differ only in it share an entry.
        const QRgb rgb = brush.color().rgb() | 0xFF000000u;
        qsizetype index = colors_.indexOf(rgb);
        if (index < 0) {
            index = colors_.size();
            colors_.append(rgb);
        }
        // One is added for the automatic colour in front: the first colour stored is number 1.
        return int(index) + 1;
    }

    // Fills in a Props, and also adds fonts and colours not met before to the tables. It therefore
    // has to run for the whole text before the tables are written.
    Props props(const QTextCharFormat &f)
    {
        Props p;
        p.font = fontIndex(f);
        // A point size wins over a pixel size, and either over the document's default. 14 pixels
        // give 10.5 points, hence 21 half-points.
        double points = defaultPoints_;
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            points = f.fontPointSize();
        else if (f.hasProperty(QTextFormat::FontPixelSize)
                 && f.intProperty(QTextFormat::FontPixelSize) > 0)
            points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        p.halfPoints = int(std::clamp(std::lround(points * 2), 2L, long(maxHalfPoints)));
        // Semi-bold and heavier count as bold, since RTF's \b knows no degrees.
        p.bold = f.fontWeight() > QFont::Medium;
        p.italic = f.fontItalic();
        p.underline = f.fontUnderline();
        p.strike = f.fontStrikeOut();
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            p.color = colorIndex(f.foreground());
        if (f.hasProperty(QTextFormat::BackgroundBrush))
            p.highlight = colorIndex(f.background());
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            p.vertical = 1;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            p.vertical = 2;
        return p;
    }

    static void flag(QByteArray &words, bool now, bool &was, const char *on, const char *off)
    {
        if (now != was)
            words += now ? on : off;
        was = now;
    }

    // The control words that turn the current character formatting into p.
    void switchTo(QByteArray &words, const Props &p)
    {
        // Only differences are added, without a closing blank, which is left to the caller. From
        // the starting state to bold 10 points gives \fs20\b.
        if (p.font != current_.font)
            words += "\\f" + QByteArray::number(p.font);
        if (p.halfPoints != current_.halfPoints)
            words += "\\fs" + QByteArray::number(p.halfPoints);
        flag(words, p.bold, current_.bold, "\\b", "\\b0");
        flag(words, p.italic, current_.italic, "\\i", "\\i0");
        flag(words, p.underline, current_.underline, "\\ul", "\\ulnone");
        flag(words, p.strike, current_.strike, "\\strike", "\\strike0");
        if (p.color != current_.color)
            words += "\\cf" + QByteArray::number(p.color);
        if (p.highlight != current_.highlight)
            words += "\\highlight" + QByteArray::number(p.highlight);
        if (p.vertical != current_.vertical)
            words += p.vertical == 1 ? "\\super" : p.vertical == 2 ? "\\sub" : "\\nosupersub";
        // From here on the words count as written, so the caller must put them into the output;
        // dropping them would leave current_ out of step with the reader.
        current_ = p;
    }

    static QByteArray twips(const char *word, qreal pixels)
    {
        const long value =
            std::clamp(std::lround(pixels * twipsPerPixel), long(-maxTwips), long(maxTwips));
        // Zero needs no word because \pard has just reset the paragraph. 20 pixels give 300, so
        // \li300; a hanging indent of -10 pixels gives \fi-150.
        return value == 0 ? QByteArray() : word + QByteArray::number(qlonglong(value));
    }

    void writeBlock(QByteArray &out, const QTextBlock &block)
    {
        const QTextBlockFormat b = block.blockFormat();
        // \pard resets the paragraph formatting but not the character formatting, which is why
        // current_ lives on from block to block. It also sets left alignment, so that case adds no
        // word.
        QByteArray words = "\\pard";
        const Qt::Alignment align = b.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignRight)
            words += "\\qr";
        else if (align & Qt::AlignHCenter)
            words += "\\qc";
        else if (align & Qt::AlignJustify)
            words += "\\qj";
        words += twips("\\li", b.leftMargin());
        words += twips("\\ri", b.rightMargin());
        words += twips("\\fi", b.textIndent());
        words += twips("\\sb", std::max<qreal>(0, b.topMargin()));
        words += twips("\\sa", std::max<qreal>(0, b.bottomMargin()));
        const QList<QTextOption::Tab> tabs = b.tabPositions();
        for (qsizetype i = 0; i < std::min<qsizetype>(tabs.size(), maxTabs); ++i) {
            // The kind of a tab stands before its \tx and applies to that one stop; a left tab has
            // no word.
            const QTextOption::Tab &tab = tabs[i];
            if (tab.type == QTextOption::RightTab)
                words += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                words += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                words += "\\tqdec";
            words += "\\tx"
                + QByteArray::number(qlonglong(
                    std::clamp(std::lround(tab.position * twipsPerPixel), 0L, long(maxTwips))));
        }

        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                continue;
            const QByteArray text = escaped(fragment.text());
            if (text.isEmpty())
                continue;
            // For the first piece of text, words still holds the paragraph formatting, so both go
            // out together; later pieces add only their changes. A centred bold paragraph in the
            // starting font becomes \pard\qc\b Titel\par.
            switchTo(words, props(format));
            out += words;
            // The blank ends the last control word and is swallowed by the reader; without it
            // \fs20 before the text "5" would read as \fs205. With no words pending, a blank would
            // show up as text.
            if (!words.isEmpty())
                out += ' ';
            words.clear();
            out += text;
            empty = false;
        }
        // With no text written, the block's own character format is used, so an empty line keeps
        // its font and size.
        if (empty)
            switchTo(words, props(block.charFormat()));
        out += words + "\\par\r\n";
    }

    const QTextDocument &doc_;
    QString defaultFamily_;
    double defaultPoints_ = 12.0;
    QStringList fonts_;
    QList<QRgb> colors_;
    Props current_; // RTF's state at the start: font 0, 12 points, nothing switched on
};

} // namespace rtfwrite

QByteArray writeRtf(const QTextDocument &doc)
{
    return rtfwrite::Writer(doc).write();
}

QString escapeForRtf(const QString &plain)
{
    QString normal = plain;
    // Pairs go first; otherwise "\r\n" would turn into two paragraph breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QByteArray out;
    for (qsizetype i = 0; i < normal.size(); ++i) {
        // Line ends are handled here because appendChar drops control characters: "a\r\nb" becomes
        // a\par b.
        if (normal.at(i) == u'\n')
            out += "\\par ";
        else
            rtfwrite::appendChar(out, normal, i);
    }
    // Nothing is lost here, as the bytes are all ASCII. The result has no header, so it belongs
    // inside an RTF document that declares Windows-1252.
    return QString::fromLatin1(out);
}

} // namespace richtext
