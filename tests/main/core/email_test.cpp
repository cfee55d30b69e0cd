/*
 * Checks how mail settings become a message, what a send returns and logs, and what is handed to
 * the mail and label windows. Tests of the message itself swap the mail sender for a recorder,
 * while tests of a real transfer talk to a local SMTP server. The hand-over tests read addresses
 * from a test database and replace the windows with callbacks that collect their arguments.
 * Working folder, client name, mail sender and window callbacks are global, so the code that sets
 * them also resets them at the end of a test. The working folder also decides where the error log
 * is written, which lets a test read its own log.
 */
#include "main/core/email.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/mail/smtp.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/smtpserver.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing file gives an empty array. That lets a test compare the log with "" to say that
// nothing was logged, whether or not the file exists.
QByteArray emDateiInhalt(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the calling test, and it compiles only because the
// return type is void. The file is closed when datei goes out of scope, so its content is on disk
// when the caller goes on.
void emDateiSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// Keeps what would be sent, without any network.
class AufzeichnenderVersand : public mail::Sender
{
public:
    // setSender hands back the sender that was active until now. It is kept so the destructor can
    // put it back.
    AufzeichnenderVersand()
        : vorher_(mail::setSender(this))
    { }
    // Restoring the earlier sender keeps later tests from calling a destroyed object. Nested
    // recorders have to end in reverse order, which local variables do by themselves.
    ~AufzeichnenderVersand() override { mail::setSender(vorher_); }

    mail::Result send(const mail::Config &config, const mail::Message &message) override
    {
        // Stores copies, so the entries stay valid after the caller's config and message are gone.
        gesendet.push_back({config, message});
        // Reports success every time. Failures therefore have to be tested against the SMTP server
        // or be refused before the sender is reached.
        return {true, 0, {}};
    }

    std::vector<std::pair<mail::Config, mail::Message>> gesendet;

private:
    // Not owned: it is put back, never deleted.
    mail::Sender *vorher_;
};

class EmailSenden : public testing::Test
{
protected:
    // The client name set here is expected later as the organization of the sent mails.
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        Hauptfenster::Global_Arbeitspfad = ordner.path();
        Hauptfenster::lbl_Mandant = QStringLiteral("Muster GmbH");
    }
    void TearDown() override
    {
        Hauptfenster::Global_Arbeitspfad.clear();
        Hauptfenster::lbl_Mandant.clear();
        // Takes back the connection state that a test may have forced, so the next test doesn't
        // start offline.
        Public::internet_verbunden_vorgeben(std::nullopt);
    }

    QString datei(const QString &name) const { return ordner.filePath(name); }
    // Reads the error log from this test's own folder, so entries of other tests can't get in.
    QByteArray protokoll() const
    {
        return emDateiInhalt(ordner.filePath(QStringLiteral("fehlerprotokoll.txt")));
    }

    // The folder and everything in it are deleted with the fixture.
    QTemporaryDir ordner;
    forms::ScriptedDialogs dialoge; // sending shows nothing
};

