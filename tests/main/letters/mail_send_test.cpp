// The mail composer and its outbox against the real SMTP test server, on both database kinds.

#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/geheimnisse.h"
#include "main/letters/mail_send.h"
#include "main/letters/mailkonten.h"
#include "main/letters/mailversand.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/printing/pdfwerkzeug.h"
#include "tests/support/smtpserver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

const QString betreff_frage =
    QStringLiteral("Es wurde kein Betreff angegeben. \nTrotzdem fortfahren?");

// Fixture with one company whose single account points to an SMTP server running inside the test.
// The server is a member, so it exists before daten_anlegen asks for its port and lives until the
// test ends; the mails it received add up over the whole test.
template<typename Art> class Composer : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD"), Public::DB_Pfad);
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        // Creates what the outbox needs; several tests insert into E_MAIL_Postausgang directly.
        pruef_DB_E_MAIL_Postausgang::tabelle_e_mail_postausgang_pruefen();
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Name) VALUES (1, 'Laden')"));
        mailkonten::Konto k;
        k.name = QStringLiteral("Laden");
        k.server = QStringLiteral("127.0.0.1");
        // The port is taken from the running server, so the account reaches this test's own
        // server.
        k.port = QString::number(server.port());
        k.benutzer = QStringLiteral("laden");
        // Must equal the password given to the server below, or the login fails. The quote also
        // checks that it survives being stored and read.
        k.passwort = QStringLiteral("ge'heim");
        k.auth = QStringLiteral("LOGIN");
        k.absender = QStringLiteral("laden@example.de");
        // Company 1; the id 0 stores a new account.
        mailkonten::konto_speichern(1, 0, k);
    }
    // Some tests end with the window still open. It is unloaded before the base class tears down,
    // so that the next test loads a fresh one with its own server's port.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<mail_send>())
            forms::instance<mail_send>()->Unload();
        ArtTestdatenbank<Art>::TearDown();
    }

    // Returns the one shared window and loads it if there is none; loading also reads the
    // company's mail account. After an Unload or a send that closed the window, the tests fetch it
    // again instead of using the old pointer.
    mail_send *fenster()
    {
        mail_send *f = forms::instance<mail_send>();
        return f;
    }
    // Sets recipient, subject and plain text. CC, BCC, HTML and attachments stay as they are, so a
    // test that needs them empty must see to that itself.
    static void schreiben(mail_send *f, const QString &an, const QString &betreff)
    {
        f->txtSendTo->setText(an);
        f->txtMessageSubject->setText(betreff);
        f->txtMessageText->setPlainText(QStringLiteral("Hallo O'Neill"));
    }
    // The outbox run of the window after its question for `n` mails; with failures the question
    // about the log is answered No.
    static void postausgang_senden(mail_send *f, int n, bool mit_fehlern)
    {
        // The outbox view must be open already, because the same button sends the composer's mail
        // otherwise. The expected question contains the number of mails, so `n` must match the
        // outbox exactly, and the answers are listed in the order the questions appear.
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Es befinden sich %1 E-Mails im Postausgang. Sollen diese "
                                       "nun  gesendet werden?")
                            .arg(n),
                        forms::vbYes);
        if (mit_fehlern)
            d.expectMessage(QStringLiteral("Es sind Fehler während der Übertragung aufgetreten. "
                                           "\nMöchten Sie das Übertragungsprotokoll sehen?"),
                            forms::vbNo);
        f->cmdSend_Click();
        EXPECT_TRUE(d.verify());
    }
    // Returns the path, so a call can stand where the path is needed. The file is flushed and
    // closed when `d` goes out of scope. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static QString datei_schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QFile d(pfad);
        EXPECT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
        return pfad;
    }
    // The letter editor's "send at once" of a letter to kunde@example.de.
    static public2::MailFensterUebergabe brief_sofort()
    {
        public2::MailFensterUebergabe u;
        u.empfaenger = QStringLiteral("kunde@example.de");
        u.betreff = QStringLiteral("Ihr Brief");
        u.text = QStringLiteral("Guten Tag");
        // This switch makes uebergabe_zeigen send the mail without showing the window.
        u.sofort_senden = true;
        return u;
    }
    // Counts the rows of every company, unlike mailversand::liste, which takes one company. Tests
    // use it to see that another company's rows survived.
    static qint64 zeilen()
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM "
                                                        "E_MAIL_Postausgang"))
            .toLongLong();
    }

    smtpserver::Server server {{smtpserver::Modus::klar,
                                QStringLiteral("laden"),
                                QStringLiteral("ge'heim"),
                                {QStringLiteral("weg@example.de")},
                                {}}};
};
TYPED_TEST_SUITE(Composer, Datenbankarten, Artname);

