/*
 * Paints the same cells with Qt's QStyledItemDelegate and with CellTextDelegate and compares where
 * the ink lies and on which background. The stock delegate is the yardstick, so no expected
 * position is written down and the test does not depend on one font. Each painting is reduced to
 * its corner colour and its outermost inked columns, which may differ by one pixel.
 */
#include "platform/forms/celltext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

// test_main sets the program up as main() does, the kit's style included.

namespace {

struct Zelle
{
    const char *name;
    QString text;
    Qt::Alignment ausrichtung;
    int breite;
    bool markiert;
};

// Where a cell painted by `d` has ink: the first and last column that differ from its corner
// (the background), and that corner's colour.
struct Bild
{
    // Both stay -1 when no pixel differs from the corner.
    int links = -1, rechts = -1;
    QRgb grund = 0;
};

Bild malen(QAbstractItemDelegate &d, QTableView &raster, const QModelIndex &index, const Zelle &z)
{
    QImage bild(z.breite, 20, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&bild);
        QStyleOptionViewItem o;
        o.initFrom(&raster);
        o.widget = &raster;
        o.rect = QRect(0, 0, z.breite, 20);
        o.state = QStyle::State_Enabled | QStyle::State_Active;
        if (z.markiert)
            o.state |= QStyle::State_Selected;
        o.textElideMode = Qt::ElideRight;
        d.paint(&p, o, index);
    }
    Bild b;
    // Read after painting, so for a selected cell the background is the selection colour and not
    // the white fill.
    b.grund = bild.pixel(0, 0);
    // Columns run from left to right and one differing pixel settles a column: the first such
    // column sets links, each later one moves rechts on.
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixel(x, y) != b.grund) {
                if (b.links < 0)
                    b.links = x;
                b.rechts = x;
                break;
            }
    return b;
}

TEST(CellTextDelegateTest, ZeichnetWieDerStilDesRasters)
{
    const Zelle zellen[] = {
        {"Betrag rechts", QStringLiteral("12,50 €"), Qt::AlignRight | Qt::AlignVCenter, 120, false},
        {"Name links", QStringLiteral("Abendnudeln blau"), Qt::AlignLeft | Qt::AlignVCenter, 150,
         false},
        {"zu lang: gekürzt", QStringLiteral("Abendnudeln blau in der großen Vorratspackung"),
         Qt::AlignLeft | Qt::AlignVCenter, 70, false},
        {"Satz mittig, markiert", QStringLiteral("7"), Qt::AlignCenter, 40, true},
        {"leer, markiert", QString(), Qt::AlignLeft | Qt::AlignVCenter, 40, true},
    };
    QStandardItemModel modell;
    for (const Zelle &z : zellen) {
        auto *eintrag = new QStandardItem(z.text);
        eintrag->setTextAlignment(z.ausrichtung);
        modell.appendRow(eintrag);
    }
    QTableView raster;
    raster.setModel(&modell);
    // Lives across all cells, so texts kept for one cell are still there when the next is painted.
    forms::CellTextDelegate schnell;
    QStyledItemDelegate stil;
    for (int i = 0; i < int(std::size(zellen)); ++i) {
        const Zelle &z = zellen[i];
        SCOPED_TRACE(z.name);
        const QModelIndex index = modell.index(i, 0);
        const Bild erwartet = malen(stil, raster, index, z);
        // Twice: the second time from the texts it keeps.
        for (int runde = 0; runde < 2; ++runde) {
            const Bild b = malen(schnell, raster, index, z);
            EXPECT_EQ(b.grund, erwartet.grund);
            // Checked apart from the positions, because the tolerance of 1 below would let -1, no
            // ink, pass for column 0.
            EXPECT_EQ(b.links < 0, erwartet.links < 0);
            EXPECT_NEAR(b.links, erwartet.links, 1);
            EXPECT_NEAR(b.rechts, erwartet.rechts, 1);
        }
    }
}

} // namespace
