#include "tests/platform/forms/formstest.h"

#include "platform/forms/form.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QPointer>

namespace formstest {

FailureCapture::FailureCapture()
{
    forms::setTestFailureHandler([this](const QString &message) { messages_ << message; });
}

FailureCapture::~FailureCapture()
{
    forms::setTestFailureHandler(testenv::failTest);
}

void destroyAllForms()
{
    QList<QPointer<forms::Form>> alive;
    for (forms::Form *form : forms::loadedForms())
        alive.prepend(form);
    for (const QPointer<forms::Form> &form : alive)
        delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace formstest
