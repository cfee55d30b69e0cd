/*
 * Holds one process-wide flag and an optional handler; the first end request goes to the handler
 * if one is set, otherwise to the Qt event loop.
 */
#include "platform/forms/programmende.h"

#include <QCoreApplication>
#include <utility>

namespace forms {

namespace {

bool requested = false;
ProgramEndHandler handler;

} // namespace

void endProgram(int exitCode)
{
    // Raised before the handler runs, so a request made from inside it returns here.
    if (std::exchange(requested, true))
        return;
    if (handler)
        handler(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

bool programEnding()
{
    return requested;
}

ProgramEndHandler setProgramEndHandler(ProgramEndHandler h)
{
    return std::exchange(handler, std::move(h));
}

void resetProgramEnd()
{
    requested = false;
}

} // namespace forms
