#pragma once

// While a statement waits for a stalled server or another workstation's lock, the windows are
// painted again every few tenths of a second: a busy text stays readable and a clock goes on.
// No event loop runs for it, so no click, key or timer gets in while a booking is open; input
// made meanwhile is handled after the wait, as before.

namespace forms {

// Lets the database engines paint the windows while they wait (the program's start does this).
void installWaitPainting();

// One round of it, on the GUI thread only and at most once per tick interval: every visible
// form is brought up to date (Form::whileWaiting) and every visible window painted.
void paintWhileWaiting();

} // namespace forms
