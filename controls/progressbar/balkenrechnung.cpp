/*
 * Turns a value and its maximum into a percentage, and a percentage into pixels, label text and
 * scale colours, with functions that keep no state between calls.
 */
#include "controls/progressbar/balkenrechnung.h"

#include <cmath>
#include <limits>

namespace farbleiste {

double percentOf(qint32 value, qint32 divisor)
{
    // Computed in 64 bits so that the range test sees the true product: 21474836 gives 2147483600
    // and passes, 21474837 gives 2147483700 and returns 0.
    const qint64 product = qint64(value) * 100;
    if (product > std::numeric_limits<qint32>::max()
        || product < std::numeric_limits<qint32>::min())
        return 0.0;
    if (divisor == 0)
        return 0.0;
    return double(product) / double(divisor);
}

float clampPercent(float p)
{
    if (p > 100.0f)
        p = 100.0f;
    if (!(p >= 0.0f))
        p = 0.0f;
    return p;
}

int blindLeft(float p, int barWidth)
{
    // 50 percent of 157 pixels is 78.5 and becomes 78.
    return int(std::nearbyint(double(p) * barWidth / 100.0));
}

QString percentText(float p)
{
    return QString::number(std::round(double(p)), 'f', 0) + u'%';
}

int samplePosition(int i, int sourceExtent, int targetExtent)
{
    if (targetExtent == 0)
        return 0;
    return int(std::nearbyint(double(i) * sourceExtent / targetExtent));
}

OleColor scaleColor(bool greenRed, int column)
{
    // Column 255 belongs to both halves; both give yellow there.
    if (column <= 255)
        return greenRed ? rgb(column, 255, 0) : rgb(255, column, 0);
    // k runs from 1 to 255, so column 510 ends in pure red or pure green.
    const int k = column - 255;
    return greenRed ? rgb(255, 255 - k, 0) : rgb(255 - k, 255, 0);
}

} // namespace farbleiste
