/*
 * Runs the error log, the debug trace and the masking of secrets, and compares the bytes on disk,
 * the dialogs shown and the mail received with exact expectations. The fixture points the global
 * program values at a fresh temporary folder before a test and clears them afterwards, because
 * globals outlive a test. Where a dialog is due, the test scripts the answer first and then logs
 * the error, since that call opens the box. Report tests send through a redirecting sender, to a
 * test SMTP server or to a closed port. The masking itself is tested on plain texts without the
 * fixture; a further test checks that log and trace apply it.
 */
#include "main/core/fehlerprotokoll.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "platform/forms/errors.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/mail/smtp.h"
#include "platform/text/vb.h"
#include "tests/platform/mail/umleitender_versand.h"
#include "tests/support/smtpserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Reads raw bytes without text mode, so line ends and code page bytes can be compared as they were
// written. A file that can't be opened gives the same empty array as an empty file; where that
// matters a test also checks QFile::exists or isEmpty.
QByteArray fpDateiInhalt(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Today's date as text::dateText writes it. Log entries, the archive's name and the mail's subject
// and body are all expected to carry this same form.
QByteArray fpHeute()
{
    return text::dateText(QDate::currentDate()).toLatin1();
}

// The question whether to send the log to the maker.
QString fpFrage(long nummer, const QString &text)
{
    // The module is fixed to Kasse, so a test that expects this question has to log its error
    // under that module. With 91 and "x" the middle part reads "Fehlernummer: 91", an empty line,
    // "x".
    return QStringLiteral("Es ist ein undefinierter Programmfehler aufgetreten. \n\nModul: "
                          "Kasse\nFehlernummer: ")
        + QString::number(nummer) + QStringLiteral("\n\n") + text
        + QStringLiteral("\n\nBei wiederholtem Fehler bitte den Support des Hersteller "
                         "kontaktieren. Soll die Fehlermeldung an den Hersteller gesendet "
                         "werden?  ");
}

// GoogleTest builds a new object of this class for each test, so every test starts with an empty
// work folder and with the same program values.
class Fehlerprotokoll : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be created.
        ASSERT_TRUE(ordner.isValid());
        // Log and trace are written below this path. It has to be the folder that protokoll() and
        // archiv() look into, or the tests would read files nobody wrote.
        Hauptfenster::Global_Arbeitspfad = ordner.path();
        // This name and the next two come back in the report, in the lines "Name", "APL" and "MA".
        Hauptfenster::lbl_Mandant = QStringLiteral("Muster GmbH");
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE1");
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna");
        Public::DB_Pfad = QStringLiteral("/daten/daten001.mdb");
        Public::Support_Mail_Server = QStringLiteral("mail.example.de");
        Public::Support_Mail_User = QStringLiteral("support-konto");
        Public::Support_Mail_Passwort = QStringLiteral("Sesam0815");
        Public::Support_Mail_Absender = QStringLiteral("laden@example.de");
        // The blanks before, between and after the two recipients are part of the test: the mail
        // must arrive with both names trimmed.
        Public::Support_Mail_Empfaenger = QStringLiteral(" hilfe1@example.de; hilfe2@example.de ");
    }
    void TearDown() override
    {
        // Left as it is, this path would name a folder that is deleted together with the fixture,
        // and the next user of the global would write there.
        Hauptfenster::Global_Arbeitspfad.clear();
        Hauptfenster::lbl_Mandant.clear();
        Hauptfenster::lbl_computer_name.clear();
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        Public::DB_Pfad.clear();
        Public::Support_Mail_Server.clear();
        Public::Support_Mail_User.clear();
        Public::Support_Mail_Passwort.clear();
        Public::Support_Mail_Absender.clear();
        Public::Support_Mail_Empfaenger.clear();
        // Takes back the offline state that the test of the failed report presets, so it can't
        // reach a later test.
        Public::internet_verbunden_vorgeben(std::nullopt);
    }

    // Built from the folder object and not from the global path, so it still names the first log
    // after a test has changed or cleared that global.
    QString protokoll() const { return ordner.filePath(QStringLiteral("fehlerprotokoll.txt")); }
    QString archiv() const
    {
        // The date follows the complete file name, as in "fehlerprotokoll.txt_", the date, ".old".
        // There is thus one archive name per day.
        return protokoll() + QLatin1Char('_') + QString::fromLatin1(fpHeute())
            + QStringLiteral(".old");
    }

    // Deletes the folder with its content when the fixture is destroyed, which is after TearDown.
    QTemporaryDir ordner;
};

