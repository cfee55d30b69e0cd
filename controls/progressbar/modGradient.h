#pragma once

#include "controls/progressbar/farbe.h"

#include <QtGlobal>

namespace farbleiste {
class Zeichenflaeche;
}

// Two-colour gradients painted strip by strip, and the colour helpers the painters use.
namespace modGradient {

using farbleiste::OleColor;

// Parts may lie outside 0..255 while computing; ComposeColor limits them.
struct ColorParts
{
    qint16 R = 0;
    qint16 G = 0;
    qint16 B = 0;
};

void SplitColor(OleColor c, ColorParts &parts);
OleColor ComposeColor(const ColorParts &parts);
qint32 LimitToRange(qint32 v, qint32 low, qint32 high);

// Signed arithmetic as the painters use it: for a system colour these differ from SplitColor.
quint8 RedPart(OleColor c);
quint8 GreenPart(OleColor c);
quint8 BluePart(OleColor c);

// Colour of the linear blend at t (0 gives c1, 1 gives c2); parts rounded half to even.
OleColor LinearGradientColor(OleColor c1, OleColor c2, double t);

// Colour of the cosine blend at position p (0 and 1 give c1, 0.5 gives c2).
OleColor CosineGradientColor(OleColor c1, OleColor c2, double p);

// Columns x1..x2 over the full height, c1 exactly at x1 and c2 at x2; -1 stands for the first or
// last column. False when the span is zero or too wide: then nothing is painted.
bool PaintLinearGradient(farbleiste::Zeichenflaeche &surface, OleColor c1, OleColor c2, int x1 = -1,
                         int x2 = -1);

// Rows (vertical) or columns from c1 at both edges to c2 in the middle. False on an empty
// surface: then nothing is painted.
bool PaintCosineGradient(farbleiste::Zeichenflaeche &surface, OleColor c1, OleColor c2,
                         bool vertical);

} // namespace modGradient
