#pragma once

// The dialogs seam: every message box, input box, common dialog and DoEvents of the program goes
// through forms::dialogs(), so tests can answer them from a script.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace forms {

// MsgBox style flags, with VB's numbers; combine buttons | icon | default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// MsgBox answers, with VB's numbers.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageRequest
{
    QString text; // line breaks already turned into "\n"
    QString title; // the application title when the caller gave none
    int style = vbOKOnly;

    int buttonSet() const { return style & 7; }
    int icon() const { return style & 0x70; }
    // The answers the box offers, in VB's button order.
    QList<int> answers() const;
    // What Enter gives: the button chosen by vbDefaultButtonN, the first one when N is too high.
    int defaultAnswer() const;
    // What Escape or the close box gives: Cancel where offered, OK for an OK-only box, else 0.
    int escapeAnswer() const;
};

struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
    bool password = false; // what is typed is not shown
};

struct FileRequest
{
    QString title;
    QString filter; // VB form: "Text (*.txt)|*.txt|Alle (*.*)|*.*"
    int filterIndex = 1;
    QString initDir;
    QString fileName;
};

// What the print dialog chose: the printer's name, and for the PDF choice
// (printing::pdfPrinterName) the file named in the dialog ("" when it named none).
struct PrinterChoice
{
    QString name;
    QString pdfFile;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // VB-style entry points; they normalise their arguments and call the virtuals below.
    int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = {});
    QString InputBox(const QString &prompt, const QString &title = {},
                     const QString &defaultText = {});
    // An input box that hides what is typed; "" for Cancel.
    QString PasswordBox(const QString &prompt, const QString &title = {});

    // Each returns what the user chose; cancel gives vbCancel-like emptiness: "" for texts and
    // paths, an invalid colour, an empty printer name.
    virtual int message(const MessageRequest &request) = 0;
    virtual QString input(const InputRequest &request) = 0;
    virtual QString openFile(const FileRequest &request) = 0;
    // Asks nothing about an existing file: the caller does.
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QColor color(const QColor &initial) = 0;
    virtual QString printer(const QString &current) = 0;
    // The same dialog, with the PDF file it named; without one of its own, printer()'s choice.
    virtual PrinterChoice choosePrinter(const QString &current) { return {printer(current), {}}; }
    // Lets pending window events run.
    virtual void doEvents() = 0;
    // False where nobody can answer a window that waits (tests): a modal form without a modal
    // hook then fails instead of hanging.
    virtual bool canBlock() const { return true; }
};

// The installed implementation; the program's Qt dialogs unless something else is installed.
Dialogs &dialogs();
// Installs d (not owned); nullptr goes back to the program's dialogs. Returns the previous one.
Dialogs *setDialogs(Dialogs *d);

// Installs a Dialogs implementation for the guard's lifetime.
class DialogsGuard
{
public:
    explicit DialogsGuard(Dialogs &d);
    ~DialogsGuard();
    DialogsGuard(const DialogsGuard &) = delete;
    DialogsGuard &operator=(const DialogsGuard &) = delete;

private:
    Dialogs *previous_;
};

// App.Title: the default title of message and input boxes.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// VB's CR, LF and CRLF all break the line; the boxes show "\n".
QString normalizeLineBreaks(const QString &text);

// "Text (*.txt)|*.txt|Alle (*.*)|*.*" -> "Text (*.txt);;Alle (*.*)".
QString qtFileFilter(const QString &vbFilter);

inline int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = {})
{
    return dialogs().MsgBox(prompt, style, title);
}
inline QString InputBox(const QString &prompt, const QString &title = {},
                        const QString &defaultText = {})
{
    return dialogs().InputBox(prompt, title, defaultText);
}
inline QString PasswordBox(const QString &prompt, const QString &title = {})
{
    return dialogs().PasswordBox(prompt, title);
}
// Test support: called before anything that runs the event loop or waits for the user (a box,
// DoEvents, a modal form) with what it is. Test executables fail the running test there while a
// database transaction is open: other windows' work would join it.
using EventLoopCheck = std::function<void(const char *what)>;
void setEventLoopCheck(EventLoopCheck check);
void checkEventLoop(const char *what);

// While the program waits in a nested event loop for an answer (a message or input box, a modal
// form, a common dialog) or lets pending events in (DoEvents), input that arrives meanwhile is
// not for the code that waits: the scanner dispatch holds scans back until the last one ended.
class NestedLoop
{
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop &) = delete;
    NestedLoop &operator=(const NestedLoop &) = delete;
};
bool insideNestedLoop();
// Runs each time the last nested loop has ended (the scanner dispatch sets it); it must not
// throw.
void setNestedLoopsEndedHandler(std::function<void()> handler);

inline void DoEvents()
{
    checkEventLoop("DoEvents");
    const NestedLoop nested;
    dialogs().doEvents();
}

// Test support: how a test failure found by the kit (an unexpected dialog, a script left over, a
// modal form nobody closed) is reported. Test executables set ADD_FAILURE here; without a
// handler the process stops with qFatal, so such a failure cannot pass unnoticed.
using TestFailureHandler = std::function<void(const QString &message)>;
void setTestFailureHandler(TestFailureHandler handler);
void reportTestFailure(const QString &message);

} // namespace forms
