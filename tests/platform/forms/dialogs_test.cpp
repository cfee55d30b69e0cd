/*
 * Exercises message, input, file, colour and printer dialogs from two sides: answered by a script
 * in place of a user, and as real Qt dialogs. A ScriptedDialogs object on the stack holds the
 * expected dialogs in order, answers the calls made while it lives, and reports deviations as test
 * failures, leftovers when it is destroyed. The Qt tests either build a box without running it or
 * let a timer operate an open dialog from inside its blocking loop. Application title, nested-loop
 * handler, active window and translator outlive a single call, so the tests that change them put
 * them back.
 */
#include "platform/forms/qtdialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/forms/startup.h"
#include "platform/printing/printer.h"
#include "tests/platform/forms/formstest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace dialogs_test {

using forms::ScriptedDialogs;

// Boxes and input boxes without a title of their own fall back on the application title. It is
// emptied after each test so that later tests in the same process do not inherit it.
class DialogsTest : public testing::Test
{
protected:
    void SetUp() override { forms::setApplicationTitle(QStringLiteral("VexaKontor")); }
    void TearDown() override { forms::setApplicationTitle({}); }
};

TEST_F(DialogsTest, ScriptAnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedDialogs dialogs;
    // The calls below must come in exactly this order, because an answer belongs to the next
    // expected dialog and is not looked up by kind.
    dialogs.expectMessage(QStringLiteral("Soll das Programm beendet werden?"), forms::vbNo)
        .expectInput(QStringLiteral("12,50"), QStringLiteral("Betrag eingeben"))
        .expectOpenFile(QStringLiteral("/tmp/artikel.csv"))
        .expectSaveFile({})
        .expectColor(QColor(Qt::red))
        .expectPrinter(QStringLiteral("Bondrucker"));

    EXPECT_EQ(forms::MsgBox(QStringLiteral("Soll das Programm beendet werden?"),
                            forms::vbYesNo | forms::vbQuestion, QStringLiteral("Hinweis")),
              forms::vbNo);
    EXPECT_EQ(forms::InputBox(QStringLiteral("Betrag eingeben"), {}, QStringLiteral("0")),
              QStringLiteral("12,50"));
    forms::FileRequest open;
    open.title = QStringLiteral("Import");
    open.filter = QStringLiteral("CSV (*.csv)|*.csv");
    EXPECT_EQ(forms::dialogs().openFile(open), QStringLiteral("/tmp/artikel.csv"));
    EXPECT_EQ(forms::dialogs().saveFile({}), QString()) << "Cancel";
    EXPECT_EQ(forms::dialogs().color(Qt::white), QColor(Qt::red));
    EXPECT_EQ(forms::dialogs().printer({}), QStringLiteral("Bondrucker"));

    EXPECT_TRUE(dialogs.verify());
    // Records are kept in the order of the calls, cancelled dialogs included: index 0 is the
    // message, 1 the input box, 2 the open request.
    ASSERT_EQ(dialogs.shown().size(), 6u);
    const auto &message = dialogs.shown().at(0);
    EXPECT_EQ(message.title, QStringLiteral("Hinweis"));
    // The style was passed as one number, vbYesNo | vbQuestion; buttonSet() and icon() take it
    // apart again.
    EXPECT_EQ(message.buttonSet(), forms::vbYesNo);
    EXPECT_EQ(message.icon(), forms::vbQuestion);
    const auto &input = dialogs.shown().at(1);
    EXPECT_EQ(input.kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(input.title, QStringLiteral("VexaKontor")) << "default title";
    EXPECT_EQ(input.defaultText, QStringLiteral("0"));
    EXPECT_EQ(dialogs.shown().at(2).file.filter, QStringLiteral("CSV (*.csv)|*.csv"));
}

// A box, an input box and DoEvents are nested loops while they run, also one inside another;
// the handler runs each time the outermost has ended.
TEST_F(DialogsTest, BoxesAndDoEventsAreNestedLoopsWhileTheyRun)
{
    // Notes for each call whether a nested loop is reported as running, then leaves the answer to
    // the script. doEvents() only takes the note and processes no events.
    class Pruefend : public ScriptedDialogs
    {
    public:
        QList<bool> innen;
        int message(const forms::MessageRequest &request) override
        {
            innen << forms::insideNestedLoop();
            // The base call comes first so that the outer box uses up its own expectation. Opening
            // the inner box before it would present "innen" while "außen" is still next in the
            // script.
            const int antwort = ScriptedDialogs::message(request);
            // The inner box comes back through this same override; testing for the outer text is
            // what ends the recursion.
            if (request.text == QStringLiteral("außen"))
                forms::MsgBox(QStringLiteral("innen"));
            return antwort;
        }
        QString input(const forms::InputRequest &request) override
        {
            innen << forms::insideNestedLoop();
            return ScriptedDialogs::input(request);
        }
        void doEvents() override { innen << forms::insideNestedLoop(); }
    } dialogs;
    int beendet = 0;
    // The handler holds a reference to the local counter, so it has to be removed before this test
    // returns.
    forms::setNestedLoopsEndedHandler([&beendet] { ++beendet; });
    dialogs.expectMessage(QStringLiteral("außen"))
        .expectMessage(QStringLiteral("innen"))
        .expectInput(QStringLiteral("x"), QStringLiteral("Menge"));
    EXPECT_FALSE(forms::insideNestedLoop());
    forms::MsgBox(QStringLiteral("außen"));
    // Two boxes have run, but the inner one ended while the outer was still open, so the handler
    // ran once.
    EXPECT_EQ(beendet, 1);
    forms::InputBox(QStringLiteral("Menge"));
    forms::DoEvents();
    // One from the pair of boxes, one from the input box and one from DoEvents make 3.
    EXPECT_EQ(beendet, 3);
    // Four notes: outer box, inner box, input box and DoEvents.
    EXPECT_EQ(dialogs.innen, QList<bool>(4, true));
    EXPECT_FALSE(forms::insideNestedLoop());
    forms::setNestedLoopsEndedHandler({});
    EXPECT_TRUE(dialogs.verify());
}

TEST_F(DialogsTest, LineBreaksAndDefaultTitle)
{
    ScriptedDialogs dialogs;
    // The script mixes its line breaks differently from the call below, and they still match
    // because both sides are brought to the same form. CR LF counts as one break and a lone CR or
    // LF as one, so "\n\r\n" here and "\r\n\r" there are both two breaks.
    dialogs.expectMessage(QStringLiteral("scheiterte!\n\r\nBitte installieren\r\nneu"), forms::vbOK,
                          QStringLiteral("VexaKontor"));

    // No title is passed, so the application title set by the fixture has to appear.
    forms::MsgBox(QStringLiteral("scheiterte!\r\n\rBitte installieren\rneu"), forms::vbCritical);

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("scheiterte!\n\nBitte installieren\nneu"));
    EXPECT_TRUE(dialogs.verify());
}

