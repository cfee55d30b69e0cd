/*
 * Sends a mail over SMTP by letting libcurl open, encrypt and log in the connection, then speaking
 * the mail transaction itself over that connection. A send first checks configuration and message,
 * connects, and takes the server's extensions from libcurl's protocol trace. Those extensions
 * decide which parameters go on MAIL FROM and RCPT TO, after which the built MIME text follows
 * DATA. The same reply parser serves the trace and the transaction. Process-wide state holds the
 * TLS settings and an optional replacement sender; both are read without a lock, so set them while
 * no send is running.
 */
#include "platform/mail/smtp.h"

#include <QDeadlineTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <poll.h>

namespace mail {

namespace {

// Built on first use and handed out by reference, so a replacement through setTlsSeam takes effect
// at the next read in transportFor and send.
TlsSeam &seam()
{
    static TlsSeam s;
    return s;
}

// Several threads may send their first mail at once; call_once makes the others wait until
// libcurl's global set-up has finished.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The German text of a failure; libcurl's or the server's words stay in `detail`.
QString describe(CURLcode code, const Config &config, const QString &detail)
{
    QString server = QStringLiteral("%1:%2").arg(config.server).arg(effectivePort(config.port));
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Der SMTP-Server %1 wurde nicht gefunden.").arg(config.server);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("Keine Verbindung zum SMTP-Server %1 möglich.").arg(server);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text =
            QStringLiteral("Der SMTP-Server %1 antwortet nicht (Zeitüberschreitung).").arg(server);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Der SMTP-Server %1 hat die Anmeldung abgelehnt.").arg(server);
        break;
    case CURLE_USE_SSL_FAILED:
        text = QStringLiteral("Der SMTP-Server %1 bietet keine verschlüsselte Verbindung "
                              "(STARTTLS) an.")
                   .arg(server);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QStringLiteral("Das Zertifikat des SMTP-Servers %1 ist ungültig.").arg(server);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("Die verschlüsselte Verbindung zum SMTP-Server %1 ist "
                              "fehlgeschlagen.")
                   .arg(server);
        break;
    case CURLE_SEND_ERROR:
        // libcurl ends a refused RCPT TO with "RCPT failed: <code>".
        if (detail.startsWith(QLatin1String("RCPT"))) {
            // Transaction::command words a refusal the same way, as step name plus "failed:", so
            // the "RCPT" step name given in send is what leads here. Other send errors fall
            // through to the general text.
            text = QStringLiteral("Der SMTP-Server %1 hat einen Empfänger abgelehnt.").arg(server);
            break;
        }
        [[fallthrough]];
    default:
        text = QStringLiteral("Der SMTP-Server %1 hat die E-Mail nicht angenommen.").arg(server);
        break;
    }
    return text;
}

// The address as the envelope carries it: a domain that is not ASCII in its ASCII form (IDNA),
// where it has one.
QByteArray envelopeAddress(const QString &address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = address.mid(at + 1);
    QByteArray ace;
    if (at > 0 && !domain.startsWith(QLatin1Char('[')))
        ace = QUrl::toAce(domain);
    if (ace.isEmpty())
        return '<' + address.toUtf8() + '>';
    return '<' + address.left(at).toUtf8() + '@' + ace + '>';
}

// Looks at UTF-16 units; both halves of a surrogate pair lie above 0x7f, so characters outside the
// basic plane count as non-ASCII too. Empty text is ASCII.
bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// The message text as DATA sends it: a dot doubled at the start of each line, ended by the line
// that holds only a dot.
QByteArray dotStuffed(QByteArray data)
{
    // Expects CR LF line ends, as buildMime produces. The first line has no CR LF before it and
    // needs its own check. The closing dot line comes last, or it would be doubled itself.
    // Example: "a\r\n.b" becomes "a\r\n..b\r\n.\r\n".
    data.replace("\r\n.", "\r\n..");
    if (data.startsWith('.'))
        data.prepend('.');
    if (!data.endsWith("\r\n"))
        data += "\r\n";
    return data + ".\r\n";
}

// The extensions of the last EHLO reply during libcurl's connection, read from its protocol
// trace (which also carries the log-in, never kept here).
struct EhloTrace
{
    // True from an outgoing EHLO until its reply is complete or another command goes out; incoming
    // lines are parsed just during that time.
    bool afterEhlo = false;
    ReplyReader reader;
    QByteArrayList extensions;
};

// libcurl calls this with pieces of its trace; data has no terminating zero, so size bounds each
// copy. Any outgoing command other than EHLO ends the collecting, which keeps log-in lines and
// their replies out. A further EHLO, as after STARTTLS, clears the earlier list, so extensions
// announced before encryption do not survive it.
int traceLine(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *trace = static_cast<EhloTrace *>(user);
    if (type == CURLINFO_HEADER_OUT) {
        trace->afterEhlo =
            QByteArray(data, qsizetype(std::min<size_t>(size, 5))).toUpper() == "EHLO ";
        if (trace->afterEhlo) {
            trace->reader = {};
            trace->extensions.clear();
        }
    } else if (type == CURLINFO_HEADER_IN && trace->afterEhlo) {
        trace->reader.append(QByteArray(data, qsizetype(size)));
        if (std::optional<Reply> reply = trace->reader.next()) {
            trace->afterEhlo = false;
            // A malformed reply arrives here with code 0, and 0 / 100 is not 2, so the list stays
            // empty and no optional parameter is used.
            if (reply->code / 100 == 2)
                trace->extensions = ehloExtensions(*reply);
        }
    }
    return 0;
}

// The mail transaction on the connection libcurl made: each command and its reply, within the
// time-out for each reply.
class Transaction
{
public:
    // The handle must already have been connected with CURLOPT_CONNECT_ONLY and must outlive this
    // object. Without a positive time-out, 120 seconds apply.
    Transaction(CURL *handle, int seconds)
        : handle_(handle)
        , milliseconds_(seconds > 0 ? qint64(seconds) * 1000 : 120000)
    {
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK)
            socket_ = socket;
    }

