#include "platform/mail/smtp.h"
#include "tests/support/smtpserver.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

mail::Config localConfig(quint16 port)
{
    mail::Config config;
    config.server = QStringLiteral("127.0.0.1");
    config.port = port;
    config.connectionTimeout = 5;
    return config;
}

mail::Message simpleMessage()
{
    mail::Message m;
    m.from = QStringLiteral("Laden <laden@example.de>");
    m.to = QStringLiteral("kunde@example.de");
    m.cc = QStringLiteral("kopie@example.de");
    m.bcc = QStringLiteral("blind@example.de");
    m.subject = QStringLiteral("Lieferung");
    m.textBody = QStringLiteral("Guten Tag\r.\r..zwei Punkte");
    return m;
}

TEST(MailSmtp, PortZeroMeansTwentyFive)
{
    EXPECT_EQ(mail::effectivePort(0), 25);
    EXPECT_EQ(mail::effectivePort(25), 25);
    EXPECT_EQ(mail::effectivePort(587), 587);
}

TEST(MailSmtp, TransportFollowsSslAndPort)
{
    struct Case
    {
        bool ssl;
        int port;
        QByteArray url;
        bool startTls;
    } cases[] = {
        {false, 25, "smtp://mail.example.de:25", false},
        {false, 0, "smtp://mail.example.de:25", false},
        {true, 0, "smtp://mail.example.de:25", true},
        {true, 587, "smtp://mail.example.de:587", true},
        {true, 465, "smtps://mail.example.de:465", false},
        {false, 465, "smtp://mail.example.de:465", false},
    };
    for (const Case &c : cases) {
        mail::Config config;
        config.server = QStringLiteral("mail.example.de");
        config.port = c.port;
        config.useSsl = c.ssl;
        mail::Transport t = mail::transportFor(config);
        EXPECT_EQ(t.url, c.url);
        EXPECT_EQ(t.requireStartTls, c.startTls) << c.url.constData();
    }
}

TEST(MailSmtp, SendsEnvelopeAndDataWithoutAuthentication)
{
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    mail::Config config = localConfig(server.port());
    config.userName = QStringLiteral("nutzer"); // ignored: authentication is off
    mail::Result result = mail::SmtpSender().send(config, simpleMessage());
    ASSERT_TRUE(result.ok) << result.description.toStdString();

    const auto mails = server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    const smtpserver::Mail &m = mails[0];
    EXPECT_EQ(m.absender, "laden@example.de");
    EXPECT_EQ(m.empfaenger,
              (QStringList {"kunde@example.de", "kopie@example.de", "blind@example.de"}));
    EXPECT_EQ(m.benutzer, QString()) << "no AUTH";
    EXPECT_TRUE(m.roh.contains("\r\nSubject: Lieferung\r\n"));
    EXPECT_TRUE(m.roh.contains("\r\nCc: kopie@example.de\r\n"));
    EXPECT_FALSE(m.roh.contains("blind@example.de"));
    // Lines starting with a dot survive the SMTP dot stuffing.
    EXPECT_TRUE(m.roh.endsWith("\r\n\r\nGuten Tag\r\n.\r\n..zwei Punkte\r\n"))
        << m.roh.toStdString();
}

