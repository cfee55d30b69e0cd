#include "controls/progressbar/balkenrechnung.h"

#include <gtest/gtest.h>
#include <limits>

using namespace farbleiste;

struct PercentCase
{
    qint32 value;
    qint32 divisor;
    double percent;
};

void PrintTo(const PercentCase &c, std::ostream *os)
{
    *os << c.value << " of " << c.divisor;
}

class PercentOf : public testing::TestWithParam<PercentCase>
{
};

TEST_P(PercentOf, ComputesShareOrZero)
{
    const auto &c = GetParam();
    EXPECT_DOUBLE_EQ(percentOf(c.value, c.divisor), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Table, PercentOf,
                         testing::Values(PercentCase {50, 100, 50.0}, PercentCase {50, 200, 25.0},
                                         PercentCase {1, 8, 12.5}, PercentCase {150, 100, 150.0},
                                         PercentCase {-5, 100, -5.0}, PercentCase {7, 0, 0.0},
                                         PercentCase {21474836, 100, 21474836.0},
                                         // value × 100 beyond 32 bits reads as 0
                                         PercentCase {21474837, 100, 0.0},
                                         PercentCase {-21474837, 100, 0.0},
                                         PercentCase {10, -100, -10.0}));

TEST(ShowPercentArithmetic, ClampsToZeroToHundred)
{
    EXPECT_EQ(clampPercent(150.0f), 100.0f);
    EXPECT_EQ(clampPercent(-5.0f), 0.0f);
    EXPECT_EQ(clampPercent(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(clampPercent(42.5f), 42.5f);
}

TEST(ShowPercentArithmetic, BlindEdgeRoundsHalfToEven)
{
    EXPECT_EQ(blindLeft(50.0f, 151), 76); // 75.5
    EXPECT_EQ(blindLeft(50.0f, 149), 74); // 74.5
    EXPECT_EQ(blindLeft(100.0f, 151), 151);
    EXPECT_EQ(blindLeft(0.0f, 151), 0);
    EXPECT_EQ(blindLeft(25.0f, 153), 38); // 38.25
}

TEST(ShowPercentArithmetic, TextRoundsHalfAwayFromZero)
{
    EXPECT_EQ(percentText(12.5f), QStringLiteral("13%"));
    EXPECT_EQ(percentText(0.5f), QStringLiteral("1%"));
    EXPECT_EQ(percentText(12.4f), QStringLiteral("12%"));
    EXPECT_EQ(percentText(100.0f), QStringLiteral("100%"));
    EXPECT_EQ(percentText(0.0f), QStringLiteral("0%"));
}

TEST(StretchArithmetic, SamplePositionRoundsHalfToEven)
{
    EXPECT_EQ(samplePosition(0, 507, 151), 0);
    EXPECT_EQ(samplePosition(151, 507, 151), 507); // just outside the source
    EXPECT_EQ(samplePosition(1, 3, 2), 2); // 1.5
    EXPECT_EQ(samplePosition(1, 5, 2), 2); // 2.5
    EXPECT_EQ(samplePosition(5, 1, 0), 0); // empty target samples the first column
}

struct ScaleCase
{
    int column;
    OleColor greenRed;
    OleColor redGreen;
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << "column " << c.column;
}

class ScaleColor : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(ScaleColor, RunsThroughYellow)
{
    const auto &c = GetParam();
    EXPECT_EQ(scaleColor(true, c.column), c.greenRed);
    EXPECT_EQ(scaleColor(false, c.column), c.redGreen);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleColor,
                         testing::Values(ScaleCase {0, rgb(0, 255, 0), rgb(255, 0, 0)},
                                         ScaleCase {100, rgb(100, 255, 0), rgb(255, 100, 0)},
                                         ScaleCase {255, rgb(255, 255, 0), rgb(255, 255, 0)},
                                         ScaleCase {256, rgb(255, 254, 0), rgb(254, 255, 0)},
                                         ScaleCase {506, rgb(255, 4, 0), rgb(4, 255, 0)},
                                         ScaleCase {510, rgb(255, 0, 0), rgb(0, 255, 0)}));