    // Sends the line (or the message text with `raw`) and reads the reply. A reply not of the
    // class `expected` (2 for 2xx, ...) ends the transaction; `step` names it in the log.
    bool command(const QByteArray &text, int expected, const char *step, bool raw = false)
    {
        if (!write(raw ? text : text + "\r\n"))
            return false;
        std::optional<Reply> reply = read();
        if (!reply)
            return false;
        // Real reply codes start at 100, so 0 can serve as ReplyReader's mark for bytes that are
        // not an SMTP reply.
        if (reply->code == 0)
            return fail(CURLE_WEIRD_SERVER_REPLY, QByteArray(step) + " failed: no SMTP reply");
        if (reply->code / 100 != expected)
            return fail(CURLE_SEND_ERROR,
                        QByteArray(step) + " failed: " + QByteArray::number(reply->code) + ' '
                            + reply->lines.join(' ').trimmed());
        return true;
    }

    // CURLE_OK until a step fails; then code and detail hold the reason, which send hands to
    // describe.
    CURLcode code = CURLE_OK;
    QString detail;

private:
    // Returns false so that callers can record the reason and leave in one statement.
    bool fail(CURLcode failure, const QByteArray &words)
    {
        code = failure;
        detail = QString::fromUtf8(words);
        return false;
    }

    // False on time-out, on a poll error or when there is no socket. After a signal interrupts
    // poll, the remaining time is computed anew, so repeated signals cannot stretch the wait.
    bool wait(short events, const QDeadlineTimer &deadline)
    {
        if (socket_ == CURL_SOCKET_BAD)
            return false;
        pollfd p {socket_, events, 0};
        int n = 0;
        do
            n = ::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        while (n < 0 && errno == EINTR);
        return n > 0;
    }

