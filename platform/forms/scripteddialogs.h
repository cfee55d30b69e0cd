#pragma once

// Dialogs for tests: answers from a script, in order, and a record of what was shown. Creating
// one installs it; destroying it puts the previous dialogs back and reports whatever the script
// still expected. An unexpected dialog is reported at once through reportTestFailure().

#include "platform/forms/dialogs.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace forms {

class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, Input, Password, OpenFile, SaveFile, Color, Printer };

    // One dialog as it was shown.
    struct Shown
    {
        Kind kind = Kind::Message;
        QString title;
        QString text; // message text or input prompt, line breaks as "\n"
        int style = 0; // message boxes: buttons | icon | default button
        QString defaultText;
        FileRequest file;
        int buttonSet() const { return style & 7; }
        int icon() const { return style & 0x70; }
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Expects a message box with exactly this text (CR and CRLF count as "\n"); when title is
    // given it must match exactly. The box returns answer, which must be one it offers.
    ScriptedDialogs &expectMessage(const QString &text, int answer = vbOK,
                                   const QString &title = {});
    // The same for a box whose text contains part, for the few texts that are not the program's
    // own throughout (a message of the database server, say).
    ScriptedDialogs &expectMessageContaining(const QString &part, int answer = vbOK,
                                             const QString &title = {});
    // Expects an input box with exactly this prompt (and title, when given); "" answers like
    // Cancel.
    ScriptedDialogs &expectInput(const QString &answer, const QString &prompt,
                                 const QString &title = {});
    // The same for an input box that hides what is typed.
    ScriptedDialogs &expectPassword(const QString &answer, const QString &prompt,
                                    const QString &title = {});
    // "" answers like Cancel.
    ScriptedDialogs &expectOpenFile(const QString &path);
    ScriptedDialogs &expectSaveFile(const QString &path);
    ScriptedDialogs &expectColor(const QColor &answer);
    // pdfFile: the file named in the dialog for the PDF choice.
    ScriptedDialogs &expectPrinter(const QString &name, const QString &pdfFile = {});

    const std::vector<Shown> &shown() const { return shown_; }
    const QStringList &failures() const { return failures_; }
    int doEventsCalls() const { return doEventsCalls_; }
    // Reports expectations nobody met; true when nothing failed so far.
    bool verify();

    int message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QColor color(const QColor &initial) override;
    QString printer(const QString &current) override;
    PrinterChoice choosePrinter(const QString &current) override;
    void doEvents() override;
    bool canBlock() const override { return false; }

private:
    struct Expected
    {
        Kind kind;
        QString match; // text or prompt, normalised
        bool whole = true; // false: match is a part of the text
        QString title;
        int answer = 0;
        QString text;
        QColor color;
        QString file;
    };

    // The next expectation when it is of this kind and matches the shown dialog; else reports.
    std::optional<Expected> take(const Shown &shown);
    void fail(const QString &message);

    std::deque<Expected> script_;
    std::vector<Shown> shown_;
    QStringList failures_;
    int doEventsCalls_ = 0;
    Dialogs *previous_ = nullptr;
};

} // namespace forms