// Each row breaks one precondition of sending and names the full message and title. The window
// must stay open and ready afterwards, so that the user can correct the input.
TYPED_TEST(Composer, PruefungenVorDemSendenMitGanzenTexten)
{
    QTemporaryDir ordner;
    const QString fehlt = ordner.filePath(QStringLiteral("weg.pdf"));
    struct Fall
    {
        const char *name;
        QString an;
        QString betreff;
        // A null string keeps the server of the account; any other string, an empty one too, is
        // written into the server field.
        QString server;
        QString anhang;
        QString meldung;
        QString titel;
    } faelle[] = {
        {"leer",
         {},
         QStringLiteral("B"),
         {},
         {},
         QStringLiteral("Bitte mindestens einen Empfänger angeben!"),
         QStringLiteral("Keine E-Mail Adresse eingegeben")},
        {"Leerzeichen",
         QStringLiteral("   "),
         QStringLiteral("B"),
         {},
         {},
         QStringLiteral("Die Adresse des Empfänger fehlt. Es muss mindestens ein direkter "
                        "Empfänger oder CC oder BCC Empfänger angegeben werden."),
         QStringLiteral("Fehler")},
        {"kein Server",
         QStringLiteral("a@example.de"),
         QStringLiteral("B"),
         QStringLiteral(""),
         {},
         QStringLiteral("E-Mail Server zum Versenden von Mails wurde nicht konfiguriert. Der "
                        "Eintrag kann in der Mandantenverwaltung vorgenommen werden."),
         QStringLiteral("Fehler")},
        {"Anhang fehlt",
         QStringLiteral("a@example.de"),
         QStringLiteral("B"),
         {},
         fehlt,
         QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden. Die E-Mail wurde nicht "
                        "versendet.")
             .arg(fehlt),
         QStringLiteral("Fehler")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        mail_send *f = this->fenster();
        // With this set a successful send would close the window, so finding it still loaded below
        // shows that the check stopped the send.
        f->AUTOMATISCH_SCHLIESSEN = true;
        this->schreiben(f, fall.an, fall.betreff);
        // isNull and not isEmpty, since a row may want to set an empty server.
        if (fall.server.isNull())
            f->mailkonto_einstellungen_laden();
        else
            f->txtServer->setText(fall.server);
        // The file exists while it is being attached and is gone before the send, so this row
        // exercises the check made at sending time.
        if (!fall.anhang.isEmpty()) {
            QFile d(fall.anhang);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.close();
            f->anhang_hinzufuegen(fall.anhang);
            QFile::remove(fall.anhang);
        }
        forms::ScriptedDialogs d;
        d.expectMessage(fall.meldung, forms::vbOK, fall.titel);
        f->cmdSend_Click();
        EXPECT_TRUE(d.verify());
        EXPECT_TRUE(forms::isInstanceLoaded<mail_send>());
        EXPECT_TRUE(f->cmdSend->isEnabled());
        // Each row starts with a fresh window; otherwise the attachment or the server of one row
        // would affect the next.
        f->Unload();
    }
    // A blank subject: the question; No sends nothing and keeps the window.
    mail_send *f = this->fenster();
    f->AUTOMATISCH_SCHLIESSEN = true;
    // A subject made of blanks counts as missing.
    this->schreiben(f, QStringLiteral("a@example.de"), QStringLiteral("  "));
    {
        forms::ScriptedDialogs d;
        d.expectMessage(betreff_frage, forms::vbNo);
        f->cmdSend_Click();
        EXPECT_TRUE(d.verify());
    }
    EXPECT_TRUE(forms::isInstanceLoaded<mail_send>());
    // Covers the rows above as well, because the server has kept count since the start of the
    // test.
    EXPECT_TRUE(this->server.mails().empty());
}

// First a refused mail, then a good one from the same window. This shows that closing after
// sending depends on success and that a failure leaves the mail ready for another try.
TYPED_TEST(Composer, SendetUeberDasKontoUndSchliesstNurNachErfolg)
{
    mail_send *f = this->fenster();
    EXPECT_EQ(f->MAIL_KONTO->currentText(), QStringLiteral("Laden"));
    // The account's password is loaded into this field, so it must not be readable on the screen.
    EXPECT_EQ(f->txtpassword->echoMode(), QLineEdit::Password);
    this->schreiben(f, QStringLiteral("weg@example.de"), QStringLiteral("Rechnung"));
    f->AUTOMATISCH_SCHLIESSEN = true;
    {
        // Refused by the server: asked, the window stays, the mail is kept.
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Es sind Fehler während der Übertragung aufgetreten. "
                                       "\nMöchten Sie das Übertragungsprotokoll sehen?"),
                        forms::vbNo);
        f->cmdSend_Click();
        EXPECT_TRUE(d.verify());
    }
    // Fatal, because the rest of the test goes on using `f`.
    ASSERT_TRUE(forms::isInstanceLoaded<mail_send>());
    EXPECT_EQ(f->txtSendTo->text(), QStringLiteral("weg@example.de"));
    // In the order it happened, in German (libcurl's own words only in the log).
    EXPECT_EQ(f->lblStatus->toPlainText(),
              QStringLiteral("Verbindung wird aufgebaut ...\nDer SMTP-Server 127.0.0.1:%1 hat "
                             "einen Empfänger abgelehnt.")
                  .arg(this->server.port()));

    // Subject and text are still there from the refused try, so a new recipient is enough. The
    // semicolon separates two addresses, which arrive as two recipients of one mail.
    f->txtSendTo->setText(QStringLiteral("a@example.de;b@example.de"));
    f->Check_lesebestaetigung->setChecked(true);
    f->cmdSend_Click();
    // The window has closed itself, so from here on the test looks at the server and no longer at
    // `f`.
    EXPECT_FALSE(forms::isInstanceLoaded<mail_send>());
    const auto mails = this->server.mails(1);
    // One mail, though two were tried: the refused one never counted as received.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].empfaenger,
              (QStringList {QStringLiteral("a@example.de"), QStringLiteral("b@example.de")}));
    EXPECT_EQ(mails[0].benutzer, QStringLiteral("laden"));
    // The text arrives with a line break at its end that was not typed.
    EXPECT_EQ(mails[0].text, QStringLiteral("Hallo O'Neill\n"));
    // The read receipt goes to the sender address of the account.
    EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Disposition-Notification-To")),
              QStringLiteral("laden@example.de"));
}

