/*
 * Checks a money type that holds a 64-bit count of ten-thousandths, so 1234.56 is 12345600. The
 * tests cover arithmetic, rounding, limits, three text readers of differing strictness, and the
 * way through double and QVariant. Most of them walk a table whose expected values are given
 * either as stored text or as the raw count. Factories answer unusable input with an empty
 * optional, while operators throw, and the tables keep these two kinds of failure apart.
 */
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using text::Currency;
using text::CurrencyOverflow;

namespace {

// The limits of the raw count, which as amounts are 922337203685477.5807 and
// -922337203685477.5808. The negative side reaches one unit further, which several limit cases
// below depend on.
constexpr qint64 MaxValue = std::numeric_limits<qint64>::max();
constexpr qint64 MinValue = std::numeric_limits<qint64>::min();

// Amounts in the tables are written in the stored form; a typo there must fail loudly.
Currency c(const char *stored)
{
    // This goes through the parser under test, so more than four decimals are already rounded
    // here: c("1.00005") is 1.0001.
    const auto v = Currency::fromText(QString::fromLatin1(stored));
    if (!v)
        throw std::invalid_argument(stored);
    return *v;
}

// Takes the raw count and bypasses text parsing, so ten(1) is the smallest positive amount,
// 0.0001, and the limits can be built directly.
Currency ten(qint64 tenThousandths)
{
    return Currency::fromTenThousandths(tenThousandths);
}

} // namespace

namespace text {
// Has to stand in the namespace of Currency, where GoogleTest looks it up by argument type;
// failures then show the amount in stored form.
void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toText().toStdString();
}
} // namespace text

TEST(Currency, ArithmeticIsExactAndRoundsHalfAwayFromZero)
{
    struct Case
    {
        const char *name;
        // Both values are computed while the table is built, so an exception in one row ends the
        // test before any row is compared.
        Currency result, expected;
    };
    // Half a unit goes away from zero: 0.0001 * 0.5 is 0.5 units and gives 1, with the sign kept
    // for negative amounts. Rounding once or twice matters: 0.4999 / 4 is 0.124975, which
    // dividedBy(4, 2) takes straight to 0.12, while the plain quotient first becomes 0.1250 and
    // then 0.13.
    const Case cases[] = {
        {"sum", c("0.1") + c("0.2"), c("0.3")},
        {"sum of signs", c("-1.0001") + c("1"), c("-0.0001")},
        {"difference", c("10") - c("0.01"), c("9.99")},
        {"difference below zero", c("0.05") - c("0.1"), c("-0.05")},
        {"negation", -c("12.34"), c("-12.34")},
        {"integer multiple", c("0.1") * 3, c("0.3")},
        {"negative integer multiple", c("19.99") * qint64(-4), c("-79.96")},
        {"product exact", c("1.99") * 3.5, c("6.965")},
        {"product rounded", c("19.99") * 0.333, c("6.6567")}, // 6.65667
        {"product half way", c("0.0001") * 0.5, c("0.0001")},
        {"negative product half way", c("-0.0001") * 0.5, c("-0.0001")},
        {"product half way 3", c("0.0003") * 0.5, c("0.0002")},
        {"product below half", c("0.0001") * 0.4999, c("0")},
        {"quantity from a double", c("2.50") * (0.1 + 0.2), c("0.75")},
        {"negative quantity", c("2.50") * -1.5, c("-3.75")},
        {"large quantity", c("0.0001") * 1e10, c("1000000")},
        {"tiny quantity", c("1000") * 1e-30, c("0")},
        {"quotient", c("100") / 3, c("33.3333")},
        {"quotient rounded up", c("200") / 3, c("66.6667")},
        {"negative quotient", c("-200") / 3, c("-66.6667")},
        {"negative divisor", c("200") / -3, c("-66.6667")},
        {"quotient half way", c("0.0001") / 2, c("0.0001")},
        {"negative quotient half way", c("-0.0001") / 2, c("-0.0001")},
        {"quotient half way 3", c("0.0003") / 2, c("0.0002")},
        {"quotient by double", c("119") / 1.19, c("100")},
        {"quotient by a fraction", c("10") / 0.5, c("20")},
        {"quotient by double rounded", c("1") / 3.0, c("0.3333")},
        {"quotient by huge double", c("1000") / 1e30, c("0")},
        {"quotient to cents in one step", c("0.4999").dividedBy(4, 2), c("0.12")}, // 0.124975
        {"two roundings differ", (c("0.4999") / 4).rounded(2), c("0.13")},
        {"negative quotient to cents", c("-1").dividedBy(8, 2), c("-0.13")},
    };
    for (const auto &t : cases)
        EXPECT_EQ(t.result, t.expected) << t.name;
}

