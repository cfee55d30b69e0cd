#pragma once

// Printing what a window shows: the window itself as on screen, or one of its charts. Both go
// through platform/printing to a printer chosen by its device name ("" is the system's
// default printer); a printer that cannot be used throws printing::PrintError. And saving a
// chart as a picture.

#include <QString>

class QWidget;

namespace chart {
class RMChart;
}

namespace berichte {

// The window's visible content (the current tab, hidden controls left out) on one landscape
// page, at its screen size, shrunk to the printable area when it is larger, centred.
void fenster_drucken(QWidget &fenster, const QString &drucker);

// The chart as last drawn on one landscape page, with a margin of half an inch.
void grafik_drucken(chart::RMChart &grafik, const QString &drucker);

// "Grafik Speichern": the chart as last drawn into `datei`, its folder made first. The user is
// told when nothing was written; with `erfolg_melden` also where it went ("exportiert"), only
// once it is there. True when written.
bool grafik_speichern(chart::RMChart &grafik, const QString &datei, bool erfolg_melden);

} // namespace berichte