TEST_F(DialogsTest, EveryDeviationFromTheScriptIsAFailure)
{
    using namespace forms;
    // Declared outside the inner block on purpose: the script reports its leftover expectation
    // when it is destroyed, and the capture must still be alive to collect that.
    formstest::FailureCapture failures;
    {
        ScriptedDialogs dialogs;
        // Nothing expected: fails and answers with the default button.
        EXPECT_EQ(MsgBox(QStringLiteral("Wirklich löschen?"), vbYesNo | vbDefaultButton2), vbNo);
        // An input box expected, a message shown.
        dialogs.expectInput(QStringLiteral("3"), QStringLiteral("Menge"));
        // A message box does not use up the expected input box. It gets its default answer vbOK,
        // and the InputBox call after it still receives the scripted "3".
        EXPECT_EQ(MsgBox(QStringLiteral("Fertig")), vbOK);
        EXPECT_EQ(InputBox(QStringLiteral("Menge")), QStringLiteral("3"));
        // An answer the box does not offer.
        dialogs.expectMessage(QStringLiteral("Speichern?"), vbCancel);
        // vbCancel is not among Yes and No, so the first button answers instead. This expectation
        // counts as used up: the leftover reported at the end is the one for "Gespeichert".
        EXPECT_EQ(MsgBox(QStringLiteral("Speichern?"), vbYesNo), vbYes);
        // The wrong title; the expectation is left over when the script ends.
        dialogs.expectMessage(QStringLiteral("Gespeichert"), vbOK, QStringLiteral("Information"));
        MsgBox(QStringLiteral("Gespeichert"), vbOKOnly, QStringLiteral("Hinweis"));
        // Unexpected box, wrong kind, impossible answer and wrong title make four so far. The
        // fifth message, "never shown", is added only when the block ends.
        EXPECT_EQ(dialogs.failures().size(), 4);
    }
    const QStringList &messages = failures.messages();
    ASSERT_EQ(messages.size(), 5) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("unexpected message box")));
    EXPECT_TRUE(messages.at(1).contains(QStringLiteral("expected input box")));
    EXPECT_TRUE(messages.at(2).contains(QStringLiteral("not a button")));
    EXPECT_TRUE(messages.at(3).contains(QStringLiteral("\"Hinweis\"")));
    EXPECT_TRUE(messages.at(4).contains(QStringLiteral("never shown")));
}