TEST_F(Fehlerprotokoll, EntriesAreAppendedInTheWindowsCodePage)
{
    forms::ScriptedDialogs dialoge; // nothing may be shown
    // The statement names no password column, so its literal has to reach the log unmasked. The
    // "nein" at the end suppresses the question.
    Public::fehler_protokollieren(-2147217900, QStringLiteral("SQL Befehl:\rSELECT 'ä' € "),
                                  QStringLiteral("Datenbank_Abfrage"), QStringLiteral("nein"));
    // Without the fourth argument no question may come either.
    Public::fehler_protokollieren(91, QStringLiteral("zwei"), QStringLiteral("Kasse"));

    // Both blocks in one comparison show that the second entry is appended. The lone \r inside the
    // text stays alone while the lines around it end in \r\n. The umlaut becomes the byte E4 and
    // the euro sign 80, a position that Windows-1252 fills and Latin-1 does not.
    EXPECT_EQ(fpDateiInhalt(protokoll()),
              "\r\n" + fpHeute() + "[Datenbank_Abfrage] - Fehler NR.: -2147217900\r\n"
                  + "SQL Befehl:\rSELECT '\xe4' \x80 \r\n\r\n\r\n" + "\r\n" + fpHeute()
                  + "[Kasse] - Fehler NR.: 91\r\nzwei\r\n\r\n\r\n");
}

TEST_F(Fehlerprotokoll, TraceFilesAreNamedAfterTheTrace)
{
    // The first argument gives both the file name and the bracketed module, the second only the
    // heading. Two calls with the same first argument therefore end up in one file.
    Public::debug_protokoll_schreiben(QStringLiteral("Datenbank_schreiben"),
                                      QStringLiteral("SQL_Befehl"),
                                      QStringLiteral("UPDATE Artikel SET Bestand = 1"));
    Public::debug_protokoll_schreiben(QStringLiteral("Datenbank_schreiben"),
                                      QStringLiteral("SQL_Befehl"), QStringLiteral("Größe"));
    // The last literal is split before the "e" because that letter is a hex digit and would
    // otherwise be read as part of the escape \xdf.
    EXPECT_EQ(fpDateiInhalt(ordner.filePath(QStringLiteral("debug_Datenbank_schreiben.txt"))),
              "\r\n" + fpHeute() + "[Datenbank_schreiben] - SQL_Befehl\r\n\r\n"
                  + "UPDATE Artikel SET Bestand = 1\r\n" + "\r\n" + fpHeute()
                  + "[Datenbank_schreiben] - SQL_Befehl\r\n\r\nGr\xf6\xdf" + "e\r\n");

    // A name that would leave the work folder writes nothing.
    Public::debug_protokoll_schreiben(QStringLiteral("../weg"), QStringLiteral("a"),
                                      QStringLiteral("b"));
    // Two places are checked: one level above the work folder, and below a subfolder named
    // "debug_..", which is where the name would lead if it were simply put into the pattern.
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("../debug_weg.txt"))));
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("debug_../weg.txt"))));
}

