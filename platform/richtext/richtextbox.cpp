/*
 * Gives QTextEdit the interface of VB's rich text box, on top of the text document Qt keeps.
 * Callers count positions in a text whose paragraph ends and line breaks are CR LF, two
 * characters, while the document counts one; textIndex and documentPosition convert between the
 * two, and the selection members go through them. RTF is read and written by readRtf, readRtfBytes
 * and writeRtf, and whatever the reader refuses is taken as plain text. The format getters gather
 * the values over the selection and have a special result for mixed ones; the setters merge a
 * single property so that the others stay.
 */
#include "platform/richtext/richtextbox.h"

#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QMimeData>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <algorithm>
#include <cmath>

namespace richtext {

namespace {

// 1440 twips per inch over 96 pixels per inch.
constexpr double twipsPerPixel = 15.0;
// The upper limit setSelIndent puts on an indent, 31680 / 15 = 2112 pixels.
constexpr int maxTwips = 31680;
const QString crlf = QStringLiteral("\r\n");

// What the clipboard and drag and drop call RTF.
const char *const rtfMimeTypes[] = {"text/rtf", "text/richtext", "application/rtf"};

// CR LF, a lone CR and a lone LF each become one paragraph end ("\n" for QTextCursor).
QString paragraphs(const QString &text)
{
    QString out = text;
    // CR LF has to go first: replacing single CRs before it would turn "a\r\nb" into two paragraph
    // ends.
    out.replace(crlf, QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    // Characters the document keeps for its own structure.
    for (QChar &c : out) {
        // Each is swapped for one U+FFFD, so the length of the text does not change.
        if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1
            || c.unicode() == QChar::ObjectReplacementCharacter)
            c = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

QString withCrLf(QString text)
{
    // QTextCursor::selectedText marks paragraph ends with U+2029, and a line break inside a
    // paragraph is U+2028. Both become CR LF, which is why textIndex counts two for either.
    text.replace(QChar(QChar::ParagraphSeparator), crlf);
    text.replace(QChar(QChar::LineSeparator), crlf);
    return text;
}

// A plain text file: UTF-8 when it says so or is valid UTF-8 beyond ASCII, else Windows-1252.
QString decodePlain(const QByteArray &bytes)
{
    // A byte order mark settles the encoding without a validity test; its three bytes are cut off
    // so that they do not show up as a character.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // char may be signed, and 0xFC would then be negative and pass as ASCII; hence the cast.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping
        // it for a next call. "für" in Windows-1252 is 66 FC 72; FC is not valid UTF-8, so
        // hasError() is true and the text falls through to fromCp1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder's result is converted lazily. Storing it in a QString runs the decoding, so
        // hasError() below has something to report; with auto it would not yet.
        const QString decoded = utf8(bytes);
        if (!utf8.hasError())
            return decoded;
    }
    return text::fromCp1252(bytes);
}

QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

bool fullyBold(const QTextCharFormat &f)
{
    // The weight above Medium counts too, so demi-bold text is reported as bold.
    return f.fontWeight() > QFont::Medium;
}

} // namespace

// what() carries the text as UTF-8, description_ keeps it as a QString.
FileError::FileError(int number, const QString &description)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
{ }

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{ }

void RichTextBox::LoadFile(const QString &path, FileKind kind)
{
    QFile file(path);
    if (!file.exists()) {
        qWarning("RichTextBox::LoadFile: %s fehlt", qUtf8Printable(path));
        throw FileError(errFileNotFound,
                        QStringLiteral("Die Datei ") + quoted(path)
                            + QStringLiteral(" wurde nicht gefunden."));
    }
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // One test covers both failures: a file that did not open is not isOpen(), and a read that
    // broke off leaves an error set. It runs before the document is touched, so a failed load
    // keeps the old text.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        qWarning("RichTextBox::LoadFile: %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
        throw FileError(errFileAccess,
                        QStringLiteral("Die Datei ") + quoted(path)
                            + QStringLiteral(" konnte nicht gelesen werden."));
    }
    // readRtfBytes is called for rtfRTF alone. When it returns false the same bytes are shown as
    // plain text, so a text file loaded as RTF raises no error.
    if (kind != rtfRTF || !readRtfBytes(bytes, *document()))
        setText(decodePlain(bytes));
    moveCursor(QTextCursor::Start);
}

void RichTextBox::SaveFile(const QString &path, FileKind kind) const
{
    const QByteArray data = kind == rtfText ? text::toCp1252(Text()) : writeRtf(*document());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() puts it in place of the target. If
    // opening, writing or committing fails, the || chain stops there and a file already at path
    // keeps its contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qWarning("RichTextBox::SaveFile: %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
        throw FileError(errFileAccess,
                        QStringLiteral("Die Datei ") + quoted(path)
                            + QStringLiteral(" konnte nicht gespeichert werden."));
    }
}

