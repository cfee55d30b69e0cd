#pragma once

// One e-mail as the program's mail sender fills it, and its MIME form. The MIME text is built
// here, apart from sending, so that it can be checked byte for byte.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mail {

struct Attachment
{
    QString fileName; // shown to the recipient, without folder
    QByteArray data;
    QByteArray contentType; // empty: guessed from the file name

    // Reads the file; nullopt when it cannot be read.
    static std::optional<Attachment> fromFile(const QString &path);
};

struct Message
{
    // Address lists: addresses separated by "," or ";"; each "addr" or "Name <addr>".
    QString from;
    QString sender; // written only when it differs from From
    QString replyTo;
    QString to;
    QString cc;
    QString bcc; // envelope only, never a header
    QString organization;
    QString subject;
    QString textBody;
    QString htmlBody; // with a text body: multipart/alternative
    QString dispositionNotificationTo; // read-receipt headers, each only when set
    QString returnReceiptTo;
    // Asks for delivery-status notifications (RFC 3461) on success and failure, where the server
    // offers them.
    bool deliveryStatusNotification = false;
    QList<Attachment> attachments; // multipart/mixed when any
};

struct Address
{
    QString name; // display name, may be empty
    QString address; // the bare address, without display name
};

// Splits an address list at "," and ";" outside quotes and angle brackets; empty items are
// dropped.
QList<Address> parseAddresses(const QString &list);

// Whether the bare address has the form SMTP carries (RFC 5321, UTF-8 as RFC 6531 allows): a
// dot-atom or quoted local part, "@", and a domain name or an address literal in brackets.
bool isMailboxAddress(const QString &address);

// All envelope recipients: To, CC and BCC.
QStringList envelopeRecipients(const Message &message);

// "" when the message may be sent, else why not, in German. Refuses line breaks (CR or LF) in
// any header value, because they would let a value add headers of its own; an address not of
// the SMTP form; also a missing sender or recipient.
QString validate(const Message &message);

// What makes a built message unique; tests fix them, the sender leaves them empty (random
// boundary, current date, generated Message-ID).
struct MimeOptions
{
    QDateTime date;
    QByteArray messageId; // without angle brackets
    QByteArray boundary; // prefix; parts get prefix + "." + number
};

// A new unique Message-ID (without angle brackets) for a mail of this sender: a random UUID
// "@" the sender's domain when it is plain ASCII, else "@localhost".
QByteArray newMessageId(const Message &message);

// The message in RFC 5322 / MIME form, lines ending in CR LF. Header values that are not plain
// ASCII become UTF-8 encoded words; bodies are UTF-8 quoted-printable with CR LF line breaks
// (CR, LF or CR LF in the text each break the line); attachments are base64 with their file name
// as RFC 2231 parameter (and an encoded word in "name" for older readers).
QByteArray buildMime(const Message &message, const MimeOptions &options = {});

// Building blocks, exposed for tests.
QByteArray encodeHeaderText(const QString &value); // unstructured value, encoded words if needed
QByteArray encodeQuotedPrintable(const QString &text);
QByteArray rfc5322Date(const QDateTime &dateTime);

} // namespace mail