TEST_F(Fehlerprotokoll, OnlyExactJaAsksAndOnlyWhenTheLogExists)
{
    forms::ScriptedDialogs dialoge; // an unexpected box fails the test
    // "Ja" and "JA" differ from the accepted word only in case, so the comparison must be
    // case-sensitive. An empty text counts as no.
    for (const char *fragen : {"Ja", "JA", "nein", ""})
        Public::fehler_protokollieren(1, QStringLiteral("x"), QStringLiteral("M"),
                                      QString::fromLatin1(fragen));
    // All four calls must have written their entry; the last argument decides about the question,
    // not about the logging.
    EXPECT_EQ(fpDateiInhalt(protokoll()).count("Fehler NR.: 1"), 4);

    // A missing work folder: nothing written, so nothing asked.
    Hauptfenster::Global_Arbeitspfad = ordner.filePath(QStringLiteral("fehlt"));
    // The folder "fehlt" is never created, so the log can't be opened there. With an existing log
    // this "ja" would bring up the question.
    Public::fehler_protokollieren(1, QStringLiteral("x"), QStringLiteral("M"),
                                  QStringLiteral("ja"));
    // No work folder at all: nothing goes to the root folder either.
    Hauptfenster::Global_Arbeitspfad.clear();
    // An empty path stands for "no file". A file name joined to an empty folder would instead lead
    // to the root or the current folder.
    EXPECT_EQ(Public::fehlerprotokoll_pfad(), "");
    EXPECT_EQ(Public::debug_protokoll_pfad(QStringLiteral("x")), "");
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(Fehlerprotokoll, AnsweringNoKeepsTheLogAndSendsNothing)
{
    // The server runs although no mail is due. Only because it could be reached do zero
    // connections prove that nothing was sent.
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    smtptest::UmleitenderVersand versand(server.port());
    forms::ScriptedDialogs dialoge;
    // Has to be scripted before the error is logged, since the call below opens the box and needs
    // its answer at once.
    dialoge.expectMessage(fpFrage(91, QStringLiteral("Objektvariable nicht festgelegt")),
                          forms::vbNo, QStringLiteral("Programmfehler im Modul: Kasse"));
    Public::fehler_protokollieren(91, QStringLiteral("Objektvariable nicht festgelegt"),
                                  QStringLiteral("Kasse"), QStringLiteral("ja"));

    // Fatal on purpose of the next line: without a box, element 0 would not exist.
    ASSERT_EQ(dialoge.shown().size(), 1u);
    // Compared for equality, so an icon or a default button added to the style would fail here.
    EXPECT_EQ(dialoge.shown()[0].style, forms::vbYesNo);
    // No configuration recorded means that sending was not even begun, which is more than the
    // missing connection alone shows.
    EXPECT_TRUE(versand.configs.empty());
    EXPECT_EQ(server.verbindungen(), 0);
    EXPECT_TRUE(QFile::exists(protokoll()));
    EXPECT_FALSE(QFile::exists(archiv()));
}

TEST_F(Fehlerprotokoll, AnsweringYesSendsTheReportAndArchivesTheLog)
{
    // Only the support account's log-in is taken.
    smtpserver::Server server({smtpserver::Modus::klar,
                               QStringLiteral("support-konto"),
                               QStringLiteral("Sesam0815"),
                               {},
                               {}});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    smtptest::UmleitenderVersand versand(server.port());
    forms::ScriptedDialogs dialoge;
    // The order counts: first the question, then the notice of success, which may only come once
    // the mail has been handed over.
    dialoge
        .expectMessage(fpFrage(91, QStringLiteral("Objektvariable nicht festgelegt")), forms::vbYes,
                       QStringLiteral("Programmfehler im Modul: Kasse"))
        .expectMessage(QStringLiteral("E-Mail wurde erfolgreich versendet."), forms::vbOK,
                       QStringLiteral("Rückmeldung senden"));
    Public::fehler_protokollieren(91, QStringLiteral("Objektvariable nicht festgelegt"),
                                  QStringLiteral("Kasse"), QStringLiteral("ja"));
    // Checked first and fatally, because the next line reads the second box.
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown()[1].icon(), forms::vbInformation);

    ASSERT_EQ(versand.configs.size(), 1u);
    // Holds the settings as the program made them, with the support server's name and port 25, and
    // not the port of the test server that received the mail.
    const mail::Config &c = versand.configs[0];
    EXPECT_EQ(c.server, "mail.example.de");
    EXPECT_EQ(c.port, 25);
    EXPECT_EQ(c.authenticate, mail::authBasic);
    EXPECT_TRUE(c.useSsl);
    EXPECT_EQ(c.connectionTimeout, 15);

    const auto mails = server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    const smtpserver::Mail &s = mails[0];
    EXPECT_EQ(s.benutzer, "support-konto");
    EXPECT_EQ(s.absender, "laden@example.de");
    // The setting was one text with a semicolon and stray blanks; here it has become two separate,
    // trimmed recipients.
    EXPECT_EQ(s.empfaenger, (QStringList {"hilfe1@example.de", "hilfe2@example.de"}));
    // No blank stands between the date and the bracket.
    EXPECT_EQ(s.kopfzeile(QStringLiteral("Subject")),
              QStringLiteral("Fehlerbericht vom ") + QString::fromLatin1(fpHeute())
                  + QStringLiteral("(Kunde: Muster GmbH)"));
    // The values set in SetUp return here, with the database path after "DB_P" and the work folder
    // after "Data". "PR_V" and "PR_N" are written out as fixed texts, so a change of either value
    // in the program has to be followed here.
    const QByteArray bericht = "\r\n\r\nFehlerbericht vom " + fpHeute()
        + "\r\n\r\nName : (Kunde: Muster GmbH)\r\nAPL  : KASSE1\r\n"
          "MA   : Anna\r\nPR_V : 148\r\nPR_N : test_core\r\n\r\n"
          "DB_P : /daten/daten001.mdb\r\n\r\nData : "
        + ordner.path().toUtf8() + "\r\n";
    // Searches the raw mail, so the body must travel as readable text; base64 would hide the
    // block.
    EXPECT_TRUE(s.roh.contains(bericht)) << s.roh.toStdString();

    // The attachment is the log as it was sent; the log itself now has its archived name.
    ASSERT_FALSE(QFile::exists(protokoll()));
    QByteArray log = fpDateiInhalt(archiv());
    // Without this check a missing archive would read as empty and could match an empty
    // attachment.
    ASSERT_FALSE(log.isEmpty());
    ASSERT_EQ(s.anhaenge.size(), 1u);
    EXPECT_EQ(s.anhaenge[0].dateiname, QStringLiteral("fehlerprotokoll.txt"));
    // Equal bytes also show that nothing was added to the log between sending and renaming. The
    // attachment keeps the plain log name, without date and ".old".
    EXPECT_EQ(s.anhaenge[0].daten, log);
}

