#pragma once

// No exception leaves an event handler: handlers run inside guarded(), which logs the failure
// through the error sink and shows a "Programmfehler" box through the dialogs seam.

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace forms {

// Receives every failure caught in a handler. The core library installs the error log here;
// until then failures go to qWarning.
using ErrorSink = std::function<void(const QString &module, long number, const QString &text)>;
void setErrorSink(ErrorSink sink);

// Tells the number and text of an exception type the kit does not know (database errors carry
// their own numbers). Returns false for exceptions it does not recognise.
using ErrorTranslator = std::function<bool(const std::exception &, long &number, QString &text)>;
void setErrorTranslator(ErrorTranslator translator);

// Logs the exception and shows the "Programmfehler" box. Never throws.
void reportHandlerError(const QString &module, std::exception_ptr error) noexcept;

// Runs f; whatever it throws is reported and swallowed.
template<class F> void guarded(const QString &module, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        reportHandlerError(module, std::current_exception());
    }
}

} // namespace forms
