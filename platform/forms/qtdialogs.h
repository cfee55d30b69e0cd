#pragma once

// The program's implementation of the dialogs seam: real Qt dialogs. The only place that may
// use QMessageBox and the other Qt dialog classes.

#include "platform/forms/dialogs.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace forms {

class QtDialogs : public Dialogs
{
public:
    int message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QColor color(const QColor &initial) override;
    QString printer(const QString &current) override;
    PrinterChoice choosePrinter(const QString &current) override;
    void doEvents() override;
};

// The window every dialog of the seam belongs to: the modal window on top, else the active
// window, else a visible window that stays on top; null when there is none. A dialog whose
// parent stays on top stays on top as well (placeAboveParent), so it never opens behind it.
QWidget *dialogParent();
void placeAboveParent(QWidget *dialog);

// The box message() shows, built but not run; each button carries its answer in the property
// "answer".
std::unique_ptr<QMessageBox> buildMessageBox(const MessageRequest &request);

} // namespace forms