// Delivery-status notifications are asked for on the envelope only where the server's EHLO
// lists DSN, and the result says when they were wanted but not offered. The commands are judged
// by their whole text as the server received them.
TEST(MailSmtp, DeliveryStatusNotificationsOnlyWhereOffered)
{
    struct Case
    {
        const char *name;
        bool offered;
        bool requested;
    } cases[] = {
        {"offered and requested", true, true},
        {"requested, not offered", false, true},
        {"offered, not requested", true, false},
        {"neither", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        smtpserver::Einstellungen einstellungen;
        einstellungen.dsn = c.offered;
        smtpserver::Server server(einstellungen);
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        mail::Message message = simpleMessage();
        message.deliveryStatusNotification = c.requested;
        mail::Result result = mail::SmtpSender().send(localConfig(server.port()), message);
        ASSERT_TRUE(result.ok) << result.description.toStdString();
        EXPECT_EQ(result.dsnNotOffered, c.requested && !c.offered);

        const auto mails = server.mails(1);
        ASSERT_EQ(mails.size(), 1u);
        const smtpserver::Mail &m = mails[0];
        QString messageId = m.kopfzeile(QStringLiteral("Message-ID"));
        ASSERT_TRUE(messageId.startsWith(QLatin1Char('<')) && messageId.endsWith(QLatin1Char('>')))
            << messageId.toStdString();
        messageId = messageId.mid(1, messageId.size() - 2);
        const bool asked = c.offered && c.requested;
        const QString notify = asked ? QStringLiteral(" NOTIFY=SUCCESS,FAILURE") : QString();
        const QStringList expected = {
            QStringLiteral("MAIL FROM:<laden@example.de>")
                + (asked ? QStringLiteral(" RET=HDRS ENVID=") + messageId : QString()),
            QStringLiteral("RCPT TO:<kunde@example.de>") + notify,
            QStringLiteral("RCPT TO:<kopie@example.de>") + notify,
            QStringLiteral("RCPT TO:<blind@example.de>") + notify,
            QStringLiteral("DATA"),
        };
        ASSERT_EQ(m.befehle.size(), expected.size() + 1) << m.befehle.join(" | ").toStdString();
        EXPECT_TRUE(m.befehle.first().startsWith(QStringLiteral("EHLO ")));
        EXPECT_EQ(m.befehle.mid(1), expected);
        EXPECT_EQ(m.empfaenger,
                  (QStringList {"kunde@example.de", "kopie@example.de", "blind@example.de"}));
    }
}

TEST(MailSmtp, RepliesAreCutAtTheirLastLine)
{
    mail::ReplyReader reader;
    reader.append("220 mail.example.de ESMTP\r\n250-mail.example.de\r\n250-DSN\n25");
    std::optional<mail::Reply> greeting = reader.next();
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->code, 220);
    EXPECT_EQ(greeting->lines, QByteArrayList {"mail.example.de ESMTP"});
    EXPECT_FALSE(reader.next()) << "the EHLO reply goes on";
    reader.append("0-auth LOGIN PLAIN\r\n250 SMTPUTF8\r\n354\r\n");
    std::optional<mail::Reply> ehlo = reader.next();
    ASSERT_TRUE(ehlo);
    EXPECT_EQ(ehlo->code, 250);
    EXPECT_EQ(mail::ehloExtensions(*ehlo), (QByteArrayList {"DSN", "AUTH", "SMTPUTF8"}));
    std::optional<mail::Reply> data = reader.next();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->code, 354);
    EXPECT_FALSE(reader.next());

    // What is no reply ends the reading with a reply of code 0.
    const QByteArray broken[] = {"hello\r\n", "25 kurz\r\n", "250+x\r\n", "250-a\r\n251 b\r\n",
                                 QByteArray(70000, '5')};
    for (const QByteArray &text : broken) {
        mail::ReplyReader r;
        r.append(text);
        std::optional<mail::Reply> reply = r.next();
        ASSERT_TRUE(reply) << text.left(20).constData();
        EXPECT_EQ(reply->code, 0) << text.left(20).constData();
        r.append("250 OK\r\n");
        EXPECT_FALSE(r.next()) << text.left(20).constData();
    }
}

TEST(MailSmtp, XtextEncodesPlusEqualsAndWhatIsNotPrintable)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"1b2c@example.de", "1b2c@example.de"},
        {"a+b=c", "a+2Bb+3Dc"},
        {"zwei Worte", "zwei+20Worte"},
        {QByteArray("\x01\x7f\xc3\xbc"), "+01+7F+C3+BC"},
        {"", ""},
    };
    for (const auto &[value, encoded] : cases)
        EXPECT_EQ(mail::xtext(value), encoded) << value.constData();
}

// Only this log-in is taken, so a mail accepted proves name and password were sent as set, with
// either method the server may offer.
TEST(MailSmtp, BasicAuthenticationSendsUserAndPassword)
{
    for (const char *verfahren : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(verfahren);
        smtpserver::Server server({smtpserver::Modus::klar,
                                   QStringLiteral("laden@example.de"),
                                   QStringLiteral("gé heim"),
                                   {},
                                   QString::fromLatin1(verfahren)});
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        mail::Config config = localConfig(server.port());
        config.authenticate = mail::authBasic;
        config.userName = QStringLiteral("laden@example.de");
        config.password = QStringLiteral("gé heim");
        mail::Result result = mail::SmtpSender().send(config, simpleMessage());
        ASSERT_TRUE(result.ok) << result.description.toStdString();
        const auto mails = server.mails(1);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].benutzer, "laden@example.de");
        EXPECT_EQ(mails[0].verfahren, QString::fromLatin1(verfahren));
    }
}

