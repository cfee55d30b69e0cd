#pragma once

// Helpers for the article windows that lay out their controls in code, positions in twips.

#include "platform/forms/boundgrid.h"
#include "platform/forms/geometry.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QStyle>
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

// Shown columns of a list grid (width above 0, from column `ab`) made wide enough for their
// caption and for what the first rows hold, up to a sensible width: default widths in twips
// often cut street names and captions. Hidden columns stay hidden.
inline void spalten_einpassen(forms::DataGrid *raster, int ab = 1)
{
    QAbstractItemModel *m = raster->model();
    if (!m)
        return;
    QHeaderView *kopf = raster->horizontalHeader();
    // Captions are drawn in bold; the sort mark's room is kept as well.
    QFont fett = kopf->font();
    fett.setBold(true);
    const QFontMetrics kopfschrift(fett);
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 12;
    for (int i = ab; i < m->columnCount(); ++i) {
        const int breite = raster->columnWidth(i);
        if (breite <= 0 || raster->isColumnHidden(i))
            continue;
        const int noetig =
            kopfschrift.horizontalAdvance(m->headerData(i, Qt::Horizontal).toString()) + rand;
        int inhalt = 0;
        for (int r = 0; r < std::min(m->rowCount(), 50); ++r)
            inhalt = std::max(
                inhalt,
                raster->fontMetrics().horizontalAdvance(m->data(m->index(r, i)).toString()) + 12);
        inhalt = std::min(inhalt, 220);
        if (breite < std::max(noetig, inhalt))
            raster->setColWidth(i, forms::toTwips(std::max(noetig, inhalt)));
    }
}

} // namespace artikel::fensterbau
