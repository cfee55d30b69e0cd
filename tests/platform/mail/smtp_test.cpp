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
