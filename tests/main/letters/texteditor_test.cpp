/*
 * Tests the letter editor: saving and opening documents, filing texts with a customer, handing
 * over to mail, printing, and the layout of its window. Nearly every step first scripts the
 * dialogs it expects, then calls the editor, then compares files, recorded calls or widget
 * positions. The Editor fixture needs no database and works in a temporary folder, while
 * EditorKunde adds customers in a test database for each kind in Datenbankarten. The editor is a
 * shared form instance, so each test has to unload it and put back the global hooks it changed.
 */
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/letters/TextEditor.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "platform/forms/mdihost.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/main/letters/brieftest.h"
#include "tests/platform/ado/qt_print.h"
#include "tests/platform/printing/pdfwerkzeug.h"
#include "tests/support/mailzaehler.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Keeps the editor away from the outside: files go to a temporary folder, the clock stands still,
// and mails, log entries and mailto links are collected in lists instead of being passed on.
class Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hauptfenster::Global_Arbeitspfad = ordner.pfad();
        // File names and default titles contain the current time, so only a fixed clock lets the
        // tests compare them literally.
        uhr::setzen([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)); });
        anbindung_vorher = public2::fensteranbindung();
        // Works on a copy, so the hooks not replaced below keep their function and the earlier set
        // can be restored whole.
        public2::Fensteranbindung a = anbindung_vorher;
        a.mail_send_zeigen = [this](const public2::MailFensterUebergabe &u) {
            mails.push_back(u);
            return true;
        };
        // The document number comes first and the customer second: a text filed for customer 12
        // without an invoice is logged as "0/12: ...".
        a.aktion_status_protokollieren = [this](qint32 beleg, qint32 kunde, const QString &s) {
            protokoll << QStringLiteral("%1/%2: %3").arg(beleg).arg(kunde).arg(s);
        };
        public2::fensteranbindung_setzen(a);
        e = forms::instance<TextEditor>();
        e->desktop_oeffnen = [this](const QString &t) {
            mailtos << t;
        };
        // Starts with neither customer nor invoice. The first argument is the customer and the
        // second the invoice; tests that need one call fuer again.
        e->fuer(0, 0, 0);
    }
    void TearDown() override
    {
        // The editor goes first, while the hooks it may call still point into this fixture. They
        // capture "this", so they have to be replaced before the fixture is destroyed.
        e->Unload();
        public2::fensteranbindung_setzen(anbindung_vorher);
        uhr::setzen({});
        Hauptfenster::Global_Arbeitspfad = arbeitspfad;
        // Catches the opposite of an unexpected box: a scripted dialog that never appeared.
        EXPECT_TRUE(dialoge.verify());
    }

    QString datei(const QString &name) const { return ordner.pfad() + QLatin1Char('/') + name; }
    // The save dialog's answer and its question about a new file.
    void speichern_als(const QString &name)
    {
        dialoge.expectSaveFile(datei(name))
            .expectMessage(
                name + QStringLiteral(" existiert nicht.\nSoll die Datei erstellt werden?"),
                forms::vbYes);
    }
    // Loads the file through a text box of its own and returns the plain text, so comparisons do
    // not depend on the formatting codes in the file.
    static QString lesen(const QString &pfad)
    {
        richtext::RichTextBox box;
        box.LoadFile(pfad);
        return box.Text();
    }

    TempProgrammordner ordner;
    // Initialised when the fixture is constructed, thus before SetUp overwrites the global path.
    // TearDown restores from here.
    QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    forms::ScriptedDialogs dialoge;
    // Has to stay below dialoge: it takes a reference to it, and members are destroyed in reverse
    // order, so the guard ends first.
    forms::DialogsGuard guard {dialoge};
    public2::Fensteranbindung anbindung_vorher;
    std::vector<public2::MailFensterUebergabe> mails;
    QStringList protokoll, mailtos;
    TextEditor *e = nullptr;
};

