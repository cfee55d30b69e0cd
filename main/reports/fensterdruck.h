#pragma once

// Printing what a window shows: the window itself as on screen, or one of its charts. Both go
// through platform/printing to a printer chosen by its device name ("" is the system's
// default printer); a printer that cannot be used throws printing::PrintError.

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

} // namespace berichte
