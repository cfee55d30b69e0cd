/*
 * Checks the fields of a mail and turns them into the bytes of a MIME message. parseAddresses() is
 * the common base: validation, the address headers, the envelope recipients and the domain of the
 * message ID all work on its result. Header values are encoded first and folded afterwards, text
 * bodies become quoted-printable and attachments base64, and each finished part ends in CR LF so
 * that multipart() can put a boundary behind it. buildMime() does not check its input, so
 * validate() has to come first and return an empty string. No state is kept between calls.
 */
#include "platform/mail/message.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>

namespace mail {

namespace {

// For the encoded lines of bodies and attachments, counted without CR LF.
constexpr int maxLineLength = 76;

bool isPlainAscii(const QString &value)
{
    for (QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    // A reader would take "=?" for the start of an encoded word, so text holding it is encoded
    // although it is ASCII. An empty value counts as plain.
    return !value.contains(QLatin1String("=?"));
}

// A header line holding an encoded word may be 76 characters long at most (RFC 2047); every
// header line is folded to that.
constexpr qsizetype maxHeaderLine = 76;

// The longest address SMTP carries (RFC 5321: a path of 256 with its angle brackets).
constexpr qsizetype maxAddressLength = 254;

// RFC 2047 "B" words of at most 68 characters (42 bytes of text), split between whole
// characters, so that one fits a folded line even behind ' name="'.
QByteArray encodedWords(const QString &value)
{
    QList<QByteArray> words;
    QByteArray chunk;
    auto flush = [&] {
        // 42 bytes give 56 base64 characters, and the frame around them adds 12, which makes 68.
        // As 42 is divisible by 3, a full word needs no padding.
        if (!chunk.isEmpty())
            words.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units; converted one by one, the
        // halves would not give valid UTF-8.
        qsizetype length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        QByteArray bytes = value.mid(i, length).toUtf8();
        i += length - 1;
        // Flushes before the limit is passed: with 41 bytes collected, a two-byte "ü" starts the
        // next word.
        if (chunk.size() + bytes.size() > 42)
            flush();
        chunk += bytes;
    }
    flush();
    // The blank gives fold() a place to break, and readers drop it between two encoded words (RFC
    // 2047).
    return words.join(' ');
}

// Whether folding at blanks can keep every line of the value within the limit: no run without
// a blank is longer than a continuation line holds.
bool foldable(const QByteArray &value)
{
    for (const QByteArray &run : value.split(' '))
        if (run.size() > maxHeaderLine - 1)
            return false;
    return true;
}

bool isAtext(QChar c)
{
    // The blank is in the list so that a name of several words needs no quotes; isAtextSmtp()
    // takes it out again for addresses.
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~ ");
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || specials.contains(c);
}

// A display name as it stands, quoted, or (not ASCII, or too long for a line) as encoded words.
QByteArray encodeDisplayName(const QString &name)
{
    if (!isPlainAscii(name))
        return encodedWords(name);
    QByteArray plain = name.toLatin1();
    if (!std::all_of(name.begin(), name.end(), isAtext)) {
        // Backslashes first, otherwise the ones added before the quotes would be doubled too.
        // "Muster, Max" needs the quotes because a bare comma would separate two addresses.
        plain.replace('\\', "\\\\").replace('"', "\\\"");
        plain = '"' + plain + '"';
    }
    return foldable(plain) ? plain : encodedWords(name);
}

// Only the display name is encoded; the address itself goes out as UTF-8, and without a name it
// stands alone without angle brackets.
QByteArray encodeAddressList(const QList<Address> &addresses)
{
    QList<QByteArray> items;
    for (const Address &a : addresses) {
        QByteArray addr = a.address.toUtf8();
        items.append(a.name.isEmpty() ? addr : encodeDisplayName(a.name) + " <" + addr + '>');
    }
    return items.join(", ");
}

// Breaks a header line at blanks so that lines stay within 76 characters where a blank allows.
QByteArray fold(QByteArray line)
{
    constexpr qsizetype limit = maxHeaderLine;
    qsizetype lineStart = 0;
    while (line.size() - lineStart > limit) {
        // The last blank that keeps the line within the limit, else the first one after it.
        qsizetype breakAt = -1;
        // Starting one behind lineStart skips the blank that opens a continuation line; breaking
        // there again would make an empty line and no progress.
        for (qsizetype i = lineStart + 1; i < line.size(); ++i) {
            if (line.at(i) != ' ')
                continue;
            // With blanks at 70 and 80 the search stops at 80 and keeps 70. If the first blank is
            // at 90, that one is taken and the line stays too long.
            if (i - lineStart > limit && breakAt > 0)
                break;
            breakAt = i;
            if (i - lineStart > limit)
                break;
        }
        if (breakAt < 0)
            break;
        line.insert(breakAt, "\r\n");
        // Skips the inserted CR LF. The blank stays as the first character of the next line, which
        // marks it as a continuation and counts towards its length.
        lineStart = breakAt + 2;
    }
    return line;
}

// The value must be encoded already. Name and colon are folded along with it, so they count
// towards the first line.
QByteArray header(const char *name, const QByteArray &value)
{
    return fold(QByteArray(name) + ": " + value) + "\r\n";
}

QByteArray base64Lines(const QByteArray &data)
{
    QByteArray encoded = data.toBase64();
    QByteArray out;
    // 76 characters hold 57 bytes of data. The last, shorter line gets its CR LF too, which the
    // boundary behind it needs.
    for (qsizetype i = 0; i < encoded.size(); i += maxLineLength)
        out += encoded.mid(i, maxLineLength) + "\r\n";
    return out;
}

// RFC 2231 value: attr-chars stay, everything else as %XX of its UTF-8 bytes.
QByteArray percentEncoded(const QString &value)
{
    // "*", "'" and "%" are left out because they have a meaning of their own in this notation.
    static const QByteArray attrChars = "!#$&+-.^_`|~";
    QByteArray out;
    for (char byte : value.toUtf8()) {
        // A negative char must not be passed to isalnum(), and the test below 0x80 keeps a locale
        // from adding letters. "ü" becomes %C3%BC.
        auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) && c < 0x80)
            out += byte;
        else if (attrChars.contains(byte))
            out += byte;
        else
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// name*=UTF-8''value, or for a long value name*0*=UTF-8''part; name*1*=part; ... with no
// section longer than a folded line holds and no %XX split.
QByteArray rfc2231Parameter(const QByteArray &parameter, const QString &value)
{
    // The first section of a file name makes the longest line: blank and "filename*0*=" take 13
    // characters, "UTF-8''" 7, the section 50 and the semicolon 1, together 71.
    constexpr qsizetype section = 50;
    const QByteArray encoded = percentEncoded(value);
    if (encoded.size() <= section)
        return parameter + "*=UTF-8''" + encoded;
    QList<QByteArray> parts;
    qsizetype start = 0;
    while (start < encoded.size()) {
        qsizetype end = std::min(start + section, encoded.size());
        // Step back to the start of a %XX that the cut would split.
        if (end < encoded.size() && encoded.at(end - 1) == '%')
            end -= 1;
        else if (end < encoded.size() && encoded.at(end - 2) == '%')
            end -= 2;
        const QByteArray number = QByteArray::number(parts.size());
        // Only section 0 names the character set. The number is the count of parts before this one
        // is added.
        parts.append(parameter + '*' + number + "*=" + (parts.isEmpty() ? "UTF-8''" : "")
                     + encoded.mid(start, end - start));
        start = end;
    }
    return parts.join("; ");
}

// Meant for plain ASCII: the conversion to Latin-1 would turn other characters into "?".
// Backslashes are escaped before quotes, so that the added ones are not doubled.
QByteArray quotedParameter(const QString &value)
{
    QByteArray v = value.toLatin1();
    v.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + v + '"';
}

QByteArray attachmentPart(const Attachment &attachment)
{
    QByteArray type = attachment.contentType;
    if (type.isEmpty()) {
        // Decided by the extension alone, since the data is in memory and the file need not exist.
        // An unknown extension gives application/octet-stream.
        type = QMimeDatabase()
                   .mimeTypeForFile(attachment.fileName, QMimeDatabase::MatchExtension)
                   .name()
                   .toLatin1();
    }
    QByteArray name;
    QByteArray disposition;
    const QByteArray quoted = quotedParameter(attachment.fileName);
    // Tested with "filename=" in front because it is the longer of the two parameter names; what
    // fits there also fits behind "name=".
    if (isPlainAscii(attachment.fileName) && foldable("filename=" + quoted)) {
        name = quoted;
        disposition = "filename=" + name;
    } else {
        // Not ASCII, or a name too long for one line: encoded words for older readers, and the
        // RFC 2231 value, in numbered sections when it is long.
        name = '"' + encodedWords(attachment.fileName) + '"';
        disposition = rfc2231Parameter("filename", attachment.fileName);
    }
    // The empty line behind the last header separates the headers from the data.
    return header("Content-Type", type + "; name=" + name) + "Content-Transfer-Encoding: base64\r\n"
        + header("Content-Disposition", "attachment; " + disposition) + "\r\n"
        + base64Lines(attachment.data);
}

QByteArray textPart(const char *subtype, const QString &body)
{
    return QByteArray("Content-Type: text/") + subtype + "; charset=UTF-8\r\n"
        + "Content-Transfer-Encoding: quoted-printable\r\n\r\n" + encodeQuotedPrintable(body);
}

// The result begins with its own Content-Type header, so it can stand as a part inside another
// multipart. The CR LF in front of a boundary belongs to the boundary, which is why each part has
// to end in one.
QByteArray multipart(const char *subtype, const QByteArray &boundary,
                     const QList<QByteArray> &parts)
{
    QByteArray out = QByteArray("Content-Type: multipart/") + subtype + "; boundary=\"" + boundary
        + "\"\r\n\r\n";
    for (const QByteArray &part : parts)
        out += "--" + boundary + "\r\n" + part; // each part ends in CR LF
    return out + "--" + boundary + "--\r\n";
}

QByteArray domainOf(const QString &from)
{
    QList<Address> addresses = parseAddresses(from);
    if (!addresses.isEmpty()) {
        QString address = addresses.first().address;
        qsizetype at = address.lastIndexOf(QLatin1Char('@'));
        // Message-ID takes the domain as ASCII. An address without "@", with nothing behind it or
        // with other characters falls back to "localhost".
        if (at >= 0 && at + 1 < address.size() && isPlainAscii(address))
            return address.mid(at + 1).toLatin1();
    }
    return "localhost";
}

// RFC 5321 atext, with the UTF-8 letters RFC 6531 adds (a stored "büro@..." stays valid).
bool isAtextSmtp(QChar c)
{
    if (c.unicode() >= 0x80)
        return c.unicode() >= 0xa0 && !c.isSpace() && c.category() != QChar::Other_Control;
    return c != QLatin1Char(' ') && isAtext(c);
}

bool isLetDig(QChar c)
{
    if (c.unicode() >= 0x80)
        return c.isLetterOrNumber() || c.isMark();
    return c.isLetterOrNumber();
}

// Dot-string: atoms of atext joined by single dots.
bool isDotString(QStringView text)
{
    if (text.isEmpty())
        return false;
    // A leading, trailing or doubled dot leaves an empty atom, so "a..b" is refused.
    for (QStringView atom : text.split(QLatin1Char('.'))) {
        if (atom.isEmpty() || !std::all_of(atom.begin(), atom.end(), isAtextSmtp))
            return false;
    }
    return true;
}

// What stands between an opening and a closing character that enclose the whole text.
std::optional<QStringView> between(QStringView text, char16_t open, char16_t close)
{
    // The size check keeps a single quote from being both ends. The result is a view and lives
    // only as long as the text.
    if (text.size() < 2 || text.front() != QChar(open) || text.back() != QChar(close))
        return std::nullopt;
    return text.mid(1, text.size() - 2);
}

// Quoted-string: printable ASCII (and UTF-8) between quotes, "\" escaping one printable.
bool isQuotedString(QStringView text)
{
    const std::optional<QStringView> enclosed = between(text, u'"', u'"');
    if (!enclosed)
        return false;
    const QStringView inner = *enclosed;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const char16_t c = inner.at(i).unicode();
        if (c == u'\\') {
            // Moves on to the escaped character, so an escaped quote does not reach the test for a
            // bare one below. A backslash at the end has nothing to escape and is refused.
            if (++i >= inner.size())
                return false;
            const char16_t escaped = inner.at(i).unicode();
            if (escaped < 0x20 || escaped > 0x7e)
                return false;
        } else if (c == u'"' || (c < 0x80 && (c < 0x20 || c > 0x7e))
                   || (c >= 0x80 && !isAtextSmtp(inner.at(i)))) {
            return false;
        }
    }
    return true;
}

// Domain: labels of letters, digits and inner hyphens.
bool isDomain(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QStringView label : text.split(QLatin1Char('.'))) {
        // The ends are tested apart from the rest: "a-b" passes, "a-" does not. One label is
        // enough, so "localhost" is a domain here.
        if (label.isEmpty() || !isLetDig(label.front()) || !isLetDig(label.back()))
            return false;
        for (QChar c : label)
            if (!isLetDig(c) && c != QLatin1Char('-'))
                return false;
    }
    return true;
}

bool isIpv4(QStringView text)
{
    const QList<QStringView> parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (QStringView part : parts) {
        // Three digits at most, tested before the conversion, so toInt() cannot overflow; 256 is
        // then refused by its value.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

// Address literal: "[" IPv4, "IPv6:" address or tag ":" content "]".
bool isAddressLiteral(QStringView text)
{
    const std::optional<QStringView> enclosed = between(text, u'[', u']');
    if (!enclosed || enclosed->isEmpty())
        return false;
    const QStringView inner = *enclosed;
    if (isIpv4(inner))
        return true;
    // The first colon separates, since an IPv6 address holds more of them: "IPv6:::1" gives the
    // tag "IPv6" and the content "::1".
    const qsizetype colon = inner.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon + 1 >= inner.size())
        return false;
    const QStringView tag = inner.left(colon);
    const QStringView content = inner.mid(colon + 1);
    if (tag.compare(QLatin1String("IPv6"), Qt::CaseInsensitive) == 0) {
        const QByteArray ascii = content.toLatin1();
        in6_addr parsed {};
        // inet_pton() returns 1 only for a valid address; parsed just takes its result and is not
        // used further.
        return content.size() == ascii.size()
            && inet_pton(AF_INET6, ascii.constData(), &parsed) == 1;
    }
    if (!isDomain(tag) || tag.contains(QLatin1Char('.')) || tag.front().unicode() >= 0x80)
        return false;
    return std::all_of(content.begin(), content.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 33 && u <= 126 && u != '[' && u != '\\' && u != ']';
    });
}

bool hasLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

} // namespace

