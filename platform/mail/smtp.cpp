#include "platform/mail/smtp.h"

#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace mail {

namespace {

TlsSeam &seam()
{
    static TlsSeam s;
    return s;
}

struct Upload
{
    QByteArray data;
    qsizetype position = 0;
};

size_t readChunk(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    size_t wanted = size * count;
    size_t left = static_cast<size_t>(upload->data.size() - upload->position);
    size_t n = std::min(wanted, left);
    std::memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += static_cast<qsizetype>(n);
    return n;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The German text of a failure; libcurl's words stay in `detail`.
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

QByteArray envelopeAddress(const QString &address)
{
    return '<' + address.toUtf8() + '>';
}

} // namespace

int effectivePort(int port)
{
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

    curl_slist *recipients = nullptr;
    for (const QString &address : envelopeRecipients(message))
        recipients = curl_slist_append(recipients, envelopeAddress(address).constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(recipients,
                                                                              &curl_slist_free_all);

    Transport transport = transportFor(config);
    QByteArray from = envelopeAddress(parseAddresses(message.from).first().address);
    QByteArray user = config.userName.toUtf8();
    QByteArray password = config.password.toUtf8();
    Upload upload {buildMime(message), 0};
    char error[CURL_ERROR_SIZE] = {};

    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, transport.url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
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
        if (config.authenticate == authNtlm)
            curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=NTLM");
    }
    if (config.connectionTimeout > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(config.connectionTimeout));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(config.connectionTimeout));
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readChunk);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));

    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        QString detail = QString::fromUtf8(error).trimmed();
        if (detail.isEmpty())
            detail = QString::fromUtf8(curl_easy_strerror(code));
        return {false, long(code), describe(code, config, detail), detail};
    }
    return {true, 0, {}};
}

namespace {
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

Sender *setSender(Sender *replacement)
{
    Sender *previous = installed;
    installed = replacement;
    return previous;
}

} // namespace mail
