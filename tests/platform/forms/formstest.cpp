/*
 * Collects the kit's failure reports while a capture lives, builds the expected error-box text and
 * clears away forms between tests.
 */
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

// Sets the default handler, not the one found at construction, so captures must not be nested.
FailureCapture::~FailureCapture()
{
    forms::setTestFailureHandler(testenv::failTest);
}

QString programmfehler(const QString &modul, long nummer, const QString &text)
{
    return QStringLiteral("Es ist ein undefinierter Programmfehler aufgetreten.\n\nModul: ") + modul
        + QStringLiteral("\nFehlernummer: ") + QString::number(nummer) + QStringLiteral("\n\n")
        + text;
}

void destroyAllForms()
{
    // Deleting one form may delete another listed here; its QPointer then turns null, and deleting
    // null does nothing.
    QList<QPointer<forms::Form>> alive;
    for (forms::Form *form : forms::loadedForms())
        alive.prepend(form);
    for (const QPointer<forms::Form> &form : alive)
        delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace formstest