// Company 1 sees its own rows and those without a company, but not company 2's. One run then sends
// three mails of which the middle one fails: it must neither stop the run nor get lost.
TYPED_TEST(Composer, PostausgangJeFirmaUndFehlgeschlageneBleiben)
{
    // A row of another company and one of an older version without company.
    mailversand::Entwurf fremd {
        QStringLiteral("x@example.de"), {}, {}, QStringLiteral("B"), {}, {}, {}};
    mailversand::ablegen(2, fremd);
    // Neither Mandant_ID nor a subject is given: the row still has to appear in company 1's outbox
    // and be sent with a substitute subject.
    this->ausfuehren(QStringLiteral("INSERT INTO E_MAIL_Postausgang (Name, E_MAIL, Betreff) "
                                    "VALUES ('-', 'alt@example.de', '')"));

    mail_send *f = this->fenster();
    {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Die Adresse des Empfänger fehlt."), forms::vbOK,
                        QStringLiteral("Fehler"));
        // A CC alone is not enough for the outbox; a direct recipient is required.
        f->txtCC->setText(QStringLiteral("c@example.de"));
        f->cmd_Mail_in_postausgang_verschieben_Click();
        EXPECT_TRUE(d.verify());
    }
    // The refused address goes first, so it becomes row 2 behind the older row and the good one
    // row 3. The apostrophes in address and subject check the SQL quoting.
    for (const QString &an :
         {QStringLiteral("weg@example.de"), QStringLiteral("o'neill@example.de")}) {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("E-Mail wurde in den Postausgang verschoben."));
        this->schreiben(f, an, QStringLiteral("Angebot für O'Neill"));
        f->cmd_Mail_in_postausgang_verschieben_Click();
        EXPECT_TRUE(d.verify());
        // After a move the recipient field is empty, ready for the next mail.
        EXPECT_EQ(f->txtSendTo->text(), QString());
    }
    f->cmd_Postausgang_Click();
    // One older row plus the two just moved.
    ASSERT_EQ(f->Tabelle_Postausgang->ListItems.Count(), 3); // not the other company's
    EXPECT_EQ(f->Tabelle_Postausgang->ListItems(3)->SubItems(1),
              QStringLiteral("o'neill@example.de"));
    EXPECT_EQ(f->Tabelle_Postausgang->ListItems(3)->SubItems(4),
              QStringLiteral("Angebot für O'Neill"));
    this->postausgang_senden(f, 3, true);
    const QStringList log = f->lblStatus->toPlainText().split(QLatin1Char('\n'));
    // The lines are addressed by index below, so a shorter log must end the test here.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log[0], QStringLiteral("Sende E-Mail 1/3:E-Mail wurde erfolgreich versendet."));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Sende E-Mail 2/3:Der SMTP-Server")));
    EXPECT_EQ(log[2], QStringLiteral("Sende E-Mail 3/3:E-Mail wurde erfolgreich versendet."));
    // Sent mails have left the outbox, the failed one waits for the next run.
    ASSERT_EQ(f->Tabelle_Postausgang->ListItems.Count(), 1);
    EXPECT_EQ(f->Tabelle_Postausgang->ListItems(1)->SubItems(1), QStringLiteral("weg@example.de"));
    const auto mails = this->server.mails(2);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Subject")), QStringLiteral("Kein Betreff"));
    // The recipient list holds this address alone, so the CC typed earlier did not travel along.
    EXPECT_EQ(mails[1].empfaenger, QStringList {QStringLiteral("o'neill@example.de")});

    // "D" empties this company's outbox only.
    {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Wollen Sie wirklich ALLE Einträge löschen?"), forms::vbYes,
                        QStringLiteral("Löschen bestätigen"));
        // A capital D asks once and then deletes everything the company has in its outbox; a small
        // d deletes the selected mail.
        int taste = 'D';
        f->Tabelle_Postausgang_KeyPress(taste);
        EXPECT_TRUE(d.verify());
    }
    // Of all companies one row is left, and the next check finds it at company 2.
    EXPECT_EQ(this->zeilen(), 1);
    EXPECT_EQ(mailversand::liste(2).size(), 1u);
}

// Saving writes the plain text to a file and must leave both the text and the HTML field
// untouched.
TYPED_TEST(Composer, TextSpeichernAendertNichtsImFenster)
{
    QTemporaryDir ordner;
    mail_send *f = this->fenster();
    f->txtMessageText->setPlainText(QStringLiteral("Text"));
    f->txtMessageHTML->setPlainText(QStringLiteral("<b>Html</b>"));
    struct Fall
    {
        QString name;
        QString datei;
    } faelle[] = {
        {ordner.filePath(QStringLiteral("brief")), ordner.filePath(QStringLiteral("brief.txt"))},
        {ordner.filePath(QStringLiteral("zwei.txt")), ordner.filePath(QStringLiteral("zwei.txt"))}};
    for (const Fall &fall : faelle) {
        forms::ScriptedDialogs d;
        d.expectSaveFile(fall.name);
        // The question names the file as it was typed: "brief", though the file written is
        // brief.txt.
        d.expectMessage(QFileInfo(fall.name).fileName()
                            + QStringLiteral(" existiert nicht.\nSoll die Datei erstellt werden?"),
                        forms::vbYes);
        f->cmd_text_speichern_Click();
        EXPECT_TRUE(d.verify());
        EXPECT_EQ(f->DATEI_SPEICHERN, fall.datei);
        QFile datei(fall.datei);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // Byte for byte the plain text: nothing added at the end and nothing from the HTML field.
        EXPECT_EQ(datei.readAll(), QByteArray("Text"));
    }
    EXPECT_EQ(f->txtMessageHTML->toPlainText(), QStringLiteral("<b>Html</b>"));
    EXPECT_EQ(f->txtMessageText->toPlainText(), QStringLiteral("Text"));
}

