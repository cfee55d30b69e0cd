/*
 * Builds mail messages in memory and checks the MIME text, the envelope's recipients and the
 * reasons for refusing a message; nothing is sent. Tests fill a mail::Message, pass it with fixed
 * options to mail::buildMime and compare exact bytes. Where the splitting of a long header may
 * vary, they check line lengths and decode the value back with the small helpers here. The later
 * tests use mail::validate and mail::isMailboxAddress, which decide whether the fields may go into
 * headers and the SMTP envelope at all.
 */
#include "platform/mail/message.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Fixes what would otherwise change from run to run. The zone is given in seconds, so 3600 appears
// as +0100, and "B" is the stem of the boundaries B.1 and B.2.
const mail::MimeOptions fixedOptions {
    QDateTime(QDate(2024, 1, 31), QTime(10, 5, 0), QTimeZone(3600)), "id1@example.de", "B"};

// Decodes every "=?UTF-8?B?...?=" word of a header value (blanks between words dropped).
QString decodeWords(const QByteArray &value)
{
    // Bytes are joined before the UTF-8 decoding, so the result does not depend on where the words
    // were split.
    QByteArray bytes;
    for (const QByteArray &word : value.split(' ')) {
        QByteArray w = word.trimmed();
        if (w.startsWith("=?UTF-8?B?") && w.endsWith("?="))
            bytes += QByteArray::fromBase64(w.mid(10, w.size() - 12));
        else
            bytes += w;
    }
    return QString::fromUtf8(bytes);
}

TEST(MailMime, PlainTextMessageIsExact)
{
    mail::Message m;
    m.from = QStringLiteral("Laden <laden@example.de>");
    // A sender equal to from gives no Sender header of its own, as the expected text shows.
    m.sender = m.from;
    m.replyTo = QStringLiteral("laden@example.de");
    m.organization = QStringLiteral("Muster GmbH");
    // Semicolon and comma both separate addresses, and the one at the end adds no empty recipient.
    m.to = QStringLiteral("a@example.de; b@example.de,");
    m.bcc = QStringLiteral("geheim@example.de");
    m.subject = QStringLiteral("Rechnung 42");
    // A lone CR and a lone LF both become CR LF, and the last line gets one too. The leading dot
    // stays single here; doubling it is a matter of the SMTP transfer, not of the message text.
    m.textBody = QStringLiteral("Hallo\rZeile 2\n.Punkt");

    EXPECT_EQ(mail::buildMime(m, fixedOptions),
              QByteArray("Date: Wed, 31 Jan 2024 10:05:00 +0100\r\n"
                         "From: Laden <laden@example.de>\r\n"
                         "Reply-To: laden@example.de\r\n"
                         "Organization: Muster GmbH\r\n"
                         "To: a@example.de, b@example.de\r\n"
                         "Subject: Rechnung 42\r\n"
                         "Message-ID: <id1@example.de>\r\n"
                         "MIME-Version: 1.0\r\n"
                         "Content-Type: text/plain; charset=UTF-8\r\n"
                         "Content-Transfer-Encoding: quoted-printable\r\n"
                         "\r\n"
                         "Hallo\r\n"
                         "Zeile 2\r\n"
                         ".Punkt\r\n"));
}

TEST(MailMime, HeadersOfReceiptsCopiesAndNames)
{
    mail::Message m;
    // The quotes protect the comma from being read as a separator. They are not part of the name,
    // so they are gone before it is encoded.
    m.from = QStringLiteral("\"Müller, Hans\" <hans@example.de>");
    // Differs from from, so a Sender header appears. The umlaut in the address stays plain UTF-8,
    // because encoded words are for text and not for addresses.
    m.sender = QStringLiteral("büro@example.de");
    // An ASCII name needs no encoding, and its quotes and escapes must come out as they went in.
    m.to = QStringLiteral("\"Meier \\\"Jr\\\"\" <m@example.de>");
    m.cc = QStringLiteral("c1@example.de;c2@example.de");
    m.bcc = QStringLiteral("b@example.de");
    m.dispositionNotificationTo = QStringLiteral("hans@example.de");
    m.returnReceiptTo = QStringLiteral("hans@example.de");
    m.subject = QStringLiteral("Grüße aus Köln");
    QByteArray mime = mail::buildMime(m, fixedOptions);

    QByteArray from = "From: =?UTF-8?B?" + QStringLiteral("Müller, Hans").toUtf8().toBase64()
        + "?= <hans@example.de>\r\n";
    EXPECT_TRUE(mime.contains(from));
    EXPECT_TRUE(mime.contains("Sender: büro@example.de\r\n"));
    EXPECT_TRUE(mime.contains("To: \"Meier \\\"Jr\\\"\" <m@example.de>\r\n"));
    EXPECT_TRUE(mime.contains("Cc: c1@example.de, c2@example.de\r\n"));
    EXPECT_TRUE(mime.contains("Disposition-Notification-To: hans@example.de\r\n"));
    EXPECT_TRUE(mime.contains("Return-Receipt-To: hans@example.de\r\n"));
    EXPECT_FALSE(mime.contains("b@example.de")) << "BCC belongs to the envelope only";
    // Nine is the length of "Subject: ". The value is decoded instead of compared, which leaves
    // the choice of words to the encoder.
    qsizetype subject = mime.indexOf("Subject: ") + 9;
    EXPECT_EQ(decodeWords(mime.mid(subject, mime.indexOf("\r\n", subject) - subject)), m.subject);

    // The envelope takes the bare addresses without names, in the order To, Cc, Bcc. This is where
    // the blind copy is still delivered.
    EXPECT_EQ(mail::envelopeRecipients(m),
              QStringList({"m@example.de", "c1@example.de", "c2@example.de", "b@example.de"}));
}