TEST_F(Fehlerprotokoll, ASecondReportOnOneDayKeepsTheLog)
{
    {
        // Takes today's archive name before the report is sent. The inner block closes the file,
        // so its content is on disk when the program looks for it.
        QFile frueher(archiv());
        ASSERT_TRUE(frueher.open(QIODevice::WriteOnly));
        frueher.write("heute schon gesendet");
    }
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    smtptest::UmleitenderVersand versand(server.port());
    forms::ScriptedDialogs dialoge;
    dialoge
        .expectMessage(fpFrage(7, QStringLiteral("Nicht genügend Speicher")), forms::vbYes,
                       QStringLiteral("Programmfehler im Modul: Kasse"))
        .expectMessage(QStringLiteral("E-Mail wurde erfolgreich versendet."), forms::vbOK,
                       QStringLiteral("Rückmeldung senden"));
    Public::fehler_protokollieren(7, QStringLiteral("Nicht genügend Speicher"),
                                  QStringLiteral("Kasse"), QStringLiteral("ja"));
    // A taken archive name doesn't stop the report: the mail still goes out and success is shown.
    EXPECT_EQ(server.mails(1).size(), 1u);
    // The log keeps its own name, with the new entry in it, because renaming would need the name
    // already in use.
    EXPECT_TRUE(fpDateiInhalt(protokoll()).contains("Nicht gen\xfcgend Speicher"));
    // The earlier archive is neither replaced nor extended.
    EXPECT_EQ(fpDateiInhalt(archiv()), "heute schon gesendet");
}