// A hand-over of the letter editor: sent at once and closed; refused, the window stays open with
// the mail. Without "at once" the window is shown modally with the customer's folder.
TYPED_TEST(Composer, UebergabeSendetSofortOderZeigtModal)
{
    // The columns after the address are: send at once, the expected result of uebergabe_zeigen,
    // whether the window is still loaded afterwards, and how many mails reach the server.
    struct Fall
    {
        const char *name;
        QString an;
        bool sofort;
        bool versendet;
        bool bleibt_offen;
        int mails;
    } faelle[] = {
        {"sofort", QStringLiteral("kunde@example.de"), true, true, false, 1},
        {"sofort abgelehnt", QStringLiteral("weg@example.de"), true, false, true, 0},
        {"modal", QStringLiteral("kunde@example.de"), false, false, true, 0},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        public2::MailFensterUebergabe u;
        u.empfaenger = fall.an;
        u.betreff = QStringLiteral("Ihr Brief");
        u.text = QStringLiteral("Guten Tag");
        u.kunde_id = 7;
        u.sofort_senden = fall.sofort;
        QStringList modal;
        // Stands in for the user when a form is shown modally: it notes the form's name and hides
        // it, so that the call returns. The rows sent at once must leave the note empty, even when
        // the send fails.
        forms::ModalHookGuard hook([&](forms::Form &f) {
            modal << f.formName();
            f.Hide();
        });
        forms::ScriptedDialogs d;
        // The refused row is the one case that asks about the log; a question in another row would
        // be unexpected.
        if (!fall.versendet && fall.sofort)
            d.expectMessage(QStringLiteral("Es sind Fehler während der Übertragung aufgetreten. "
                                           "\nMöchten Sie das Übertragungsprotokoll sehen?"),
                            forms::vbNo);
        // The server keeps its mails from row to row, so each row is measured against the count
        // before it.
        const std::size_t vorher = this->server.mails().size();
        EXPECT_EQ(this->fenster()->uebergabe_zeigen(u), fall.versendet);
        EXPECT_TRUE(d.verify());
        EXPECT_EQ(modal, fall.sofort ? QStringList() : QStringList {QStringLiteral("mail_send")});
        EXPECT_EQ(forms::isInstanceLoaded<mail_send>(), fall.bleibt_offen);
        const auto mails = this->server.mails(vorher + fall.mails);
        ASSERT_EQ(mails.size(), vorher + fall.mails);
        if (fall.mails > 0) {
            EXPECT_EQ(mails.back().empfaenger, QStringList {fall.an});
            EXPECT_EQ(mails.back().text, QStringLiteral("Guten Tag\n"));
        }
        // The window still holds the mail that was handed over. It must be unloaded here, because
        // the next row would otherwise find it loaded and its own check of bleibt_offen would mean
        // nothing.
        if (fall.bleibt_offen) {
            mail_send *f = this->fenster();
            EXPECT_EQ(f->KUNDE_ID, QStringLiteral("7"));
            EXPECT_EQ(f->txtSendTo->text(), fall.an);
            EXPECT_EQ(f->txtMessageSubject->text(), QStringLiteral("Ihr Brief"));
            f->Unload();
        }
    }
}