TEST(MailMime, HeaderTextEncoding)
{
    EXPECT_EQ(mail::encodeHeaderText(QStringLiteral("Rechnung 42")), "Rechnung 42");
    EXPECT_EQ(mail::encodeHeaderText(QStringLiteral("Grüße")), "=?UTF-8?B?R3LDvMOfZQ==?=");
    // Text that looks like an encoded word must not be read as one.
    EXPECT_TRUE(mail::encodeHeaderText(QStringLiteral("=?x?=")).startsWith("=?UTF-8?B?"));

    // The text has 116 bytes in UTF-8: 80 for the umlauts, 6 for the emoji and its blanks, 30 for
    // the x. A word of 75 characters has room for 45 bytes at most, so three words or more are
    // needed, and the blanks of the text must survive the splits.
    QString longText = QString(40, QChar(0x00e4)) + QStringLiteral(" 😀 ") + QString(30, 'x');
    QByteArray encoded = mail::encodeHeaderText(longText);
    for (const QByteArray &word : encoded.split(' '))
        EXPECT_LE(word.size(), 75);
    EXPECT_EQ(decodeWords(encoded), longText);
}

TEST(MailMime, LongHeadersAreFoldedAtBlanks)
{
    mail::Message m;
    m.from = QStringLiteral("laden@example.de");
    QStringList to;
    for (int i = 0; i < 10; ++i)
        to.append(QStringLiteral("kunde.nummer.%1@example.de").arg(i));
    m.to = to.join(QLatin1Char(';'));
    // These are 240 bytes, too many for one line, so the subject needs several encoded words on
    // folded lines.
    m.subject = QString(120, QChar(0x00fc));
    QByteArray mime = mail::buildMime(m, fixedOptions);
    // Keeps the CR LF of the last header, so each header, the last included, can be searched up to
    // its line end.
    QByteArray headers = mime.left(mime.indexOf("\r\n\r\n") + 2);
    for (const QByteArray &line : headers.split('\n'))
        EXPECT_LE(line.size(), 79) << line.constData(); // 78 and the CR
    // Undoes the folding in place: a line break before a blank is dropped and the blank stays.
    // Line lengths have to be measured before this step.
    QByteArray unfolded = headers.replace("\r\n ", " ");
    // The leading line break ties the match to the start of a line, so a header such as Reply-To
    // cannot match by its ending.
    const QByteArray toHeader = "\r\nTo: " + to.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    EXPECT_TRUE(unfolded.contains(toHeader));
    qsizetype subject = unfolded.indexOf("Subject: ") + 9;
    EXPECT_EQ(decodeWords(unfolded.mid(subject, unfolded.indexOf("\r\n", subject) - subject)),
              m.subject);
}

// The values of a header's RFC 2231 parameter: "name*=UTF-8''v" or the numbered sections
// "name*0*=UTF-8''a; name*1*=b", joined and percent-decoded.
QString rfc2231Value(const QByteArray &unfoldedHeader, const QByteArray &parameter)
{
    QByteArray joined;
    // Sections are joined in the order they appear; their numbers are not checked. A semicolon
    // within a value would have to be percent-encoded to survive this split.
    for (QByteArray item : unfoldedHeader.split(';')) {
        item = item.trimmed();
        // Requires the asterisk after the name, so a plain filename="..." is not accepted as the
        // extended form.
        if (!item.startsWith(QByteArray(parameter + '*')))
            continue;
        joined += item.mid(item.indexOf('=') + 1);
    }
    EXPECT_TRUE(joined.startsWith("UTF-8''")) << joined.constData();
    // Seven is the length of UTF-8'', which stands only in front of the first section. Decoding
    // follows the joining, so a character whose bytes lie in two sections still comes out whole.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(joined.mid(7)));
}

