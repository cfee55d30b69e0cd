#pragma once

#include <QColor>
#include <QtGlobal>

namespace farbleiste {

// Colour as the host stores it: 0x00BBGGRR, or 0x80000000 plus the index of a system colour.
using OleColor = quint32;

constexpr OleColor rgb(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

// The colour to paint with; system colours are looked up in the application palette.
QColor toQColor(OleColor c);

// A painted pixel read back as a plain colour value.
OleColor fromQRgb(QRgb rgb);

} // namespace farbleiste
