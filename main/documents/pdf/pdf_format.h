#pragma once

// Number and string forms of the PDF writer's output.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>

namespace pdf {

// VB's CInt and the half-to-even rounding of the writer's setters.
inline double cint(double v)
{
    return std::nearbyint(v);
}

// Fixed decimals, "." as separator, no thousands separator, at least one digit before the point.
inline QString formatNumber(double v, int stellen)
{
    if (!std::isfinite(v))
        v = 0;
    static constexpr double faktor[] = {1, 10, 100, 1000, 10000, 100000};
    if (stellen < 0 || stellen > 5 || std::fabs(v) >= 1e12)
        return QString::number(v, 'f', std::max(0, stellen));
    const long long n = std::llround(v * faktor[stellen]);
    const unsigned long long betrag =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const unsigned long long teiler = static_cast<unsigned long long>(faktor[stellen]);
    QString s;
    if (n < 0)
        s += QLatin1Char('-');
    s += QString::number(betrag / teiler);
    if (stellen > 0) {
        s += QLatin1Char('.');
        s += QString::number(betrag % teiler).rightJustified(stellen, QLatin1Char('0'));
    }
    return s;
}

// The general decimal form of page sizes and link corners: up to 15 significant digits, no
// exponent, no trailing zeros (595.28, 612).
inline QString formatAllgemein(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    const double betrag = std::fabs(v);
    const int ganz = betrag < 1 ? 1 : static_cast<int>(std::floor(std::log10(betrag))) + 1;
    QString s = QString::number(v, 'f', std::clamp(15 - ganz, 0, 15));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// A text as the inside of a PDF literal string: backslash and both parentheses escaped, line
// breaks as escapes, so no text can end the string early.
inline QString pdfString(const QString &text)
{
    QString s;
    s.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            s += QLatin1String("\\\\");
            break;
        case '(':
            s += QLatin1String("\\(");
            break;
        case ')':
            s += QLatin1String("\\)");
            break;
        case '\r':
            s += QLatin1String("\\r");
            break;
        case '\n':
            s += QLatin1String("\\n");
            break;
        default:
            s += c;
        }
    }
    return s;
}

} // namespace pdf