TEST_F(Editor, SpeichernUnterUndSpeichern)
{
    // The name typed in the dialog and the two files it must lead to: the body in the .doc, the
    // subject in the .btf. With or without the typed extension the result is the same pair.
    const struct
    {
        const char *getippt, *doc, *btf;
    } faelle[] = {{"Brief", "Brief.doc", "Brief.btf"}, {"Brief.doc", "Brief.doc", "Brief.btf"}};
    for (const auto &f : faelle) {
        // Without this the second round would find Brief.doc from the first and the scripted
        // question about a new file would not fit. Brief.btf stays, so the subject includes the
        // typed name to prove that it was written again.
        QFile::remove(datei(QStringLiteral("Brief.doc")));
        e->txt_mail_betreff->setText(QStringLiteral("Betreff ") + QString::fromLatin1(f.getippt));
        e->txt_mail_textfeld->setText(QStringLiteral("Text"));
        speichern_als(QString::fromLatin1(f.getippt));
        dialoge.expectMessage(QStringLiteral("Text wurde erfolgreich unter ")
                                  + datei(QString::fromLatin1(f.doc))
                                  + QStringLiteral(" gespeichert."),
                              forms::vbOK, QStringLiteral("Information"));
        e->dokument_speichern_unter();
        EXPECT_EQ(lesen(datei(QString::fromLatin1(f.btf))),
                  QStringLiteral("Betreff ") + QString::fromLatin1(f.getippt));
        // An extension that was already typed must not be added twice.
        EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Brief.doc.doc"))));
    }
    // A then B, then Ctrl+S: B is written.
    e->txt_mail_textfeld->setText(QStringLiteral("erst A"));
    speichern_als(QStringLiteral("A.doc"));
    dialoge.expectMessage(QStringLiteral("Text wurde erfolgreich unter ") + datei("A.doc")
                          + QStringLiteral(" gespeichert."));
    e->dokument_speichern_unter();
    e->txt_mail_textfeld->setText(QStringLiteral("dann B"));
    speichern_als(QStringLiteral("B.doc"));
    dialoge.expectMessage(QStringLiteral("Text wurde erfolgreich unter ") + datei("B.doc")
                          + QStringLiteral(" gespeichert."));
    e->dokument_speichern_unter();
    e->txt_mail_textfeld->setText(QStringLiteral("noch einmal"));
    // No file dialog is scripted here, so the editor must remember the path itself, and it must be
    // the last one used.
    dialoge.expectMessage(QStringLiteral("Dokument wurde erfolgreich gespeichert unter ")
                              + datei("B.doc") + QStringLiteral(" ."),
                          forms::vbOK, QStringLiteral("Information"));
    e->dokument_speichern();
    EXPECT_EQ(lesen(datei(QStringLiteral("A.doc"))), QStringLiteral("erst A"));
    EXPECT_EQ(lesen(datei(QStringLiteral("B.doc"))), QStringLiteral("noch einmal"));

    // "Brief" chosen while Brief.doc exists: asked first; No writes nothing.
    speichern_als(QStringLiteral("Brief"));
    // Two questions follow each other: "Brief" as typed does not exist, but Brief.doc, the name
    // with its extension, does.
    dialoge.expectMessage(QStringLiteral("Brief.doc ist bereits vorhanden.\nSoll die Datei ersetzt "
                                         "werden?"),
                          forms::vbNo);
    e->dokument_speichern_unter();
    // Still the text from the loop above, although the editor now holds "noch einmal".
    EXPECT_EQ(lesen(datei(QStringLiteral("Brief.doc"))), QStringLiteral("Text"));

    // Opening a document whose subject file is missing keeps the subject.
    QFile::remove(datei(QStringLiteral("A.btf")));
    e->txt_mail_betreff->setText(QStringLiteral("bleibt"));
    dialoge.expectOpenFile(datei(QStringLiteral("A.doc")));
    e->dokument_oeffnen();
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("erst A"));
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("bleibt"));
}