// Reads the whole file into memory. The content type stays empty, so attachmentPart() works it out
// from the name.
std::optional<Attachment> Attachment::fromFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Attachment {QFileInfo(path).fileName(), file.readAll(), {}};
}

QList<Address> parseAddresses(const QString &list)
{
    QList<Address> result;
    QStringList items;
    QString current;
    bool quoted = false;
    bool angle = false;
    // First splits the list, then takes name and address apart. Separators count only outside
    // quotes and angle brackets: "Muster, Max" <x>; y gives two items.
    for (QChar c : list) {
        if (c == QLatin1Char('"') && !angle)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angle = true;
        else if (c == QLatin1Char('>') && !quoted)
            angle = false;
        if (!quoted && !angle && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            items.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no separator behind it to store it.
    items.append(current);
    for (const QString &raw : std::as_const(items)) {
        QString item = raw.trimmed();
        // Doubled or trailing separators leave empty items, which are dropped.
        if (item.isEmpty())
            continue;
        // The last "<" opens the address, so one inside a quoted name stays part of the name.
        qsizetype open = item.lastIndexOf(QLatin1Char('<'));
        qsizetype close = item.lastIndexOf(QLatin1Char('>'));
        if (open >= 0 && close > open) {
            QString name = item.left(open).trimmed();
            if (name.size() >= 2 && name.startsWith(QLatin1Char('"'))
                && name.endsWith(QLatin1Char('"')))
                name = name.mid(1, name.size() - 2)
                           .replace(QLatin1String("\\\""), QLatin1String("\""));
            result.append({name, item.mid(open + 1, close - open - 1).trimmed()});
        } else {
            // Without a pair of angle brackets the whole item is the address; whether it is valid
            // is left to isMailboxAddress().
            result.append({{}, item});
        }
    }
    return result;
}

bool isMailboxAddress(const QString &address)
{
    // The last "@" separates, because a quoted local part may hold one itself. At position 0 the
    // local part would be empty.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    return (isDotString(local) || isQuotedString(local))
        && (isDomain(domain) || isAddressLiteral(domain));
}

QStringList envelopeRecipients(const Message &message)
{
    QStringList result;
    // The blind copies appear here and in no header of buildMime(), so the other recipients do not
    // see them. An address named twice is listed twice.
    for (const QString *list : {&message.to, &message.cc, &message.bcc}) {
        for (const Address &a : parseAddresses(*list))
            result.append(a.address);
    }
    return result;
}

// Returns the first problem found as a German sentence for the user, or an empty string when the
// message can be built and sent.
QString validate(const Message &message)
{
    // Holds pointers so that the loops below can tell the two free-text fields from the address
    // fields by comparing them with the members.
    const std::pair<const QString *, const char *> fields[] = {
        {&message.from, "Absender"},
        {&message.sender, "Absender"},
        {&message.replyTo, "Antwortadresse"},
        {&message.to, "Empfänger"},
        {&message.cc, "Kopie"},
        {&message.bcc, "Blindkopie"},
        {&message.organization, "Organisation"},
        {&message.subject, "Betreff"},
        {&message.dispositionNotificationTo, "Lesebestätigung"},
        {&message.returnReceiptTo, "Lesebestätigung"},
    };
    for (const auto &[value, name] : fields) {
        // These values go into header lines, where a line break would end the field and start
        // another one.
        if (hasLineBreak(*value)) {
            return QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"%1\" enthält "
                                  "einen Zeilenumbruch.")
                .arg(QString::fromUtf8(name));
        }
    }
    for (const Attachment &a : message.attachments) {
        if (hasLineBreak(a.fileName) || a.contentType.contains('\r')
            || a.contentType.contains('\n'))
            return QStringLiteral("Die E-Mail wurde nicht versendet: Der Name des Anhangs "
                                  "\"%1\" enthält einen Zeilenumbruch.")
                .arg(a.fileName.simplified());
    }
    // An address cannot be folded; a longer one than SMTP carries would break the header's
    // line limit.
    for (const auto &[value, name] : fields) {
        for (const Address &a : parseAddresses(*value)) {
            // A comma in organization or subject would split them as well, but their pieces are
            // not addresses and are passed over. An address of 254 characters passes, one of 255
            // does not.
            if (value != &message.organization && value != &message.subject
                && a.address.size() > maxAddressLength)
                return QStringLiteral("Die E-Mail wurde nicht versendet: Eine Adresse im Feld "
                                      "\"%1\" ist länger als %2 Zeichen.")
                    .arg(QString::fromUtf8(name))
                    .arg(maxAddressLength);
        }
    }
    // Only an address of the SMTP form may reach the envelope: anything else ("x@y.de>
    // NOTIFY=NEVER") would add parameters of its own to MAIL FROM or RCPT TO.
    for (const auto &[value, name] : fields) {
        if (value == &message.organization || value == &message.subject)
            continue;
        for (const Address &a : parseAddresses(*value)) {
            if (!isMailboxAddress(a.address))
                return QStringLiteral("Die E-Mail wurde nicht versendet: Die Adresse \"%1\" im "
                                      "Feld \"%2\" ist keine gültige E-Mail-Adresse.")
                    .arg(a.address, QString::fromUtf8(name));
        }
    }
    // An empty field has no addresses and passes the loops above, so the two required ones are
    // tested here. For the recipients one address in to, cc or bcc is enough.
    if (parseAddresses(message.from).isEmpty())
        return QStringLiteral("Die E-Mail wurde nicht versendet: Es ist kein Absender angegeben.");
    if (envelopeRecipients(message).isEmpty())
        return QStringLiteral("Die E-Mail wurde nicht versendet: Es ist kein Empfänger angegeben.");
    return {};
}

QByteArray encodeHeaderText(const QString &value)
{
    return isPlainAscii(value) && foldable(value.toLatin1()) ? value.toLatin1()
                                                             : encodedWords(value);
}

QByteArray encodeQuotedPrintable(const QString &text)
{
    QString normalized = text;
    // CR LF goes first; replacing the single CR first would turn each line end into two.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray bytes = lines.at(n).toUtf8();
        QByteArray line;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            auto c = static_cast<unsigned char>(bytes.at(i));
            bool last = i + 1 == bytes.size();
            QByteArray piece;
            // "=" is the escape character and must be encoded itself. A blank or tab at the end of
            // a line could be lost on the way, so "a " becomes "a=20".
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, static_cast<char>(c));
            else
                piece = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // A soft break ("=") must fit on the line, and the last piece needs no room for one.
            qsizetype room = last ? maxLineLength : maxLineLength - 1;
            // A piece is never split: "=C3" moves to the next line as a whole. 76 plain characters
            // fit on one line, while 77 are broken after 75, where the "=" fills the last place.
            if (line.size() + piece.size() > room) {
                out += line + "=\r\n";
                line.clear();
            }
            line += piece;
        }
        out += line;
        if (n + 1 < lines.size())
            out += "\r\n";
    }
    // The loop puts CR LF only between lines, so the last one gets it here; an empty text becomes
    // a single CR LF.
    return out + "\r\n";
}

