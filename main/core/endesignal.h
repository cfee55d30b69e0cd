#pragma once

// A clean end on SIGTERM: the update launcher asks the program to end this way before it
// replaces the program file. The signal handler only writes one byte into a socket pair; the
// main thread's event loop reads it and runs the normal close path once that loop is idle at its
// outermost level. Work under way therefore finishes first: a booking (the event loop never runs
// inside an open transaction), a backup waiting for its packer, a dialog waiting for an answer.

#include <functional>

namespace endesignal {

// Installs the handler for SIGTERM; `beenden` runs in the main thread once a SIGTERM arrived and
// the event loop is about to wait at its outermost level. Call once, from the main thread, after
// the QCoreApplication exists. False when it could not be installed (the reason is logged).
bool einrichten(std::function<void()> beenden);

} // namespace endesignal