TEST_F(Editor, AblageBeimKundenNachEinstellung)
{
    // The closing slash is needed, since file names are appended to this string directly.
    const QString ordner_texte = datei(QStringLiteral("data/kunden/texte/"));
    e->fuer(12, 0, 0);
    e->txt_mail_textfeld->setText(QStringLiteral("Brieftext"));

    // With this key at 1 the text is filed at once: no dialog is scripted for the call, and the
    // file name is made from customer and time.
    Public::config_ini_schreiben(QStringLiteral("Texteditor"),
                                 QStringLiteral("Option_externe_Texte_speichern (0)"),
                                 QStringLiteral("1"));
    e->text_dem_kunden_zuordnen();
    // Customer number, underscore, date and time, with nothing between the last two: "202414" is
    // the year followed by the hour 14.
    EXPECT_EQ(lesen(ordner_texte + QStringLiteral("12_05_03_202414_07_33.doc")),
              QStringLiteral("Brieftext"));
    EXPECT_EQ(protokoll,
              QStringList({QStringLiteral("0/12: Text gespeichert: ") + ordner_texte
                           + QStringLiteral("12_05_03_202414_07_33.doc")}));

    // Asked: a name that leaves the folder is refused, a plain one stored.
    Public::config_ini_schreiben(QStringLiteral("Texteditor"),
                                 QStringLiteral("Option_externe_Texte_speichern (0)"),
                                 QStringLiteral("0"));
    const QString frage = QStringLiteral(
        "Soll der aktuelle Text dem aktuellen Kunden zugeordnet und somit abgespeichert "
        "werden?\n\n(Diese Texte sind dann später über die Kundenverwaltung nach Aufruf dieses "
        "Kunden unter dem Menupunkt Notiz - ext. Texte wieder anzeigbar)");
    const QString prompt = QStringLiteral("Bitte geben Sie einen Namen an...\n\n");
    // The refusal ends the attempt. The name is not asked for again, and the file list further
    // down shows that nothing was stored.
    dialoge
        .expectMessage(frage, forms::vbYes, QStringLiteral("automatische Textzuordnung zum Kunden"))
        .expectInput(QStringLiteral("../../Brief"), prompt, QStringLiteral("Datei speichern"))
        .expectMessage(
            QStringLiteral("Der Name \"../../Brief\" ist kein gültiger Dateiname. Bitte "
                           "ohne \"/\", \"\\\", \"..\" und Platzhalterzeichen angeben."));
    e->text_dem_kunden_zuordnen();
    // The name entered gets the customer number in front and the extension behind, so
    // "05_03_2024_Neu_Textdokument" is stored as "12_05_03_2024_Neu_Textdokument.doc".
    dialoge.expectMessage(frage, forms::vbYes)
        .expectInput(QStringLiteral("05_03_2024_Neu_Textdokument"), prompt)
        .expectMessage(QStringLiteral("Textdokument wurde in ") + ordner_texte
                       + QStringLiteral("12_05_03_2024_Neu_Textdokument.doc gesichert."));
    e->text_dem_kunden_zuordnen();
    // Compares the whole folder, so a stray file would show up too. The list is sorted by name,
    // and "1" comes before "_", which puts the automatic name first.
    EXPECT_EQ(QDir(ordner_texte).entryList(QDir::Files),
              QStringList({"12_05_03_202414_07_33.doc", "12_05_03_2024_Neu_Textdokument.doc"}));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Brief.doc"))));

    // The second key set: never stored, nothing asked.
    Public::config_ini_schreiben(QStringLiteral("Texteditor"),
                                 QStringLiteral("Option_externe_Texte_speichern (1)"),
                                 QStringLiteral("1"));
    e->text_dem_kunden_zuordnen();
    EXPECT_EQ(QDir(ordner_texte).entryList(QDir::Files).size(), 2);
}

TEST_F(Editor, UebergabeAnMailUndMailto)
{
    // Without a customer: no filling, no recipient, nothing stored; no invoice, no purpose.
    e->txt_mail_betreff->setText(QStringLiteral("Angebot"));
    e->txt_mail_textfeld->setText(QStringLiteral("Preise & Termine\r\nZeile 2"));
    // The argument arrives as sofort_senden in the handover: false here, true in the second call.
    e->an_email_uebergeben(false);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].betreff, QStringLiteral("Angebot"));
    EXPECT_EQ(mails[0].text, QStringLiteral("Preise & Termine\r\nZeile 2"));
    EXPECT_EQ(mails[0].empfaenger, QString());
    EXPECT_EQ(mails[0].verwendungArt, QString());
    EXPECT_FALSE(mails[0].sofort_senden);

    // An invoice: the purpose "Verkäufe". Sending at once with a variable: asked after filling;
    // Yes sends nothing and leaves the filled text.
    e->fuer(0, 7, 0);
    e->an_email_uebergeben(true);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].verwendungArt, QStringLiteral("Verkäufe"));
    EXPECT_TRUE(mails[1].sofort_senden);

    mailtos.clear();
    // An empty subject is replaced by "-", and the replacement shows in the editor's field as well
    // as in the link.
    e->txt_mail_betreff->setText(QString());
    e->mailto_aufrufen();
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("-"));
    // The body is percent-encoded: a space becomes %20, the line break %0D%0A and "&" %26. A bare
    // "&" would end the body and begin another parameter. Without a customer a placeholder stands
    // where the recipient belongs.
    EXPECT_EQ(
        mailtos,
        QStringList({QStringLiteral("mailto:bitte-Empfaenger-eintragen@example.invalid"
                                    "?Subject=-&Body=Preise%20%26%20Termine%0D%0AZeile%202")}));
}