    // curl_easy_send may take just part of the bytes, so the loop goes on from what was sent. One
    // deadline covers the whole text, but it counts only when the connection is not ready: once it
    // has passed, poll gets 0 ms and a socket that is still blocked ends the sending.
    bool write(const QByteArray &bytes)
    {
        const QDeadlineTimer deadline(milliseconds_);
        qsizetype done = 0;
        while (done < bytes.size()) {
            size_t sent = 0;
            const CURLcode c = curl_easy_send(handle_, bytes.constData() + done,
                                              size_t(bytes.size() - done), &sent);
            if (c == CURLE_AGAIN) {
                if (!wait(POLLOUT, deadline))
                    return fail(CURLE_OPERATION_TIMEDOUT, "Timeout while sending");
                continue;
            }
            if (c != CURLE_OK)
                return fail(CURLE_SEND_ERROR, curl_easy_strerror(c));
            done += qsizetype(sent);
        }
        return true;
    }

    // Asks the reader before receiving, because an earlier receive may have brought more than one
    // reply; reader_ keeps the surplus between commands. One deadline spans the whole reply, so a
    // server sending it in small pieces does not restart the clock at each piece.
    std::optional<Reply> read()
    {
        const QDeadlineTimer deadline(milliseconds_);
        for (;;) {
            if (std::optional<Reply> reply = reader_.next())
                return reply;
            char buffer[16384];
            size_t n = 0;
            const CURLcode c = curl_easy_recv(handle_, buffer, sizeof buffer, &n);
            if (c == CURLE_AGAIN) {
                if (!wait(POLLIN, deadline)) {
                    fail(CURLE_OPERATION_TIMEDOUT, "Timeout while waiting for the reply");
                    return std::nullopt;
                }
                continue;
            }
            // CURLE_OK with zero bytes means that the server closed the connection.
            if (c != CURLE_OK || n == 0) {
                fail(CURLE_RECV_ERROR,
                     c != CURLE_OK ? QByteArray(curl_easy_strerror(c))
                                   : QByteArray("Connection closed by server"));
                return std::nullopt;
            }
            reader_.append(QByteArray(buffer, qsizetype(n)));
        }
    }

    CURL *handle_;
    qint64 milliseconds_;
    curl_socket_t socket_ = CURL_SOCKET_BAD;
    ReplyReader reader_;
};

} // namespace

int effectivePort(int port)
{
    // 0 stands for "not set". Other values, negative ones included, pass through for validate to
    // judge.
    return port == 0 ? 25 : port;
}

Transport transportFor(const Config &config)
{
    int port = effectivePort(config.port);
    QByteArray host = config.server.trimmed().toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']'; // IPv6 literal
    bool implicitTls = config.useSsl && port == seam().implicitTlsPort;
    return {QByteArray(implicitTls ? "smtps://" : "smtp://") + host + ':'
                + QByteArray::number(port),
            config.useSsl && !implicitTls};
}

QString validate(const Config &config)
{
    if (config.sendUsing != sendUsingPort)
        return QStringLiteral("Die E-Mail wurde nicht versendet: Nur der Versand über einen "
                              "SMTP-Server wird unterstützt.");
    QString server = config.server.trimmed();
    if (server.isEmpty())
        return QStringLiteral("Die E-Mail wurde nicht versendet: Es ist kein SMTP-Server "
                              "angegeben.");
    for (QChar c : server) {
        // The name goes into the URL unescaped, where these characters would end the host, split
        // off a user name or start an escape. Colons stay allowed for IPv6 literals, and outer
        // blanks are already trimmed, as transportFor does too.
        if (c.unicode() <= 0x20 || QStringLiteral("/\\@?#%").contains(c))
            return QStringLiteral("Die E-Mail wurde nicht versendet: Der Name des SMTP-Servers "
                                  "enthält ungültige Zeichen.");
    }
    int port = effectivePort(config.port);
    if (port < 1 || port > 65535)
        return QStringLiteral("Die E-Mail wurde nicht versendet: Der Port %1 ist ungültig.")
            .arg(config.port);
    return {};
}