// The header of the given name, unfolded.
QByteArray unfoldedHeader(const QByteArray &headers, const QByteArray &name)
{
    // The name has to follow a line break, so a caller looking for the very first header must put
    // one in front.
    const qsizetype at = headers.indexOf(QByteArray("\r\n" + name + ":"));
    EXPECT_GE(at, 0) << name.constData();
    // Adds two for the line break and one for the colon.
    const qsizetype start = at + name.size() + 3;
    qsizetype end = start;
    // A line break followed by a blank continues the header, so the search moves on and stops at
    // the first break that does not.
    while ((end = headers.indexOf("\r\n", end)) >= 0 && headers.mid(end + 2, 1) == " ")
        end += 2;
    return headers.mid(start, end - start).replace("\r\n ", " ").trimmed();
}

// Header lines of RFC 5322 end by 998 characters, and a line with an encoded word by 76: a
// 1200-character subject without blanks, a long sender name and a long attachment name are
// folded into several encoded words or RFC 2231 sections, and read back unchanged.
TEST(MailMime, OverlongHeaderValuesAreFoldedWithinTheLineLimits)
{
    const QString longWord = QString(1200, QLatin1Char('x'));
    // Mixes ASCII runs longer than a line with one umlaut, so there is no blank to fold at inside
    // them.
    const QString longName = QStringLiteral("Max ") + QString(300, QLatin1Char('M'))
        + QStringLiteral(" Müller-") + QString(200, QLatin1Char('a'));
    // The percent sign is the escape character of the extended form and must itself be written as
    // %25, or decoding would change the name.
    const QString longFile = QString(250, QLatin1Char('r')) + QStringLiteral(" Übersicht ")
        + QString(150, QLatin1Char('%')) + QStringLiteral(".pdf");
    struct Case
    {
        const char *what;
        mail::Message message;
    } cases[] = {{"subject", {}}, {"from", {}}, {"attachment", {}}, {"ascii attachment", {}}};
    for (Case &c : cases) {
        c.message.from = QStringLiteral("laden@example.de");
        c.message.to = QStringLiteral("kunde@example.de");
    }
    cases[0].message.subject = longWord;
    cases[1].message.from = longName + QStringLiteral(" <laden@example.de>");
    cases[2].message.attachments = {{longFile, "x", {}}};
    // Plain ASCII, yet too long for one line, so its length alone must lead to the encoded form.
    cases[3].message.attachments = {{longWord + QStringLiteral(".txt"), "x", {}}};

    for (const Case &c : cases) {
        // Length in these fields is no reason for a refusal; it is dealt with when the message is
        // built.
        ASSERT_EQ(mail::validate(c.message), "") << c.what;
        const QByteArray mime = mail::buildMime(c.message, fixedOptions);
        for (const QByteArray &line : mime.split('\n')) {
            // The limit covers body and attachment lines as well, since the whole message is split
            // here.
            EXPECT_LE(line.size(), 77) << c.what << ": " << line.constData(); // 76 and the CR
        }
        // Gives the first header the line break that unfoldedHeader searches for.
        const QByteArray headers = "\r\n" + mime;
        if (c.message.subject == longWord) {
            EXPECT_EQ(decodeWords(unfoldedHeader(headers, "Subject")), longWord);
        }
        if (c.message.from != QStringLiteral("laden@example.de")) {
            const QByteArray from = unfoldedHeader(headers, "From");
            EXPECT_TRUE(from.endsWith(" <laden@example.de>")) << from.constData();
            EXPECT_EQ(decodeWords(from.left(from.size() - 19)), longName);
        }
        if (!c.message.attachments.isEmpty()) {
            const QString name = c.message.attachments.front().fileName;
            // The attachment is the last part, so the last opening boundary is the right one.
            // Skipping 7 characters leaves the line break behind B.1 in place for unfoldedHeader.
            const QByteArray part = headers.mid(headers.lastIndexOf("\r\n--B.1\r\n") + 7);
            EXPECT_EQ(rfc2231Value(unfoldedHeader(part, "Content-Disposition"), "filename"), name);
            const QByteArray type = unfoldedHeader(part, "Content-Type");
            // The same file name also stands in Content-Type, there as encoded words in quotes.
            // Six is the length of name=" with its quote.
            const qsizetype quote = type.indexOf("name=\"") + 6;
            EXPECT_EQ(decodeWords(type.mid(quote, type.lastIndexOf('"') - quote)), name);
        }
    }
}

