#pragma once

// Short forms for the stored layouts of the report designers: fonts, alignment, formats.

#include "platform/report/layout.h"

#include <QColor>

namespace berichte::gestaltung {

inline report::Font arial(double punkte, bool fett = false, bool unterstrichen = false,
                          bool kursiv = false)
{
    return {QStringLiteral("Arial"), punkte, fett, kursiv, unterstrichen};
}

// A text in Arial of that size, left or right.
inline report::Look schrift(double punkte, bool fett = false,
                            report::Alignment ausrichtung = report::rptJustifyLeft)
{
    return {.font = arial(punkte, fett), .align = ausrichtung};
}

inline report::Look rechts()
{
    return {.align = report::rptJustifyRight};
}

// An amount "0,00", right-aligned, in the report font or bold 8.25.
inline report::Look betrag(bool fett = false)
{
    report::Look look {.align = report::rptJustifyRight, .format = QStringLiteral("0,00")};
    if (fett)
        look.font = arial(8.25, true);
    return look;
}

inline report::Look verborgen(report::Look look)
{
    look.hidden = true;
    return look;
}

inline report::Look flaeche(int r, int g, int b)
{
    return {.fill = QColor(r, g, b)};
}

} // namespace berichte::gestaltung
