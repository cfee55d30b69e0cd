/*
 * Computes blended colours and fills a surface with them in strips one pixel wide. Both painters
 * turn the strip number into a fraction, ask their colour function for that fraction and hand the
 * result to fillRect, which clips to the surface. The linear path takes colours apart with
 * SplitColor, the cosine path with RedPart, GreenPart and BluePart.
 */
#include "controls/progressbar/modGradient.h"

#include "controls/progressbar/zeichenflaeche.h"

#include <cmath>
#include <limits>

namespace modGradient {

namespace {

// Rounding of the whole-number conversions: halves go to the even neighbour.
qint32 roundEven(double v)
{
    // nearbyint follows the current floating-point rounding mode; half to even is the default one.
    return qint32(std::nearbyint(v));
}

qint16 blend(int a, int b, double t)
{
    // Halfway between 0 and 255 is 127.5, which becomes 128.
    return qint16(roundEven((1.0 - t) * a + t * b));
}

} // namespace

void SplitColor(OleColor c, ColorParts &parts)
{
    parts.R = qint16(c & 0xFF);
    parts.G = qint16((c >> 8) & 0xFF);
    parts.B = qint16((c >> 16) & 0xFF);
}

OleColor ComposeColor(const ColorParts &parts)
{
    // rgb() masks each part to eight bits, so without the limits 256 would wrap to 0 instead of
    // staying at 255.
    return farbleiste::rgb(LimitToRange(parts.R, 0, 255), LimitToRange(parts.G, 0, 255),
                           LimitToRange(parts.B, 0, 255));
}

qint32 LimitToRange(qint32 v, qint32 low, qint32 high)
{
    if (v > high)
        return high;
    if (v < low)
        return low;
    return v;
}

quint8 RedPart(OleColor c)
{
    return quint8(qint32(c) & 0xFF);
}

quint8 GreenPart(OleColor c)
{
    // Signed division truncates toward zero: 0x80000005 is negative and gives 1 here, where
    // SplitColor's shift gives 0.
    return quint8((qint32(c) / 256) & 0xFF);
}

quint8 BluePart(OleColor c)
{
    return quint8((qint32(c) / 65536) & 0xFF);
}

OleColor LinearGradientColor(OleColor c1, OleColor c2, double t)
{
    ColorParts a, b;
    SplitColor(c1, a);
    SplitColor(c2, b);
    return ComposeColor({blend(a.R, b.R, t), blend(a.G, b.G, t), blend(a.B, b.B, t)});
}

OleColor CosineGradientColor(OleColor c1, OleColor c2, double p)
{
    // The constant is the one the painter has always used, a little below two pi.
    const double a = p * 6.28318530717958;
    // p of 0, 0.25 and 0.5 gives t of 0, 0.5 and 1; after that t falls back to 0 at p = 1.
    const double t = 1.0 - (std::cos(a) * 0.5 + 0.5);
    const auto part = [t](int x, int y) {
        return LimitToRange(roundEven((1.0 - t) * x + t * y), 0, 255);
    };
    return farbleiste::rgb(part(RedPart(c1), RedPart(c2)), part(GreenPart(c1), GreenPart(c2)),
                           part(BluePart(c1), BluePart(c2)));
}

bool PaintLinearGradient(farbleiste::Zeichenflaeche &surface, OleColor c1, OleColor c2, int x1,
                         int x2)
{
    constexpr int maxColumn = std::numeric_limits<qint16>::max();
    if (x1 < 0)
        x1 = 0;
    if (x2 < 0)
        x2 = surface.width() - 1;
    // Tested after the defaults are filled in, so a full-width call on more than 32768 columns is
    // refused too.
    if (x1 > maxColumn || x2 > maxColumn)
        return false;
    const int n = x2 - x1;
    // n is the divisor in the loop; a single column would give 0 / 0.
    if (n == 0)
        return false;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        surface.fillRect(QRect(x1 + i, 0, 1, surface.height()), LinearGradientColor(c1, c2, t));
    }
    return true;
}

bool PaintCosineGradient(farbleiste::Zeichenflaeche &surface, OleColor c1, OleColor c2,
                         bool vertical)
{
    const int w = surface.width();
    const int h = surface.height();
    // The divisor is the strip count: of 100 strips, number 50 gets c2 and the last visible one,
    // 99, has p = 0.99.
    const int steps = vertical ? h : w;
    if (steps == 0)
        return false;
    // The last step lies just outside the drawable area; painting it is harmless.
    for (int i = 0; i <= steps; ++i) {
        const OleColor c = CosineGradientColor(c1, c2, double(i) / steps);
        surface.fillRect(vertical ? QRect(0, i, w, 1) : QRect(i, 0, 1, h), c);
    }
    return true;
}

} // namespace modGradient