TEST_F(Fehlerprotokoll, AFailedReportIsShownLoggedWithoutPasswordAndKeepsTheLog)
{
    // Nothing listens on this port, so the connection fails without a server having to play the
    // failure.
    const quint16 port = smtpserver::geschlossener_port();
    smtptest::UmleitenderVersand versand(port);
    Public::internet_verbunden_vorgeben(false);
    forms::ScriptedDialogs dialoge;
    // Three boxes in this order: the question, the failed connection with the redirected address
    // and port, and the hint to copy the log by hand, which names its path.
    dialoge
        .expectMessage(fpFrage(91, QStringLiteral("x")), forms::vbYes,
                       QStringLiteral("Programmfehler im Modul: Kasse"))
        // German only; the mail library's own words go to the log.
        .expectMessage(
            QStringLiteral("Keine Verbindung zum SMTP-Server 127.0.0.1:%1 möglich.").arg(port),
            forms::vbOK, QStringLiteral("Rückmeldung senden"))
        .expectMessage(QStringLiteral("Es konnte keine Internetverbindung hergestellt werden. "
                                      "Wenn Sie sich an den Support wenden, kopieren Sie bitte "
                                      "das Fehlerprotokoll (")
                           + protokoll() + QStringLiteral(") manuell."),
                       forms::vbOK, QStringLiteral("Keine Online Verbindung"));
    Public::fehler_protokollieren(91, QStringLiteral("x"), QStringLiteral("Kasse"),
                                  QStringLiteral("ja"));
    // Must hold before the third box is read below.
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(versand.configs.size(), 1u) << "offline, the report is still tried";
    EXPECT_EQ(dialoge.shown()[2].icon(), forms::vbExclamation);

    QByteArray log = fpDateiInhalt(protokoll());
    // The failed sending gets an entry of its own, under the module MAIL_CDO_SEND. It raises no
    // second question; the script has none, so a failing report can't ask for another report.
    EXPECT_TRUE(
        log.contains("[MAIL_CDO_SEND] - Fehler NR.: 7\r\nKeine Verbindung zum SMTP-Server"));
    // The password belongs to the mail settings used for this attempt, so the failure text must
    // not carry them into the log.
    EXPECT_FALSE(log.contains("Sesam0815"));
    // Only a sent log is archived; after a failure the user still finds it under the path the
    // dialog named.
    EXPECT_FALSE(QFile::exists(archiv()));
}

