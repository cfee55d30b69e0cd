/*
 * Turns the requests of the dialogs seam into modal Qt dialogs and their outcome back into VB
 * answer numbers, strings, colours and printer choices. Each dialog looks up its parent at the
 * moment it opens, and those built here as objects also take over the parent's stay-on-top flag
 * before they run. A message box is built in one function and run in another; its buttons carry
 * their answer numbers as a property, which is read back after the click.
 */
#include "platform/forms/qtdialogs.h"

#include "platform/printing/printer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace forms {

namespace {

// A number without a case here gives an empty caption.
QString buttonText(int answer)
{
    switch (answer) {
    case vbOK:
        return QStringLiteral("OK");
    case vbCancel:
    // Cancel and abort share a caption and, in buttonRole, a role; only the answer property on the
    // button tells them apart.
    case vbAbort:
        return QStringLiteral("Abbrechen");
    case vbRetry:
        return QStringLiteral("Wiederholen");
    case vbIgnore:
        return QStringLiteral("Ignorieren");
    case vbYes:
        return QStringLiteral("Ja");
    case vbNo:
        return QStringLiteral("Nein");
    }
    return {};
}

// The role guides Qt in arranging the buttons. It does not decide the result, so several answers
// may share one.
QMessageBox::ButtonRole buttonRole(int answer)
{
    switch (answer) {
    case vbOK:
    case vbRetry:
        return QMessageBox::AcceptRole;
    case vbYes:
        return QMessageBox::YesRole;
    case vbNo:
        return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::ActionRole;
}

QMessageBox::Icon boxIcon(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// With folder "C:/Daten" and name "a.txt" the dialog starts at "C:/Daten/a.txt"; a name that is
// already an absolute path comes back from filePath unchanged.
QString startPath(const FileRequest &request)
{
    if (request.fileName.isEmpty())
        return request.initDir;
    if (request.initDir.isEmpty())
        return request.fileName;
    return QDir(request.initDir).filePath(request.fileName);
}

// filterIndex counts from 1: with three filters, 2 picks filters.at(1), while 0 or 4 gives an
// empty string, so no filter is preselected. The text is cut from the same converted list the
// dialog gets, because Qt finds the preselected filter by its text.
QString selectedFilter(const FileRequest &request)
{
    const QStringList filters = qtFileFilter(request.filter).split(QStringLiteral(";;"));
    const int index = request.filterIndex - 1;
    return index >= 0 && index < filters.size() ? filters.at(index) : QString();
}

// Asks the enclosing top-level window, since w may be a child widget that does not carry the flag
// itself. Null counts as not on top.
bool staysOnTop(const QWidget *w)
{
    return w && w->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

QWidget *dialogParent()
{
    // The modal window on top is the one a dialog must stay reachable above: while one shows,
    // nothing else takes input, and activeWindow() may be empty for a moment after a box closes.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // Nothing active: a window that stays on top would cover a box without a parent.
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (QWidget *w : fenster) {
        // Popups and tool tips are top-level widgets too, so the window type has to be checked as
        // well.
        const Qt::WindowType art = w->windowType();
        if (w->isVisible() && staysOnTop(w) && (art == Qt::Window || art == Qt::Dialog))
            return w;
    }
    return nullptr;
}

// Call it before the dialog is shown: changing a window flag hides a visible widget. Without a
// parent the flags stay as they are.
void placeAboveParent(QWidget *dialog)
{
    // Above its parent also where the window manager layers windows that stay on top apart.
    if (staysOnTop(dialog->parentWidget()))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

std::unique_ptr<QMessageBox> buildMessageBox(const MessageRequest &request)
{
    auto box = std::make_unique<QMessageBox>(dialogParent());
    placeAboveParent(box.get());
    box->setWindowTitle(request.title);
    // Plain text: message texts carry user data and must not be read as HTML.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    box->setIcon(boxIcon(request.icon()));
    const int defaultAnswer = request.defaultAnswer();
    const int escapeAnswer = request.escapeAnswer();
    for (int answer : request.answers()) {
        QPushButton *button = box->addButton(buttonText(answer), buttonRole(answer));
        // message() reads this property back, so a button added without it would answer 0.
        button->setProperty("answer", answer);
        if (answer == defaultAnswer)
            box->setDefaultButton(button);
        if (answer == escapeAnswer)
            box->setEscapeButton(button);
    }
    return box;
}

int QtDialogs::message(const MessageRequest &request)
{
    auto box = buildMessageBox(request);
    box->exec();
    // No clicked button means the box ended another way, for instance closed by code. The escape
    // answer stands in, or the default answer when the escape answer is 0.
    if (QAbstractButton *clicked = box->clickedButton())
        return clicked->property("answer").toInt();
    return request.escapeAnswer() ? request.escapeAnswer() : request.defaultAnswer();
}

QString QtDialogs::input(const InputRequest &request)
{
    QInputDialog dialog(dialogParent());
    placeAboveParent(&dialog);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.defaultText);
    if (request.password)
        dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Cancel gives a null string. An emptied field confirmed with OK is empty too, so isEmpty()
    // cannot tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

QString QtDialogs::openFile(const FileRequest &request)
{
    const NestedLoop nested;
    // Goes in as the preselected filter and is overwritten with the one the user chose; that
    // choice is not passed on.
    QString filter = selectedFilter(request);
    return QFileDialog::getOpenFileName(dialogParent(), request.title, startPath(request),
                                        qtFileFilter(request.filter), &filter);
}

QString QtDialogs::saveFile(const FileRequest &request)
{
    const NestedLoop nested;
    QString filter = selectedFilter(request);
    // The caller asks about replacing or creating the file, in German and through the seam.
    return QFileDialog::getSaveFileName(dialogParent(), request.title, startPath(request),
                                        qtFileFilter(request.filter), &filter,
                                        QFileDialog::DontConfirmOverwrite);
}

QColor QtDialogs::color(const QColor &initial)
{
    const NestedLoop nested;
    // Cancel comes back as an invalid colour, so callers check isValid() before using the result.
    return QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), dialogParent());
}

// Drops the PDF file name; a caller that needs it has to use choosePrinter.
QString QtDialogs::printer(const QString &current)
{
    return choosePrinter(current).name;
}

PrinterChoice QtDialogs::choosePrinter(const QString &current)
{
    // Declared first and so destroyed last, after the dialog and the printer.
    const NestedLoop nested;
    QPrinter printer;
    // Skipped for an empty name, which Qt would take as a switch to PDF output; the system's
    // default printer stays selected instead.
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPrintDialog dialog(&printer, dialogParent());
    placeAboveParent(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog asked about replacing the file it names.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return {printing::pdfPrinterName, printer.outputFileName()};
    return {printer.printerName(), {}};
}

// Handles what is pending, user input included, and returns without waiting. Clicks can therefore
// re-enter the calling code.
void QtDialogs::doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace forms
