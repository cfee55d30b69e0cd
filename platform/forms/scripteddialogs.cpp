/*
 * Answers dialog requests from a queue of expectations instead of showing anything. The expect
 * functions append to the queue; a request is first recorded, then compared with the front entry,
 * which is removed on a match and otherwise stays while a failure is reported. A request without a
 * match gets an empty result, or the default answer for a message box, so the code under test runs
 * on. Instances install themselves and restore their predecessor, so nested ones must be destroyed
 * in reverse order of creation.
 */
#include "platform/forms/scripteddialogs.h"

#include <QCoreApplication>

namespace forms {

namespace {

QString kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message box");
    case ScriptedDialogs::Kind::Input:
        return QStringLiteral("input box");
    case ScriptedDialogs::Kind::Password:
        return QStringLiteral("password box");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open-file dialog");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save-file dialog");
    case ScriptedDialogs::Kind::Color:
        return QStringLiteral("colour dialog");
    case ScriptedDialogs::Kind::Printer:
        return QStringLiteral("printer dialog");
    }
    return {};
}

// Gives, for example, message box "Titel": "Text" for the failure reports.
QString describe(const ScriptedDialogs::Shown &shown)
{
    return kindName(shown.kind) + QStringLiteral(" \"") + shown.title + QStringLiteral("\": \"")
        + shown.text + QStringLiteral("\"");
}

} // namespace

// previous_ is the last member declared, so the queue and the lists already exist when this is
// handed out.
ScriptedDialogs::ScriptedDialogs()
    : previous_(setDialogs(this))
{ }

ScriptedDialogs::~ScriptedDialogs()
{
    // Restored before verify() reports, so a dialog opened during the report no longer reaches
    // this object.
    setDialogs(previous_);
    verify();
}

