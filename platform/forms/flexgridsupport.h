#pragma once

#include "platform/forms/keys.h"

#include <QString>
#include <Qt>
#include <stdexcept>

class QKeyEvent;

namespace forms {

// An error of the grid controls, with VB's error number so callers can report it as VB did.
class GridError : public std::runtime_error
{
public:
    GridError(int number, const QString &description);

    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

namespace grid {

// VB's error numbers of the grid controls.
inline constexpr int errSubscript = 381; // index of TextMatrix, ColWidth, ... out of range
inline constexpr int errInvalidRow = 30009;
inline constexpr int errInvalidCol = 30010;
inline constexpr int errLastNonFixedRow = 30015;
inline constexpr int errItemNotFound = 3265; // unknown field name of a bound control

[[noreturn]] void throwSubscript(const QString &what);

// Screen geometry in twips: 15 twips to the pixel.
inline constexpr int twipsPerPixel = 15;
int pixelsFromTwips(int twips);
inline int twipsFromPixels(int pixels)
{
    return pixels * twipsPerPixel;
}

// The key translation every control shares (keys.h).
using forms::vbKeyAscii;
using forms::vbKeyCode;
using forms::vbShiftState;

} // namespace grid
} // namespace forms