// The body's selection, or the whole body, goes to the chosen printer, the subject never; a
// cancelled dialog prints nothing, a printer that is gone says so.
TEST_F(Editor, DruckenAufDemGewaehltenDrucker)
{
    const QString pdf = datei(QStringLiteral("brief.pdf"));
    // A printer that writes into a file, so the output can be read back. The scripted print dialog
    // picks it by this name.
    printing::PdfTestPrinter drucker(QStringLiteral("Briefdrucker"), pdf);
    e->txt_mail_betreff->setText(QStringLiteral("Betreffzeile"));
    e->txt_mail_textfeld->setText(QStringLiteral("Sehr geehrte Frau Muster,\nvielen Dank."));
    auto gedruckt = [&] {
        const QStringList zeilen = pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf));
        // Removed after reading, so each check sees only its own print job and the cancelled one
        // can be proved by the file's absence.
        QFile::remove(pdf);
        return zeilen;
    };

    dialoge.expectPrinter(QStringLiteral("Briefdrucker"));
    e->drucken();
    EXPECT_EQ(
        gedruckt(),
        QStringList({QStringLiteral("Sehr geehrte Frau Muster,"), QStringLiteral("vielen Dank.")}));

    QTextCursor auswahl(e->txt_mail_textfeld->document());
    auswahl.setPosition(0);
    // Positions 0 to 12 cover "Sehr geehrte": four letters, a space and seven letters. KeepAnchor
    // leaves the start where it is and so makes a selection.
    auswahl.setPosition(12, QTextCursor::KeepAnchor);
    e->txt_mail_textfeld->setTextCursor(auswahl);
    dialoge.expectPrinter(QStringLiteral("Briefdrucker"));
    e->drucken();
    EXPECT_EQ(gedruckt(), QStringList({QStringLiteral("Sehr geehrte")}));

    // An empty printer name stands for the cancelled dialog.
    dialoge.expectPrinter(QString());
    e->drucken();
    EXPECT_FALSE(QFile::exists(pdf));

    dialoge.expectPrinter(QStringLiteral("Abgebauter Drucker"))
        .expectMessage(QStringLiteral("Der Drucker Abgebauter Drucker ist nicht verfügbar. Es "
                                      "wurde nichts gedruckt."),
                       forms::vbOK, QStringLiteral("Drucken"));
    e->drucken();
}