TEST(Anhangliste, IsReadUpToTheFirstEmptyItem)
{
    // An item counts only if a semicolon ends it, and the first empty item ends the list. So
    // "/a/eins.pdf;/a/zwei.pdf" gives one path, while the same text with a final semicolon gives
    // two. After ";;" nothing more is read, and a leading semicolon gives an empty list at once.
    struct Fall
    {
        QString liste;
        QStringList pfade;
    } faelle[] = {
        {QStringLiteral("/a/eins.pdf;/a/zwei.pdf"), {QStringLiteral("/a/eins.pdf")}},
        {QStringLiteral("/a/eins.pdf;/a/zwei.pdf;"),
         {QStringLiteral("/a/eins.pdf"), QStringLiteral("/a/zwei.pdf")}},
        {QStringLiteral("/a/eins.pdf;;/a/zwei.pdf;"), {QStringLiteral("/a/eins.pdf")}},
        {QStringLiteral(";/a/eins.pdf;"), {}},
        {QString(), {}},
        {QStringLiteral("/a/ohne Semikolon.pdf"), {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(public2::anhangliste_zerlegen(f.liste), f.pfade) << f.liste.toStdString();
}

TEST_F(EmailSenden, ArgumentsBecomeSettingsAndMessage)
{
    emDateiSchreiben(datei(QStringLiteral("eins.txt")), "1");
    emDateiSchreiben(datei(QStringLiteral("zwei.pdf")), "2");
    AufzeichnenderVersand versand;
    // Passed as a variable because the call writes back to it: 0 goes in and the port really used
    // comes out.
    int port = 0;
    // The attachment list at the end closes with a semicolon on purpose; without it the second
    // file would be dropped. The 30 after the switches is the timeout that is expected in the
    // config below.
    QString ergebnis = public2::email_cdo_senden(
        1, 1, 2, QStringLiteral("mail.example.de"), port, 1, QStringLiteral("nutzer"),
        QStringLiteral("geheim"), 1, 30, QStringLiteral("laden@example.de"),
        QStringLiteral("a@example.de,b@example.de"), QString(), QString(),
        QStringLiteral("Ihre Rechnung"), QStringLiteral("Text"), QString(),
        datei(QStringLiteral("eins.txt")) + QLatin1Char(';') + datei(QStringLiteral("zwei.pdf"))
            + QLatin1Char(';'));

    EXPECT_EQ(ergebnis, QStringLiteral("E-Mail wurde erfolgreich versendet."));
    EXPECT_EQ(port, 25) << "port 0 leaves 25 in the caller's variable";
    ASSERT_EQ(versand.gesendet.size(), 1u);
    // Both names refer into the recorder's vector. The second send further down makes that vector
    // grow and may move its entries, so c and m must not be used after it.
    const auto &[c, m] = versand.gesendet[0];
    EXPECT_EQ(c.sendUsing, mail::sendUsingPort);
    EXPECT_EQ(c.server, "mail.example.de");
    EXPECT_EQ(c.port, 25);
    EXPECT_EQ(c.authenticate, mail::authBasic);
    EXPECT_EQ(c.userName, "nutzer");
    EXPECT_EQ(c.password, "geheim");
    EXPECT_TRUE(c.useSsl);
    EXPECT_EQ(c.connectionTimeout, 30);
    // The one sender address fills three fields: from, sender and reply-to.
    EXPECT_EQ(m.from, "laden@example.de");
    EXPECT_EQ(m.sender, "laden@example.de");
    EXPECT_EQ(m.replyTo, "laden@example.de");
    // The recipient list is handed on as it was given; separating the addresses is left to the
    // mail library.
    EXPECT_EQ(m.to, "a@example.de,b@example.de");
    EXPECT_EQ(m.cc, "");
    EXPECT_EQ(m.bcc, "");
    EXPECT_EQ(m.htmlBody, "");
    // Comes from the global client name set in SetUp, not from an argument.
    EXPECT_EQ(m.organization, "Muster GmbH");
    // The single read-receipt switch sets both receipt headers, and both point to the sender.
    EXPECT_EQ(m.dispositionNotificationTo, "laden@example.de");
    EXPECT_EQ(m.returnReceiptTo, "laden@example.de");
    ASSERT_EQ(m.attachments.size(), 2);
    // The full path went in, but the message carries only the file name.
    EXPECT_EQ(m.attachments[0].fileName, "eins.txt");
    // The content is already loaded at this point, so the sender doesn't have to open the file
    // again.
    EXPECT_EQ(m.attachments[1].data, "2");

    // Without the read-receipt switch no receipt header is asked for.
    public2::Email ohne;
    ohne.server = QStringLiteral("mail.example.de");
    ohne.absender = QStringLiteral("laden@example.de");
    ohne.empfaenger = QStringLiteral("a@example.de");
    public2::email_senden(ohne);
    ASSERT_EQ(versand.gesendet.size(), 2u);
    EXPECT_EQ(versand.gesendet[1].second.dispositionNotificationTo, "");
    EXPECT_EQ(versand.gesendet[1].second.returnReceiptTo, "");
    // Successful sends write nothing to the error log.
    EXPECT_EQ(protokoll(), "");
}

TEST_F(EmailSenden, SendsToALocalServerAlsoWhenOffline)
{
    // Forces the state "not connected". The send must still work, since a server on the local
    // machine or network needs no internet.
    Public::internet_verbunden_vorgeben(false);
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    public2::Email email;
    email.server = QStringLiteral("127.0.0.1");
    email.port = server.port();
    email.zeitlimit = 5;
    email.absender = QStringLiteral("laden@example.de");
    email.empfaenger = QStringLiteral("kunde@example.de");
    email.kopie = QStringLiteral("kopie@example.de");
    email.betreff = QStringLiteral("Grüße");
    email.text = QStringLiteral("Hallo");
    email.html = QStringLiteral("<p>Hallo</p>");
    EXPECT_EQ(public2::email_senden(email), public2::email_erfolgstext);

    const auto mails = server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    // The copy recipient is part of the envelope and follows the main recipient.
    EXPECT_EQ(mails[0].empfaenger, (QStringList {"kunde@example.de", "kopie@example.de"}));
    EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Organization")), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Subject")), QStringLiteral("Grüße"));
    // With an HTML part beside it the text arrives exactly as given, without an added line end.
    EXPECT_EQ(mails[0].text, QStringLiteral("Hallo"));
    EXPECT_EQ(mails[0].html, QStringLiteral("<p>Hallo</p>"));
}

