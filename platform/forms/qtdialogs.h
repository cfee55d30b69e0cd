#pragma once

// The program's implementation of the dialogs seam: real Qt dialogs. The only place that may
// use QMessageBox and the other Qt dialog classes.

#include "platform/forms/dialogs.h"

#include <memory>

class QMessageBox;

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
    void doEvents() override;
};

// The box message() shows, built but not run; each button carries its answer in the property
// "answer".
std::unique_ptr<QMessageBox> buildMessageBox(const MessageRequest &request);

} // namespace forms