ScriptedDialogs &ScriptedDialogs::expectMessage(const QString &text, int answer,
                                                const QString &title)
{
    // The values follow the member order of Expected, so a member added or moved there changes all
    // these lists. Only the expected text is normalised here; the shown text is compared as it
    // arrives and must already use "\n".
    script_.push_back({Kind::Message, normalizeLineBreaks(text), true, title, answer, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectMessageContaining(const QString &part, int answer,
                                                          const QString &title)
{
    script_.push_back({Kind::Message, normalizeLineBreaks(part), false, title, answer, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(const QString &answer, const QString &prompt,
                                              const QString &title)
{
    // The 0 fills the answer number, which only message boxes use; the reply to an input box
    // travels in text.
    script_.push_back({Kind::Input, normalizeLineBreaks(prompt), true, title, 0, answer, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectPassword(const QString &answer, const QString &prompt,
                                                 const QString &title)
{
    script_.push_back({Kind::Password, normalizeLineBreaks(prompt), true, title, 0, answer, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectOpenFile(const QString &path)
{
    // The path goes into text as well; the file member is used for a printer's PDF file alone.
    script_.push_back({Kind::OpenFile, {}, true, {}, 0, path, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectSaveFile(const QString &path)
{
    script_.push_back({Kind::SaveFile, {}, true, {}, 0, path, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectColor(const QColor &answer)
{
    script_.push_back({Kind::Color, {}, true, {}, 0, {}, answer});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectPrinter(const QString &name, const QString &pdfFile)
{
    script_.push_back({Kind::Printer, {}, true, {}, 0, name, {}, pdfFile});
    return *this;
}

// Empties the script, so calling it midway drops the expectations still open. A second call does
// not report them again but still returns false, because the failures stay in the list.
bool ScriptedDialogs::verify()
{
    while (!script_.empty()) {
        // A copy, since pop_front destroys the entry.
        const Expected expected = script_.front();
        script_.pop_front();
        fail(QStringLiteral("expected %1 \"%2\" was never shown")
                 .arg(kindName(expected.kind), expected.match));
    }
    return failures_.isEmpty();
}

void ScriptedDialogs::fail(const QString &message)
{
    failures_ << message;
    reportTestFailure(message);
}

// A mismatch leaves the expectation at the front. If the script expects A and B and the program
// shows X, A, B, only X fails. If A is never shown, B fails against A, and verify() later reports
// both as never shown.
std::optional<ScriptedDialogs::Expected> ScriptedDialogs::take(const Shown &shown)
{
    if (script_.empty()) {
        fail(QStringLiteral("unexpected ") + describe(shown));
        return std::nullopt;
    }
    const Expected &next = script_.front();
    // Files, colours and printers are told apart by their kind alone.
    const bool hasText =
        next.kind == Kind::Message || next.kind == Kind::Input || next.kind == Kind::Password;
    const bool text =
        !hasText || (next.whole ? shown.text == next.match : shown.text.contains(next.match));
    // An expectation without a title accepts any title.
    const bool matches =
        next.kind == shown.kind && text && (next.title.isEmpty() || next.title == shown.title);
    if (!matches) {
        fail(QStringLiteral("unexpected ") + describe(shown) + QStringLiteral("; expected ")
             + kindName(next.kind)
             + (next.title.isEmpty() ? QString()
                                     : QStringLiteral(" \"") + next.title + QStringLiteral("\""))
             + (next.whole ? QStringLiteral(": \"") : QStringLiteral(" containing \"")) + next.match
             + QStringLiteral("\""));
        return std::nullopt;
    }
    // Copied before the pop, as next refers to the entry being removed.
    Expected taken = next;
    script_.pop_front();
    return taken;
}

int ScriptedDialogs::message(const MessageRequest &request)
{
    Shown shown;
    shown.kind = Kind::Message;
    shown.title = request.title;
    shown.text = request.text;
    shown.style = request.style;
    // Recorded before the match, so shown() also lists dialogs nobody expected.
    shown_.push_back(shown);
    const auto expected = take(shown);
    if (!expected)
        return request.defaultAnswer();
    // An answer without a button, such as vbYes on a box with only OK, is an error in the script.
    // The expectation is used up all the same.
    if (!request.answers().contains(expected->answer)) {
        fail(QStringLiteral("answer %1 is not a button of ").arg(expected->answer)
             + describe(shown));
        return request.defaultAnswer();
    }
    return expected->answer;
}

QString ScriptedDialogs::input(const InputRequest &request)
{
    Shown shown;
    // The kinds must agree in take(), so expectInput does not match a box that hides its text, nor
    // expectPassword an open one.
    shown.kind = request.password ? Kind::Password : Kind::Input;
    shown.title = request.title;
    shown.text = request.prompt;
    shown.defaultText = request.defaultText;
    shown_.push_back(shown);
    const auto expected = take(shown);
    return expected ? expected->text : QString();
}

QString ScriptedDialogs::openFile(const FileRequest &request)
{
    Shown shown;
    shown.kind = Kind::OpenFile;
    shown.title = request.title;
    // Kept whole, so a test can check the folder, name and filters that were asked for.
    shown.file = request;
    shown_.push_back(shown);
    const auto expected = take(shown);
    return expected ? expected->text : QString();
}

QString ScriptedDialogs::saveFile(const FileRequest &request)
{
    Shown shown;
    shown.kind = Kind::SaveFile;
    shown.title = request.title;
    shown.file = request;
    shown_.push_back(shown);
    const auto expected = take(shown);
    return expected ? expected->text : QString();
}

QColor ScriptedDialogs::color(const QColor &initial)
{
    Shown shown;
    shown.kind = Kind::Color;
    // The initial colour is recorded as text, red as "#ff0000"; an invalid colour reads "#000000",
    // just like black.
    shown.defaultText = initial.name();
    shown_.push_back(shown);
    const auto expected = take(shown);
    return expected ? expected->color : QColor();
}

// Goes through choosePrinter, so one expectPrinter entry serves either call and is used up once.
QString ScriptedDialogs::printer(const QString &current)
{
    return choosePrinter(current).name;
}

PrinterChoice ScriptedDialogs::choosePrinter(const QString &current)
{
    Shown shown;
    shown.kind = Kind::Printer;
    shown.defaultText = current;
    shown_.push_back(shown);
    const auto expected = take(shown);
    return expected ? PrinterChoice {expected->text, expected->file} : PrinterChoice {};
}

void ScriptedDialogs::doEvents()
{
    ++doEventsCalls_;
    // Events really run here, so due timers and queued calls take effect as they would in the
    // program.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace forms