TEST_F(EmailSenden, AFailedSendIsReturnedAndLoggedWithoutThePassword)
{
    // The login is correct and only the recipient is refused. The password has thus been used when
    // the failure is logged, which gives the last check its meaning.
    smtpserver::Server server({smtpserver::Modus::klar,
                               QStringLiteral("laden"),
                               QStringLiteral("Sesam0815"),
                               {QStringLiteral("weg@example.de")},
                               {}});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    public2::Email email;
    email.server = QStringLiteral("127.0.0.1");
    email.port = server.port();
    email.authentifizierung = 1;
    email.benutzer = QStringLiteral("laden");
    email.passwort = QStringLiteral("Sesam0815");
    email.zeitlimit = 5;
    email.absender = QStringLiteral("laden@example.de");
    email.empfaenger = QStringLiteral("weg@example.de");
    QString ergebnis = public2::email_senden(email);

    // German for the user; the log adds the mail library's own words (the server's 550).
    EXPECT_EQ(ergebnis,
              QStringLiteral("Der SMTP-Server 127.0.0.1:%1 hat einen Empfänger abgelehnt.")
                  .arg(server.port()));
    QByteArray log = protokoll();
    EXPECT_TRUE(log.contains("[MAIL_CDO_SEND] - Fehler NR.: "));
    // The log is written in Windows-1252, so the expected text is converted before the comparison;
    // the ä in "Empfänger" would not match in UTF-8. The opening bracket shows that the library's
    // own message follows.
    EXPECT_TRUE(log.contains(text::toCp1252(ergebnis + QStringLiteral(" ("))));
    EXPECT_TRUE(log.contains("550"));
    EXPECT_FALSE(log.contains("Sesam0815"));
}