// The outbox keeps its own copy of an attachment: a document of a run folder removed after the
// move still goes with the mail; the copy goes once the mail is sent or deleted, the user's own
// file is never touched.
TYPED_TEST(Composer, PostausgangBehaeltEigeneKopieDesAnhangs)
{
    QTemporaryDir lauf;
    const QString rechnung =
        this->datei_schreiben(lauf.filePath(QStringLiteral("Rechnung 7.pdf")), "%PDF-7");
    mail_send *f = this->fenster();
    // Two mails with the same attachment, to see that each gets a copy of its own.
    for (const QString &an :
         {QStringLiteral("kunde@example.de"), QStringLiteral("zweiter@example.de")}) {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("E-Mail wurde in den Postausgang verschoben."));
        this->schreiben(f, an, QStringLiteral("Rechnung 7"));
        // Attached again for each mail: the move empties the attachment list, which is why each
        // row below holds exactly one file.
        f->anhang_hinzufuegen(rechnung);
        f->cmd_Mail_in_postausgang_verschieben_Click();
        EXPECT_TRUE(d.verify());
    }
    QFile::remove(rechnung); // the run folder is emptied when the document window closes
    const auto zeilen = mailversand::liste(1);
    ASSERT_EQ(zeilen.size(), 2u);
    // Everything below this folder belongs to the outbox. Whether a path lies inside it decides if
    // the file is deleted together with its row.
    const QString ablage = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Postausgang/");
    QStringList kopien;
    for (const auto &z : zeilen) {
        ASSERT_EQ(z.mail.anhaenge.size(), 1);
        kopien << z.mail.anhaenge[0];
        EXPECT_TRUE(kopien.last().startsWith(ablage)) << kopien.last().toStdString();
        // The copy keeps the file name, because the recipient sees it. As the two paths still
        // differ, the copies must lie in separate folders.
        EXPECT_EQ(QFileInfo(kopien.last()).fileName(), QStringLiteral("Rechnung 7.pdf"));
        EXPECT_TRUE(QFileInfo(kopien.last()).isFile());
    }
    EXPECT_NE(kopien[0], kopien[1]);

    // The second mail is deleted by hand: its copy goes, the first one's stays.
    f->cmd_Postausgang_Click();
    f->Tabelle_Postausgang->setSelectedItem(f->Tabelle_Postausgang->ListItems(2));
    // A small d deletes the selected mail; no dialog is scripted here, so none is expected.
    int taste = 'd';
    f->Tabelle_Postausgang_KeyPress(taste);
    // The folder of the copy has to go too, not just the file in it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(kopien[1]).absolutePath()));
    EXPECT_TRUE(QFileInfo(kopien[0]).isFile());
    this->postausgang_senden(f, 1, false);
    EXPECT_EQ(f->lblStatus->toPlainText().split(QLatin1Char('\n')).last(),
              QStringLiteral("Sende E-Mail 1/1:E-Mail wurde erfolgreich versendet."));
    const auto mails = this->server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].anhaenge.size(), 1u);
    EXPECT_EQ(mails[0].anhaenge[0].dateiname, QStringLiteral("Rechnung 7.pdf"));
    // The original was removed before the run, so these bytes can come from the outbox copy alone.
    EXPECT_EQ(mails[0].anhaenge[0].daten, QByteArray("%PDF-7"));
    EXPECT_EQ(this->zeilen(), 0);
    // Neither a file nor an empty subfolder may stay behind once the last mail is sent.
    EXPECT_TRUE(QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A path the column names outside the outbox is the user's own file: deleting the row
    // leaves it.
    const QString eigene = this->datei_schreiben(lauf.filePath(QStringLiteral("eigen.txt")), "x");
    // The row is written by hand with a path outside the outbox folder; the column ends each path
    // with a semicolon.
    this->ausfuehren(QStringLiteral("INSERT INTO E_MAIL_Postausgang (Name, E_MAIL, Betreff, "
                                    "Atteachment, Mandant_ID) VALUES ('-', 'a@example.de', 'B', '")
                     + eigene + QStringLiteral(";', 1)"));
    mailversand::alle_loeschen(1);
    EXPECT_EQ(this->zeilen(), 0);
    // The row is gone but the file stays, since deletion is limited to copies inside the outbox
    // folder.
    EXPECT_TRUE(QFileInfo(eigene).isFile());
}

// "Übermittlungsbestätigung" asks a server that offers delivery confirmations for them; where
// the server offers none the window says so beside the result, for the mail of the composer
// and for each mail of the outbox.
TYPED_TEST(Composer, UebermittlungsbestaetigungNurWoDerServerSieAnbietet)
{
    const QString hinweis = QStringLiteral(
        "Der SMTP-Server bietet keine Übermittlungsbestätigung an, daher wurde keine angefordert.");
    // A second server whose last setting makes it offer delivery confirmations; the fixture's own
    // server leaves that setting out.
    smtpserver::Server mit_dsn {{smtpserver::Modus::klar,
                                 QStringLiteral("laden"),
                                 QStringLiteral("ge'heim"),
                                 {},
                                 {},
                                 true}};
    ASSERT_TRUE(mit_dsn.laeuft()) << mit_dsn.fehler().toStdString();
    mail_send *f = this->fenster();
    f->Check_uebermittlungsbestaetigung->setChecked(true);
    // A port typed into the window takes precedence over the account's, so this mail goes to the
    // second server while user and password stay those of the account.
    f->txtPort->setText(QString::number(mit_dsn.port()));
    this->schreiben(f, QStringLiteral("kunde@example.de"), QStringLiteral("Rechnung"));
    f->cmdSend_Click();
    EXPECT_EQ(f->lblStatus->toPlainText(),
              QStringLiteral("Verbindung wird aufgebaut ...\nE-Mail wurde erfolgreich versendet."));
    auto mails = mit_dsn.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    // The request travels as the NOTIFY parameter of the RCPT command, so the check reads the
    // recorded commands and not the mail's header.
    EXPECT_TRUE(mails[0].befehle.contains(
        QStringLiteral("RCPT TO:<kunde@example.de> NOTIFY=SUCCESS,FAILURE")))
        << mails[0].befehle.join(QStringLiteral(" | ")).toStdString();

    // Back to the server without confirmations. The box stays ticked, so the same wish now has to
    // produce the notice.
    f->txtPort->setText(QString::number(this->server.port()));
    this->schreiben(f, QStringLiteral("kunde@example.de"), QStringLiteral("Rechnung"));
    f->cmdSend_Click();
    // The missing confirmation is no failure: the mail is sent and the notice follows on a line of
    // its own.
    EXPECT_EQ(f->lblStatus->toPlainText(),
              QStringLiteral("Verbindung wird aufgebaut ...\nE-Mail wurde erfolgreich "
                             "versendet.\n")
                  + hinweis);
    {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("E-Mail wurde in den Postausgang verschoben."));
        this->schreiben(f, QStringLiteral("zweiter@example.de"), QStringLiteral("Angebot"));
        // The box is still ticked when the mail moves to the outbox, so the wish has to be stored
        // with it for the later run to show the notice.
        f->cmd_Mail_in_postausgang_verschieben_Click();
        EXPECT_TRUE(d.verify());
    }
    f->cmd_Postausgang_Click();
    this->postausgang_senden(f, 1, false);
    EXPECT_EQ(f->lblStatus->toPlainText(),
              QStringLiteral("Sende E-Mail 1/1:E-Mail wurde erfolgreich versendet.\n") + hinweis);
    mails = this->server.mails(2);
    ASSERT_EQ(mails.size(), 2u);
    // Neither mail, the direct one or the one from the outbox, may carry the parameter to a server
    // that does not offer it.
    for (const smtpserver::Mail &m : mails)
        for (const QString &befehl : m.befehle)
            EXPECT_FALSE(befehl.contains(QStringLiteral("NOTIFY"))) << befehl.toStdString();
}

