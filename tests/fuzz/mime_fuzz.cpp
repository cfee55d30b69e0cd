// The MIME builder on any message the mail window could fill. Input (FuzzedDataProvider): the
// header fields and bodies, each ended by a lone backslash, then up to three attachments. Every
// message that validate() lets through must come out as RFC 5322 allows: CR LF line ends only,
// no line over 998 characters, a header of only the fields the builder writes (a value never
// starts a field of its own), multipart delimiters only where the builder puts them, and every
// envelope address one SMTP path: no blank, bracket or control character outside its quotes.

#include "platform/mail/message.h"
#include "tests/fuzz/fuzz_support.h"

#include <QSet>
#include <QTimeZone>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Turns each input into a mail message, drops it if validate() objects, and otherwise tests the
// addresses meant for the SMTP envelope before the built MIME text. The order matters: the address
// and line checks assume a message that validate() has let through. The builder is given this
// fixed boundary, so the checks know every delimiter in advance and an input can put the same
// string into a header or body.
const QByteArray boundary = "=_fuzz";
const QByteArray delimiter = "--" + boundary;

// maxLength counts input bytes, before they are decoded as UTF-8; malformed sequences become
// replacement characters. Once the input is used up the result is empty, so short inputs still
// give a message.
QString text(FuzzedDataProvider &input, size_t maxLength)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxLength));
}

mail::Message message(FuzzedDataProvider &input)
{
    mail::Message m;
    m.from = text(input, 200);
    m.sender = text(input, 100);
    m.replyTo = text(input, 100);
    m.to = text(input, 300);
    m.cc = text(input, 200);
    m.bcc = text(input, 100);
    m.organization = text(input, 100);
    m.subject = text(input, 1500);
    m.dispositionNotificationTo = text(input, 100);
    m.returnReceiptTo = text(input, 100);
    m.textBody = text(input, 2000);
    m.htmlBody = text(input, 1000);
    // FuzzedDataProvider takes integers and bools from the end of the input and strings from the
    // front. An exhausted input gives 0, so no attachments.
    const int attachments = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < attachments; ++i) {
        mail::Attachment a;
        // Names come from files (Attachment::fromFile): never a NUL or a "/".
        a.fileName = text(input, 300).remove(QChar(0)).remove(u'/');
        const std::string data = input.ConsumeRandomLengthString(500);
        // The explicit size keeps NUL bytes inside the attachment data.
        a.data = QByteArray(data.data(), qsizetype(data.size()));
        if (input.ConsumeBool())
            a.contentType = "application/octet-stream";
        m.attachments.append(a);
    }
    return m;
}

void checkLines(const QByteArray &mime, bool multipart)
{
    // Bcc is left out on purpose of this set: a header naming the blind recipients fails as an
    // unknown field.
    static const QSet<QByteArray> fields = {"Date",
                                            "From",
                                            "Sender",
                                            "Reply-To",
                                            "Organization",
                                            "To",
                                            "Cc",
                                            "Subject",
                                            "Message-ID",
                                            "Disposition-Notification-To",
                                            "Return-Receipt-To",
                                            "MIME-Version",
                                            "Content-Type",
                                            "Content-Transfer-Encoding"};
    fuzz::check(mime.endsWith("\r\n"), "Nachricht endet nicht mit CR LF", mime.right(200));
    // Without its final CR LF the text splits into no extra empty line, and the last line carries
    // no CR. "A: b\r\n\r\n" gives "A: b\r" and "", and that empty line still ends the header.
    const QList<QByteArray> lines = mime.chopped(2).split('\n');
    bool header = true;
    QSet<QByteArray> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i + 1 < lines.size()) {
            fuzz::check(line.endsWith('\r'), "LF ohne CR", line);
            line.chop(1);
        }
        // The CR of the line end is already gone, so one found here stands alone.
        fuzz::check(!line.contains('\r'), "CR ohne LF", line);
        fuzz::check(line.size() <= 998, "Zeile länger als 998 Zeichen", line.left(200));
        // Tested before the header lines are sorted out, so it covers header and body alike. With
        // this boundary "--=_fuzz.1" opens a part and "--=_fuzz.1--" closes the multipart.
        if (line.startsWith(delimiter)) {
            const QByteArray rest = line.mid(delimiter.size());
            fuzz::check(multipart
                            && (rest == ".1" || rest == ".2" || rest == ".1--" || rest == ".2--"),
                        "Trennzeile, die der Builder nicht gesetzt hat", line);
        }
        if (!header)
            continue;
        if (line.isEmpty()) {
            header = false;
            continue;
        }
        if (line.startsWith(' ') || line.startsWith('\t'))
            continue; // folded
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or starting with one, is looked up whole and so fails as an
        // unknown field.
        const QByteArray name = colon > 0 ? line.left(colon) : line;
        fuzz::check(fields.contains(name), "unbekanntes Kopffeld", line.left(200));
        fuzz::check(!seen.contains(name), "Kopffeld doppelt", line.left(200));
        seen.insert(name);
    }
    fuzz::check(!header, "kein Ende des Kopfs");
}

// Walks the address once, tracking whether it is inside quotes. Control characters are refused in
// either state; blanks and angle brackets only outside.
void checkEnvelopeAddress(const QString &address)
{
    bool quoted = false;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const char16_t c = address.at(i).unicode();
        fuzz::check(c >= 0x20 && c != 0x7f, "Steuerzeichen in Umschlagadresse", address.toUtf8());
        // An escaped quote does not close the quoted part. A backslash at the very end leaves
        // quoted set, which the last check catches.
        if (quoted && c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted)
            fuzz::check(c != u' ' && c != u'<' && c != u'>',
                        "Umschlagadresse bringt eigene Parameter mit", address.toUtf8());
    }
    fuzz::check(!quoted, "Anführungszeichen in Umschlagadresse offen", address.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const mail::Message m = message(input);
    if (!mail::validate(m).isEmpty())
        return 0;
    mail::MimeOptions options;
    // Fixed date and message ID make the output depend on the input alone, so a failure can be
    // replayed.
    options.date = QDateTime(QDate(2024, 1, 31), QTime(10, 15), QTimeZone::utc());
    options.messageId = "fuzz@vexa.invalid";
    options.boundary = boundary;
    // first() needs a non-empty list, so this relies on validate() having run.
    checkEnvelopeAddress(mail::parseAddresses(m.from).first().address);
    for (const QString &address : mail::envelopeRecipients(m))
        checkEnvelopeAddress(address);
    const QByteArray mime = mail::buildMime(m, options);
    // Attachments, or text and HTML together, call for multipart. With a single body and no
    // attachment, any line starting with the delimiter is an error.
    const bool multipart =
        !m.attachments.isEmpty() || (!m.textBody.isEmpty() && !m.htmlBody.isEmpty());
    checkLines(mime, multipart);
    return 0;
}
