#pragma once

// Sending a Message over SMTP with libcurl. The settings are those the program's callers give a
// mail: send method, server, port, authentication, user, password, SSL, time-out.
//
// SSL on means: port 465 speaks TLS from the first byte (implicit TLS), any other port must
// switch to TLS with STARTTLS before anything else, and the mail is not sent when the server does
// not offer it. SSL off sends without TLS. Server certificates are always verified.
//
// libcurl makes the connection (TLS, STARTTLS, EHLO, log-in); the mail itself (MAIL FROM, RCPT
// TO, DATA) is sent here over that connection, so that its commands can carry the parameters of
// delivery-status notifications (RFC 3461), which libcurl's own SMTP cannot pass. They are asked
// for only where the server's EHLO lists DSN. Read receipts are plain headers.

#include "platform/mail/message.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>

namespace mail {

enum SendUsing { sendUsingPickup = 1, sendUsingPort = 2 };
enum Authentication { authNone = 0, authBasic = 1, authNtlm = 2 };

struct Config
{
    int sendUsing = sendUsingPort;
    QString server;
    int port = 25; // 0 means 25
    int authenticate = authNone;
    QString userName;
    QString password;
    bool useSsl = false;
    int connectionTimeout = 30; // seconds; 0 gives libcurl's default
};

struct Result
{
    bool ok = false;
    long number = 0; // libcurl's code, or refusedNumber when the mail was refused before sending
    QString description; // German; never contains the password
    QString detail; // libcurl's or the server's own (English) words on a failure, for the log only
    // The message asked for delivery-status notifications and the server offers none (no DSN in
    // its EHLO), so none was requested.
    bool dsnNotOffered = false;
};

// Number of a mail refused before any connection (bad header value, no recipient, ...): VB's
// "invalid procedure call or argument".
inline constexpr long refusedNumber = 5;

// The SMTP port: 0 means the standard port 25.
int effectivePort(int port);

// How a configuration reaches its server.
struct Transport
{
    QByteArray url; // smtp://host:port or smtps://host:port
    bool requireStartTls = false;
};
Transport transportFor(const Config &config);

// "" when the settings can be used, else why not, in German.
QString validate(const Config &config);

// One reply of an SMTP server (RFC 5321 4.2): its code and the text of each of its lines.
struct Reply
{
    int code = 0; // 0: the server sent what is no reply
    QByteArrayList lines;
};

// Cuts what a server sends into its replies: "ddd-text" lines continue a reply, a "ddd text" or
// "ddd" line ends it (CR LF or LF; the code's first digit 1 to 5). A line of another form, a
// reply whose lines change their code, or a reply longer than 64 KiB gives a reply of code 0,
// after which nothing more is read.
class ReplyReader
{
public:
    void append(const QByteArray &bytes);
    // The next complete reply, or nullopt while it is incomplete.
    std::optional<Reply> next();

private:
    QByteArray buffer_;
    Reply partial_;
    qsizetype partialSize_ = 0;
    bool broken_ = false;
};

// The service extensions an EHLO reply names: the first word of each line after the first, in
// capitals ("DSN", "SMTPUTF8", "AUTH", ...).
QByteArrayList ehloExtensions(const Reply &reply);

// RFC 3461 xtext: "+", "=" and every byte outside "!" to "~" as "+" and two capital hex digits.
QByteArray xtext(const QByteArray &value);

class Sender
{
public:
    virtual ~Sender() = default;
    virtual Result send(const Config &config, const Message &message) = 0;
};

// The real one: builds the MIME text and hands it to libcurl.
class SmtpSender : public Sender
{
public:
    Result send(const Config &config, const Message &message) override;
};

// The sender the program uses; the SMTP one unless a test installed another. setSender(nullptr)
// goes back to it; returns the previous one.
Sender &sender();
Sender *setSender(Sender *replacement);

// For tests against a local server: the certificate authorities to trust instead of the
// system's (a PEM file; "" for the system's), and the port that speaks implicit TLS instead of
// 465. Verification itself is never switched off.
struct TlsSeam
{
    QString caFile;
    int implicitTlsPort = 465;
};
void setTlsSeam(TlsSeam seam);
const TlsSeam &tlsSeam();

} // namespace mail