// Both checks run before any connection is made, and the later steps rely on them: taking the
// first From address needs a list that is not empty. In the result, number is 0 on success,
// refusedNumber for a refused input and otherwise a CURLcode.
Result SmtpSender::send(const Config &config, const Message &message)
{
    QString refused = validate(config);
    if (refused.isEmpty())
        refused = mail::validate(message);
    if (!refused.isEmpty())
        return {false, refusedNumber, refused};

    initCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {false, CURLE_FAILED_INIT,
                QStringLiteral("Die E-Mail wurde nicht versendet: libcurl ist nicht bereit.")};

    Transport transport = transportFor(config);
    QByteArray user = config.userName.toUtf8();
    QByteArray password = config.password.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    EhloTrace trace;

    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, transport.url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its time-outs, which would disturb other threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    const QByteArray caFile = seam().caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     transport.requireStartTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    if (config.authenticate != authNone) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
        // Restricts the log-in to NTLM; without this option libcurl chooses among the methods the
        // server offers.
        if (config.authenticate == authNtlm)
            curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=NTLM");
    }
    if (config.connectionTimeout > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(config.connectionTimeout));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(config.connectionTimeout));
    }
    // Connection, TLS and log-in only; the trace tells what the server's EHLO offered.
    curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    // libcurl calls the debug function only while verbose is on, so extension detection depends on
    // this option.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &traceLine);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &trace);

    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // libcurl may leave the error buffer empty; it was zeroed, so that shows, and the general
        // text of the code stands in.
        QString detail = QString::fromUtf8(error).trimmed();
        if (detail.isEmpty())
            detail = QString::fromUtf8(curl_easy_strerror(code));
        return {false, long(code), describe(code, config, detail), detail};
    }

    const QString from = parseAddresses(message.from).first().address;
    const QStringList recipients = envelopeRecipients(message);
    const bool dsn = message.deliveryStatusNotification && trace.extensions.contains("DSN");
    // One address that is not ASCII, sender or recipient, marks the whole transaction, because
    // SMTPUTF8 is a parameter of MAIL FROM.
    bool utf8 = !isAscii(from);
    for (const QString &address : recipients)
        utf8 = utf8 || !isAscii(address);

    MimeOptions options;
    // Made here rather than left to buildMime, so that the envelope's ENVID and the mail's
    // Message-ID header carry the same id.
    options.messageId = newMessageId(message);
    QByteArray mail = "MAIL FROM:" + envelopeAddress(from);
    if (utf8 && trace.extensions.contains("SMTPUTF8"))
        mail += " SMTPUTF8";
    if (dsn) {
        // The envelope's id is the Message-ID, where it fits the 100 characters allowed.
        QByteArray id = xtext(options.messageId);
        // A long sender domain can push the id over the limit; then just the part before "@" is
        // used, which holds the random UUID and so is still unique.
        if (id.size() > 100)
            id = xtext(options.messageId.left(options.messageId.indexOf('@')));
        mail += " RET=HDRS ENVID=" + id;
    }
    Transaction t(h, config.connectionTimeout);
    bool sent = t.command(mail, 2, "MAIL");
    // The first refused recipient stops the loop. DATA is then not sent, so the other recipients
    // get no mail either.
    for (qsizetype i = 0; sent && i < recipients.size(); ++i)
        sent = t.command("RCPT TO:" + envelopeAddress(recipients.at(i))
                             + (dsn ? QByteArray(" NOTIFY=SUCCESS,FAILURE") : QByteArray()),
                         2, "RCPT");
    // The text goes out only after the server answered DATA with a 3xx code. It is sent raw, since
    // dotStuffed has already added the final line end.
    sent = sent && t.command("DATA", 3, "DATA")
        && t.command(dotStuffed(buildMime(message, options)), 2, "Message", true);
    if (!sent)
        return {false, long(t.code), describe(t.code, config, t.detail), t.detail};
    Result result {true, 0, {}};
    // The mail was accepted, but the notification asked for could not be requested; the caller
    // learns this without the send counting as failed.
    result.dsnNotOffered = message.deliveryStatusNotification && !dsn;
    return result;
}

