#pragma once

#include "controls/progressbar/farbe.h"

#include <QString>

// The arithmetic of the progress bar, kept apart from painting so it can be checked alone.
namespace farbleiste {

// value × 100 / divisor; 0 when value × 100 leaves the 32-bit range or the divisor is 0.
double percentOf(qint32 value, qint32 divisor);

// Limited to 0..100; anything that is not >= 0 (negative, not a number) becomes 0.
float clampPercent(float p);

// Left edge of the blind: p percent of the bar's width, halves to the even neighbour.
int blindLeft(float p, int barWidth);

// The percent text: whole number, halves away from zero, followed by "%".
QString percentText(float p);

// Sample position on a source of sourceExtent pixels for position i of a target of targetExtent.
int samplePosition(int i, int sourceExtent, int targetExtent);

// Colour of column 0..510 of the green-yellow-red scale (greenRed) or the red-yellow-green one.
OleColor scaleColor(bool greenRed, int column);

} // namespace farbleiste