// Every hand-over starts a fresh mail in the composer view: a mass mail's BCC, an earlier CC and
// attachment never go along with the next letter sent at once.
TYPED_TEST(Composer, UebergabeBeginntEineNeueMail)
{
    QTemporaryDir ordner;
    const QString alt = this->datei_schreiben(ordner.filePath(QStringLiteral("alt.pdf")), "%PDF");
    mail_send *f = this->fenster();
    // Fills the fields that the hand-over does not set itself, so that anything left uncleared
    // would show up in the mail received.
    f->txtBCC->setText(QStringLiteral("m1@example.de,m2@example.de,m3@example.de"));
    f->txtCC->setText(QStringLiteral("cc@example.de"));
    f->txtMessageHTML->setPlainText(QStringLiteral("<p>Werbung</p>"));
    f->anhang_hinzufuegen(alt);
    // With the outbox view open the send button would run the outbox, so the hand-over has to
    // switch back to the composer before it sends.
    f->cmd_Postausgang_Click();
    ASSERT_TRUE(f->outbox_sichtbar());

    public2::MailFensterUebergabe u = this->brief_sofort();
    EXPECT_TRUE(f->uebergabe_zeigen(u));
    const auto mails = this->server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].empfaenger, QStringList {QStringLiteral("kunde@example.de")});
    EXPECT_EQ(mails[0].kopfzeile(QStringLiteral("Cc")), QString());
    EXPECT_TRUE(mails[0].anhaenge.empty());
    EXPECT_EQ(mails[0].html, QString());

    // Shown for writing: the composer, empty but for the hand-over, the own copy kept.
    f = this->fenster();
    // The own copy is the one thing that must survive the clearing. Loading the account again with
    // the box ticked puts the account's address into BCC, and the hand-over below has to leave it
    // there.
    f->Check_Kopie_an_eigene_Adresse->setChecked(true);
    f->mailkonto_einstellungen_laden();
    f->txtCC->setText(QStringLiteral("cc@example.de"));
    f->anhang_hinzufuegen(alt);
    f->cmd_Postausgang_Click();
    // The same letter again, this time shown for writing and not sent at once.
    u.sofort_senden = false;
    forms::ModalHookGuard hook([](forms::Form &m) { m.Hide(); });
    EXPECT_FALSE(f->uebergabe_zeigen(u));
    EXPECT_FALSE(f->outbox_sichtbar());
    EXPECT_EQ(f->txtSendTo->text(), QStringLiteral("kunde@example.de"));
    EXPECT_EQ(f->txtCC->text(), QString());
    // The own address and nothing else: the own copy is kept, while the CC typed above is gone.
    EXPECT_EQ(f->txtBCC->text(), QStringLiteral("laden@example.de"));
    EXPECT_EQ(f->Dateianhang->ListItems.Count(), 0);
    EXPECT_EQ(f->SSTab_Ansicht->currentIndex(), 0);
}

// Only the handed-over mail accepted by the server counts as sent: an outbox run in the modal
// composer, an empty one or one that sent every mail, does not mark the document as mailed.
TYPED_TEST(Composer, NurDieUebergebeneMailGiltAlsVersendet)
{
    mailversand::Entwurf alt {
        QStringLiteral("alt@example.de"), {}, {}, QStringLiteral("B"), {}, {}, {}};
    // The first pass runs the outbox while it is empty, the second with one waiting mail that is
    // sent without errors. Neither may turn the result of the hand-over into true.
    for (const bool mit_post : {false, true}) {
        SCOPED_TRACE(mit_post);
        if (mit_post)
            mailversand::ablegen(1, alt);
        public2::MailFensterUebergabe u;
        u.empfaenger = QStringLiteral("kunde@example.de");
        u.betreff = QStringLiteral("Rechnung 7");
        forms::ScriptedDialogs d;
        if (mit_post)
            d.expectMessage(QStringLiteral("Es befinden sich 1 E-Mails im Postausgang. Sollen "
                                           "diese nun  gesendet werden?"),
                            forms::vbYes);
        // Plays the user inside the modal window: opens the outbox, runs it and closes the window
        // without sending the mail that was handed over.
        forms::ModalHookGuard hook([](forms::Form &m) {
            // The cast holds because the composer is the one form this test shows modally.
            auto &f = static_cast<mail_send &>(m);
            f.cmd_Postausgang_Click();
            f.cmdSend_Click();
            f.Hide();
        });
        EXPECT_FALSE(this->fenster()->uebergabe_zeigen(u));
        EXPECT_TRUE(d.verify());
        // The hook has merely hidden the window, so it is unloaded to give the next pass a fresh
        // one.
        this->fenster()->Unload();
    }
    const auto mails = this->server.mails(1);
    // One mail over both passes, the waiting one; the mail handed over never reached the server.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].empfaenger, QStringList {QStringLiteral("alt@example.de")});
}

