#pragma once

// Helpers for the article windows that lay out their controls in code, positions in twips.

#include "platform/forms/geometry.h"

#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <algorithm>

namespace artikel::fensterbau {

// `w` with its object name set; the layouts and tests find controls by name.
template<class T> T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A plain caption at a twips position.
inline QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                            int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// The grid's outer scroll bar moved by a wheel turn: `schritt` down for delta < 0, else up, kept
// within the bar's range.
inline void rollbalken_schritt(QScrollBar *balken, int delta, int schritt)
{
    const int wert = delta < 0 ? balken->value() + schritt : balken->value() - schritt;
    balken->setValue(std::clamp(wert, balken->minimum(), balken->maximum()));
}

// The grid follows its outer scroll bar by one row: down after a wheel turn down, up where the
// bar went up from `vorher` to `wert`.
inline void raster_nachfuehren(QScrollBar *raster, int mausrad_delta, int wert, int vorher)
{
    if (mausrad_delta < 0)
        raster->setValue(raster->value() + 1);
    else if (wert < vorher)
        raster->setValue(raster->value() - 1);
}

} // namespace artikel::fensterbau
