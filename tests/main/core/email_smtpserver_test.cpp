// email_senden against the real SMTP server (aiosmtpd) in its three modes.

#include "main/core/email.h"
#include "main/core/programmwerte.h"
#include "tests/support/smtpserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A complete plain mail to the local test server. Login, encryption, copies and attachments stay
// at their defaults, so a test sets just what it is about.
public2::Email testmail(quint16 port)
{
    public2::Email e;
    e.server = QStringLiteral("127.0.0.1");
    e.port = port;
    e.zeitlimit = 10;
    e.absender = QStringLiteral("laden@example.de");
    e.empfaenger = QStringLiteral("kunde@example.de");
    e.betreff = QStringLiteral("Ihre Bestellung über 3 Stück");
    e.text = QStringLiteral("Guten Tag,\r\nvielen Dank.");
    return e;
}

TEST(EmailSmtpServer, SendetInJederBetriebsartMitAnmeldung)
{
    // ssl is what the mail asks for, tls is what the server must have seen. The method is given to
    // the server and expected back in the received mail.
    struct Fall
    {
        const char *name;
        smtpserver::Modus modus;
        QString verfahren;
        qint16 ssl;
        bool tls;
    } faelle[] = {
        {"klar PLAIN", smtpserver::Modus::klar, QStringLiteral("PLAIN"), 0, false},
        {"klar LOGIN", smtpserver::Modus::klar, QStringLiteral("LOGIN"), 0, false},
        {"STARTTLS", smtpserver::Modus::starttls, QStringLiteral("LOGIN"), 1, true},
        {"TLS", smtpserver::Modus::tls, QStringLiteral("PLAIN"), 1, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new server for each pass, so its list of mails holds only this case and the port
        // belongs to this mode.
        smtpserver::Server server(
            {f.modus, QStringLiteral("nutzer"), QStringLiteral("geh'eim"), {}, f.verfahren});
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        public2::Email e = testmail(server.port());
        e.authentifizierung = 1;
        e.benutzer = QStringLiteral("nutzer");
        e.passwort = QStringLiteral("geh'eim");
        // STARTTLS and direct TLS both run with ssl set to 1. Only the server's mode differs, so
        // email_senden has to manage both from the same setting.
        e.ssl = f.ssl;
        EXPECT_EQ(public2::email_senden(e), public2::email_erfolgstext);
        auto mails = server.mails(1);
        // Must stop the test here, because the lines below index the first mail.
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].benutzer, QStringLiteral("nutzer"));
        EXPECT_EQ(mails[0].verfahren, f.verfahren);
        EXPECT_EQ(mails[0].tls, f.tls);
        EXPECT_EQ(mails[0].absender, QStringLiteral("laden@example.de"));
        EXPECT_EQ(mails[0].empfaenger, QStringList {QStringLiteral("kunde@example.de")});
        // The subject is compared after decoding, so the umlauts have to survive the trip through
        // the header.
        EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Subject")),
                  QStringLiteral("Ihre Bestellung über 3 Stück"));
        // The server reports line ends as a bare LF, and the text arrives with one more at its
        // end.
        EXPECT_EQ(mails[0].text, QStringLiteral("Guten Tag,\nvielen Dank.\n"));
    }
}

TEST(EmailSmtpServer, FehlschlaegeKommenAlsText)
{
    smtpserver::Server server({smtpserver::Modus::klar,
                               QStringLiteral("nutzer"),
                               QStringLiteral("richtig"),
                               {QStringLiteral("weg@example.de")},
                               {}});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    // The messages name host and port. The port is known only once the server runs, so the
    // expected text is put together here.
    const QString adresse = QStringLiteral("127.0.0.1:%1").arg(server.port());

    public2::Email falsch = testmail(server.port());
    falsch.authentifizierung = 1;
    falsch.benutzer = QStringLiteral("nutzer");
    falsch.passwort = QStringLiteral("falsch");
    EXPECT_EQ(public2::email_senden(falsch),
              QStringLiteral("Der SMTP-Server %1 hat die Anmeldung abgelehnt.").arg(adresse));

    // Sent without a login, so the refusal comes from the recipient and not from the password.
    public2::Email abgewiesen = testmail(server.port());
    abgewiesen.empfaenger = QStringLiteral("weg@example.de");
    EXPECT_EQ(public2::email_senden(abgewiesen),
              QStringLiteral("Der SMTP-Server %1 hat einen Empfänger abgelehnt.").arg(adresse));
    // Covers both attempts so far: neither the wrong password nor the refused recipient may leave
    // a mail behind.
    EXPECT_TRUE(server.mails().empty());

    // STARTTLS required by the account but not offered: nothing goes out in clear.
    public2::Email ohne_tls = testmail(server.port());
    ohne_tls.ssl = 1;
    EXPECT_EQ(public2::email_senden(ohne_tls),
              QStringLiteral("Der SMTP-Server %1 bietet keine verschlüsselte Verbindung "
                             "(STARTTLS) an.")
                  .arg(adresse));
    EXPECT_TRUE(server.mails().empty());
}

TEST(EmailSmtpServer, AnhaengeKopieUndLesebestaetigungKommenAn)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Rechnung 12.pdf"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("%PDF-1.4 test\n");
    // The attachment must be complete on disk before email_senden reads it by its path.
    datei.close();

    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    public2::Email e = testmail(server.port());
    // Recipients are separated by semicolons here; the To header must list them with commas.
    e.empfaenger = QStringLiteral("a@example.de;b@example.de");
    e.kopie = QStringLiteral("c@example.de");
    e.blindkopie = QStringLiteral("d@example.de");
    e.html = QStringLiteral("<p>Guten Tag</p>");
    e.lesebestaetigung = 1;
    e.anhaenge = {pfad};
    ASSERT_EQ(public2::email_senden(e), public2::email_erfolgstext);
    auto mails = server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    const smtpserver::Mail &m = mails[0];
    // The envelope holds all recipients in the order To, Cc, Bcc, with the semicolon list split
    // into two addresses.
    EXPECT_EQ(m.empfaenger,
              (QStringList {QStringLiteral("a@example.de"), QStringLiteral("b@example.de"),
                            QStringLiteral("c@example.de"), QStringLiteral("d@example.de")}));
    EXPECT_EQ(m.kopfzeile(QStringLiteral("To")), QStringLiteral("a@example.de, b@example.de"));
    EXPECT_EQ(m.kopfzeile(QStringLiteral("Cc")), QStringLiteral("c@example.de"));
    // The blind copy was delivered through the envelope, yet no header may name it, or the other
    // recipients would see the address.
    EXPECT_EQ(m.kopfzeile(QStringLiteral("Bcc")), QString());
    // The read receipt is requested for the sender's own address.
    EXPECT_EQ(m.kopfzeile(QStringLiteral("Disposition-Notification-To")),
              QStringLiteral("laden@example.de"));
    EXPECT_EQ(m.html, QStringLiteral("<p>Guten Tag</p>"));
    ASSERT_EQ(m.anhaenge.size(), 1u);
    // Only the file name travels with the mail, not the temporary folder's path.
    EXPECT_EQ(m.anhaenge[0].dateiname, QStringLiteral("Rechnung 12.pdf"));
    EXPECT_EQ(m.anhaenge[0].daten, QByteArray("%PDF-1.4 test\n"));
}

} // namespace
