#pragma once

// Shared by the forms tests: collects the kit's test failures so a test can assert on them.

#include "platform/forms/dialogs.h"

#include <QStringList>

namespace formstest {

// While alive, failures the kit reports are collected instead of failing the test.
class FailureCapture
{
public:
    FailureCapture();
    ~FailureCapture();
    FailureCapture(const FailureCapture &) = delete;
    FailureCapture &operator=(const FailureCapture &) = delete;

    const QStringList &messages() const { return messages_; }

private:
    QStringList messages_;
};

// The text of the "Programmfehler" box the kit shows for a failure in a handler of the module.
QString programmfehler(const QString &modul, long nummer, const QString &text);

// Deletes every form still loaded and runs pending deletions, so tests do not see each other.
void destroyAllForms();

} // namespace formstest
