#pragma once

// The company log-in opens the main window through this one call, after it has set the current
// company (Hauptfenster::AKT_MANDANT_ID, lbl_Mandant). Runs the main window's whole load step and
// shows it; the schema check that follows is the log-in's own step.
void hauptfenster_oeffnen();