QString RichTextBox::Text() const
{
    QString out;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // CR LF stands between paragraphs, not after the last: "ab" and "cd" give "ab\r\ncd", six
        // characters. textIndex and documentPosition count by the same rule and must change
        // together with this.
        if (block != document()->begin())
            out += crlf;
        out += withCrLf(block.text());
    }
    return out;
}

void RichTextBox::setText(const QString &text)
{
    // setPlainText also clears the undo history.
    document()->setPlainText(paragraphs(text));
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::TextRTF() const
{
    // Latin-1 maps each byte to the character of the same number, so the bytes of the RTF pass
    // unchanged.
    return QString::fromLatin1(writeRtf(*document()));
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    if (!readRtf(rtf, *document()))
        setText(rtf);
    moveCursor(QTextCursor::Start);
}

// Text index of a document position: every paragraph end and line break before it counts two.
int RichTextBox::textIndex(int position) const
{
    // In "ab\r\ncd" the document position of "c" is 3. The first block has 2 characters and offset
    // 3 lies beyond it, so index becomes 2 + 2 = 4; in the second block the offset is 0 and the
    // result is 4.
    int index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int offset = position - block.position();
        if (offset <= text.size()) {
            const int before = int(text.left(std::max(offset, 0)).count(QChar::LineSeparator));
            return index + std::max(offset, 0) + before;
        }
        index += int(text.size() + text.count(QChar::LineSeparator)) + 2;
    }
    return index;
}

// Document position of a text index; an index inside a CR LF is the place before it.
int RichTextBox::documentPosition(int index) const
{
    // The reverse of textIndex. For "ab\r\ncd", index 4 gives position 3, before "c"; index 3 lies
    // between CR and LF and gives 2, the end of "ab". An index past the text ends in the last
    // block and gives its end.
    int base = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int units = 0;
        for (int i = 0; i < text.size(); ++i) {
            const int width = text.at(i) == QChar::LineSeparator ? 2 : 1;
            if (index < base + units + width)
                return block.position() + i;
            units += width;
        }
        if (index < base + units + 2 || !block.next().isValid())
            return block.position() + int(text.size());
        base += units + 2;
    }
    return 0;
}