TEST_F(EmailSenden, RefusedMailsAreNeitherSentNorSilent)
{
    AufzeichnenderVersand versand;
    // A pointer to a member lets one loop break a different field per case. CR LF, a lone LF and a
    // lone CR are each refused, because a line break in such a field could start a header of its
    // own. The last case empties the server name instead.
    struct Fall
    {
        QString public2::Email::*feld;
        QString wert;
        QString antwort;
    } faelle[] = {
        {&public2::Email::betreff, QStringLiteral("Hallo\r\nBcc: opfer@example.de"),
         QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"Betreff\" enthält einen "
                        "Zeilenumbruch.")},
        {&public2::Email::empfaenger, QStringLiteral("a@example.de\nBcc: opfer@example.de"),
         QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"Empfänger\" enthält "
                        "einen Zeilenumbruch.")},
        {&public2::Email::absender, QStringLiteral("x@example.de\rX-Evil: 1"),
         QStringLiteral("Die E-Mail wurde nicht versendet: Das Feld \"Absender\" enthält einen "
                        "Zeilenumbruch.")},
        {&public2::Email::server, QString(),
         QStringLiteral("Die E-Mail wurde nicht versendet: Es ist kein SMTP-Server angegeben.")},
    };
    for (const Fall &f : faelle) {
        public2::Email email;
        // Three valid values form the starting point, so the one field replaced below is the only
        // reason for the refusal.
        email.server = QStringLiteral("mail.example.de");
        email.absender = QStringLiteral("laden@example.de");
        email.empfaenger = QStringLiteral("kunde@example.de");
        email.*f.feld = f.wert;
        EXPECT_EQ(public2::email_senden(email), f.antwort);
        // The log keeps growing during the loop, so the test looks for the message in it and
        // doesn't compare the whole log.
        EXPECT_TRUE(protokoll().contains(text::toCp1252(f.antwort))) << f.antwort.toStdString();
    }

    public2::Email fehlenderAnhang;
    fehlenderAnhang.server = QStringLiteral("mail.example.de");
    fehlenderAnhang.absender = QStringLiteral("laden@example.de");
    fehlenderAnhang.empfaenger = QStringLiteral("kunde@example.de");
    // The path lies in the test's folder, but no file was created there.
    fehlenderAnhang.anhaenge = {datei(QStringLiteral("fehlt.pdf"))};
    EXPECT_EQ(public2::email_senden(fehlenderAnhang),
              QStringLiteral("Die E-Mail wurde nicht versendet: Der Anhang \"%1\" wurde nicht "
                             "gefunden.")
                  .arg(datei(QStringLiteral("fehlt.pdf"))));
    // None of the refused mails got as far as the sender; the refusal happens before it is called.
    EXPECT_TRUE(versand.gesendet.empty());
    // Four cases from the table and the missing attachment make five entries, so a refusal is
    // logged exactly once.
    EXPECT_EQ(protokoll().count("[MAIL_CDO_SEND]"), 5);
}