// Without a printer: the PDF choice writes the letter into the file the user names (".pdf"
// added), asks before replacing one, and says where it went or that it could not be written.
TEST_F(Editor, DruckenInEinePdfDatei)
{
    e->txt_mail_textfeld->setText(QStringLiteral("Sehr geehrte Frau Muster,\nvielen Dank."));
    const QString titel = QStringLiteral("Drucken");
    const QString pdf = datei(QStringLiteral("brief.pdf"));
    // The user types "brief", and the message must already name the file with the extension added.
    dialoge.expectPrinter(printing::pdfPrinterName)
        .expectSaveFile(datei(QStringLiteral("brief")))
        .expectMessage(QStringLiteral("Die PDF-Datei wurde gespeichert:\r") + pdf, forms::vbOK,
                       titel);
    e->drucken();
    // Checked after each step and not only in TearDown, so a dialog that failed to appear is
    // reported where it was expected.
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(
        pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)),
        QStringList({QStringLiteral("Sehr geehrte Frau Muster,"), QStringLiteral("vielen Dank.")}));

    // An existing file stays when the user says no; a cancelled file dialog prints nothing.
    const QByteArray vorher = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    dialoge.expectPrinter(printing::pdfPrinterName)
        .expectSaveFile(pdf)
        .expectMessage(QStringLiteral("brief.pdf ist bereits vorhanden.\rSoll die Datei ersetzt "
                                      "werden?"),
                       forms::vbNo, titel);
    e->drucken();
    // An empty path stands for the cancelled file dialog. The printer has been chosen by then, so
    // this is a later way out than cancelling the print dialog.
    dialoge.expectPrinter(printing::pdfPrinterName).expectSaveFile(QString());
    e->drucken();
    EXPECT_TRUE(dialoge.verify());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);

    // The folder "fehlt" does not exist, so the file cannot be created. The message has to name
    // the full path the user chose.
    const QString unmoeglich = datei(QStringLiteral("fehlt/brief.pdf"));
    dialoge.expectPrinter(printing::pdfPrinterName)
        .expectSaveFile(unmoeglich)
        .expectMessage(QStringLiteral("Die PDF-Datei ") + unmoeglich
                           + QStringLiteral(" konnte nicht geschrieben werden. Bitte wählen Sie "
                                            "einen Ordner, in den Sie schreiben dürfen."),
                       forms::vbOK, titel);
    e->drucken();
    EXPECT_TRUE(dialoge.verify());

    // A file named in the print dialog is the one written, asked for no second time; that
    // dialog asked about replacing it already.
    for (const QString &genannt : {datei(QStringLiteral("rundbrief")), pdf}) {
        SCOPED_TRACE(genannt.toStdString());
        dialoge.expectPrinter(printing::pdfPrinterName, genannt)
            .expectMessage(QStringLiteral("Die PDF-Datei wurde gespeichert:\r") + genannt,
                           forms::vbOK, titel);
        e->drucken();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(genannt)),
                  QStringList({QStringLiteral("Sehr geehrte Frau Muster,"),
                               QStringLiteral("vielen Dank.")}));
    }
}

// The variable panel follows the mouse while its left button is held on it.
TEST_F(Editor, VariablenfeldLaesstSichVerschieben)
{
    e->Show();
    e->resize(1200, 700);
    QWidget *panel = e->Picture_UEBERSICHT;
    const QPoint start = panel->pos();
    // Takes the point in the editor's coordinates. The position inside the panel is worked out
    // anew on each call because the panel moves between events, while the global position stays
    // meaningful.
    auto maus = [&](QEvent::Type art, QPoint im_fenster, Qt::MouseButtons knoepfe) {
        const QPoint global = e->mapToGlobal(im_fenster);
        QMouseEvent ereignis(art, panel->mapFromGlobal(global), panel->mapFromGlobal(global),
                             global, Qt::LeftButton, knoepfe, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &ereignis);
    };
    // A point 5 pixels inside the panel's top left corner. The drag has to keep this distance, so
    // the panel must not jump to the pointer.
    const QPoint griff = start + QPoint(5, 5);
    QCursor::setPos(e->mapToGlobal(griff));
    maus(QEvent::MouseMove, griff, Qt::NoButton); // moving over it without a button: nothing
    EXPECT_EQ(panel->pos(), start);
    // The pointer has not moved yet, so this event can only fix the point where the panel is held.
    // The next one lies 300 pixels left and 100 down, and the panel must shift by just that much.
    maus(QEvent::MouseMove, griff, Qt::LeftButton);
    maus(QEvent::MouseMove, griff + QPoint(-300, 100), Qt::LeftButton);
    EXPECT_EQ(panel->pos(), start + QPoint(-300, 100));
    maus(QEvent::MouseButtonRelease, griff + QPoint(-300, 100), Qt::NoButton);
}

// The editor together with a database of customers, for tests in which a customer's name, address
// or invoice matters.
template<typename Art> class EditorKunde : public brieftest::Briefdatenbank<Art>
{
protected:
    void TearDown() override
    {
        // The window callbacks are static and would outlast the test. They capture its local
        // variables by reference, so they must not be called once it has ended.
        TextEditor::kundenfenster() = {};
        // The editor is unloaded before the base class takes the database down.
        if (forms::isInstanceLoaded<TextEditor>())
            forms::instance<TextEditor>()->Unload();
        brieftest::Briefdatenbank<Art>::TearDown();
    }
};
TYPED_TEST_SUITE(EditorKunde, Datenbankarten, Artname);