// An address cannot be folded: one longer than SMTP carries is refused.
TEST(MailMime, OverlongAddressesAreRefused)
{
    mail::Message m;
    m.from = QStringLiteral("laden@example.de");
    // 250 letters and the 11 characters of @example.de make 261, above the limit of 254. The first
    // recipient is fine, so each address in the list is measured, not just the first.
    m.to = QStringLiteral("a@example.de; Kunde <") + QString(250, QLatin1Char('k'))
        + QStringLiteral("@example.de>");
    EXPECT_EQ(mail::validate(m),
              QStringLiteral("Die E-Mail wurde nicht versendet: Eine Adresse "
                             "im Feld \"Empfänger\" ist länger als 254 "
                             "Zeichen."));
    // 242 + 11 = 253 characters, which is still accepted.
    m.to = QString(242, QLatin1Char('k')) + QStringLiteral("@example.de");
    EXPECT_EQ(mail::validate(m), "");
}

TEST(MailMime, QuotedPrintable)
{
    // An encoded line has at most 76 characters including the = of a soft break, so 80 letters
    // split into 75 and 5, while exactly 76 need no break. Before ü the break comes early enough
    // to keep its =C3=BC together. A blank is written as =20 only at the end of a line, where it
    // could get lost in transport.
    struct Case
    {
        QString text;
        QByteArray encoded;
    } cases[] = {
        {QStringLiteral("a=b"), "a=3Db\r\n"},
        {QStringLiteral("ab \tc "), "ab \tc=20\r\n"},
        {QStringLiteral("Größe"), "Gr=C3=B6=C3=9Fe\r\n"},
        {QStringLiteral("1\r2\n3\r\n4"), "1\r\n2\r\n3\r\n4\r\n"},
        {QString(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x') + "\r\n"},
        {QString(75, 'x') + QStringLiteral("ü"), QByteArray(75, 'x') + "=\r\n=C3=BC\r\n"},
        {QString(76, 'x'), QByteArray(76, 'x') + "\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mail::encodeQuotedPrintable(c.text), c.encoded) << c.text.toStdString();
}

TEST(MailMime, AlternativeBodiesAndAttachments)
{
    mail::Message m;
    m.from = QStringLiteral("laden@example.de");
    m.to = QStringLiteral("kunde@example.de");
    m.subject = QStringLiteral("Bericht");
    m.textBody = QStringLiteral("Text");
    m.htmlBody = QStringLiteral("<p>HTML</p>");
    QByteArray binary;
    // Runs past 255, so each byte value occurs at least once, including zero bytes and line breaks
    // that Base64 has to carry.
    for (int i = 0; i < 300; ++i)
        binary += char(i);
    // The empty third value leaves the type open, and the results are text/plain for .txt and
    // application/pdf for .pdf.
    m.attachments = {{QStringLiteral("fehlerprotokoll.txt"), "Zeile\r\n", {}},
                     {QStringLiteral("Übersicht März.pdf"), binary, {}}};
    QByteArray mime = mail::buildMime(m, fixedOptions);

    QByteArray body = mime.mid(mime.indexOf("MIME-Version: 1.0\r\n") + 19);
    // The parts nest: B.1 encloses the two forms of the text and B.2 encloses that group and the
    // attachments. The inner boundary must be closed before the next B.2 part begins. The expected
    // text stops inside the PDF's encoded name, which has its own checks.
    QByteArray expectedStart =
        "Content-Type: multipart/mixed; boundary=\"B.2\"\r\n\r\n"
        "--B.2\r\n"
        "Content-Type: multipart/alternative; boundary=\"B.1\"\r\n\r\n"
        "--B.1\r\n"
        "Content-Type: text/plain; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        "Text\r\n"
        "--B.1\r\n"
        "Content-Type: text/html; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        "<p>HTML</p>\r\n"
        "--B.1--\r\n"
        "--B.2\r\n"
        "Content-Type: text/plain; name=\"fehlerprotokoll.txt\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"fehlerprotokoll.txt\"\r\n"
        "\r\n"
        "WmVpbGUNCg==\r\n"
        "--B.2\r\n"
        "Content-Type: application/pdf;\r\n name=\"=?UTF-8?B?";
    EXPECT_EQ(body.left(expectedStart.size()), expectedStart);
    EXPECT_TRUE(body.contains("Content-Disposition: attachment;\r\n "
                              "filename*=UTF-8''%C3%9Cbersicht%20M%C3%A4rz.pdf\r\n"))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith("\r\n--B.2--\r\n"));

    // Starts from the PDF's filename, since the first blank line in the body belongs to an earlier
    // part.
    qsizetype start = body.indexOf("\r\n\r\n", body.indexOf("filename*=")) + 4;
    QByteArray base64 = body.mid(start, body.indexOf("--B.2--") - start);
    for (const QByteArray &line : base64.split('\n'))
        EXPECT_LE(line.size(), 77);
    EXPECT_EQ(QByteArray::fromBase64(base64.replace("\r\n", "")), binary);
}

TEST(MailMime, HtmlAloneIsNotMultipart)
{
    mail::Message m;
    m.from = QStringLiteral("laden@example.de");
    m.to = QStringLiteral("kunde@example.de");
    m.htmlBody = QStringLiteral("<b>x</b>");
    QByteArray mime = mail::buildMime(m, fixedOptions);
    // With a single form and no attachment the message carries its type directly, without
    // boundaries.
    EXPECT_TRUE(mime.endsWith("Content-Type: text/html; charset=UTF-8\r\n"
                              "Content-Transfer-Encoding: quoted-printable\r\n\r\n<b>x</b>\r\n"));
}

TEST(MailMime, AddressLists)
{
    // Empty entries between separators vanish, and the comma inside the quotes belongs to the
    // name. Six separators outside quotes therefore give just three addresses.
    auto addresses = mail::parseAddresses(
        QStringLiteral(" a@x.de ;; \"Müller, Hans\" <h@x.de>,Name <n@x.de>; "));
    // Ends the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(addresses.size(), 3);
    EXPECT_EQ(addresses[0].address, "a@x.de");
    EXPECT_EQ(addresses[0].name, "");
    EXPECT_EQ(addresses[1].address, "h@x.de");
    EXPECT_EQ(addresses[1].name, QStringLiteral("Müller, Hans"));
    EXPECT_EQ(addresses[2].address, "n@x.de");
    EXPECT_EQ(addresses[2].name, "Name");
    EXPECT_TRUE(mail::parseAddresses(QStringLiteral(" ; , ")).isEmpty());
}

// The fields that hold addresses, with the name a refusal gives them.
struct Field
{
    // Pointer to the member, so that one loop can set a different field of the message on each
    // turn.
    QString mail::Message::*field;
    const char *name;
};
const Field addressFields[] = {
    {&mail::Message::from, "Absender"},
    {&mail::Message::sender, "Absender"},
    {&mail::Message::replyTo, "Antwortadresse"},
    {&mail::Message::to, "Empfänger"},
    {&mail::Message::cc, "Kopie"},
    {&mail::Message::bcc, "Blindkopie"},
    {&mail::Message::dispositionNotificationTo, "Lesebestätigung"},
    {&mail::Message::returnReceiptTo, "Lesebestätigung"},
};

// A line break in any header value would let the value write headers of its own.
TEST(MailMime, LineBreaksInHeaderValuesAreRefused)
{
    mail::Message good;
    good.from = QStringLiteral("laden@example.de");
    good.to = QStringLiteral("kunde@example.de");
    // Shows that the base message is accepted, so each refusal below comes from the one field that
    // was changed.
    ASSERT_EQ(mail::validate(good), "");

    std::vector<Field> fields(std::begin(addressFields), std::end(addressFields));
    fields.push_back({&mail::Message::organization, "Organisation"});
    fields.push_back({&mail::Message::subject, "Betreff"});
    for (const Field &c : fields) {
        for (const char *breakText : {"\r\n", "\n", "\r"}) {
            mail::Message m = good;
            // The text around the break is harmless in itself; without a refusal, the second half
            // would become a Bcc header.
            m.*c.field = QStringLiteral("x@example.de") + QLatin1String(breakText)
                + QStringLiteral("Bcc: opfer@example.de");
            // In an address field this text is no valid address either. The expected message names
            // the line break, so that check must come before the one for the address form.
            EXPECT_EQ(mail::validate(m),
                      QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"%1\" enthält "
                                     "einen Zeilenumbruch.")
                          .arg(QString::fromUtf8(c.name)))
                << c.name;
        }
    }

    mail::Message noRecipient = good;
    // Not empty as a text, but it holds no address, so parsed recipients count and not the length
    // of the field.
    noRecipient.to = QStringLiteral(" ; ");
    EXPECT_EQ(mail::validate(noRecipient),
              "Die E-Mail wurde nicht versendet: Es ist kein Empfänger angegeben.");
    mail::Message bccOnly = noRecipient;
    bccOnly.bcc = QStringLiteral("b@example.de");
    EXPECT_EQ(mail::validate(bccOnly), "");
}

// Only an address of the SMTP form reaches the envelope; anything else could add parameters to
// MAIL FROM or RCPT TO, or is no address at all.
TEST(MailMime, AddressesMustHaveTheSmtpForm)
{
    // Inside quotes a local part may hold blanks, > and an escaped quote, so the third sample from
    // the quoted group is one address and not an address with parameters. Umlauts are allowed on
    // both sides of the @, and brackets may hold IPv4, IPv6 or a tagged form.
    const char *accepted[] = {
        "kunde@example.de",
        "vor.nach@example.de",
        "a!#$%&'*+-/=?^_`{|}~z@example.de",
        "büro@müller-laden.de",
        "\"Hans Meier\"@example.de",
        "\"x@y.de> NOTIFY=NEVER\"@example.de",
        "\"a\\\"b\"@example.de",
        "post@localhost",
        "post@[192.168.1.10]",
        "post@[IPv6:2001:db8::1]",
        "post@[x-tag:irgendwas]",
        "a@b-c.d3",
    };
    // The same characters without quotes are refused. Dots may not lead, trail or double, and
    // hyphens may not begin or end a domain label. In "a\"@ the backslash escapes the closing
    // quote, so the quoted part never ends. Bracketed forms must fit their kind: 256 exceeds an
    // octet, three numbers are too few, and g is no hex digit.
    const char *refused[] = {
        "x@y.de> NOTIFY=NEVER",
        "x@y.de>NOTIFY=NEVER",
        "x@y.de ORCPT=rfc822;a@b.de",
        "x y@example.de",
        "kunde",
        "@example.de",
        "kunde@",
        ".kunde@example.de",
        "kunde.@example.de",
        "vor..nach@example.de",
        "kunde@example..de",
        "kunde@-example.de",
        "kunde@example-.de",
        "kunde@exa_mple.de",
        "kunde@example.de.",
        "\"offen@example.de",
        "\"a\"b\"@example.de",
        "\"a\\\"@example.de",
        "post@[256.1.1.1]",
        "post@[192.168.1]",
        "post@[IPv6:2001:db8::g]",
        "post@[IPv6:1.2.3.4]",
        "post@[:x]",
        "post@[tag:a]b]",
        "kunde@exam<ple.de",
        "ku\tnde@example.de",
        "kunde@example.de\x01",
    };
    for (const char *address : accepted)
        EXPECT_TRUE(mail::isMailboxAddress(QString::fromUtf8(address))) << address;
    for (const char *address : refused)
        EXPECT_FALSE(mail::isMailboxAddress(QString::fromUtf8(address))) << address;

    // In every address field, the refusal names the address and the field.
    mail::Message good;
    good.from = QStringLiteral("Laden <laden@example.de>");
    good.to = QStringLiteral("kunde@example.de");
    ASSERT_EQ(mail::validate(good), "");
    for (const Field &c : addressFields) {
        mail::Message m = good;
        // The first address is good, so the check must go through the whole list. The refusal
        // quotes the second entry with its tail, which shows that the text behind > is not
        // silently cut off.
        m.*c.field = QStringLiteral("a@example.de; x@y.de> NOTIFY=NEVER");
        EXPECT_EQ(mail::validate(m),
                  QStringLiteral("Die E-Mail wurde nicht versendet: Die Adresse \"x@y.de> "
                                 "NOTIFY=NEVER\" im Feld \"%1\" ist keine gültige "
                                 "E-Mail-Adresse.")
                      .arg(QString::fromUtf8(c.name)))
            << c.name;
    }
    // Organisation and subject are text, not addresses.
    mail::Message text = good;
    // Angle brackets would mark an address elsewhere; in these two fields they are plain text and
    // must pass.
    text.organization = QStringLiteral("Müller & Söhne <Laden>");
    text.subject = QStringLiteral("Ihre Bestellung > 100 Euro");
    EXPECT_EQ(mail::validate(text), "");
}

} // namespace
