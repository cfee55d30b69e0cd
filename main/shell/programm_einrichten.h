#pragma once

// The program's wiring, done once at start before the log-in opens: the windows the menus open
// by name, and the hooks through which the windows of one area reach those of another. main()
// and the start-up test call the same function, so both run the same program.

namespace shell {

// Safe to call more than once: every call sets the same hooks and factories again.
void programm_einrichten();

// The settings window's part of it: what the window reads of the main window and the values its
// save puts there.
void konfiguration_einrichten();

// The end the program is asked for from outside (SIGTERM, see endesignal.h): the main window's
// own end (its shutdown steps, every window closed as on "Beenden"); before the log-in opened it,
// every window closes and the program ends. A window that refuses to close keeps the program
// running, as on a normal end.
void programm_auf_wunsch_beenden();

// The contacts area: its windows and the hooks of the other windows that lead to it.
void kontakte_einrichten();

} // namespace shell