TEST(MailSmtp, RejectedLoginIsAFailureWithoutThePassword)
{
    smtpserver::Server server(
        {smtpserver::Modus::klar, QStringLiteral("laden"), QStringLiteral("anders"), {}, {}});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    mail::Config config = localConfig(server.port());
    config.authenticate = mail::authBasic;
    config.userName = QStringLiteral("laden");
    config.password = QStringLiteral("Sesam0815");
    mail::Result result = mail::SmtpSender().send(config, simpleMessage());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.number, CURLE_LOGIN_DENIED);
    // German for the user; libcurl's English words only for the log.
    EXPECT_EQ(result.description,
              QStringLiteral("Der SMTP-Server 127.0.0.1:%1 hat die Anmeldung abgelehnt.")
                  .arg(server.port()));
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_FALSE(result.description.contains(QStringLiteral("Sesam0815")));
    EXPECT_FALSE(result.detail.contains(QStringLiteral("Sesam0815")));
}

TEST(MailSmtp, RefusedConnectionIsReported)
{
    quint16 port = smtpserver::geschlossener_port();
    mail::Result result = mail::SmtpSender().send(localConfig(port), simpleMessage());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.number, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(result.description,
              QStringLiteral("Keine Verbindung zum SMTP-Server 127.0.0.1:%1 möglich.").arg(port));
    EXPECT_FALSE(result.detail.isEmpty());
}

TEST(MailSmtp, PermanentRefusalOfARecipientIsReported)
{
    smtpserver::Server server(
        {smtpserver::Modus::klar, {}, {}, {QStringLiteral("kunde@example.de")}, {}});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    mail::Result result = mail::SmtpSender().send(localConfig(server.port()), simpleMessage());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.number, 0);
    EXPECT_EQ(result.description,
              QStringLiteral("Der SMTP-Server 127.0.0.1:%1 hat einen Empfänger abgelehnt.")
                  .arg(server.port()));
    EXPECT_TRUE(result.detail.contains(QStringLiteral("550"))) << result.detail.toStdString();
    EXPECT_TRUE(server.mails().empty());
}

TEST(MailSmtp, RefusedMessagesAndSettingsNeverConnect)
{
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    mail::Message injected = simpleMessage();
    injected.subject = QStringLiteral("Hallo\r\nBcc: opfer@example.de");
    mail::Config noServer = localConfig(server.port());
    noServer.server.clear();
    mail::Config pickup = localConfig(server.port());
    pickup.sendUsing = mail::sendUsingPickup;
    mail::Message extendedRecipient = simpleMessage();
    extendedRecipient.to = QStringLiteral("kunde@example.de> NOTIFY=NEVER");
    mail::Message extendedSender = simpleMessage();
    extendedSender.from = QStringLiteral("laden@example.de> SIZE=1 BODY=8BITMIME");
    mail::Config badHost = localConfig(server.port());
    badHost.server = QStringLiteral("127.0.0.1/x\r\nRCPT");

    struct Case
    {
        mail::Config config;
        mail::Message message;
        QString description;
    } cases[] = {
        {localConfig(server.port()), injected,
         QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"Betreff\" enthält einen "
                        "Zeilenumbruch.")},
        {localConfig(server.port()), extendedRecipient,
         QStringLiteral("Die E-Mail wurde nicht versendet: Die Adresse \"kunde@example.de> "
                        "NOTIFY=NEVER\" im Feld \"Empfänger\" ist keine gültige "
                        "E-Mail-Adresse.")},
        {localConfig(server.port()), extendedSender,
         QStringLiteral("Die E-Mail wurde nicht versendet: Die Adresse \"laden@example.de> "
                        "SIZE=1 BODY=8BITMIME\" im Feld \"Absender\" ist keine gültige "
                        "E-Mail-Adresse.")},
        {noServer, simpleMessage(),
         QStringLiteral("Die E-Mail wurde nicht versendet: Es ist kein SMTP-Server angegeben.")},
        {pickup, simpleMessage(),
         QStringLiteral("Die E-Mail wurde nicht versendet: Nur der Versand über einen "
                        "SMTP-Server wird unterstützt.")},
        {badHost, simpleMessage(),
         QStringLiteral("Die E-Mail wurde nicht versendet: Der Name des SMTP-Servers enthält "
                        "ungültige Zeichen.")},
    };
    for (const Case &c : cases) {
        mail::Result result = mail::SmtpSender().send(c.config, c.message);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.number, mail::refusedNumber);
        EXPECT_EQ(result.description, c.description);
    }
    EXPECT_EQ(server.verbindungen(), 0);
}

} // namespace