int RichTextBox::SelStart() const
{
    return textIndex(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    // Setting the position without an anchor drops the selection, so callers set SelStart first
    // and SelLength after it. A negative start counts as 0.
    c.setPosition(documentPosition(std::max(start, 0)));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return textIndex(c.selectionEnd()) - textIndex(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // length is counted in text characters, so it is added to the text index and then converted
    // back. In "ab\r\ncd" with start 1, length 2 reaches index 3, inside the CR LF, and selects
    // just "b"; length 3 takes the paragraph end as well.
    const int end = documentPosition(textIndex(start) + std::max(length, 0));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    return withCrLf(textCursor().selectedText());
}

QTextCharFormat RichTextBox::formatAt(int position) const
{
    QTextCursor c(document());
    c.setPosition(position);
    // charFormat() describes the character before the cursor, so the cursor steps over the one at
    // position first.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return c.charFormat();
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    // Read before the removal, while the first selected character still exists: the new text takes
    // its look. Without a selection it takes the format of text typed next.
    const QTextCharFormat format =
        c.hasSelection() ? formatAt(c.selectionStart()) : currentCharFormat();
    // The edit block makes removal and insertion one undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(paragraphs(text), format);
    c.endEditBlock();
    // textCursor() gave a copy; setting it back puts the visible cursor behind the inserted text.
    setTextCursor(c);
}

QByteArray RichTextBox::selectionRtf() const
{
    QTextDocument part;
    // Characters without a font of their own take the document's default, so the temporary
    // document needs the same one as this box.
    part.setDefaultFont(document()->defaultFont());
    QTextCursor(&part).insertFragment(textCursor().selection());
    return writeRtf(part);
}

QString RichTextBox::SelRTF() const
{
    return QString::fromLatin1(selectionRtf());
}

void RichTextBox::insertDocument(const QTextDocument &part)
{
    QTextCursor c = textCursor();
    // insertFragment replaces the selected text.
    c.insertFragment(QTextDocumentFragment(&part));
    setTextCursor(c);
}

void RichTextBox::setSelRTF(const QString &rtf)
{
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    if (readRtf(rtf, part))
        insertDocument(part);
    else
        setSelText(rtf);
}

// The formats of the selected characters, or the format of the text typed next.
QList<QTextCharFormat> RichTextBox::selectedFormats() const
{
    const QTextCursor c = textCursor();
    QList<QTextCharFormat> formats;
    if (c.hasSelection()) {
        const int start = c.selectionStart();
        const int end = c.selectionEnd();
        // A block that begins exactly where the selection ends is left out, as none of its
        // characters are selected.
        for (QTextBlock block = document()->findBlock(start);
             block.isValid() && block.position() < end; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Keeps fragments that share at least one character with the selection. For a
                // selection from 3 to 5, a fragment covering 0 to 3 fails the second test because
                // 0 + 3 is not greater than 3.
                if (fragment.isValid() && fragment.position() < end
                    && fragment.position() + fragment.length() > start)
                    formats.append(fragment.charFormat());
            }
        }
    }
    // Also reached when the selection holds no characters, such as a lone paragraph end. The list
    // is thus never empty, and all_of in the getters cannot come out true for want of elements.
    if (formats.isEmpty())
        formats.append(currentCharFormat());
    return formats;
}

bool RichTextBox::SelBold() const
{
    const auto formats = selectedFormats();
    // A mixed selection gives false; the italic, underline and strikeout getters work likewise.
    return std::all_of(formats.begin(), formats.end(), fullyBold);
}

void RichTextBox::setSelBold(bool on)
{
    // f carries the weight alone, and merging leaves the other properties as they are. With a
    // selection it applies to that text, without one to what is typed next.
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelItalic() const
{
    const auto formats = selectedFormats();
    return std::all_of(formats.begin(), formats.end(),
                       [](const QTextCharFormat &f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelUnderline() const
{
    const auto formats = selectedFormats();
    return std::all_of(formats.begin(), formats.end(),
                       [](const QTextCharFormat &f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelStrikeThru() const
{
    const auto formats = selectedFormats();
    return std::all_of(formats.begin(), formats.end(),
                       [](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelFontName() const
{
    QString name;
    bool first = true;
    for (const QTextCharFormat &f : selectedFormats()) {
        const QStringList families = f.fontFamilies().toStringList();
        // Characters that name no family of their own count as having the box's font. An empty
        // result means the selection mixes families.
        const QString family = families.isEmpty() ? FontName() : families.first();
        if (!first && family != name)
            return {};
        name = family;
        first = false;
    }
    return name;
}

void RichTextBox::setSelFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeCurrentCharFormat(f);
}

double RichTextBox::SelFontSize() const
{
    double size = 0;
    bool first = true;
    for (const QTextCharFormat &f : selectedFormats()) {
        // A size that is not set reads as 0 and stands for the box's size. 0 as the result means
        // mixed sizes, for instance 10 and 12 points together.
        const double points = f.fontPointSize() > 0 ? f.fontPointSize() : FontSize();
        if (!first && points != size)
            return 0;
        size = points;
        first = false;
    }
    return size;
}

void RichTextBox::setSelFontSize(double points)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(points >= 1 && points <= 1638))
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrentCharFormat(f);
}

namespace {

// The argument is a set of flags that can include vertical ones, so single bits are tested. What
// is neither right nor centred, justified text included, counts as left.
int alignmentValue(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return rtfRight;
    if (a & Qt::AlignHCenter)
        return rtfCenter;
    return rtfLeft;
}

} // namespace

int RichTextBox::SelAlignment() const
{
    const QTextCursor c = textCursor();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    // -2 marks that no paragraph has been seen yet; -1 is taken, as the result for paragraphs that
    // differ.
    int value = -2;
    for (QTextBlock block = document()->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        const int a = alignmentValue(block.blockFormat().alignment());
        if (value != -2 && a != value)
            return -1;
        value = a;
        // The paragraph holding the selection's end still counts, even when the selection stops at
        // its very start.
        if (block == last)
            break;
    }
    return value == -2 ? rtfLeft : value;
}

void RichTextBox::setSelAlignment(int alignment)
{
    switch (alignment) {
    case rtfLeft:
        setAlignment(Qt::AlignLeft);
        break;
    case rtfRight:
        setAlignment(Qt::AlignRight);
        break;
    case rtfCenter:
        setAlignment(Qt::AlignHCenter);
        break;
    default:
        break;
    }
}

int RichTextBox::SelIndent() const
{
    const QTextCursor c = textCursor();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    int value = -1;
    bool first = true;
    for (QTextBlock block = document()->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        // Margins are held in pixels with fractions, and rounding brings back the twips that were
        // set: 567 is stored as 37.8, and 37.8 * 15 gives 567 again even if the product falls a
        // hair short.
        const int twips = int(std::lround(block.blockFormat().leftMargin() * twipsPerPixel));
        if (!first && twips != value)
            return -1;
        value = twips;
        first = false;
        if (block == last)
            break;
    }
    return first ? 0 : value;
}

void RichTextBox::setSelIndent(int twips)
{
    QTextBlockFormat f;
    // -200 becomes 0 and 40000 becomes 31680. twipsPerPixel is a double, so the division keeps its
    // fraction.
    f.setLeftMargin(std::clamp(twips, 0, maxTwips) / twipsPerPixel);
    textCursor().mergeBlockFormat(f);
}

QString RichTextBox::FontName() const
{
    return document()->defaultFont().family();
}

void RichTextBox::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    QFont f = font();
    f.setFamilies({name});
    setFont(f);
    document()->setDefaultFont(f);
    // The default font does not reach characters that carry a family of their own, such as those
    // from an RTF file, so the family is merged into the whole document. Size, weight and the rest
    // stay as they are.
    QTextCharFormat m;
    m.setFontFamilies({name});
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(m);
    // The format for text typed next is held apart from the document's characters and has to be
    // updated as well.
    QTextCharFormat current = currentCharFormat();
    current.merge(m);
    setCurrentCharFormat(current);
}

double RichTextBox::FontSize() const
{
    const QFont f = document()->defaultFont();
    // A font set in pixels has a point size of -1; at 96 dpi a pixel is 0.75 points, so 16 pixels
    // give 12.
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
}

void RichTextBox::setFontSize(double points)
{
    if (!(points >= 1 && points <= 1638))
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    document()->setDefaultFont(f);
    QTextCharFormat m;
    m.setFontPointSize(points);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(m);
    QTextCharFormat current = currentCharFormat();
    current.merge(m);
    setCurrentCharFormat(current);
}

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    // setReadOnly sets interaction flags of its own, so these must follow it. They keep selecting
    // and copying possible by mouse and keyboard.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int RichTextBox::replaceText(const QString &find, const QString &value)
{
    if (find.isEmpty())
        return 0;
    const QString replacement = paragraphs(value);
    int count = 0;
    QTextCursor edit(document());
    // Groups all replacements into one undo step, though they are made through other cursors of
    // the same document.
    edit.beginEditBlock();
    QTextCursor found = document()->find(find, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        const QTextCharFormat format = formatAt(found.selectionStart());
        found.insertText(replacement, format);
        ++count;
        // The search goes on behind the inserted text, so a replacement that contains find is not
        // searched again: "a" to "aa" ends after one pass. Replacing "aa" by "b" in "aaa" gives
        // "ba" and a count of 1.
        found = document()->find(find, found.position(), QTextDocument::FindCaseSensitively);
    }
    edit.endEditBlock();
    return count;
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // Ownership passes to the caller. The same RTF goes out under each name, so a program that
    // knows just one of them finds it.
    auto *data = new QMimeData;
    data->setText(SelText());
    const QByteArray rtf = selectionRtf();
    for (const char *type : rtfMimeTypes)
        data->setData(QString::fromLatin1(type), rtf);
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    for (const char *type : rtfMimeTypes) {
        if (source->hasFormat(QString::fromLatin1(type)))
            return true;
    }
    return source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // The insertions below work through QTextCursor, which does not heed the read-only state, so a
    // locked box has to be turned away here.
    if (isReadOnly())
        return;
    for (const char *type : rtfMimeTypes) {
        const QString name = QString::fromLatin1(type);
        if (!source->hasFormat(name))
            continue;
        QTextDocument part;
        part.setDefaultFont(document()->defaultFont());
        // RTF comes before plain text to keep the formatting. If the reader refuses the data, the
        // next name is tried, and the plain text is the last resort.
        if (readRtfBytes(source->data(name), part)) {
            insertDocument(part);
            return;
        }
    }
    if (source->hasText())
        setSelText(source->text());
}

} // namespace richtext