// Every form in which a password reaches a statement, a connection string or a failure text.
// A text that touches a secret loses all its literals; the secret "Geh3im" never survives.
TEST(Geheimnisse, EveryFormOfASecretIsMasked)
{
    // Each pair is compared as a whole, so it also fixes what must survive: keywords, names,
    // quotes, brackets, a minus sign. Once a statement touches a secret, harmless literals go too:
    // "WHERE ID = 1" becomes "WHERE ID = ***". A doubled quote or a doubled closing brace belongs
    // to the value and doesn't end it, nor does a semicolon inside braces. A literal still open at
    // the end of the text is masked and gets its closing quote.
    struct Fall
    {
        const char *text;
        const char *maskiert;
    } const faelle[] = {
        // connection strings and settings lines
        {"driver={MySQL ODBC 5.1 Driver};server=db;uid=kasse;pwd=Geh3im;database=vexa",
         "driver={MySQL ODBC 5.1 Driver};server=db;uid=kasse;pwd=***;database=vexa"},
        {"PWD = {Ge;h3}}im};x=1", "PWD = {***};x=***"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=d.mdb;Jet OLEDB:Database "
         "Password=Geh3im;Mode=1",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=d.mdb;Jet OLEDB:Database "
         "Password=***;Mode=***"},
        {"Server=db;User=kasse;Password=Geh 3im;", "Server=db;User=kasse;Password=***;"},
        {"[Einstellungen]\r\ntxt_passwort=Geh3im\r\ntxt_tabelle=vexa",
         "[Einstellungen]\r\ntxt_passwort=***\r\ntxt_tabelle=vexa"},
        {"kennwort='Geh3im'", "kennwort='***'"},
        {"mysql://kasse:Geh3im@db:3306/vexa", "mysql://kasse:***@db:3306/vexa"},
        // the password columns, however they are written
        {"UPDATE Mitarbeiter SET Login_PW = 'Geh''3im', Name = 'Anna' WHERE ID = 1",
         "UPDATE Mitarbeiter SET Login_PW = '***', Name = '***' WHERE ID = ***"},
        {"UPDATE PWs SET PW_Kasse='Geh3im' WHERE PW_Mitarbeiter_ID=3",
         "UPDATE PWs SET PW_Kasse='***' WHERE PW_Mitarbeiter_ID=***"},
        {"UPDATE Mandanten SET Progr_PW = 'Geh3im' WHERE ID = 2",
         "UPDATE Mandanten SET Progr_PW = '***' WHERE ID = ***"},
        {"UPDATE Einstellungen SET Support_Mail_Passwort=\"Geh 3im\" WHERE ID=2",
         "UPDATE Einstellungen SET Support_Mail_Passwort=\"***\" WHERE ID=***"},
        {"UPDATE Mitarbeiter SET [Passwort] = 'Geh3im'",
         "UPDATE Mitarbeiter SET [Passwort] = '***'"},
        {"UPDATE Mitarbeiter SET `Kennwort` = 'Geh3im'",
         "UPDATE Mitarbeiter SET `Kennwort` = '***'"},
        {"UPDATE PWs SET PW_Kasse = 4711 WHERE ID = 2",
         "UPDATE PWs SET PW_Kasse = *** WHERE ID = ***"},
        {"UPDATE configs SET Wert = 'Geh3im' WHERE Objekt_Eigenschaft = 'txt_passwort'",
         "UPDATE configs SET Wert = '***' WHERE Objekt_Eigenschaft = '***'"},
        // comparisons
        {"SELECT ID FROM Mitarbeiter WHERE Login_PW LIKE 'Geh3im%'",
         "SELECT ID FROM Mitarbeiter WHERE Login_PW LIKE '***'"},
        {"SELECT ID FROM PWs WHERE PW_Kasse <> 'Geh3im'",
         "SELECT ID FROM PWs WHERE PW_Kasse <> '***'"},
        {"SELECT ID FROM Mandanten WHERE SYNC_passwort IN ('alt', 'Geh3im')",
         "SELECT ID FROM Mandanten WHERE SYNC_passwort IN ('***', '***')"},
        {"SELECT ID FROM Mandanten WHERE 'Geh3im' = E_Mail_MAIL_PASSWORT",
         "SELECT ID FROM Mandanten WHERE '***' = E_Mail_MAIL_PASSWORT"},
        // inserts, with and without a column list, and from a SELECT
        {"INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Kasse) VALUES (3, 'Geh3im')",
         "INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Kasse) VALUES (***, '***')"},
        {"insert into Mandanten_Mail_ACCOUNTS (Konto_Name, PASSWORT) values ('Laden', 'Geh3im')",
         "insert into Mandanten_Mail_ACCOUNTS (Konto_Name, PASSWORT) values ('***', '***')"},
        {"insert into t (kennwort) values (4711)", "insert into t (kennwort) values (***)"},
        {"INSERT INTO Mitarbeiter VALUES (7, 'Anna', 'Geh3im', #2024-01-31#)",
         "INSERT INTO Mitarbeiter VALUES (***, '***', '***', #***#)"},
        {"INSERT INTO PWs (PW_Kasse) SELECT 'Geh3im' FROM Mitarbeiter WHERE ID = 3",
         "INSERT INTO PWs (PW_Kasse) SELECT '***' FROM Mitarbeiter WHERE ID = ***"},
        {"INSERT INTO Kunden SELECT 5, 'Geh3im'", "INSERT INTO Kunden SELECT ***, '***'"},
        // a failure text that quotes the statement, logged with it
        {"Duplicate entry 'Geh3im' for key 'ix'SQL Befehl:\rINSERT INTO Mandanten_Mail_ACCOUNTS "
         "(Konto_Name, PASSWORT) VALUES ('Laden', 'Geh3im')",
         "Duplicate entry '***' for key '***'SQL Befehl:\rINSERT INTO Mandanten_Mail_ACCOUNTS "
         "(Konto_Name, PASSWORT) VALUES ('***', '***')"},
        {"Table 'db.fehlt' doesn't existSQL Befehl:\rINSERT INTO Fehlt (Name, Passwort) VALUES "
         "('x', 'Geh3im')",
         "Table '***' doesn't existSQL Befehl:\rINSERT INTO Fehlt (Name, Passwort) VALUES ('***', "
         "'***')"},
        {"You have an error in your SQL syntax; check the manual that corresponds to your "
         "MariaDB server version for the right syntax to use near 'PW_Lagerverkauf = "
         "'Geh3im'' at line 1SQL Befehl:\rUPDATE PWs SET PW_Kasse = 'x' PW_Lagerverkauf = "
         "'Geh3im'",
         "You have an error in your SQL syntax; check the manual that corresponds to your "
         "MariaDB server version for the right syntax to use near '***' at line 1SQL "
         "Befehl:\rUPDATE PWs SET PW_Kasse = '***' PW_Lagerverkauf = '***'"},
        {"UPDATE PWs SET PW_Kasse = X'47656833696D' WHERE ID = 1",
         "UPDATE PWs SET PW_Kasse = X'***' WHERE ID = ***"},
        {"SELECT ID FROM PWs WHERE PW_Kasse = N'Geh3im' OR PW_Kasse LIKE'Geh3im'",
         "SELECT ID FROM PWs WHERE PW_Kasse = N'***' OR PW_Kasse LIKE'***'"},
        {"SELECT ID FROM PWs WHERE PW_Kasse IN (0x4711, -4711, 47.11E2) AND ID = 1SQL Befehl:",
         "SELECT ID FROM PWs WHERE PW_Kasse IN (***, -***, ***) AND ID = ***SQL Befehl:"},
        {"unrecognized token: \"'Geh3im\"\rUPDATE PWs SET PW_Kasse = 'Geh3im",
         "unrecognized token: \"***\"\rUPDATE PWs SET PW_Kasse = '***'"},
    };
    for (const Fall &f : faelle) {
        // toStdString lets the comparison work on characters rather than pointers, and lets a
        // mismatch print both texts.
        EXPECT_EQ(Public::geheimnisse_maskieren(QString::fromUtf8(f.text)).toStdString(),
                  f.maskiert);
    }
}