// The buttons open the letter customer's windows, the payments under the customer's own name
// even after a search handed over another one; without a customer only the action log (of all).
TYPED_TEST(EditorKunde, KnoepfeOeffnenDieFensterDesKunden)
{
    const qint64 kunde = TestFixture::einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Name")},
                                                {QStringLiteral("Muster GmbH")});
    QStringList aufrufe;
    // The callbacks stand in the order customer window, action log, payments. Each writes its
    // arguments to one list, so the order of the clicks can be checked too.
    TextEditor::kundenfenster() = {[&](qint64 k) { aufrufe << QStringLiteral("Kunde %1").arg(k); },
                                   [&](qint64 k) { aufrufe << QStringLiteral("Status %1").arg(k); },
                                   [&](qint64 k, const QString &name) {
                                       aufrufe
                                           << QStringLiteral("Zahlungen %1 %2").arg(k).arg(name);
                                   }};
    auto *e = forms::instance<TextEditor>();
    kundensuche::Briefempfaenger frueher;
    frueher.Name1 = QStringLiteral("Anderer Kunde");
    // A different name and id, so that the wrong customer would be visible in the calls if the
    // editor used the one handed over.
    frueher.KUNDE_ID = kunde + 1;
    e->kunde_uebernehmen(frueher);
    // Six clicks in all but only four calls: with customer 0 the first and third buttons stay
    // silent, and the log opens with 0, meaning all customers.
    for (const qint64 k : {kunde, qint64(0)}) {
        e->fuer(k, 0, 0);
        e->cmd_Kundenverwaltung->click();
        e->cmd_Aktion_Status->click();
        e->Command1->click();
    }
    EXPECT_EQ(
        aufrufe,
        QStringList({QStringLiteral("Kunde %1").arg(kunde), QStringLiteral("Status %1").arg(kunde),
                     QStringLiteral("Zahlungen %1 Muster GmbH").arg(kunde),
                     QStringLiteral("Status 0")}));
}

// The desktop's mail program gets the letter customer's address, not the one of the customer an
// earlier search handed over; without a customer no address.
TYPED_TEST(EditorKunde, MailtoAnDenKundenDesBriefs)
{
    const qint64 kunde = TestFixture::einfuegen(
        QStringLiteral("Kunden"), {"Name", "E_Mail"},
        {QStringLiteral("Muster GmbH"), QStringLiteral("muster@example.de")});
    auto *e = forms::instance<TextEditor>();
    QStringList mailtos;
    e->desktop_oeffnen = [&](const QString &t) {
        mailtos << t;
    };
    kundensuche::Briefempfaenger frueher;
    // Differs from the address stored for the letter's customer, so a link built from the earlier
    // search result would fail the comparison.
    frueher.E_Mail = QStringLiteral("anderer@example.de");
    frueher.KUNDE_ID = kunde + 1;
    e->kunde_uebernehmen(frueher);
    e->txt_mail_betreff->setText(QStringLiteral("Brief"));
    e->txt_mail_textfeld->setText(QStringLiteral("Text"));
    for (const qint64 k : {kunde, qint64(0)}) {
        e->fuer(k, 0, 0);
        e->mailto_aufrufen();
    }
    EXPECT_EQ(mailtos,
              QStringList({QStringLiteral("mailto:muster@example.de?Subject=Brief&Body=Text"),
                           QStringLiteral("mailto:bitte-Empfaenger-eintragen@example.invalid"
                                          "?Subject=Brief&Body=Text")}));
}

// A value that cannot be read stops the letter: the user is told what, the text stays as it was
// and no mail is handed over.
TYPED_TEST(EditorKunde, UnlesbarerWertGehtNichtInDieMail)
{
    const qint64 kunde = TestFixture::einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Name")},
                                                {QStringLiteral("Muster GmbH")});
    // Makes the invoice's payment data unreadable. The variable in the text needs it, so filling
    // the variables must fail with a database error and not just find an empty value.
    this->ausfuehren(QStringLiteral("DROP TABLE Rechnung"));
    Mailzaehler gesendet;
    auto *e = forms::instance<TextEditor>();
    e->fuer(kunde, 5, 0);
    const QString text = QStringLiteral("Bezahlt per <$RE_ZAHLUNG_ART$>");
    e->txt_mail_textfeld->setText(text);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Die Textvariablen wurden nicht ausgefüllt; der Text bleibt unverändert."
                       "\n\nNicht lesbar: Zahlungsdaten der Rechnung 5. Die genaue Ursache "
                       "steht im Fehlerprotokoll."),
        forms::vbOK, QStringLiteral("Textvariablen"));
    // True asks to send at once, the case in which a half-filled letter would do the most harm.
    e->an_email_uebergeben(true);
    EXPECT_TRUE(dialoge.verify());
    // The script above fixes text, button and title, so the warning icon is checked separately.
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    EXPECT_EQ(gesendet.mails, 0);
    EXPECT_EQ(e->txt_mail_textfeld->Text(), text);
}