// After malformed input further bytes are dropped, so the buffer cannot grow again.
void ReplyReader::append(const QByteArray &bytes)
{
    if (!broken_)
        buffer_ += bytes;
}

// Returns the next complete reply, or nullopt while more bytes are needed; an unfinished reply
// stays in partial_ between calls. Example: "250-a\r\n250 b\r\n" gives code 250 with the lines "a"
// and "b". Malformed input yields a reply with code 0 once and nullopt from then on, so a caller
// must stop at code 0.
std::optional<Reply> ReplyReader::next()
{
    constexpr qsizetype limit = 64 * 1024;
    const auto broken = [this] {
        broken_ = true;
        buffer_.clear();
        partial_ = {};
        partialSize_ = 0;
        return Reply {};
    };
    if (broken_)
        return std::nullopt;
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0) {
            // Without this check a server sending no line end could fill memory. Finished lines of
            // the same reply count towards the limit as well.
            if (partialSize_ + buffer_.size() > limit)
                return broken();
            return std::nullopt;
        }
        QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        partialSize_ += line.size();
        // A reply code's first digit is 1 to 5 (RFC 5321 4.2.1).
        bool digits = line.size() >= 3 && line.at(0) >= '1' && line.at(0) <= '5';
        for (qsizetype i = 1; digits && i < 3; ++i)
            digits = line.at(i) >= '0' && line.at(i) <= '9';
        // A bare three-digit line such as "250" counts as a last line with empty text.
        const char separator = line.size() > 3 ? line.at(3) : ' ';
        if (!digits || (separator != ' ' && separator != '-') || partialSize_ > limit)
            return broken();
        const int code = line.left(3).toInt();
        // All lines of one reply must carry the same code. The text is appended even when empty,
        // so a non-empty list reliably means that a reply has begun.
        if (!partial_.lines.isEmpty() && partial_.code != code)
            return broken();
        partial_.code = code;
        partial_.lines.append(line.mid(4));
        if (separator == ' ') {
            Reply reply = std::move(partial_);
            partial_ = {};
            partialSize_ = 0;
            return reply;
        }
    }
}

QByteArrayList ehloExtensions(const Reply &reply)
{
    QByteArrayList extensions;
    // Starts at 1 because the first line of an EHLO reply is the greeting. Parameters are cut off
    // and the keyword upper-cased, so "size 1000" becomes "SIZE" and the exact lookups in send
    // match whatever case the server uses.
    for (qsizetype i = 1; i < reply.lines.size(); ++i) {
        const QByteArray line = reply.lines.at(i).trimmed();
        const qsizetype space = line.indexOf(' ');
        const QByteArray keyword = (space < 0 ? line : line.left(space)).toUpper();
        if (!keyword.isEmpty())
            extensions.append(keyword);
    }
    return extensions;
}

QByteArray xtext(const QByteArray &value)
{
    QByteArray out;
    for (char c : value) {
        // As a signed char, a byte above 0x7f would be negative and give wrong hex digits.
        // Example: "a+b=c" becomes "a+2Bb+3Dc"; a line feed becomes "+0A", padded to two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < '!' || byte > '~' || c == '+' || c == '=')
            out += '+' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

namespace {
// Not owned; null selects the built-in SMTP sender.
Sender *installed = nullptr;
} // namespace

void setTlsSeam(TlsSeam replacement)
{
    seam() = std::move(replacement);
}

const TlsSeam &tlsSeam()
{
    return seam();
}

Sender &sender()
{
    static SmtpSender smtp;
    return installed ? *installed : smtp;
}

// Returns the former replacement, or null, so that the caller can put it back later. The
// replacement must live as long as it is installed.
Sender *setSender(Sender *replacement)
{
    Sender *previous = installed;
    installed = replacement;
    return previous;
}

} // namespace mail