// A text matches as a whole, so a word a rename put into a message is found; a test that means
// only a part says so.
TEST_F(DialogsTest, MessagesAndPromptsMatchByTheirWholeText)
{
    // Selects how a row is scripted: a message by its whole text, a message by a part of it, or
    // the prompt of an input box.
    enum Art { Ganz, Teil, Eingabe };
    struct Case
    {
        const char *what;
        Art art;
        QString expected;
        QString shown;
        bool passes;
    };
    // Each row pairs the scripted text with the text really shown. Line breaks are evened out
    // before comparing, so the second row matches although its CR LF, CR and LF stand in different
    // places; otherwise a single missing full stop is already a mismatch.
    const Case cases[] = {
        {"the same text", Ganz, "Datensatz gespeichert.", "Datensatz gespeichert.", true},
        {"line breaks of either kind", Ganz, "Zeile 1\r\nZeile 2\rZeile 3",
         "Zeile 1\rZeile 2\nZeile 3", true},
        {"the end missing", Ganz, "Datensatz gespeichert", "Datensatz gespeichert.", false},
        {"a word put in", Ganz, "Kein Datensatz gewählt", "Kein people::Datensatz gewählt", false},
        {"empty is no wildcard", Ganz, "", "Fehler", false},
        {"a part, asked for", Teil, "zum ändern ausgewählt!",
         "Kein Datensatz zum ändern ausgewählt!", true},
        {"a part that is not there", Teil, "gelöscht", "Datensatz gespeichert.", false},
        {"a prompt as a whole", Eingabe, "Menge eingeben", "Menge eingeben", true},
        {"a part of a prompt", Eingabe, "Menge", "Menge eingeben", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        formstest::FailureCapture failures;
        {
            // The script lives in a block of its own so that its leftovers have been reported
            // before the failures are counted.
            ScriptedDialogs dialogs;
            switch (c.art) {
            case Ganz:
                dialogs.expectMessage(c.expected);
                forms::MsgBox(c.shown);
                break;
            case Teil:
                dialogs.expectMessageContaining(c.expected);
                forms::MsgBox(c.shown);
                break;
            case Eingabe:
                dialogs.expectInput(QStringLiteral("5"), c.expected);
                forms::InputBox(c.shown);
                break;
            }
        }
        // A mismatch is reported once, and the expectation once more as never met.
        EXPECT_EQ(failures.messages().size(), c.passes ? 0 : 2)
            << failures.messages().join(QLatin1Char('\n')).toStdString();
    }
}

// buildMessageBox() hands the box over without running it, so buttons, icon and default can be
// inspected without a modal loop waiting for a click.
TEST(QtDialogs, MessageBoxShowsVbButtonsIconAndDefault)
{
    using namespace forms;
    struct Case
    {
        int style;
        QStringList buttons;
        QString defaultButton;
        QString escapeButton; // "" = none
        QMessageBox::Icon icon;
    };
    // The default button is picked by position: with Ja and Nein, vbDefaultButton2 gives Nein,
    // while vbDefaultButton3 names a button that does not exist and falls back to Ja. Escape
    // answers with Cancel, or with OK when that is the sole button. The "Abbrechen" of
    // vbAbortRetryIgnore is an Abort and not a Cancel, so that box has no escape button.
    const Case cases[] = {
        {vbOKOnly, {"OK"}, "OK", "OK", QMessageBox::NoIcon},
        {vbOKCancel | vbCritical, {"OK", "Abbrechen"}, "OK", "Abbrechen", QMessageBox::Critical},
        {vbYesNo | vbQuestion | vbDefaultButton2,
         {"Ja", "Nein"},
         "Nein",
         "",
         QMessageBox::Question},
        {vbYesNoCancel | vbExclamation | vbDefaultButton3,
         {"Ja", "Nein", "Abbrechen"},
         "Abbrechen",
         "Abbrechen",
         QMessageBox::Warning},
        {vbRetryCancel | vbInformation,
         {"Wiederholen", "Abbrechen"},
         "Wiederholen",
         "Abbrechen",
         QMessageBox::Information},
        {vbAbortRetryIgnore | vbDefaultButton3,
         {"Abbrechen", "Wiederholen", "Ignorieren"},
         "Ignorieren",
         "",
         QMessageBox::NoIcon},
        {vbYesNo | vbDefaultButton3, {"Ja", "Nein"}, "Ja", "", QMessageBox::NoIcon},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        MessageRequest request;
        // The markup is there to show that it stays literal. With automatic format detection Qt
        // could take such a text for rich text and swallow the tags.
        request.text = QStringLiteral("Zeile 1\n<b>Zeile 2</b>");
        request.title = QStringLiteral("Fehler");
        request.style = c.style;
        const auto box = buildMessageBox(request);

        EXPECT_EQ(box->windowTitle(), QStringLiteral("Fehler"));
        EXPECT_EQ(box->text(), request.text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), c.icon);
        QStringList texts;
        QList<int> answers;
        for (QAbstractButton *button : box->buttons()) {
            texts << button->text();
            // Each button carries its Vb result in the dynamic property "answer", which ties the
            // Qt button to the number MsgBox is to return.
            answers << button->property("answer").toInt();
        }
        // Size plus containment compares the two lists without regard to order, since Qt arranges
        // the buttons of a box by platform style.
        EXPECT_EQ(texts.size(), c.buttons.size());
        for (const QString &text : c.buttons)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        EXPECT_EQ(answers.size(), request.answers().size());
        for (int answer : request.answers())
            EXPECT_TRUE(answers.contains(answer));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.defaultButton);
        // Without an escape button a null QString is compared, which Qt treats as equal to the ""
        // of the table.
        EXPECT_EQ(box->escapeButton() ? box->escapeButton()->text() : QString(), c.escapeButton);
    }
}