// Texts that touch no secret keep their values, so the trace still helps the support; a failure
// text that names a password keeps numbers that are no values.
TEST(Geheimnisse, OtherTextsStayAsTheyAre)
{
    // Each text comes close to a rule without meeting it. "PWX" stands inside the value of an
    // ordinary column, the 5 after "Mandant" is a number in a sentence and not an assigned value,
    // and the last statement names password columns but holds only placeholders and NULL, which
    // give nothing away.
    for (const char *text :
         {"SELECT * FROM Kunden WHERE Name = 'Meier' AND PLZ = '12345' AND ID = 5",
          "INSERT INTO Artikel (Artikel_Nr, VK, Datum) VALUES ('0815', 1.5, #2024-01-31#)",
          "UPDATE Kunden SET Bemerkung = 'Kennzeichen: PWX' WHERE ID = 2",
          "Keine Verbindung zum SMTP-Server 127.0.0.1:25",
          "Mandanten-Kennwort von Mandant 5 blieb unverschlüsselt",
          "Datenbank /daten/daten001.mdb nicht geöffnet: Kein gültiges Kennwort.",
          "UPDATE PWs SET PW_Kasse = ?, PW_Kassenbuch = NULL WHERE PW_Mitarbeiter_ID = ?"}) {
        // The input is its own expected result, so a single changed character fails.
        EXPECT_EQ(Public::geheimnisse_maskieren(QString::fromUtf8(text)).toStdString(), text);
    }
}