// Where the editor's parts lie amiss: outside the window, over one another, or a control not
// whole within the part it lies in.
std::string liegt_schlecht(const TextEditor *e)
{
    QStringList befunde;
    // Takes the area the buttons really cover, moved into the editor's coordinates, not the whole
    // bar. The variable panel may therefore stand beside the buttons.
    const QRect knopfreihe = e->Menu_oben->childrenRect().translated(e->Menu_oben->pos());
    // A hidden template strip is entered as an empty rectangle. It then counts neither as outside
    // the window nor as overlapping anything.
    const std::pair<const char *, QRect> teile[] = {
        {"menu", e->menu->geometry()},
        {"Knopfreihe", knopfreihe},
        {"Picture_UEBERSICHT", e->Picture_UEBERSICHT->geometry()},
        {"txt_mail_betreff", e->txt_mail_betreff->geometry()},
        {"Toolbar2", e->Toolbar2->geometry()},
        {"Picture_Vorlage_Auswahl",
         e->Picture_Vorlage_Auswahl->isVisibleTo(e) ? e->Picture_Vorlage_Auswahl->geometry()
                                                    : QRect()},
        {"txt_mail_textfeld", e->txt_mail_textfeld->geometry()},
    };
    for (const auto &[name, ort] : teile) {
        if (!ort.isEmpty() && !e->rect().contains(ort))
            befunde << QStringLiteral("%1 outside the window").arg(QLatin1String(name));
        for (const auto &[anderer, dort] : teile) {
            // Comparing the names as text picks each pair once and never a part with itself.
            // Without it "menu" over "Toolbar2" would be reported a second time the other way
            // round.
            if (std::string_view(name) < std::string_view(anderer) && ort.intersects(dort))
                befunde << QStringLiteral("%1 over %2")
                               .arg(QLatin1String(name), QLatin1String(anderer));
        }
    }
    for (const QWidget *w : e->findChildren<QWidget *>()) {
        if (!(qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w))
            || !w->isVisibleTo(e))
            continue;
        // Climbs from the control to the editor and tests every level, since a control can fit its
        // own panel while that panel is cut by the next one. The first cut found is enough.
        for (const QWidget *p = w; p != e; p = p->parentWidget()) {
            if (!p->parentWidget()->rect().contains(p->geometry())) {
                befunde << QStringLiteral("%1 cut by %2")
                               .arg(w->objectName(), p->parentWidget()->objectName());
                break;
            }
        }
    }
    return befunde.join(u'\n').toStdString();
}