// A box belongs to the modal window on top, else to the active window, else to a window that
// stays on top; under a window that stays on top it stays on top too, so it never opens behind
// the window it answers (the data-source window, modal and on top, after its first box closed).
TEST(QtDialogs, BoxOeffnetUeberDemFensterDasObenBleibt)
{
    // Used twice in a row of the table: for the window that is active and for the window expected
    // as parent.
    enum Aktiv { keines, normal, oben };
    const struct
    {
        const char *name;
        bool oben_modal; // the window that stays on top is shown modally
        Aktiv aktiv;
        Aktiv eltern; // keines: no parent
    } faelle[] = {
        {"modal oben, keines aktiv", true, keines, oben},
        {"modal oben, anderes aktiv", true, normal, oben},
        {"oben, keines aktiv", false, keines, oben},
        {"oben, anderes aktiv", false, normal, normal},
        {"oben und aktiv", false, oben, oben},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget anderes;
        anderes.setWindowTitle(QStringLiteral("Hauptfenster"));
        anderes.show();
        QWidget obenauf;
        obenauf.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (f.oben_modal)
            obenauf.setWindowModality(Qt::ApplicationModal);
        obenauf.show();
        // Set explicitly after both windows are shown, because showing a window may activate it. A
        // null pointer makes sure that no window counts as active.
        QApplication::setActiveWindow(f.aktiv == normal     ? &anderes
                                          : f.aktiv == oben ? &obenauf
                                                            : nullptr);
        forms::MessageRequest request;
        request.text = QStringLiteral("Die Datenbank \"laden\" wurde angelegt.");
        const auto box = forms::buildMessageBox(request);
        // In the row "oben, anderes aktiv" the window on top is not modal, so the active ordinary
        // window wins and the box does not get the stays-on-top flag.
        QWidget *erwartet = f.eltern == oben ? &obenauf : f.eltern == normal ? &anderes : nullptr;
        EXPECT_EQ(box->parentWidget(), erwartet);
        EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), f.eltern == oben);
        // Takes the activation back before the two local windows are destroyed, so the next row
        // starts without an active one.
        QApplication::setActiveWindow(nullptr);
    }
    // Nothing on the screen: a box of its own.
    EXPECT_EQ(forms::dialogParent(), nullptr);
}

