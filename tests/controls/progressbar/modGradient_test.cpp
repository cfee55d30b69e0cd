#include "controls/progressbar/modGradient.h"
#include "controls/progressbar/zeichenflaeche.h"

#include <gtest/gtest.h>

using namespace modGradient;
using farbleiste::rgb;
using farbleiste::Zeichenflaeche;

TEST(ColorHelpers, SplitAndComposeRoundTripAndLimit)
{
    ColorParts parts;
    SplitColor(0xFF123456u, parts); // the high byte is ignored
    EXPECT_EQ(parts.R, 0x56);
    EXPECT_EQ(parts.G, 0x34);
    EXPECT_EQ(parts.B, 0x12);
    EXPECT_EQ(ComposeColor(parts), 0x00123456u);
    EXPECT_EQ(ComposeColor({300, -5, 128}), rgb(255, 0, 128));
}

TEST(ColorHelpers, LimitToRange)
{
    EXPECT_EQ(LimitToRange(300, 0, 255), 255);
    EXPECT_EQ(LimitToRange(-5, 0, 255), 0);
    EXPECT_EQ(LimitToRange(7, 0, 255), 7);
}

TEST(ColorHelpers, PartsOfPlainAndSystemColours)
{
    EXPECT_EQ(RedPart(0x00123456u), 0x56);
    EXPECT_EQ(GreenPart(0x00123456u), 0x34);
    EXPECT_EQ(BluePart(0x00123456u), 0x12);
    // A system colour is used byte for byte, through signed division toward zero.
    EXPECT_EQ(RedPart(0x80000012u), 0x12);
    EXPECT_EQ(GreenPart(0x80000012u), 0x01);
    EXPECT_EQ(BluePart(0x80000012u), 0x01);
}

TEST(LinearGradient, RedToBlueOverFiveColumns)
{
    Zeichenflaeche surface({5, 2}, 0);
    ASSERT_TRUE(PaintLinearGradient(surface, rgb(255, 0, 0), rgb(0, 0, 255), 0, 4));
    const int red[] = {255, 191, 128, 64, 0};
    for (int x = 0; x < 5; ++x) {
        const OleColor expected = rgb(red[x], 0, red[4 - x]);
        EXPECT_EQ(surface.pixel(x, 0), qint64(expected)) << "column " << x;
        EXPECT_EQ(surface.pixel(x, 1), qint64(expected)) << "column " << x;
        EXPECT_EQ(LinearGradientColor(rgb(255, 0, 0), rgb(0, 0, 255), x / 4.0), expected);
    }
}

TEST(LinearGradient, WholeWidthWhenNoColumnsGiven)
{
    Zeichenflaeche surface({365, 13}, rgb(1, 2, 3));
    ASSERT_TRUE(PaintLinearGradient(surface, rgb(255, 255, 255), 0, -1, -1));
    EXPECT_EQ(surface.pixel(0, 6), qint64(rgb(255, 255, 255)));
    EXPECT_EQ(surface.pixel(364, 6), 0);
    EXPECT_EQ(surface.pixel(365, 6), -1);
}

TEST(LinearGradient, EmptySpanPaintsNothingAndFails)
{
    Zeichenflaeche surface({10, 2}, rgb(1, 2, 3));
    EXPECT_FALSE(PaintLinearGradient(surface, rgb(255, 0, 0), 0, 4, 4));
    EXPECT_EQ(surface.pixel(4, 0), qint64(rgb(1, 2, 3)));
}

TEST(CosineGradient, VerticalWhiteEdgesBlackMiddleSymmetric)
{
    Zeichenflaeche surface({4, 37}, rgb(1, 2, 3));
    ASSERT_TRUE(PaintCosineGradient(surface, rgb(255, 255, 255), 0, true));
    EXPECT_EQ(surface.pixel(0, 0), qint64(rgb(255, 255, 255)));
    // The middle of 37 rows lies between rows 18 and 19; both are nearly black.
    EXPECT_LT(RedPart(OleColor(surface.pixel(0, 18))), 3);
    EXPECT_EQ(surface.pixel(0, 36), qint64(CosineGradientColor(rgb(255, 255, 255), 0, 36.0 / 37)));
    int previous = 256;
    for (int y = 1; y <= 18; ++y) {
        const qint64 top = surface.pixel(2, y);
        EXPECT_EQ(top, surface.pixel(2, 37 - y)) << "row " << y;
        const int grey = RedPart(OleColor(top));
        EXPECT_LT(grey, previous) << "row " << y;
        previous = grey;
    }
}

TEST(CosineGradient, ColourAtEndsAndMiddle)
{
    const OleColor a = rgb(10, 20, 30), b = rgb(200, 100, 0);
    EXPECT_EQ(CosineGradientColor(a, b, 0.0), a);
    EXPECT_EQ(CosineGradientColor(a, b, 1.0), a);
    EXPECT_EQ(CosineGradientColor(a, b, 0.5), b);
}

TEST(CosineGradient, EmptySurfaceFails)
{
    Zeichenflaeche surface({0, 5});
    EXPECT_FALSE(PaintCosineGradient(surface, 0, rgb(255, 255, 255), false));
}
