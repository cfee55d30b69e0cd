#pragma once

#include "controls/progressbar/farbe.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace farbleiste {

// A drawing surface that keeps what is drawn on it: a background colour, an optional background
// picture at its top left corner and the drawing above both. Sizes are the drawable (client) area.
class Zeichenflaeche
{
public:
    explicit Zeichenflaeche(QSize size = {}, OleColor backColor = 0x8000000Fu);

    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    QSize size() const { return m_size; }
    void resize(QSize size);

    OleColor backColor() const { return m_backColor; }
    // Setting the background colour clears the drawing, not the picture.
    void setBackColor(OleColor c);

    const QImage &picture() const { return m_picture; }
    // A new picture replaces the drawing as well.
    void setPicture(const QImage &picture);
    void clearPicture() { m_picture = QImage(); }

    OleColor drawColor() const { return m_drawColor; }
    void setDrawColor(OleColor c) { m_drawColor = c; }

    void fillRect(const QRect &r, OleColor c);
    // One-pixel line in the drawing colour; only horizontal and vertical lines are needed.
    void line(int x1, int y1, int x2, int y2);

    // Colour of one pixel as 0x00BBGGRR, or -1 outside the drawable area.
    qint64 pixel(int x, int y) const;

    // Makes what is shown now the background picture, so it survives the next clearing.
    void drawingToPicture();

    // Background, picture and drawing as they are shown.
    QImage composed() const;

private:
    void ensureDrawing();

    QSize m_size;
    OleColor m_backColor;
    OleColor m_drawColor = 0;
    QImage m_picture;
    QImage m_drawing; // transparent where nothing is drawn; null while nothing is
};

} // namespace farbleiste