TEST(Currency, RoundsCommerciallyToFewerDecimals)
{
    struct Case
    {
        const char *in;
        int decimals;
        const char *out;
    };
    // The amounts are exact decimals, so 2.675 really lies half way and goes to 2.68. For
    // "1.23456" the parser has already rounded to 1.2346 and rounded(4) changes nothing; "1.00005"
    // arrives as 1.0001 and falls to 1 at three decimals.
    const Case cases[] = {
        {"0.125", 2, "0.13"},    {"-0.125", 2, "-0.13"},   {"0.1249", 2, "0.12"},
        {"-0.1249", 2, "-0.12"}, {"2.675", 2, "2.68"},     {"1.005", 2, "1.01"},
        {"-0.005", 2, "-0.01"},  {"0.0049", 2, "0"},       {"-0.0049", 2, "0"},
        {"2.5", 0, "3"},         {"-2.5", 0, "-3"},        {"3.5", 0, "4"},
        {"0.4999", 0, "0"},      {"1.23456", 4, "1.2346"}, {"1.00005", 3, "1"},
        {"0.05", 1, "0.1"},      {"-0.05", 1, "-0.1"},     {"99.995", 2, "100"},
    };
    for (const auto &t : cases)
        EXPECT_EQ(c(t.in).rounded(t.decimals), c(t.out)) << t.in << " to " << t.decimals;
}

