#pragma once

// The grey background of the stock log windows: 256 bands from black at the top to white at the
// bottom.

#include <QPainter>
#include <QWidget>

namespace lagerfenster {

inline void grauverlauf_malen(QWidget *fenster)
{
    QPainter p(fenster);
    const int hoehe = fenster->height();
    for (int i = 0; i < 256; ++i) {
        const int oben = hoehe * i / 256;
        const int unten = hoehe * (i + 1) / 256;
        p.fillRect(0, oben, fenster->width(), unten - oben, QColor(i, i, i));
    }
}

} // namespace lagerfenster
