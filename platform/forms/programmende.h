#pragma once

// The one way a program built on the forms kit ends. VB's End stopped the process on the spot;
// here the event loop finishes instead, so main returns and the process ends in order. Nothing
// else calls std::exit or QCoreApplication::exit/quit.

#include <functional>

namespace forms {

// Asks the event loop to finish (QCoreApplication::exit with exitCode). Windows still loaded are
// not unloaded: whoever wants closing steps runs them before. Only the first request counts; the
// caller returns right after, and code that could go on working checks programEnding().
void endProgram(int exitCode = 0);

// True once the end was asked for.
bool programEnding();

// Test support: what a request does instead of ending the event loop; nullptr goes back to
// QCoreApplication::exit. Returns the previous handler. Test executables install one that fails
// the running test unless the test expects the end.
using ProgramEndHandler = std::function<void(int exitCode)>;
ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler);
// Test support: forgets an earlier request, so the next one counts again.
void resetProgramEnd();

} // namespace forms