QByteArray rfc5322Date(const QDateTime &dateTime)
{
    QByteArray text =
        QLocale::c().toString(dateTime, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1();
    int offset = dateTime.offsetFromUtc() / 60;
    // The sign is taken before abs(): -210 minutes become "-", 3 hours and 30 minutes, written
    // -0330.
    char sign = offset < 0 ? '-' : '+';
    offset = std::abs(offset);
    return text + ' ' + sign + QByteArray::number(offset / 60).rightJustified(2, '0')
        + QByteArray::number(offset % 60).rightJustified(2, '0');
}

// Without angle brackets, which buildMime() adds; an ID given in the options must lack them too.
QByteArray newMessageId(const Message &message)
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domainOf(message.from);
}

QByteArray buildMime(const Message &message, const MimeOptions &options)
{
    // Date, ID and boundary given in the options are used as they are, so equal input then gives
    // equal bytes.
    QDateTime date = options.date.isValid() ? options.date : QDateTime::currentDateTime();
    QByteArray messageId = options.messageId;
    if (messageId.isEmpty())
        messageId = newMessageId(message);
    QByteArray boundary = options.boundary;
    // "=_" cannot occur in quoted-printable or base64 data, so no encoded body can contain the
    // boundary.
    if (boundary.isEmpty())
        boundary = "=_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);

    QByteArray out = header("Date", rfc5322Date(date));
    out += header("From", encodeAddressList(parseAddresses(message.from)));
    // Left out when it repeats From, as it would tell the reader nothing new.
    if (!message.sender.isEmpty() && message.sender != message.from)
        out += header("Sender", encodeAddressList(parseAddresses(message.sender)));
    if (!message.replyTo.isEmpty())
        out += header("Reply-To", encodeAddressList(parseAddresses(message.replyTo)));
    if (!message.organization.isEmpty())
        out += header("Organization", encodeHeaderText(message.organization));
    // The parsed list is tested, not the text: a field of separators alone would otherwise give a
    // header without an address.
    if (!parseAddresses(message.to).isEmpty())
        out += header("To", encodeAddressList(parseAddresses(message.to)));
    if (!parseAddresses(message.cc).isEmpty())
        out += header("Cc", encodeAddressList(parseAddresses(message.cc)));
    out += header("Subject", encodeHeaderText(message.subject));
    out += header("Message-ID", '<' + messageId + '>');
    if (!message.dispositionNotificationTo.isEmpty())
        out += header("Disposition-Notification-To",
                      encodeAddressList(parseAddresses(message.dispositionNotificationTo)));
    if (!message.returnReceiptTo.isEmpty())
        out +=
            header("Return-Receipt-To", encodeAddressList(parseAddresses(message.returnReceiptTo)));
    // No empty line follows, because the body starts with its own Content-Type header and brings
    // the empty line itself.
    out += "MIME-Version: 1.0\r\n";

    // Nested multiparts need different boundaries: with both bodies and attachments the inner one
    // ends in ".1" and the outer one in ".2".
    int nextBoundary = 1;
    QByteArray body;
    if (!message.htmlBody.isEmpty() && !message.textBody.isEmpty()) {
        QByteArray b = boundary + '.' + QByteArray::number(nextBoundary++);
        // The plain text comes first because readers show the last alternative they can handle.
        body = multipart("alternative", b,
                         {textPart("plain", message.textBody), textPart("html", message.htmlBody)});
    } else if (!message.htmlBody.isEmpty()) {
        body = textPart("html", message.htmlBody);
    } else {
        // Also taken when both bodies are empty, so that the message still has a text part.
        body = textPart("plain", message.textBody);
    }
    if (!message.attachments.isEmpty()) {
        // The text goes in front of the attachments as the first part, complete with its own
        // headers.
        QList<QByteArray> parts {body};
        for (const Attachment &a : message.attachments)
            parts.append(attachmentPart(a));
        body = multipart("mixed", boundary + '.' + QByteArray::number(nextBoundary++), parts);
    }
    return out + body;
}

} // namespace mail