// Runs handle on the first visible dialog of type D once it shows, from inside its own loop.
template<typename D> void whenShown(const std::function<void(D *)> &handle)
{
    // Has to be armed before the dialog is opened, because the call that opens it blocks until the
    // dialog closes. The timer then fires inside the dialog's own event loop and looks again every
    // 10 ms until a visible D is found.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<D *>(w); dialog && dialog->isVisible()) {
                // The timer is retired before the handler runs, so a loop started by the handler
                // cannot trigger it a second time. deleteLater() instead of delete keeps the timer
                // and this lambda alive until the call has returned.
                timer->deleteLater();
                timer->stop();
                handle(dialog);
                return;
            }
        }
    });
    timer->start(10);
}

// Qt's own dialogs speak German once Qt's translations are installed; without the file the
// program runs on with Qt's English texts.
TEST(QtDialogs, QtsEigeneDialogeDeutschWennDieUebersetzungDa)
{
    // Opens a real save dialog, reads the label and the Cancel button in whatever language is
    // active, and rejects it. The rejection is what ends the blocking saveFile() call and makes it
    // return an empty string.
    const auto dialogtexte = [] {
        QStringList texte;
        whenShown<QFileDialog>([&texte](QFileDialog *dialog) {
            // Both object names are the ones Qt gives to the children of its own widget-based file
            // dialog; a native dialog has no such children.
            texte << dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text()
                  << dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                         ->button(QDialogButtonBox::Cancel)
                         ->text();
            dialog->reject();
        });
        forms::QtDialogs dialogs;
        forms::FileRequest request;
        request.initDir = QDir::tempPath();
        EXPECT_EQ(dialogs.saveFile(request), QString());
        return texte;
    };
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    // The empty directory offers no translation file, so nothing is installed and the texts stay
    // English. This half must run first, as an installed translator would change the dialogs
    // opened after it.
    EXPECT_EQ(forms::installQtTranslations(leer.path()), nullptr);
    EXPECT_EQ(dialogtexte(), QStringList({QStringLiteral("Look in:"), QStringLiteral("Cancel")}));

    // The test owns the translator. Its destructor also takes it out of the application, so later
    // tests see Qt's English texts again.
    std::unique_ptr<QTranslator> deutsch(forms::installQtTranslations());
    ASSERT_NE(deutsch, nullptr) << "Debian-Paket qt6-translations-l10n fehlt?";
    EXPECT_EQ(dialogtexte(),
              QStringList({QStringLiteral("Suchen in:"), QStringLiteral("Abbrechen")}));
}

// The PDF choice of the print dialog comes with the file typed there.
TEST(QtDialogs, DruckdialogGibtDieGenanntePdfDateiWeiter)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("rundbrief.pdf"));
    // The handler is armed first; choosePrinter() below blocks until accept() is called in it.
    whenShown<QPrintDialog>([&ziel](QPrintDialog *dialog) {
        auto *drucker = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        drucker->setCurrentIndex(drucker->count() - 1); // "Print to File (PDF)", always last
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(ziel);
        dialog->accept();
    });
    forms::QtDialogs dialogs;
    const forms::PrinterChoice wahl = dialogs.choosePrinter(QString());
    // The result carries the program's own constant for the PDF printer, not the entry text shown
    // in the combo box, with the typed path beside it.
    EXPECT_EQ(wahl.name, printing::pdfPrinterName);
    EXPECT_EQ(wahl.pdfFile, ziel);
}

TEST(QtDialogs, VbFileFiltersBecomeQtFilters)
{
    // A Vb filter alternates description and patterns, separated by "|"; Qt wants one entry per
    // pair, joined by ";;". Patterns already in the description are not repeated, missing ones are
    // appended, so "Textdateien|*.txt" becomes "Textdateien (*.txt)". The semicolons between
    // patterns turn into spaces.
    const std::pair<const char *, const char *> cases[] = {
        {"Text (*.txt)|*.txt|Alle (*.*)|*.*", "Text (*.txt);;Alle (*.*)"},
        {"Textdateien|*.txt", "Textdateien (*.txt)"},
        {"Bilder (*.jpg;*.png)|*.jpg;*.png", "Bilder (*.jpg *.png)"},
        {"", ""},
    };
    for (const auto &[vb, qt] : cases)
        EXPECT_EQ(forms::qtFileFilter(QString::fromUtf8(vb)), QString::fromUtf8(qt)) << vb;
}

} // namespace dialogs_test
