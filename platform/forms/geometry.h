#pragma once

// Window layouts are given in twips; 15 twips make one pixel at the original's 96 dpi.

#include <QRect>

namespace forms {

constexpr int twipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (5000 twips -> 333 px).
constexpr int twips(int value)
{
    return value >= 0 ? (value + twipsPerPixel / 2) / twipsPerPixel
                      : -((-value + twipsPerPixel / 2) / twipsPerPixel);
}

// Pixels back to twips.
constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

// A rectangle given as Left, Top, Width, Height in twips.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace forms