TEST(Currency, DoublesAreTakenAsRoundCommercialTakesThem)
{
    struct Case
    {
        double in;
        std::optional<qint64> tenThousandths;
    };
    // The result must follow the decimal number as written, not its binary neighbour, so 2.675
    // gives 26750 and 0.00005 gives 1. The upper limit lies between 9.2e14 and 9.3e14, because the
    // amount times 10000 has to fit into 64 bits; infinity and NaN give no value.
    const Case cases[] = {
        {0.1, 1000},
        {0.1 + 0.2, 3000},
        {2.675, 26750},
        {1.00005, 10001}, // the binary value is just below half way
        {-1.00005, -10001},
        {0.00005, 1},
        {-0.00005, -1},
        {0.0000499, 0},
        {1e-300, 0},
        {123456789.12345, 1234567891235},
        {-0.0, 0},
        {9.2e14, 9200000000000000000},
        {9.3e14, std::nullopt},
        {1e15, std::nullopt},
        {-1e15, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto &t : cases) {
        const auto v = Currency::fromDouble(t.in);
        // Compared first and with ASSERT, so that the dereference below happens only when both
        // sides hold a value; two empty optionals are a pass.
        ASSERT_EQ(v.has_value(), t.tenThousandths.has_value()) << t.in;
        if (v) {
            EXPECT_EQ(v->tenThousandths(), *t.tenThousandths) << t.in;
        }
    }
    for (double d : {0.125, 2.675, 1.005, -1.00005, 12.34567, 1234567.89015, -0.00015})
        EXPECT_EQ(Currency::fromDouble(d)->toDouble(), text::roundCommercial(d, 4)) << d;
}

TEST(Currency, OverflowIsRefusedByFactoriesAndThrownByOperators)
{
    const Currency max = ten(MaxValue), min = ten(MinValue);
    // The range check applies after rounding: ...58074 falls to ...5807 and fits, while ...58075
    // rises to ...5808 and is refused. On the negative side ...5808 still fits, and ...58085
    // becomes ...5809, one unit too far.
    EXPECT_EQ(Currency::fromText("922337203685477.5807"), max);
    EXPECT_EQ(Currency::fromText("922337203685477.58074"), max);
    EXPECT_EQ(Currency::fromText("-922337203685477.5808"), min);
    EXPECT_EQ(Currency::fromText("922337203685477.5808"), std::optional<Currency>());
    EXPECT_EQ(Currency::fromText("922337203685477.58075"), std::optional<Currency>());
    EXPECT_EQ(Currency::fromText("-922337203685477.58085"), std::optional<Currency>());
    EXPECT_EQ(Currency::fromText("100000000000000000000000"), std::optional<Currency>());
    EXPECT_EQ(Currency::fromGermanText("1.000.000.000.000.000"), std::optional<Currency>());

    EXPECT_THROW(max + ten(1), CurrencyOverflow);
    EXPECT_THROW(min - ten(1), CurrencyOverflow);
    // The lowest count has no positive counterpart in 64 bits, so negation, multiplying by -1 and
    // dividing by -1 all have to throw.
    EXPECT_THROW(-min, CurrencyOverflow);
    EXPECT_THROW(max * 2, CurrencyOverflow);
    EXPECT_THROW(min * qint64(-1), CurrencyOverflow);
    EXPECT_THROW(max * 1.5, CurrencyOverflow);
    EXPECT_THROW(ten(1) * 1e25, CurrencyOverflow);
    EXPECT_THROW(max * 1e300, CurrencyOverflow);
    EXPECT_THROW(ten(1) / 1e-30, CurrencyOverflow);
    EXPECT_THROW(max / 0.5, CurrencyOverflow);
    EXPECT_THROW(min / qint64(-1), CurrencyOverflow);
    // Rounding can leave the range as well: ...477.5807 would become ...478, which is more than
    // the largest amount.
    EXPECT_THROW(max.rounded(0), CurrencyOverflow);
    // A zero divisor, whether integer or double, and a NaN factor raise domain_error, a different
    // type from the overflow above, so callers can tell them apart.
    EXPECT_THROW(c("1") / 0, std::domain_error);
    EXPECT_THROW(c("1") / 0.0, std::domain_error);
    EXPECT_THROW(c("1") * std::nan(""), std::domain_error);

    // Near the limits the results are still exact.
    EXPECT_EQ(max - ten(1) + ten(1), max);
    // MaxValue is odd, so the integer half loses one unit and doubling gives MaxValue - 1, the
    // largest even count.
    EXPECT_EQ(ten(MaxValue / 2) * 2, ten(MaxValue - 1));
    EXPECT_EQ(ten(1) / 1e-10, c("1000000"));
    // A double has 53 significant bits and cannot hold MaxValue, so this passes only if the amount
    // itself is not squeezed through a double.
    EXPECT_EQ(max / 1.0, max);
    EXPECT_EQ(-max, ten(-MaxValue));
}

TEST(Currency, TenThousandLinesOfOneTenthSumToExactlyOneThousand)
{
    // 0.1 becomes exactly 1000 units, and 10000 additions give 10000000 units without drift;
    // adding the double 0.1 that often would not land exactly on 1000.
    const Currency line = *Currency::fromDouble(0.1);
    Currency sum;
    for (int i = 0; i < 10000; ++i)
        sum += line;
    EXPECT_EQ(sum.tenThousandths(), 10000000);
    EXPECT_EQ(sum.toGermanText(4), QStringLiteral("1.000,0000"));

    Currency fromText;
    for (int i = 0; i < 10000; ++i)
        fromText += *Currency::fromGermanText(QStringLiteral("0,1"));
    EXPECT_EQ(fromText, c("1000"));
}

TEST(Currency, VatOutOfGrossSplitsExactly)
{
    struct Case
    {
        const char *gross;
        double rate;
        const char *net, *vat;
    };
    const Case cases[] = {
        {"119.00", 19, "100.00", "19.00"}, {"100.00", 19, "84.03", "15.97"},
        {"0.01", 19, "0.01", "0"},         {"0.05", 19, "0.04", "0.01"},
        {"9.99", 19, "8.39", "1.60"},      {"33.33", 19, "28.01", "5.32"},
        {"10.70", 7, "10.00", "0.70"},     {"0.99", 7, "0.93", "0.06"},
        {"1.07", 7, "1.00", "0.07"},       {"-119.00", 19, "-100.00", "-19.00"},
        {"-0.05", 19, "-0.04", "-0.01"},   {"10.77", 7.7, "10.00", "0.77"},
        {"120.00", 20, "100.00", "20.00"}, {"999999.99", 19, "840336.13", "159663.86"},
    };
    for (const auto &t : cases) {
        const Currency gross = c(t.gross);
        // Net is divided and rounded to cents in one step, and the tax is what remains rather than
        // a second rounded figure. So 100.00 at 19 gives 84.0336, net 84.03 and tax 15.97, and the
        // two parts always add up to the gross.
        const Currency net = gross.dividedBy(1 + t.rate / 100, 2);
        const Currency vat = gross - net;
        EXPECT_EQ(net, c(t.net)) << t.gross << " at " << t.rate;
        EXPECT_EQ(vat, c(t.vat)) << t.gross << " at " << t.rate;
        EXPECT_EQ(net + vat, gross) << t.gross << " at " << t.rate;
    }
}

TEST(Currency, ComparesByValue)
{
    EXPECT_LT(c("-0.0001"), c("0"));
    EXPECT_LT(c("1.99"), c("2"));
    EXPECT_GT(c("-1.99"), c("-2"));
    EXPECT_EQ(c("1.5"), c("1.5000"));
    EXPECT_NE(c("1.5"), c("1.5001"));
    // A default-constructed amount is zero, which the running sums above rely on.
    EXPECT_EQ(Currency(), c("0"));
}

TEST(Currency, GermanText)
{
    struct OutCase
    {
        qint64 tenThousandths;
        int decimals;
        bool grouping;
        const char *out;
    };
    // The sign is decided after rounding: -49 units become "0,00" without a minus, -50 become
    // "-0,01". MaxValue without decimals prints ...478 although rounded(0) throws for it, because
    // the text is not bound to the range of the type.
    const OutCase out[] = {
        {12345600, 2, true, "1.234,56"},
        {12345600, 2, false, "1234,56"},
        {-500, 2, true, "-0,05"},
        {-49, 2, true, "0,00"}, // never "-0,00"
        {-50, 2, true, "-0,01"},
        {50, 2, true, "0,01"},
        {12345678, 4, true, "1.234,5678"},
        {12345678, 0, true, "1.235"},
        {0, 2, true, "0,00"},
        {10000000000, 2, true, "1.000.000,00"},
        {MaxValue, 2, true, "922.337.203.685.477,58"},
        {MaxValue, 0, true, "922.337.203.685.478"},
        {MinValue, 4, false, "-922337203685477,5808"},
    };
    for (const auto &t : out)
        EXPECT_EQ(ten(t.tenThousandths).toGermanText(t.decimals, t.grouping),
                  QString::fromLatin1(t.out))
            << t.tenThousandths;

    struct InCase
    {
        const char *in;
        std::optional<qint64> tenThousandths;
    };
    // Dots count only as thousands separators in proper groups of three, so "1.00" and "1234.56"
    // are refused instead of being read as a hundred times the amount. An exponent is accepted
    // here: "1,5E3" is 1500, or 15000000 units.
    const InCase in[] = {
        {"1.234,56", 12345600},
        {"-0,05", -500},
        {"12,5", 125000},
        {" 7 ", 70000},
        {"+3", 30000},
        {",5", 5000},
        {"1,23455", 12346},
        {"-1,23455", -12346},
        {"1,23454", 12345},
        {"1,5E3", 15000000},
        {"922.337.203.685.477,5807", MaxValue},
        {"1.00", std::nullopt}, // not 100
        {"1.234.5", std::nullopt},
        {"1234.56", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const auto &t : in) {
        const auto v = Currency::fromGermanText(QString::fromLatin1(t.in));
        ASSERT_EQ(v.has_value(), t.tenThousandths.has_value()) << t.in;
        if (v) {
            EXPECT_EQ(v->tenThousandths(), *t.tenThousandths) << t.in;
        }
    }

    // The same text as formatNumber for amounts a double holds.
    for (double d : {1234.565, -0.05, -0.004, 0.125, 1000000.0, -98765.4321, 2.675})
        EXPECT_EQ(Currency::fromDouble(d)->toGermanText(2, true), text::formatNumber(d, 2, true))
            << d;
}

// What a user types into a number box: the German form or nothing, never 0 for a word.
TEST(Currency, GermanInputIsReadStrictly)
{
    struct Fall
    {
        const char *getippt;
        std::optional<qint64> zehntausendstel;
    };
    // Stricter than fromGermanText: "1,5E3" is refused here. Grouping needs a first group without
    // a leading zero, so "1.234.567" is a number and "0.125" is not. A comma needs digits behind
    // it but none before it: ",5" passes, "5," does not. The last row is well formed but beyond
    // the range.
    const Fall faelle[] = {
        {"1.234,50", 12345000},
        {"12,5", 125000},
        {"-3", -30000},
        {"+3", 30000},
        {" 10 ", 100000},
        {",5", 5000},
        {"0", 0},
        {"1.234.567", 12345670000},
        {"0,00005", 1}, // beyond four decimals: rounded commercially
        {"922.337.203.685.477,5807", MaxValue},
        {"abc", std::nullopt},
        {"zehn", std::nullopt},
        {"12,5,3", std::nullopt},
        {"25abc", std::nullopt},
        {"abc25", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"5,", std::nullopt},
        {"2.5", std::nullopt}, // not 25, not 2,5: refused
        {"1.00", std::nullopt},
        {"0.125", std::nullopt}, // no thousands: a decimal point, which is not German
        {"00.125", std::nullopt},
        {"1.234.5", std::nullopt},
        {"12 5", std::nullopt},
        {"1,5E3", std::nullopt},
        {"1e2", std::nullopt},
        {"&H10", std::nullopt},
        {"10 %", std::nullopt},
        {"7,99 €", std::nullopt},
        {"--3", std::nullopt},
        {"922.337.203.685.478", std::nullopt},
    };
    for (const Fall &f : faelle) {
        // Read as UTF-8 because one row contains a euro sign; the purely ASCII tables get by with
        // fromLatin1.
        const auto v = Currency::fromGermanInput(QString::fromUtf8(f.getippt));
        ASSERT_EQ(v.has_value(), f.zehntausendstel.has_value()) << f.getippt;
        if (v) {
            EXPECT_EQ(v->tenThousandths(), *f.zehntausendstel) << f.getippt;
        }
    }

    // What the program shows, it reads back.
    for (qint64 t : {qint64(12345600), qint64(-500), qint64(0), MaxValue, MinValue + 1})
        EXPECT_EQ(Currency::fromGermanInput(ten(t).toGermanText(4, true)), ten(t)) << t;
}

TEST(Currency, StoredText)
{
    struct OutCase
    {
        qint64 tenThousandths;
        const char *out;
    };
    // The stored form uses a point, no grouping and no trailing zeros: 120000 units are "12" and
    // 10010 are "1.001".
    const OutCase out[] = {
        {12345600, "1234.56"},
        {-500, "-0.05"},
        {120000, "12"},
        {0, "0"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {10010, "1.001"},
        {MaxValue, "922337203685477.5807"},
        {MinValue, "-922337203685477.5808"},
    };
    for (const auto &t : out)
        EXPECT_EQ(ten(t.tenThousandths).toText(), QString::fromLatin1(t.out)) << t.tenThousandths;

    struct InCase
    {
        const char *in;
        std::optional<qint64> tenThousandths;
    };
    // Digits may be missing on either side of the point, but a lone "-" is no number. Commas and
    // exponents are refused, so German text cannot slip in as a stored amount. Rounding looks at
    // the digits given: 0.00005 is one unit, 0.00004999 is none.
    const InCase in[] = {
        {"1234.56", 12345600},
        {"1234.5600", 12345600},
        {"-0.05", -500},
        {" 12 ", 120000},
        {".5", 5000},
        {"5.", 50000},
        {"0.00005", 1},
        {"-0.00005", -1},
        {"0.00004999", 0},
        {"1,5", std::nullopt},
        {"1.234,56", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto &t : in) {
        const auto v = Currency::fromText(QString::fromLatin1(t.in));
        ASSERT_EQ(v.has_value(), t.tenThousandths.has_value()) << t.in;
        if (v) {
            EXPECT_EQ(v->tenThousandths(), *t.tenThousandths) << t.in;
        }
    }
}

TEST(Currency, TextRoundTripsAreExact)
{
    for (qint64 v : {qint64(0), qint64(1), qint64(-1), qint64(12345678), qint64(-500), qint64(1000),
                     qint64(99999999), MaxValue, MinValue, MinValue + 1}) {
        // German text is written with four decimals because fewer would round: 12345678 units with
        // two decimals would come back as 12345700.
        const Currency x = ten(v);
        EXPECT_EQ(Currency::fromText(x.toText()), x) << v;
        EXPECT_EQ(Currency::fromGermanText(x.toGermanText(4, true)), x) << v;
        EXPECT_EQ(Currency::fromGermanText(x.toGermanText(4, false)), x) << v;
        EXPECT_EQ(Currency::fromVariant(x.toVariant()), x) << v;
    }
    // Doubles survive the way through Currency where they have at most four decimals.
    for (double d : {0.1, 19.99, -1234.5678, 0.0001, 84.03})
        EXPECT_EQ(Currency::fromDouble(d)->toDouble(), d) << d;
}

TEST(Currency, ComesFromQVariant)
{
    struct Case
    {
        QVariant in;
        std::optional<qint64> tenThousandths;
    };
    // The type of the variant decides. Strings are read in the stored form, so "1,5" fails;
    // quint64(-1) is the largest unsigned value and must be refused, not wrap round to -1; a bool
    // is no amount; and a null double gives nothing rather than 0.
    const Case cases[] = {
        {QVariant(12), 120000},
        {QVariant(qint64(-3)), -30000},
        {QVariant(0.1), 1000},
        {QVariant(2.675), 26750},
        {QVariant(QStringLiteral("1234.5600")), 12345600},
        {QVariant::fromValue(ten(-7)), -7},
        {QVariant(qint64(1000000000000000)), std::nullopt},
        {QVariant(quint64(-1)), std::nullopt},
        {QVariant(QStringLiteral("1,5")), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant(QMetaType::fromType<double>()), std::nullopt}, // Null
        {QVariant(true), std::nullopt},
    };
    for (const auto &t : cases) {
        const auto v = Currency::fromVariant(t.in);
        ASSERT_EQ(v.has_value(), t.tenThousandths.has_value()) << t.in.typeName();
        if (v) {
            EXPECT_EQ(v->tenThousandths(), *t.tenThousandths) << t.in.typeName();
        }
    }
    const QVariant held = c("19.99").toVariant();
    // The variant carries the Currency itself, not a double or a text, so the exact amount comes
    // back out of it.
    EXPECT_EQ(held.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(held.value<Currency>(), c("19.99"));
}

// Grids and reports right-align and format what is a number by its type; a text of digits stays
// a text.
TEST(Currency, NumericValueByType)
{
    // Covers the integer widths, signed and unsigned, next to float, double and Currency. The text
    // "12.50" yields nothing although it could be parsed, and neither does a bool, which Qt could
    // convert to a number.
    const struct
    {
        QVariant in;
        std::optional<double> out;
    } cases[] = {
        {QVariant(7), 7.0},
        {QVariant(7u), 7.0},
        {QVariant(qlonglong(-12)), -12.0},
        {QVariant(qulonglong(12)), 12.0},
        {QVariant::fromValue(short(-3)), -3.0},
        {QVariant::fromValue(static_cast<unsigned short>(3)), 3.0},
        {QVariant::fromValue(long(5)), 5.0},
        {QVariant::fromValue(static_cast<unsigned long>(5)), 5.0},
        {QVariant(2.5f), 2.5},
        {QVariant(-0.25), -0.25},
        {c("19.99").toVariant(), 19.99},
        {QVariant(QStringLiteral("12.50")), std::nullopt},
        {QVariant(true), std::nullopt},
        {QVariant(), std::nullopt},
    };
    // Comparing the optionals checks presence and value at once, so an empty result never equals
    // 0.0.
    for (const auto &t : cases)
        EXPECT_EQ(text::numericValue(t.in), t.out) << t.in.typeName();
}