// A database lost during the outbox run: nothing is sent that could not be taken out of the
// outbox (so nothing is sent twice), the window is ready again and says so.
TYPED_TEST(Composer, PostausgangOhneDatenbankSendetNichtsUndWirdWiederBereit)
{
    mailversand::Entwurf e {
        QStringLiteral("kunde@example.de"), {}, {}, QStringLiteral("B"), {}, {}, {}};
    mailversand::ablegen(1, e);
    mail_send *f = this->fenster();
    // The list is read while the table still exists, so the run starts with one mail and the
    // question can still name it.
    f->cmd_Postausgang_Click();
    // At the run's first yield to the window's events.
    QTimer::singleShot(
        0, [this] { this->ausfuehren(QStringLiteral("DROP TABLE E_MAIL_Postausgang")); });
    this->postausgang_senden(f, 1, true);
    // Just the beginning is compared; what follows the sentence is left open.
    EXPECT_TRUE(f->lblStatus->toPlainText().startsWith(
        QStringLiteral("Sende E-Mail 1/1:Die E-Mail wurde nicht versendet: Der Postausgang kann "
                       "nicht geändert werden. ")))
        << f->lblStatus->toPlainText().toStdString();
    EXPECT_TRUE(f->cmdSend->isEnabled());
    // isHidden reports whether the button itself was hidden; isVisible would also be false when
    // merely its window is not shown.
    EXPECT_TRUE(f->cmd_ABBRUCH->isHidden());
    EXPECT_TRUE(forms::isInstanceLoaded<mail_send>());
    // The order matters: the row must leave the outbox before the mail goes out. Sending first
    // would leave a mail that is already delivered in the outbox, to be sent again by the next
    // run.
    EXPECT_TRUE(this->server.mails().empty());
}

// A password this workstation cannot read is asked for in a box that hides it, once: the hand-over
// that loads the account again takes the typed one, and the mail goes out with it.
TYPED_TEST(Composer, UnlesbaresKennwortWirdEinmalVerdecktErfragt)
{
    const QString datei = Public::Geheimnisspeicher::programm().schluesseldatei();
    // The account was stored with this key file when the fixture was set up, so removing it now
    // makes the stored password unreadable. The assertion also proves that the file existed.
    ASSERT_TRUE(QFile::remove(datei));
    // Set up before the window is fetched, because loading the window already asks for the
    // password. A single answer is prepared, so a second question during the hand-over would fail
    // the test.
    forms::ScriptedDialogs d;
    d.expectPassword(QStringLiteral("ge'heim"),
                     QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                                    "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren "
                                    "Sie sie vom Arbeitsplatz \"KASSE_1\".\nBitte geben Sie das "
                                    "Kennwort des E-Mail Kontos für "
                                    "diesen Versand ein.")
                         .arg(datei),
                     QStringLiteral("E-Mail Konto"));
    mail_send *f = this->fenster();
    EXPECT_EQ(f->txtpassword->text(), QStringLiteral("ge'heim"));
    public2::MailFensterUebergabe u = this->brief_sofort();
    // The hand-over loads the account anew and still finds the password typed before; the key file
    // is missing all this time.
    EXPECT_TRUE(f->uebergabe_zeigen(u));
    EXPECT_TRUE(d.verify());
    const auto mails = this->server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    // The server accepted the login, so the typed password was the one used.
    EXPECT_EQ(mails[0].benutzer, QStringLiteral("laden"));
}

// The body printed as the shown tab holds it: plain text on tab 0, the HTML page on tab 1; a
// cancelled printer choice prints nothing.
TYPED_TEST(Composer, DruckDesTextsOderDerHtmlSeite)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("druck.pdf"));
    // A printer with this name that writes to the PDF file, so the test can read back what was
    // printed.
    printing::PdfTestPrinter drucker(QStringLiteral("Maildrucker"), pdf);
    mail_send *f = this->fenster();
    f->txtMessageText->setPlainText(
        QStringLiteral("Sehr geehrte Frau Öztürk,\nanbei das Angebot."));
    f->txtMessageHTML->setPlainText(QStringLiteral("<p>Hallo <b>Welt</b></p>"));
    {
        forms::ScriptedDialogs d;
        d.expectPrinter(QString());
        f->cmd_drucken_Click();
        EXPECT_TRUE(d.verify());
        // No file at all, so nothing was started before the choice of printer was made.
        EXPECT_FALSE(QFile::exists(pdf));
    }
    struct Fall
    {
        int tab;
        QStringList zeilen;
    } faelle[] = {
        {0, {QStringLiteral("Sehr geehrte Frau Öztürk,"), QStringLiteral("anbei das Angebot.")}},
        {1, {QStringLiteral("Hallo Welt")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.tab);
        // Removes the output of the previous row, so a print that did nothing cannot pass with the
        // old file.
        QFile::remove(pdf);
        f->SSTab_Ansicht->setCurrentIndex(fall.tab);
        forms::ScriptedDialogs d;
        d.expectPrinter(QStringLiteral("Maildrucker"));
        f->cmd_drucken_Click();
        EXPECT_TRUE(d.verify());
        const QStringList seiten = pdfwerkzeug::seiten(pdf);
        ASSERT_EQ(seiten.size(), 1);
        // On tab 1 the expected line is "Hallo Welt" without tags: the page is printed as it looks
        // and not as its source.
        EXPECT_EQ(pdfwerkzeug::zeilen(seiten[0]), fall.zeilen);
    }
    // Printing must not alter the text in the window.
    EXPECT_EQ(f->txtMessageText->toPlainText(),
              QStringLiteral("Sehr geehrte Frau Öztürk,\nanbei das Angebot."));
}

