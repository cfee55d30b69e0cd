/*
 * Turns an exception that escaped an event handler into a log entry and a message box.
 * reportHandlerError gets number and text from describe, passes them to the installed sink, or to
 * qWarning when none is set, and then shows the box through dialogs(). Sink and translator are
 * globals, so a new one counts for failures reported afterwards.
 */
#include "platform/forms/errors.h"

#include "platform/forms/dialogs.h"

#include <QtGlobal>

namespace forms {

namespace {

ErrorSink errorSink;
ErrorTranslator errorTranslator;

void describe(std::exception_ptr error, long &number, QString &text)
{
    number = 0;
    text = QStringLiteral("Unbekannter Fehler");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // A translator that returns false may already have written to number and text, so both are
        // set again here.
        if (!errorTranslator || !errorTranslator(e, number, text)) {
            number = 0;
            text = QString::fromUtf8(e.what());
        }
    } catch (...) { }
}

} // namespace

void setErrorSink(ErrorSink sink)
{
    errorSink = std::move(sink);
}

void setErrorTranslator(ErrorTranslator translator)
{
    errorTranslator = std::move(translator);
}

void reportHandlerError(const QString &module, std::exception_ptr error) noexcept
{
    long number = 0;
    QString text;
    try {
        describe(error, number, text);
    } catch (...) { }
    try {
        if (errorSink)
            errorSink(module, number, text);
        else
            qWarning("Fehler in %s, Nr. %ld: %s", qUtf8Printable(module), number,
                     qUtf8Printable(text));
    } catch (...) {
        qWarning("Fehlerprotokoll nicht geschrieben: %s, Nr. %ld", qUtf8Printable(module), number);
    }
    // The box has its own try, so it still appears when the sink throws.
    try {
        const QString message = QStringLiteral("Es ist ein undefinierter Programmfehler "
                                               "aufgetreten.\r\n\r\nModul: ")
            + module + QStringLiteral("\rFehlernummer: ") + QString::number(number)
            + QStringLiteral("\r\n\r\n") + text;
        dialogs().MsgBox(message, vbOKOnly | vbCritical, QStringLiteral("Programmfehler"));
    } catch (...) {
        qWarning("Fehlermeldung nicht angezeigt: %s, Nr. %ld", qUtf8Printable(module), number);
    }
}

} // namespace forms