// The editor fits the main window's document area, shows the body's font, and the picker it
// opens leaves the choice of the box it inserts into uncovered. Wide, the variable panel stands
// beside the button row; narrower, below it; narrower still, the template strip gets a row of
// its own: every control whole in every width.
TEST(EditorFenster, PasstInDenHauptbereichUndAuswahlDecktNichts)
{
    for (const QSize haupt_groesse : {QSize(760, 520), QSize(988, 613), QSize(1400, 900)}) {
        // A QPointer turns null when the window is deleted, which the end of the round uses to
        // prove that the host is gone.
        QPointer<forms::MdiHost> haupt = new forms::MdiHost;
        haupt->resize(haupt_groesse);
        haupt->Show();
        // The editor must open inside this host; a wrong or absent one would make all the
        // positions below meaningless.
        ASSERT_EQ(forms::mdiHost(), haupt.data());
        auto *e = forms::instance<TextEditor>();
        e->Show();
        const QRect flaeche = haupt->mdiArea()->viewport()->rect();
        EXPECT_TRUE(flaeche.contains(e->container()->geometry()))
            << haupt_groesse.width() << ": " << e->container()->width() << "x"
            << e->container()->height();
        EXPECT_EQ(e->container()->pos(), QPoint(0, 0));
        EXPECT_EQ(liegt_schlecht(e), "") << haupt_groesse.width();
        // Without the template strip the body takes its row.
        e->Picture_Vorlage_Auswahl->hide();
        EXPECT_EQ(liegt_schlecht(e), "") << haupt_groesse.width();
        // The body must begin less than 10 pixels below the toolbar, so no gap the height of the
        // strip remains.
        EXPECT_LT(e->txt_mail_textfeld->y(), e->Toolbar2->geometry().bottom() + 10);
        e->Picture_Vorlage_Auswahl->show();
        EXPECT_EQ(liegt_schlecht(e), "") << haupt_groesse.width();
        EXPECT_FALSE(e->CmbFontName->currentText().isEmpty());
        // The box shows whole sizes, so the real size is rounded first: 8.25 would be expected as
        // "8".
        EXPECT_EQ(e->CmbFontSize->currentText(),
                  QString::number(qRound(e->txt_mail_textfeld->FontSize())));

        // A letter with its date at the top right, the cursor below it in the salutation.
        QTextEdit *brief = e->txt_mail_textfeld;
        brief->setPlainText(QStringLiteral("Papeterie Huber\nHauptstraße 1\nDresden, 28.12.2026\n"
                                           "\nSehr geehrte Damen und Herren,"));
        // Blocks count from 0, so 2 is the third line, the one with the date.
        QTextCursor datum(brief->document()->findBlockByNumber(2));
        QTextBlockFormat rechts;
        rechts.setAlignment(Qt::AlignRight);
        datum.mergeBlockFormat(rechts);
        QTextCursor datumsende = datum;
        datumsende.movePosition(QTextCursor::EndOfBlock);
        // Joins the cursor's rectangles at the start and end of the line, which gives the area of
        // the written text only. The line is aligned right, so most of its width is empty and may
        // be covered.
        const QRect datumszeile = brief->cursorRect(datum).united(brief->cursorRect(datumsende));
        // Cursor rectangles are relative to the viewport, while the picker is compared by its
        // place on the screen.
        const QRect datumsort(brief->viewport()->mapToGlobal(datumszeile.topLeft()),
                              datumszeile.size());
        brief->moveCursor(QTextCursor::End);
        // The same check for both targets: option 0 inserts into the subject, option 1 into the
        // body.
        for (const bool betreff : {true, false}) {
            e->Option_Variable_einfuegen[betreff ? 0 : 1]->setChecked(true);
            e->Command2_Click();
            auto *a = forms::instance<Textvariablen_Auswahl>();
            const QRect panel(e->Picture_UEBERSICHT->mapToGlobal(QPoint(0, 0)),
                              e->Picture_UEBERSICHT->size());
            EXPECT_FALSE(a->frameGeometry().intersects(panel)) << haupt_groesse.width();
            // Nor the line being written, the subject or the letter's line with the cursor;
            // and it stays on the screen.
            const QRect zeile = betreff
                ? QRect(e->txt_mail_betreff->mapToGlobal(QPoint(0, 0)), e->txt_mail_betreff->size())
                : QRect(e->txt_mail_textfeld->viewport()->mapToGlobal(
                            e->txt_mail_textfeld->cursorRect().topLeft()),
                        e->txt_mail_textfeld->cursorRect().size());
            EXPECT_FALSE(a->frameGeometry().intersects(zeile)) << haupt_groesse.width();
            EXPECT_FALSE(a->frameGeometry().intersects(datumsort)) << haupt_groesse.width();
            EXPECT_TRUE(a->screen()->availableGeometry().contains(a->geometry()))
                << haupt_groesse.width();
            // The picker must also hold the box that was chosen. The casts give both branches the
            // same pointer type, which the conditional expression needs.
            EXPECT_EQ(a->Uebergabe_objekt(),
                      betreff ? static_cast<QWidget *>(e->txt_mail_betreff)
                              : static_cast<QWidget *>(e->txt_mail_textfeld));
        }
        e->Unload();
        haupt->Unload();
        // No event loop runs here, so deletions put off with deleteLater happen only when they are
        // delivered by hand. Without this the old host would still exist in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(haupt.isNull());
        // Clears the global host, so neither the next size nor a later test meets the deleted
        // window.
        forms::setMdiHost(nullptr);
    }
}

} // namespace
