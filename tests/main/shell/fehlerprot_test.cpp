/*
 * Exercises the error log window from choosing a log file to mailing or deleting it, along with
 * the functions that build the report text. Each test gets a temporary work folder holding one log
 * file, plus shop and mail settings kept in static members shared by the whole process. Mail goes
 * to a local SMTP server, and the connection state is preset, so no real network is needed.
 * Expected messages must be scripted before the click that raises them.
 */
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/shell/fehlerprot.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/mail/smtp.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/platform/mail/umleitender_versand.h"
#include "tests/support/smtpserver.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class Fehlerprot : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window lists the log files found in this folder; waehlen() relies on exactly one
        // being there.
        Hauptfenster::Global_Arbeitspfad = ordner.path();
        Hauptfenster::lbl_Mandant = QStringLiteral("Blumen Meier");
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna");
        Public::Support_Mail_Server = QStringLiteral("mail.example.de");
        Public::Support_Mail_User = QStringLiteral("konto");
        Public::Support_Mail_Passwort = QStringLiteral("Sesam");
        Public::Support_Mail_Absender = QStringLiteral("laden@example.de");
        // The blanks around the addresses and the semicolon between them are deliberate input: the
        // sending test expects exactly two recipients from this string.
        Public::Support_Mail_Empfaenger = QStringLiteral(" a@example.de; b@example.de ");
        Public::internet_verbunden_vorgeben(true);
        // The file is flushed and closed when f goes out of scope at the end of SetUp, so its text
        // is complete before a test reads it.
        QFile f(ordner.filePath(QStringLiteral("fehlerprotokoll.txt")));
        f.open(QIODevice::WriteOnly);
        f.write("\r\n01.02.2024[Kasse] - Fehler NR.: 5\r\nText\r\n");
    }
    void TearDown() override
    {
        // Unloading comes first, while the settings the window was opened with still stand. The
        // check avoids creating a window just to unload it, as in CommentRules, which opens none.
        if (forms::isInstanceLoaded<fehlerprot>())
            forms::instance<fehlerprot>()->Unload();
        // An empty optional withdraws the preset connection state; true or false would carry over
        // into later tests.
        Public::internet_verbunden_vorgeben(std::nullopt);
        Hauptfenster::Global_Arbeitspfad.clear();
        Hauptfenster::lbl_Mandant.clear();
        Hauptfenster::lbl_computer_name.clear();
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        Public::Support_Mail_Server.clear();
        Public::Support_Mail_Empfaenger.clear();
    }
    // Selecting a row does not load the log by itself here; the click on cmd_einlesen fills
    // Text_protokoll. The returned window has the file both chosen and read in.
    fehlerprot *waehlen()
    {
        auto *f = forms::instance<fehlerprot>();
        EXPECT_TRUE(f->Text_protokoll->toPlainText().isEmpty());
        EXPECT_EQ(f->Listbox_externe_texte->count(), 1);
        f->Listbox_externe_texte->setCurrentRow(0);
        f->cmd_einlesen->click();
        return f;
    }
    QTemporaryDir ordner;
};

