#pragma once

// Sending a Message over SMTP with libcurl. The settings are those the program's callers give a
// mail: send method, server, port, authentication, user, password, SSL, time-out.
//
// SSL on means: port 465 speaks TLS from the first byte (implicit TLS), any other port must
// switch to TLS with STARTTLS before anything else, and the mail is not sent when the server does
// not offer it. SSL off sends without TLS. Server certificates are always verified.
//
// Delivery-status notifications (NOTIFY/RET of RFC 3461) cannot be requested: libcurl's SMTP
// does not pass parameters on MAIL FROM or RCPT TO. Read receipts are plain headers and work.

#include "platform/mail/message.h"

#include <QByteArray>
#include <QString>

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
    QString detail; // libcurl's own (English) words on a failure, for the log only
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
