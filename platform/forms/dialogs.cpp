#include "platform/forms/dialogs.h"

#include "platform/forms/qtdialogs.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace forms {

namespace {

Dialogs *installedDialogs = nullptr;
QString appTitle;
TestFailureHandler failureHandler;
EventLoopCheck eventLoopCheck;
int nestedLoops = 0;
std::function<void()> nestedLoopsEnded;

QtDialogs &programDialogs()
{
    static QtDialogs instance;
    return instance;
}

} // namespace

QList<int> MessageRequest::answers() const
{
    switch (buttonSet()) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    }
    return {vbOK};
}

int MessageRequest::defaultAnswer() const
{
    const QList<int> offered = answers();
    const int index = (style >> 8) & 3;
    return index < offered.size() ? offered.at(index) : offered.first();
}

int MessageRequest::escapeAnswer() const
{
    const QList<int> offered = answers();
    if (offered.contains(vbCancel))
        return vbCancel;
    if (offered.size() == 1)
        return offered.first();
    return 0;
}

int Dialogs::MsgBox(const QString &prompt, int style, const QString &title)
{
    checkEventLoop("MsgBox");
    MessageRequest request;
    request.text = normalizeLineBreaks(prompt);
    request.title = title.isEmpty() ? applicationTitle() : title;
    request.style = style;
    const NestedLoop nested;
    return message(request);
}

QString Dialogs::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    checkEventLoop("InputBox");
    InputRequest request;
    request.prompt = normalizeLineBreaks(prompt);
    request.title = title.isEmpty() ? applicationTitle() : title;
    request.defaultText = defaultText;
    const NestedLoop nested;
    return input(request);
}

QString Dialogs::PasswordBox(const QString &prompt, const QString &title)
{
    checkEventLoop("PasswordBox");
    InputRequest request;
    request.prompt = normalizeLineBreaks(prompt);
    request.title = title.isEmpty() ? applicationTitle() : title;
    request.password = true;
    const NestedLoop nested;
    return input(request);
}

Dialogs &dialogs()
{
    return installedDialogs ? *installedDialogs : programDialogs();
}

Dialogs *setDialogs(Dialogs *d)
{
    Dialogs *previous = installedDialogs;
    installedDialogs = d;
    return previous;
}

DialogsGuard::DialogsGuard(Dialogs &d)
    : previous_(setDialogs(&d))
{ }

DialogsGuard::~DialogsGuard()
{
    setDialogs(previous_);
}

QString applicationTitle()
{
    return appTitle.isEmpty() ? QCoreApplication::applicationName() : appTitle;
}

void setApplicationTitle(const QString &title)
{
    appTitle = title;
}

QString normalizeLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString qtFileFilter(const QString &vbFilter)
{
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from a trailing "(...)"; VB descriptions may or may not carry one.
        description.remove(trailingPatterns);
        filters << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

void setTestFailureHandler(TestFailureHandler handler)
{
    failureHandler = std::move(handler);
}

void setEventLoopCheck(EventLoopCheck check)
{
    eventLoopCheck = std::move(check);
}

void checkEventLoop(const char *what)
{
    if (eventLoopCheck)
        eventLoopCheck(what);
}

NestedLoop::NestedLoop()
{
    ++nestedLoops;
}

NestedLoop::~NestedLoop()
{
    if (--nestedLoops == 0 && nestedLoopsEnded)
        nestedLoopsEnded();
}

bool insideNestedLoop()
{
    return nestedLoops > 0;
}

void setNestedLoopsEndedHandler(std::function<void()> handler)
{
    nestedLoopsEnded = std::move(handler);
}

void reportTestFailure(const QString &message)
{
    if (failureHandler)
        failureHandler(message);
    else
        qFatal("%s", qUtf8Printable(message));
}

} // namespace forms
