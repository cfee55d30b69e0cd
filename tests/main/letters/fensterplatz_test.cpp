/*
 * Checks where briefe::neben_dem_fenster puts a helper window: beside the given window if there is
 * room, else below or above the current line, and inside the screen in each case.
 */
#include "main/letters/fensterplatz.h"

#include <gtest/gtest.h>

namespace {

// A helper window of 171 x 400 px on a 1920 x 1080 screen, at least 100 px high.
TEST(NebenDemFenster, NebenanSonstUnterOderUeberDerZeileImmerAufDemBildschirm)
{
    const QRect bildschirm(0, 0, 1920, 1080);
    const QSize groesse(171, 400);
    struct Fall
    {
        const char *was;
        QRect fenster;
        QRect zeile;
        QRect erwartet;
    };
    const QRect ganz(0, 0, 1920, 1080);
    // Row 1: 100 + 988 = 1088, and 171 px more still fit into 1920. Row 2: 1900 + 171 passes the
    // edge, so x is 900 - 171 = 729. Shortened row: 801 leaves 279 px, enough for the minimum of
    // 100; from 1013 just 67 would be left, so the window goes above.
    const Fall faelle[] = {
        {"right of the window", {100, 100, 988, 600}, {150, 300, 1, 13}, {1088, 100, 171, 400}},
        {"left of it at the screen's right edge",
         {900, 100, 1000, 600},
         {950, 300, 1, 13},
         {729, 100, 171, 400}},
        {"beside, the top kept on the screen",
         {100, -50, 988, 600},
         {150, 300, 1, 13},
         {1088, 0, 171, 400}},
        {"below the line", ganz, {50, 200, 1, 13}, {50, 213, 171, 400}},
        {"below, shortened to the room left", ganz, {50, 788, 1, 13}, {50, 801, 171, 279}},
        {"above the line when too little room below", ganz, {50, 1000, 1, 13}, {50, 600, 171, 400}},
        {"below, moved in from the right edge", ganz, {1900, 200, 1, 13}, {1749, 213, 171, 400}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const QRect platz = briefe::neben_dem_fenster(f.fenster, f.zeile, groesse, bildschirm, 100);
        EXPECT_EQ(platz, f.erwartet);
        EXPECT_FALSE(platz.intersects(f.zeile));
    }
}

} // namespace
