/*
 * Converts between Windows-1252 bytes and QString, and reads and writes files of lines on top of
 * that. Decoding indexes cp1252High; encoding and the fit test search the same table backwards
 * through cp1252Byte, so both directions agree. Files are split and joined as bytes, and only the
 * line contents pass through the conversions.
 */
#include "platform/text/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace text {

namespace {

// Characters of the bytes 0x80-0x9F; the undefined ones map to the C1 control of that number.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The byte for one UTF-16 code unit, or -1 when the code page has none.
int cp1252Byte(char16_t c)
{
    // These ranges have the same numbers in Unicode and in the code page. 0x80-0x9F must go
    // through the table: U+0081 is found there, U+0080 is not and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(cp1252High.size()); ++i) {
        if (cp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes) {
        // char may be signed; without the cast byte 0x80 would be negative and miss the table.
        const auto u = static_cast<unsigned char>(b);
        *dst++ = (u >= 0x80 && u <= 0x9F) ? QChar(cp1252High[u - 0x80]) : QChar(u);
    }
    return out;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // c keeps the high surrogate, which has no byte, so the pair ends as a single "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, one "?"
        const int b = cp1252Byte(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool fitsCp1252(const QString &text)
{
    // Pairs need no special care here, as either surrogate half alone already fails.
    for (QChar c : text) {
        if (cp1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

bool readCp1252Lines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringList result;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype len = end - start;
        // A CR is dropped only before an LF, so a last line without LF keeps its trailing CR.
        if (end < bytes.size() && len > 0 && bytes.at(end - 1) == '\r')
            --len;
        result.append(fromCp1252(bytes.mid(start, len)));
        start = next;
    }
    lines = result;
    return true;
}

bool writeCp1252Lines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The target keeps its old content until commit, so a short write leaves it unchanged.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace text
