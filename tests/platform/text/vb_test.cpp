#include "platform/text/vb.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct ValCase
{
    const char *in;
    double out;
};

struct TextCase
{
    double in;
    const char *out;
};

struct OptionalNumberCase
{
    const char *in;
    std::optional<double> out;
};

} // namespace

TEST(Val, ReadsTheLeadingNumberWithPointAsDecimalSeparator)
{
    const ValCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"  12.5  ", 12.5},
        {"1 2 3", 123}, // blanks anywhere are skipped
        {"1\t2\n3", 123},
        {"12\r3", 12}, // a carriage return is not skipped
        {"2,5", 2}, // the comma ends the number
        {"1.234,50", 1.234},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.5", -0.5},
        {"- 7", -7},
        {"+3", 3},
        {"--3", 0},
        {"12abc", 12},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0.25},
        {"1d2", 100},
        {"1e", 1},
        {"1e+x", 1},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1}, // 16-bit, as VB
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&H", 0},
        {"&X1", 0},
        {"1e400", 0}, // beyond double: 0 instead of VB's overflow
        {"12€", 12},
        {"-0", 0},
    };
    for (const ValCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(text::Val(QString::fromUtf8(c.in)), c.out);
    }
    EXPECT_FALSE(std::signbit(text::Val("-0")));
}

TEST(CStr, GermanNumberTextWithFifteenDigits)
{
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-5, "-5"},
        {12.5, "12,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {1234567.891, "1234567,891"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {-1.5e20, "-1,5E+20"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {100.0 * 1.1, "110"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(text::CStr(c.in), QString::fromLatin1(c.out));
        QString point = QString::fromLatin1(c.out);
        point.replace(',', '.');
        EXPECT_EQ(text::numberText(c.in), point);
    }
}

