/*
 * Paints small pictures of printers, customer displays and a badge in code, so no image files are
 * needed. bild() prepares a transparent pixmap, centres and scales the canvas, then hands the
 * painter to one motif function. The motifs are built from shared helpers for housing, receipt and
 * lamp, painted back to front. Helpers leave their pen and brush set on the painter, so the order
 * of calls affects both overlap and outlines.
 */
#include "main/settings/geraetebilder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace geraetebilder {

namespace {

// Every picture is drawn on a canvas of 120 x 80 units, scaled into the pixmap keeping its shape.
constexpr qreal breite = 120;
constexpr qreal hoehe = 80;

// Runs vertically only, in canvas units. Beyond y0 and y1 the end colours continue.
QLinearGradient verlauf(const QColor &oben, const QColor &unten, qreal y0, qreal y1)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, oben);
    g.setColorAt(1, unten);
    return g;
}

// The darker outline pen remains active afterwards. Motifs rely on this when they set just a new
// brush and draw further parts with the same edge.
void gehaeuse(QPainter &p, const QRectF &r, const QColor &farbe, qreal rundung)
{
    p.setPen(QPen(farbe.darker(170), 0.8));
    p.setBrush(verlauf(farbe.lighter(125), farbe.darker(115), r.top(), r.bottom()));
    p.drawRoundedRect(r, rundung, rundung);
}

// A receipt leaving the printer at x, from y upwards, with a few printed lines.
void bon(QPainter &p, qreal x, qreal y, qreal b, qreal h)
{
    // y is the lower edge: y 26 with height 18 covers 8 to 26.
    const QRectF r(x, y - h, b, h);
    p.setPen(QPen(QColor(170, 170, 170), 0.5));
    p.setBrush(QColor(252, 252, 248));
    QPainterPath rand;
    rand.moveTo(r.bottomLeft());
    rand.lineTo(r.left(), r.top() + 2);
    // Steps of 2 make the remainder alternate between 0 and 2, which gives the zigzag. This needs
    // an even whole x; with an odd one the remainder is never 0 and the edge comes out flat.
    for (qreal z = r.left(); z < r.right(); z += 2) // torn edge
        rand.lineTo(z + 1, r.top() + (int(z) % 4 == 0 ? 0 : 2));
    rand.lineTo(r.right(), r.top() + 2);
    rand.lineTo(r.bottomRight());
    p.drawPath(rand);
    p.setPen(QPen(QColor(120, 120, 120), 0.6));
    // Steps of 3 switch between odd and even, so line lengths alternate. With the top at 8 and the
    // bottom at 26, lines lie at 13, 16, 19 and 22, ending 5, 2, 5 and 2 units before the right
    // edge.
    for (qreal z = r.top() + 5; z < r.bottom() - 2; z += 3)
        p.drawLine(QPointF(r.left() + 2, z), QPointF(r.right() - (int(z) % 2 ? 5 : 2), z));
}

void leuchte(QPainter &p, qreal x, qreal y, const QColor &farbe)
{
    // Switches the outline off for whatever follows, so the motifs draw their lamps last.
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawEllipse(QPointF(x, y), 1.3, 1.3);
}

void tmu_950(QPainter &p)
{
    // The paper comes first so that the housing, starting at 24, hides its lower end and it seems
    // to emerge from the slot.
    bon(p, 30, 26, 22, 18);
    gehaeuse(p, QRectF(10, 24, 100, 40), QColor(70, 72, 76), 4);
    // Slip table across the front.
    p.setBrush(QColor(35, 35, 38));
    p.drawRect(QRectF(14, 46, 92, 5));
    gehaeuse(p, QRectF(6, 52, 108, 14), QColor(95, 97, 102), 2);
    // Journal window.
    p.setBrush(QColor(200, 210, 215));
    p.drawRect(QRectF(72, 30, 30, 10));
    leuchte(p, 18, 58, QColor(60, 200, 80));
    leuchte(p, 23, 58, QColor(230, 150, 40));
}

void tmj_7500(QPainter &p)
{
    bon(p, 50, 18, 24, 14);
    gehaeuse(p, QRectF(18, 16, 84, 52), QColor(150, 155, 162), 5);
    // Ink cover and cheque slot.
    p.setBrush(QColor(120, 125, 132));
    p.drawRoundedRect(QRectF(24, 22, 72, 18), 3, 3);
    p.setBrush(QColor(40, 40, 44));
    p.drawRect(QRectF(22, 52, 76, 3));
    leuchte(p, 90, 62, QColor(60, 200, 80));
}

void tmt_80(QPainter &p)
{
    bon(p, 46, 28, 28, 20);
    gehaeuse(p, QRectF(30, 26, 60, 44), QColor(215, 215, 212), 4);
    // Dark lid with the paper outlet.
    p.setBrush(QColor(60, 62, 66));
    p.drawRoundedRect(QRectF(34, 24, 52, 14), 3, 3);
    leuchte(p, 38, 62, QColor(60, 200, 80));
    leuchte(p, 43, 62, QColor(230, 60, 50));
}

