/*
 * Keeps a surface as three layers: the back colour, a picture over it and a drawing on top. The
 * drawing is created by the first fill that touches the surface and dropped when the back colour
 * or the picture is set, so those have to be set before painting. pixel() and composed() both
 * resolve the layers from that order, and drawingToPicture() merges them into the picture.
 */
#include "controls/progressbar/zeichenflaeche.h"

#include <QPainter>

namespace farbleiste {

Zeichenflaeche::Zeichenflaeche(QSize size, OleColor backColor)
    : m_size(size.expandedTo(QSize(0, 0)))
    , m_backColor(backColor)
{ }

void Zeichenflaeche::resize(QSize size)
{
    // Negative extents become 0, as in the constructor, so m_size is never negative.
    size = size.expandedTo(QSize(0, 0));
    if (size == m_size)
        return;
    m_size = size;
    // Without a drawing the new size is enough; ensureDrawing uses it later.
    if (m_drawing.isNull())
        return;
    // The drawing keeps its top left part, as a persistent bitmap does.
    QImage grown(m_size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    QPainter p(&grown);
    p.drawImage(0, 0, m_drawing);
    p.end();
    m_drawing = grown;
}

void Zeichenflaeche::setBackColor(OleColor c)
{
    m_backColor = c;
    m_drawing = QImage();
}

void Zeichenflaeche::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_drawing = QImage();
}

void Zeichenflaeche::ensureDrawing()
{
    // An existing drawing is kept, so successive fills add up.
    if (!m_drawing.isNull() || m_size.isEmpty())
        return;
    m_drawing = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    // Transparent, so the picture and back colour show wherever nothing has been painted.
    m_drawing.fill(Qt::transparent);
}

void Zeichenflaeche::fillRect(const QRect &r, OleColor c)
{
    // Clipping first means a rectangle wholly outside creates no drawing, and an empty surface
    // never reaches the painter.
    const QRect clipped = r.intersected(QRect(QPoint(0, 0), m_size));
    if (clipped.isEmpty())
        return;
    ensureDrawing();
    QPainter p(&m_drawing);
    p.fillRect(clipped, toQColor(c));
}

void Zeichenflaeche::line(int x1, int y1, int x2, int y2)
{
    // The end point itself is not drawn.
    QRect r;
    // Drawn as a rectangle one pixel thick: (0, 4) to (10, 4) fills columns 0 to 9 of row 4.
    if (x1 == x2)
        r = QRect(QPoint(x1, std::min(y1, y2)), QSize(1, std::abs(y2 - y1)));
    else
        r = QRect(QPoint(std::min(x1, x2), y1), QSize(std::abs(x2 - x1), 1));
    fillRect(r, m_drawColor);
}

qint64 Zeichenflaeche::pixel(int x, int y) const
{
    // Plain colours are 0 to 0xFFFFFF, so -1 cannot be mistaken for one.
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return -1;
    if (!m_drawing.isNull()) {
        const QRgb d = m_drawing.pixel(x, y);
        // A pixel that is not fully opaque counts as unpainted, and the layer below answers.
        if (qAlpha(d) == 255)
            return fromQRgb(d);
    }
    if (!m_picture.isNull() && x < m_picture.width() && y < m_picture.height())
        return fromQRgb(m_picture.pixel(x, y));
    return fromQRgb(toQColor(m_backColor).rgb());
}

void Zeichenflaeche::drawingToPicture()
{
    // Composed before m_picture is replaced, because the old picture is part of the result. The
    // merged picture is opaque, so a later back colour does not show through it.
    const QImage shown = composed();
    m_picture = shown;
    m_drawing = QImage();
}

QImage Zeichenflaeche::composed() const
{
    QImage out(m_size, QImage::Format_RGB32);
    // An empty size makes a null image, which a painter cannot draw on.
    if (m_size.isEmpty())
        return out;
    out.fill(toQColor(m_backColor));
    QPainter p(&out);
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    if (!m_drawing.isNull())
        p.drawImage(0, 0, m_drawing);
    return out;
}

} // namespace farbleiste