// The hand-overs to the mail and shipping-label windows, with the address from the database.
class Uebergaben : public JetTestdatenbank
{
protected:
    // The base class goes first, because the statements below need its database.
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A failure or skip in the base SetUp returns only from that function. Without this check
        // the code would go on and run SQL without a usable database.
        if (testenv::basis_abgebrochen())
            return;
        // Both tables get the same columns, so a lookup can run against either by name alone.
        for (const char *tabelle : {"Kunden", "Lieferanten"}) {
            ausfuehren(QStringLiteral("CREATE TABLE %1 (ID INTEGER, Name Text(50), Name2 "
                                      "Text(50), Strasse Text(50), PLZ Text(10), Ort Text(50), "
                                      "Tel1 Text(30), Land Text(30), E_MAIL Text(100))")
                           .arg(QLatin1String(tabelle)));
        }
        ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, Name, Name2, Strasse, PLZ, Ort, Tel1, "
                                  "Land, E_MAIL) VALUES (12, 'Anna Schmidt', NULL, 'Hauptstr. "
                                  "1', '50667', 'Köln', '0221 123', 'Deutschland', "
                                  "'anna@example.de')"));
        // Uses the id 12 again with another address, so the recipient found shows which table was
        // read.
        ausfuehren(QStringLiteral("INSERT INTO Lieferanten (ID, E_MAIL) VALUES (12, "
                                  "'bestellung@lieferant.de')"));
        // 40000 is above 32767, the largest signed 16-bit value, and would turn negative in such a
        // variable.
        ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, E_MAIL) VALUES (40000, "
                                  "'gross@example.de')"));
        // In place of real windows, these callbacks store their arguments in the vectors below.
        // They capture this, so they must not outlive the fixture.
        public2::Fensteranbindung anbindung;
        anbindung.mail_send_zeigen = [this](const public2::MailFensterUebergabe &u) {
            mailFenster.push_back(u);
            return true;
        };
        anbindung.versandaufkleber_zeigen = [this](const QStringList &felder, qint64 kunde) {
            aufkleber.push_back(felder);
            aufkleber_kunden.push_back(kunde);
        };
        anbindung.aktion_status_protokollieren = [this](qint32 beleg, qint32 kunde,
                                                        const QString &status) {
            aktionen.push_back({beleg, kunde, status});
        };
        public2::fensteranbindung_setzen(anbindung);
    }
    void TearDown() override
    {
        // Removes the callbacks while the fixture still exists; left in place, they would point to
        // a destroyed object.
        public2::fensteranbindung_setzen({});
        JetTestdatenbank::TearDown();
    }

    // Builds the path from the global working folder at the time of the call, so it can be used
    // only once that folder is set.
    QString datei(const QString &name) const
    {
        return Hauptfenster::Global_Arbeitspfad + QLatin1Char('/') + name;
    }

    struct Aktion
    {
        qint32 beleg;
        qint32 kunde;
        QString status;
    };
    std::vector<public2::MailFensterUebergabe> mailFenster;
    std::vector<QStringList> aufkleber;
    // Runs parallel to aufkleber: the same index belongs to the same label.
    std::vector<qint64> aufkleber_kunden;
    std::vector<Aktion> aktionen;
};

TEST_F(Uebergaben, ReportAndAttachmentGoToTheMailWindow)
{
    emDateiSchreiben(datei(QStringLiteral("bericht.html")), "<p>Grüße</p>\n<b>x</b>\n");
    emDateiSchreiben(datei(QStringLiteral("Rechnung 7.pdf")), "%PDF");
    forms::ScriptedDialogs dialoge;
    // The message has to be announced before the call that shows it; verify then confirms that it
    // appeared.
    dialoge.expectMessage(QStringLiteral("Jetzt wird der Bericht an den E-Mail Editor "
                                         "übergeben..."));
    // The empty table name stands for the customers: id 12 leads to Anna Schmidt's address and not
    // to the supplier's.
    public2::bericht_per_email(QString(), 12, QStringLiteral("Rechnung 7"),
                               datei(QStringLiteral("bericht.html")),
                               datei(QStringLiteral("Rechnung 7.pdf")), QStringLiteral("Anbei"),
                               QStringLiteral("Rechnung"));

    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbInformation);
    ASSERT_EQ(mailFenster.size(), 1u);
    const public2::MailFensterUebergabe &u = mailFenster[0];
    // The usage "Rechnung" went in and "Verkäufe" comes out, so the invoice is sent over the sales
    // account.
    EXPECT_EQ(u.verwendungArt, QStringLiteral("Verkäufe"));
    EXPECT_EQ(u.empfaenger, "anna@example.de");
    EXPECT_EQ(u.betreff, "Rechnung 7");
    EXPECT_EQ(u.text, "Anbei");
    // The report's LF line ends become CR LF, the last one included.
    EXPECT_EQ(u.html, QStringLiteral("<p>Grüße</p>\r\n<b>x</b>\r\n"));
    EXPECT_EQ(u.berichtDatei, datei(QStringLiteral("bericht.html")));
    EXPECT_EQ(u.anhangName, "Rechnung 7.pdf");
    EXPECT_EQ(u.anhangPfad, datei(QStringLiteral("Rechnung 7.pdf")));
}