// A double click opens the attachment: a PDF in the viewer, anything else through the desktop; a
// file gone meanwhile is named.
TYPED_TEST(Composer, AnhangOeffnenPerDoppelklick)
{
    QTemporaryDir ordner;
    QStringList geoeffnet;
    // Replaces the function that hands files to the desktop and keeps the previous one for the end
    // of the test. Both replacements note their calls in the same list, so the order of the
    // entries is the order of opening.
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &u) {
        geoeffnet << QStringLiteral("Desktop:") + u.toLocalFile();
        return true;
    });
    // The third entry is the viewer for PDF files; the first two stay empty here.
    mail_send::umgebung_setzen({{}, {}, [&](const QString &pfad) {
                                    geoeffnet << QStringLiteral("PDF:") + pfad;
                                }});
    mail_send *f = this->fenster();
    const QString texte[] = {ordner.filePath(QStringLiteral("a.txt")),
                             ordner.filePath(QStringLiteral("b.pdf")),
                             ordner.filePath(QStringLiteral("c.PDF"))};
    for (const QString &p : texte) {
        QFile d(p);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("x");
        d.close();
        f->anhang_hinzufuegen(p);
    }
    for (int i = 1; i <= 3; ++i) {
        f->Dateianhang->setSelectedItem(f->Dateianhang->ListItems(i));
        f->Dateianhang_DblClick();
    }
    // The prefix tells which way each file took. The suffix is compared with its case: c.PDF is
    // expected at the desktop and not in the viewer.
    EXPECT_EQ(
        geoeffnet,
        (QStringList {QStringLiteral("Desktop:") + texte[0], QStringLiteral("PDF:") + texte[1],
                      QStringLiteral("Desktop:") + texte[2]}));
    // The entry stays in the attachment list when its file disappears, so the double click has to
    // check the file itself.
    QFile::remove(texte[0]);
    f->Dateianhang->setSelectedItem(f->Dateianhang->ListItems(1));
    {
        forms::ScriptedDialogs d;
        d.expectMessage(
            QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden.").arg(texte[0]),
            forms::vbOK, QStringLiteral("Fehler"));
        f->Dateianhang_DblClick();
        EXPECT_TRUE(d.verify());
    }
    // Still three: for the missing file neither of the two ways was called.
    EXPECT_EQ(geoeffnet.size(), 3);
    // Both replacements outlast this test unless they are reset, and they refer to the local list,
    // which ends with the test.
    mail_send::umgebung_setzen({});
    Public::dateioeffner_setzen(vorher);
}

// The SSL box says what the account shown says, also for the company's older settings (no SSL)
// and after an account with SSL was shown before.
TYPED_TEST(Composer, SslZeigtWasDasKontoSagt)
{
    // A second account that differs from the fixture's in the SSL switch and the port, the two
    // values compared below. Nothing is sent through it.
    mailkonten::Konto sicher;
    sicher.name = QStringLiteral("Sicher");
    sicher.verwendung = QStringLiteral("Rechnung");
    sicher.server = QStringLiteral("127.0.0.1");
    sicher.port = QStringLiteral("465");
    sicher.ssl = QStringLiteral("1");
    mailkonten::konto_speichern(1, 0, sicher);

    mail_send *f = this->fenster();
    // Takes `f` by reference because the window is fetched anew further down; a copy would still
    // point to the earlier one. The trace names the account whose values failed.
    const auto pruefen = [&f](const char *konto, const QString &ssl, const QString &port) {
        SCOPED_TRACE(konto);
        EXPECT_EQ(f->txtSSL->text(), ssl);
        EXPECT_EQ(f->txtPort->text(), port);
    };
    const QString laden_port = QString::number(this->server.port());
    EXPECT_EQ(f->MAIL_KONTO->currentText(), QStringLiteral("Laden"));
    pruefen("Laden", QStringLiteral("0"), laden_port);
    // The account is looked up by the text of the box; the handler is called by hand after that
    // text is set.
    f->MAIL_KONTO->setEditText(QStringLiteral("Sicher"));
    f->MAIL_KONTO_Click();
    pruefen("Sicher", QStringLiteral("1"), QStringLiteral("465"));
    // No account left: the company's older settings, without SSL on port 25.
    this->ausfuehren(QStringLiteral("DELETE FROM Mandanten_Mail_ACCOUNTS"));
    // With the accounts gone the window falls back to the company's row, which here holds nothing
    // but id and name. The SSL field still shows "1" from the account before, so the fallback has
    // to write "0" and not leave the field alone.
    f->MAIL_KONTO_Click();
    pruefen("Firma nach Sicher", QStringLiteral("0"), QStringLiteral("25"));
    f->Unload();
    // The same fallback in a fresh window, where no earlier account has filled the fields.
    f = this->fenster();
    pruefen("Firma", QStringLiteral("0"), QStringLiteral("25"));
}

} // namespace