void tmt_88(QPainter &p)
{
    bon(p, 48, 30, 24, 20);
    gehaeuse(p, QRectF(34, 30, 52, 40), QColor(48, 50, 56), 8);
    // Rounded lid and the feed button.
    p.setBrush(QColor(70, 72, 80));
    p.drawEllipse(QRectF(38, 28, 44, 16));
    p.setBrush(QColor(110, 112, 120));
    p.drawRoundedRect(QRectF(70, 58, 10, 5), 2, 2);
    leuchte(p, 42, 62, QColor(60, 200, 80));
}

void kundendisplay_seriell(QPainter &p)
{
    // Foot and pole.
    gehaeuse(p, QRectF(40, 68, 40, 8), QColor(55, 57, 62), 3);
    // The pole overlaps the foot by 2 units, and the display housing drawn next covers its top 4,
    // so no gaps show at the joints.
    p.setBrush(QColor(90, 92, 98));
    p.drawRect(QRectF(57, 34, 6, 36));
    gehaeuse(p, QRectF(12, 8, 96, 30), QColor(45, 47, 52), 4);
    // Two lines on the blue-green glass.
    p.setBrush(QColor(10, 40, 38));
    p.drawRect(QRectF(17, 12, 86, 22));
    p.setPen(QColor(90, 240, 210));
    QFont schrift = p.font();
    schrift.setFamily(QStringLiteral("Monospace"));
    schrift.setPointSizeF(7);
    schrift.setStyleHint(QFont::TypeWriter);
    p.setFont(schrift);
    // Both text rows are 11 units high and together fill the 22 units of glass.
    p.drawText(QRectF(19, 12, 82, 11), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Guten Tag"));
    p.drawText(QRectF(19, 23, 82, 11), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("> > Kasse offen"));
}

void kundendisplay_grafisch(QPainter &p)
{
    gehaeuse(p, QRectF(44, 70, 32, 6), QColor(55, 57, 62), 2);
    p.setBrush(QColor(80, 82, 88));
    p.drawRect(QRectF(56, 58, 8, 13));
    gehaeuse(p, QRectF(10, 6, 100, 56), QColor(35, 36, 40), 3);
    p.setBrush(verlauf(QColor(70, 130, 200), QColor(30, 70, 140), 10, 56));
    p.drawRect(QRectF(14, 10, 92, 46));
    // The sale as the customer sees it: lines and a total.
    p.setBrush(QColor(245, 245, 245));
    p.setPen(Qt::NoPen);
    // Bars 50 and 38 units wide alternate, at y 15, 22, 29 and 36.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(20, 15 + i * 7, 50 - (i % 2) * 12, 3));
    p.setBrush(QColor(255, 215, 80));
    p.drawRect(QRectF(76, 40, 24, 9));
}

void hersteller_marke(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf(QColor(40, 110, 190), QColor(20, 60, 120), 4, 76));
    p.drawRoundedRect(QRectF(4, 4, 112, 72), 10, 10);
    // A speech bubble: advice and service.
    QPainterPath blase;
    blase.addRoundedRect(QRectF(24, 14, 72, 40), 12, 12);
    QPainterPath spitze;
    spitze.moveTo(38, 50);
    spitze.lineTo(30, 66);
    spitze.lineTo(54, 52);
    spitze.closeSubpath();
    p.setBrush(QColor(250, 250, 250));
    // United into one outline first; as two overlapping subpaths of a single path, the shared area
    // would stay unfilled under the default odd-even rule.
    p.drawPath(blase.united(spitze));
    p.setBrush(QColor(40, 110, 190));
    // Dots at x 46, 60 and 74 are centred in the bubble, which spans 24 to 96.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(46 + i * 14, 34), 4.5, 4.5);
}

} // namespace

QPixmap bild(Motiv motiv, const QSize &groesse)
{
    // An empty or invalid size would give a null pixmap that cannot be painted on, so each side is
    // at least 1 pixel.
    QPixmap pixmap(groesse.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the whole canvas visible. For 240 x 240 pixels the ratios are 2 and
    // 3; scale 2 gives a 240 x 160 picture, moved down by 40.
    const qreal massstab = std::min(pixmap.width() / breite, pixmap.height() / hoehe);
    // Must precede scale(), because the offset is in pixels and would otherwise be multiplied by
    // the scale.
    p.translate((pixmap.width() - breite * massstab) / 2, (pixmap.height() - hoehe * massstab) / 2);
    p.scale(massstab, massstab);
    // A value without a case leaves the pixmap fully transparent.
    switch (motiv) {
    case Motiv::TMU_950:
        tmu_950(p);
        break;
    case Motiv::TMJ_7500:
        tmj_7500(p);
        break;
    case Motiv::TMT_80:
        tmt_80(p);
        break;
    case Motiv::TMT_88:
        tmt_88(p);
        break;
    case Motiv::Kundendisplay_seriell:
        kundendisplay_seriell(p);
        break;
    case Motiv::Kundendisplay_grafisch:
        kundendisplay_grafisch(p);
        break;
    case Motiv::Hersteller_Marke:
        hersteller_marke(p);
        break;
    }
    return pixmap;
}

} // namespace geraetebilder