TEST_F(Fehlerprot, SendsTheReportWithCommentAndLogToBothRecipients)
{
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    // The server must already be running, because the redirection needs its port.
    smtptest::UmleitenderVersand umleitung(server.port());
    auto *f = waehlen();
    EXPECT_TRUE(f->Text_protokoll->toPlainText().contains(QStringLiteral("Fehler NR.: 5")));

    // Answering yes to the first question leads to the comment window, which the hook below fills
    // in and confirms; the success message follows after sending.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Möchten Sie zu dem Fehlerprotokoll noch einen Kommentar "
                                         "für den Support hinzufügen?"),
                          forms::vbYes, QStringLiteral("Fehlerbericht senden"));
    dialoge.expectMessage(QStringLiteral("E-Mail wurde erfolgreich versendet."), forms::vbOK,
                          QStringLiteral("Rückmeldung senden"));
    forms::ModalHookGuard hook([](forms::Form &form) {
        auto &n = dynamic_cast<Support_nachricht_hinweis &>(form);
        n.Text1->setPlainText(QStringLiteral("Bon hängt"));
        n.Combo_Modul->setListIndex(1);
        n.cmd_ok->click();
    });
    f->cmd_senden->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(f->cmd_senden->isEnabled());

    const auto mails = server.mails(1);
    // Two recipients share one mail, so the count is 1 and not 2.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].empfaenger.size(), 2);
    const QByteArray daten = mails[0].roh;
    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(daten.contains(("Fehlerbericht vom " + datum + "(Kunde: Blumen Meier)").toUtf8()));
    ASSERT_EQ(mails[0].anhaenge.size(), 1u);
    EXPECT_EQ(mails[0].anhaenge[0].dateiname, QStringLiteral("fehlerprotokoll.txt"));
    // configs holds the connection settings the program asked for, not the port of the test server
    // the mail was diverted to.
    EXPECT_EQ(umleitung.configs.at(0).port, 25);
    EXPECT_TRUE(umleitung.configs.at(0).useSsl);

    // Text with umlauts may be encoded in the raw mail, so the report is checked here as a plain
    // string. Its own lines end in a lone \r, while the comment block brings \r\n. Only the
    // beginning and the end are compared; what lies between is left open.
    const QString bericht = fehlerbericht::bericht_text(
        fehlerbericht::kommentar(QStringLiteral("Bon hängt"), QStringLiteral("Kasse"), QString()));
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("Fehlerbericht vom ") + datum
                                   + QStringLiteral("\r\rMitteilung : \rBon hängt\r\nModul: "
                                                    "Kasse\r\n\rAPL  : KASSE_1\rMA   : Anna\r")));
    EXPECT_TRUE(
        bericht.endsWith(QStringLiteral("\rData : ") + ordner.path() + QStringLiteral("\r")));
}

TEST_F(Fehlerprot, CommentRules)
{
    // Without a message text the comment stays empty, even when a module and a name are given.
    // With text "a", module "Kasse" and no third part, the result is "a" and the module line, each
    // closed by \r\n.
    EXPECT_EQ(
        fehlerbericht::kommentar(QString(), QStringLiteral("Kasse"), QStringLiteral("Name: x")),
        QString());
    EXPECT_EQ(fehlerbericht::kommentar(QStringLiteral("a"), QStringLiteral("Kasse"), QString()),
              QStringLiteral("a\r\nModul: Kasse\r\n"));
}

TEST_F(Fehlerprot, WithoutConnectionNothingIsSentAndWithoutChoiceNothingHappens)
{
    auto *f = forms::instance<fehlerprot>();
    forms::ScriptedDialogs dialoge;
    // No message is scripted yet, so both clicks must return without asking or reporting anything.
    f->cmd_senden->click(); // nothing chosen
    f->cmd_fehlerprotokoll_loeschen->click();
    Public::internet_verbunden_vorgeben(false);
    dialoge.expectMessage(meldungstexte::keine_internetverbindung(ordner.path()), forms::vbOK,
                          QStringLiteral("Keine Online Verbindung"));
    // A selected row is enough for sending to reach the connection check; the log need not be read
    // in first.
    f->Listbox_externe_texte->setCurrentRow(0);
    f->cmd_senden->click();
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(Fehlerprot, DeletesTheChosenFile)
{
    auto *f = waehlen();
    forms::ScriptedDialogs dialoge;
    // The title of this message is a single blank.
    dialoge.expectMessage(QStringLiteral("Fehler Protokoll wurde gelöscht"), forms::vbOK,
                          QStringLiteral(" "));
    f->cmd_fehlerprotokoll_loeschen->click();
    // Deleting removes the file from disk, not just its entry in the list.
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("fehlerprotokoll.txt"))));
    EXPECT_TRUE(dialoge.verify());
}