TEST(CDbl, GermanRegionalNumbers)
{
    const OptionalNumberCase cases[] = {
        {"12,5", 12.5},
        {" 12,5 ", 12.5},
        {"1.234,56", 1234.56},
        {"1.234.567", 1234567},
        {"1234,5", 1234.5},
        {"-3", -3},
        {"+3", 3},
        {",5", 0.5},
        {"5,", 5},
        {"1,5E3", 1500},
        {"1e-2", 0.01},
        {"0", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.00", std::nullopt}, // VB read 100; refused instead
        {"12.5", std::nullopt},
        {"1234.567", std::nullopt},
        {".123", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1E", std::nullopt},
        {"1e400", std::nullopt},
        {"&H10", std::nullopt},
    };
    for (const OptionalNumberCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(text::CDbl(c.in), c.out);
        EXPECT_EQ(text::IsNumeric(c.in), c.out.has_value());
    }
}

TEST(CIntCLng, RoundHalfToEvenAndRefuseOverflow)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},       {2.4999, 2},        {2.5001, 3},
        {0.5, 0}, {1.5, 2}, {-0.5, 0},  {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(text::CInt(in), out);
        EXPECT_EQ(text::CLng(in), out);
    }
    EXPECT_EQ(text::CInt(32767.5), std::nullopt);
    EXPECT_EQ(text::CInt(-32769.0), std::nullopt);
    EXPECT_EQ(text::CLng(32767.5), 32768);
    EXPECT_EQ(text::CLng(2147483647.0), 2147483647);
    EXPECT_EQ(text::CLng(2147483647.5), std::nullopt);
    EXPECT_EQ(text::CLng(-2147483648.5), -2147483648LL);
    EXPECT_EQ(text::CLng(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(text::CInt(QStringLiteral("12,5")), 12);
    EXPECT_EQ(text::CLng(QStringLiteral("1.234,5")), 1234);
    EXPECT_EQ(text::CInt(QStringLiteral("abc")), std::nullopt);
}

TEST(RoundCommercial, HalfAwayFromZeroOnFifteenDigits)
{
    struct Case
    {
        double in;
        int decimals;
        double out;
    } cases[] = {
        {0.125, 2, 0.13},
        {2.675, 2, 2.68},
        {-0.125, 2, -0.13},
        {1.005, 2, 1.01},
        {-2.675, 2, -2.68},
        {0.124999, 2, 0.12},
        {0.375, 2, 0.38},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.5, 0, 1},
        {0.49, 0, 0},
        {0.004, 2, 0},
        {0.005, 2, 0.01},
        {0.0004, 2, 0},
        {9.995, 2, 10},
        {99999.995, 2, 100000},
        {1.15 * 3, 2, 3.45},
        {0.1 + 0.2, 2, 0.3},
        {10.0 / 1.19, 2, 8.4},
        {11.9 * 2 / 1.19, 2, 20},
        {1234.5678, 3, 1234.568},
        {1234.5678, 0, 1235},
        {1e20, 2, 1e20},
        {0, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " / " << c.decimals);
        EXPECT_EQ(text::roundCommercial(c.in, c.decimals), c.out);
    }
}

TEST(FormatNumber, GermanPatterns)
{
    struct Case
    {
        double in;
        int decimals;
        bool grouping;
        const char *out;
    } cases[] = {
        {1234.56, 2, true, "1.234,56"},
        {1234.56, 2, false, "1234,56"},
        {1234567.891, 2, true, "1.234.567,89"},
        {-1234567.891, 2, true, "-1.234.567,89"},
        {123, 2, true, "123,00"},
        {0, 2, false, "0,00"},
        {-0.001, 2, false, "0,00"},
        {0.005, 2, false, "0,01"},
        {2.675, 2, false, "2,68"},
        {12.5, 0, true, "13"},
        {999.999, 2, true, "1.000,00"},
        {0.5, 4, false, "0,5000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(text::formatNumber(c.in, c.decimals, c.grouping), QString::fromLatin1(c.out));
    }
}

TEST(DateText, GermanDatesAndTimes)
{
    EXPECT_EQ(text::dateText(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(text::timeText(QTime(7, 5, 9)), "07:05:09");
    EXPECT_EQ(text::timeText(QTime(17, 59, 1)), "17:59:01");
    EXPECT_EQ(text::dateTimeText(QDateTime(QDate(2026, 12, 15), QTime(17, 59, 1))),
              "15.12.2026 17:59:01");
    EXPECT_EQ(text::dateTimeText(QDateTime(QDate(2026, 12, 15), QTime(0, 0))), "15.12.2026");
    EXPECT_EQ(text::dateTimeText(QDateTime(text::vbZeroDate(), QTime(10, 30))), "10:30:00");
    EXPECT_EQ(text::dateTimeText(QDateTime()), "");
    EXPECT_EQ(text::boolText(true), "Wahr");
    EXPECT_EQ(text::boolText(false), "Falsch");
}

TEST(CDate, GermanAndIsoTexts)
{
    const QDate zero = text::vbZeroDate();
    const std::pair<const char *, QDateTime> valid[] = {
        {"15.03.2024", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"5.3.2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {" 15.03.2024 ", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"15.03.24", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"15.03.29", QDateTime(QDate(2029, 3, 15), QTime(0, 0))},
        {"15.03.30", QDateTime(QDate(1930, 3, 15), QTime(0, 0))},
        {"29.02.2024 10:30", QDateTime(QDate(2024, 2, 29), QTime(10, 30))},
        {"14.12.2026 18:00:00", QDateTime(QDate(2026, 12, 14), QTime(18, 0))},
        {"10:30:15", QDateTime(zero, QTime(10, 30, 15))},
        {"7:05", QDateTime(zero, QTime(7, 5))},
        {"2024-03-15", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"2024-03-15 08:09:10", QDateTime(QDate(2024, 3, 15), QTime(8, 9, 10))},
        {"2024-03-15T08:09:10", QDateTime(QDate(2024, 3, 15), QTime(8, 9, 10))},
    };
    for (const auto &[in, out] : valid) {
        SCOPED_TRACE(in);
        EXPECT_EQ(text::CDate(in), out);
        EXPECT_TRUE(text::IsDate(in));
    }
    const char *invalid[] = {"",
                             "abc",
                             "31.02.2024",
                             "29.02.2023",
                             "15.13.2024",
                             "15.03.024",
                             "15.03.2024 25:00",
                             "15.03.2024 10:60",
                             "15/03/2024",
                             "2024-3-15",
                             "15.03.",
                             "12,5",
                             "１５.03.2024"};
    for (const char *in : invalid) {
        SCOPED_TRACE(in);
        EXPECT_EQ(text::CDate(QString::fromUtf8(in)), std::nullopt);
        EXPECT_FALSE(text::IsDate(QString::fromUtf8(in)));
    }
}

TEST(CDate, RoundTripsWithDateTimeText)
{
    const QDateTime moment(QDate(2025, 1, 31), QTime(23, 59, 59));
    EXPECT_EQ(text::CDate(text::dateTimeText(moment)), moment);
}