// The log and the trace mask what they are given, whoever calls them.
TEST_F(Fehlerprotokoll, LogAndTraceMaskWhatTheyAreGiven)
{
    // Calls the log directly with an unmasked statement, as any module could, so the masking has
    // to happen inside the log function.
    Public::fehler_protokollieren(5, QStringLiteral("Fehler\rUPDATE PWs SET PW_Kasse = 'Geh3im'"),
                                  QStringLiteral("Kasse"));
    Public::debug_protokoll_schreiben(QStringLiteral("Datenbank_schreiben"),
                                      QStringLiteral("SQL_Befehl"),
                                      QStringLiteral("UPDATE PWs SET PW_Kasse = 'Geh3im'"));
    const QByteArray log = fpDateiInhalt(protokoll());
    // Compares only the end, which leaves out the date. The words before the statement stay, and
    // just the value between the quotes is replaced.
    EXPECT_TRUE(log.endsWith("[Kasse] - Fehler NR.: 5\r\nFehler\rUPDATE PWs SET PW_Kasse = "
                             "'***'\r\n\r\n\r\n"))
        << log.constData();
    const QByteArray trace =
        fpDateiInhalt(ordner.filePath(QStringLiteral("debug_Datenbank_schreiben.txt")));
    // The trace writes through its own function to its own file, so its masking is checked
    // separately from the log's.
    EXPECT_TRUE(trace.endsWith("[Datenbank_schreiben] - SQL_Befehl\r\n\r\nUPDATE PWs SET PW_Kasse "
                               "= '***'\r\n"))
        << trace.constData();
}

TEST_F(Fehlerprotokoll, FailuresInWindowHandlersGoToTheLog)
{
    // From here on, errors caught in window handlers are passed to the log.
    Public::fehlerprotokoll_fuer_fenster_einrichten();
    forms::ScriptedDialogs dialoge;
    // Differs from fpFrage: no blank before the first line break, no question about sending, and
    // only an OK button. A failure in a handler is reported and logged, but no mail is offered.
    dialoge.expectMessage(QStringLiteral("Es ist ein undefinierter Programmfehler aufgetreten.\n\n"
                                         "Modul: Kasse\nFehlernummer: 0\n\nkaputt"),
                          forms::vbOK, QStringLiteral("Programmfehler"));
    // guarded catches the exception and must not let it reach the test. A standard exception
    // brings no error number, so box and log both show 0.
    forms::guarded(QStringLiteral("Kasse"), [] { throw std::runtime_error("kaputt"); });
    // The sink is global and would otherwise stay installed for the tests that run later.
    forms::setErrorSink({});
    EXPECT_TRUE(fpDateiInhalt(protokoll()).contains("[Kasse] - Fehler NR.: 0\r\nkaputt\r\n"));
}

} // namespace