TEST_F(Uebergaben, AttachmentAloneAndOtherTables)
{
    emDateiSchreiben(datei(QStringLiteral("bestellung.pdf")), "%PDF");
    forms::ScriptedDialogs dialoge; // no information box without a report
    // The report file doesn't exist, but the attachment does. That is enough to open the mail
    // window, with the report fields left empty.
    public2::bericht_per_email(QStringLiteral("Lieferanten"), 12, QStringLiteral("Bestellung"),
                               datei(QStringLiteral("fehlt.html")),
                               datei(QStringLiteral("bestellung.pdf")), QString(),
                               QStringLiteral("Bestellung"));
    ASSERT_EQ(mailFenster.size(), 1u);
    // A purchase order goes over the account for orders, not the sales account.
    EXPECT_EQ(mailFenster[0].verwendungArt, QStringLiteral("Bestellung"));
    EXPECT_EQ(mailFenster[0].empfaenger, "bestellung@lieferant.de");
    EXPECT_EQ(mailFenster[0].html, "");
    EXPECT_EQ(mailFenster[0].berichtDatei, "");
    EXPECT_EQ(mailFenster[0].anhangName, "bestellung.pdf");

    // An id beyond 16 bits finds its recipient too.
    public2::bericht_per_email(QString(), 40000, QStringLiteral("Rechnung 8"), QString(),
                               datei(QStringLiteral("bestellung.pdf")), QString(),
                               QStringLiteral("Rechnung"));
    ASSERT_EQ(mailFenster.size(), 2u);
    EXPECT_EQ(mailFenster[1].verwendungArt, QStringLiteral("Verkäufe"));
    EXPECT_EQ(mailFenster[1].empfaenger, "gross@example.de");

    // Neither file there: a warning, and the mail window stays closed.
    dialoge.expectMessage(QStringLiteral("Kann temporäre Datei nicht finden. Abbruch"));
    public2::bericht_per_email(QString(), 12, QString(), QString(),
                               datei(QStringLiteral("fehlt.pdf")), QString(), QString());
    ASSERT_TRUE(dialoge.verify());
    // Index 0 is the first box this object has shown at all, so the two calls before it showed
    // none.
    EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbExclamation);
    EXPECT_EQ(mailFenster.size(), 2u);
}

TEST_F(Uebergaben, ShippingLabelGetsTheCustomersAddress)
{
    // 12 is the customer and 4711 the receipt number that goes into the action log.
    public2::versandaufkleber_fuer_kunde(12, 4711);
    ASSERT_EQ(aufkleber.size(), 1u);
    // Postcode and town share one line, and the phone number follows the country. The last two
    // fields are empty for this customer, whose Name2 is NULL.
    EXPECT_EQ(aufkleber[0],
              QStringList({QStringLiteral("Anna Schmidt"), QStringLiteral("Hauptstr. 1"),
                           QStringLiteral("50667 Köln"), QStringLiteral("Deutschland"),
                           QStringLiteral("0221 123"), QString(), QString()}));
    EXPECT_EQ(aufkleber_kunden, std::vector<qint64>({12}));
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].beleg, 4711);
    EXPECT_EQ(aktionen[0].kunde, 12);
    EXPECT_EQ(aktionen[0].status, "Versandaufkleber erstellt");
    // The global switch that turns error messages off must not stay set after the call.
    EXPECT_FALSE(Public::Fehlermeldung_aus);

    // An unknown customer: empty address, the id, and the action-log line all the same.
    public2::versandaufkleber_fuer_kunde(99, 1);
    ASSERT_EQ(aufkleber.size(), 2u);
    // The list keeps its seven fields even without a customer, so the label window can go on
    // reading them by position.
    EXPECT_EQ(aufkleber[1], QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(aufkleber_kunden, std::vector<qint64>({12, 99}));
    EXPECT_EQ(aktionen.size(), 2u);

    // Id 0 means no customer at all: unlike the unknown id 99, it opens no label and writes no
    // action line, so both counts stay at 2.
    public2::versandaufkleber_fuer_kunde(0, 1);
    EXPECT_EQ(aufkleber.size(), 2u);
    EXPECT_EQ(aktionen.size(), 2u);
}

} // namespace
