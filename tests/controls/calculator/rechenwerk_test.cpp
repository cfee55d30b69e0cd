/*
 * The arithmetic is tested without any widget: key captions go one by one into taste(), and
 * anzeige() returns the text for the display. A table of sequences fixes the display text and the
 * result of the last key. Separate tests look at the state kept between keys after a failed
 * division, repeated percent keys or an overflow, and at the conversions between number and text.
 */
#include "controls/calculator/rechenwerk.h"

#include <QStringList>
#include <gtest/gtest.h>

using taschenrechner::Rechenwerk;
using Ergebnis = Rechenwerk::Ergebnis;

namespace {

// Presses the keys of a space-separated sequence; returns the result of the last key.
Ergebnis press(Rechenwerk &werk, const QString &keys)
{
    // An empty sequence returns Ok, as the first table row needs. Results of earlier keys are
    // dropped: "5 / 0 = 2 =" ends in Ok although its first = reports a division by zero.
    Ergebnis last = Ergebnis::Ok;
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts))
        last = werk.taste(key);
    return last;
}

// Builds the form press() splits again: 3 and '9' give "9 9 9", and a count of 0 gives an empty
// sequence.
QString digits(int count, QChar digit)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QString(digit);
    return keys.join(u' ');
}

} // namespace

// last has a default, so a row names a result only when the final key is refused or divides by
// zero.
struct SequenceCase
{
    const char *keys;
    const char *display;
    Ergebnis last = Ergebnis::Ok;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SequenceCase. A failing case is then reported by its keys.
void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << '"' << c.keys << '"';
}

class KeySequence : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(KeySequence, ShowsDisplayText)
{
    const auto &c = GetParam();
    // Operands and the pending operator outlive a key, so each case needs a new object.
    Rechenwerk werk(u',');
    EXPECT_EQ(press(werk, QString::fromUtf8(c.keys)), c.last);
    // The text also tells typed from computed numbers: a typed 12 reads "12,", while a computed 15
    // has no trailing separator.
    EXPECT_EQ(werk.anzeige(), QString::fromUtf8(c.display));
}

// An operator first carries out the one before it, so "1 2 + 3 +" already shows 15. Two operators
// in a row keep the later one: "2 + X 3 =" is 2 * 3 = 6. A minus with no operand typed after an
// operator is a sign: "1 2 + - 3 =" is 12 - 3 = 9. CE drops just the operand being typed, so "1 2
// + 5 CE 3 =" gives 12 + 3 = 15, whereas C drops everything and the same keys end in "3,".
INSTANTIATE_TEST_SUITE_P(
    Table, KeySequence,
    testing::Values(
        // typing
        SequenceCase {"", "0."}, SequenceCase {"C", "0,"}, SequenceCase {"1", "1,"},
        SequenceCase {"1 2", "12,"}, SequenceCase {"1 2 , 5", "12,5"},
        SequenceCase {"1 2 , , 5", "12,5"}, SequenceCase {"0 5", "05,"},
        SequenceCase {", 5", "0,5"}, SequenceCase {"- ,", "-0,"}, SequenceCase {"- , 5", "-0,5"},
        // chaining
        SequenceCase {"1 2 + 3 =", "15"}, SequenceCase {"1 2 + 3", "3,"},
        SequenceCase {"1 2 + 3 +", "15"}, SequenceCase {"2 + X 3 =", "6"},
        SequenceCase {"2 + 3 = =", "5"}, SequenceCase {"2 + 3 = - 4 =", "1"},
        SequenceCase {"1 , 5 X 2 =", "3"}, SequenceCase {"1 / 8 =", "0,125"},
        SequenceCase {"1 / 3 =", "0,333333333333333"},
        SequenceCase {"0 , 0 0 0 0 1 X 1 =", "1E-05"},
        SequenceCase {"1 0 0 0 0 0 0 0 X 1 0 0 0 0 0 0 0 0 =", "1E+15"},
        SequenceCase {"1 E", "1,", Ergebnis::Ignoriert},
        // signs
        SequenceCase {"-", "-0."}, SequenceCase {"- 5", "-5,"}, SequenceCase {"- - 5", "-5,"},
        SequenceCase {"+ 5", "5,"}, SequenceCase {"+ 5 - 2 =", "3"},
        SequenceCase {"- 5 + 2 =", "-3"}, SequenceCase {"1 2 + - 3 =", "9"},
        SequenceCase {"1 2 + -", "-"}, SequenceCase {"0 X - 5 =", "0"},
        // percent
        SequenceCase {"2 0 0 + 1 0 % =", "20"}, SequenceCase {"5 0 %", "0,5"},
        SequenceCase {"% % % 5 + 3 =", "3,"}, SequenceCase {"% % % 5 + 3 = C 5 + 3 =", "8"},
        // division by zero keeps the first operand as typed
        SequenceCase {"5 / 0 =", "5,", Ergebnis::DivisionDurchNull},
        SequenceCase {"5 / 0 , 0 0 0 =", "5,", Ergebnis::DivisionDurchNull},
        SequenceCase {"5 / - 0 =", "5,", Ergebnis::DivisionDurchNull},
        SequenceCase {"5 / 0 = 2 =", "2"},
        SequenceCase {"6 / 2 = / 0 +", "3", Ergebnis::DivisionDurchNull},
        // clearing
        SequenceCase {"1 2 + CE =", "0,"}, SequenceCase {"1 2 + 5 CE 3 =", "15"},
        SequenceCase {"1 2 + 5 C 3 =", "3,"}, SequenceCase {"1 2 + 5 CE", "0,"},
        // no usable operand: the key is ignored
        SequenceCase {"1 2 + - = 5 =", "-5,", Ergebnis::Ignoriert},
        SequenceCase {"1 2 + - %", "-", Ergebnis::Ignoriert},
        SequenceCase {"- %", "-0.", Ergebnis::Ignoriert}));

TEST(Rechenwerk, DivisionByZeroLeavesOperatorPending)
{
    Rechenwerk werk(u',');
    // The + first triggers the pending division, which fails. The 5 stays as the one operand and +
    // replaces / as the pending operator, so the next keys compute 5 + 2 = 7.
    ASSERT_EQ(press(werk, QStringLiteral("5 / 0 +")), Ergebnis::DivisionDurchNull);
    EXPECT_EQ(werk.operandCount(), 1);
    EXPECT_EQ(werk.pendingOperator(), QStringLiteral("+"));
    press(werk, QStringLiteral("2 ="));
    EXPECT_EQ(werk.anzeige(), QStringLiteral("7"));
}

TEST(Rechenwerk, ThreePercentPressesStopTheArithmeticUntilC)
{
    Rechenwerk werk(u',');
    press(werk, QStringLiteral("% % %"));
    // Each percent key counts as an operand even when no number was typed.
    EXPECT_EQ(werk.operandCount(), 3);
    press(werk, QStringLiteral("4 X 2 ="));
    // The trailing separator shows that this is the typed 2 and not the product 8.
    EXPECT_EQ(werk.anzeige(), QStringLiteral("2,"));
    werk.allesLoeschen();
    EXPECT_EQ(werk.operandCount(), 0);
    EXPECT_EQ(werk.lastKey(), QStringLiteral("NONE"));
    EXPECT_EQ(werk.pendingOperator(), QStringLiteral(" "));
}

TEST(Rechenwerk, OutOfRangeNumbersAreIgnoredNotShown)
{
    Rechenwerk werk(u',');
    const QString huge = digits(200, u'9');
    // 10^200 × 10^200 leaves the range of a double.
    EXPECT_EQ(press(werk, huge + QStringLiteral(" X ") + huge + QStringLiteral(" =")),
              Ergebnis::Ignoriert);
    // The refused = leaves the display alone, so the 200 typed nines of the second factor remain.
    EXPECT_EQ(werk.anzeige(), huge.split(u' ').join(QString()) + u',');
    werk.allesLoeschen();
    // A typed number beyond the range is no operand either.
    EXPECT_EQ(press(werk, QStringLiteral("1 + ") + digits(400, u'9') + QStringLiteral(" =")),
              Ergebnis::Ignoriert);
    werk.allesLoeschen();
    // After clearing, the overflow leaves no trace and calculation works as usual.
    EXPECT_EQ(press(werk, QStringLiteral("2 + 3 =")), Ergebnis::Ok);
    EXPECT_EQ(werk.anzeige(), QStringLiteral("5"));
}

TEST(Rechenwerk, FullStopSeparator)
{
    Rechenwerk werk(u'.');
    // The key is "," whatever the separator is; the separator affects just the text shown.
    press(werk, QStringLiteral("1 , 5 X 3 ="));
    EXPECT_EQ(werk.anzeige(), QStringLiteral("4.5"));
    werk.allesLoeschen();
    EXPECT_EQ(werk.anzeige(), QStringLiteral("0."));
}

TEST(Rechenwerk, NumberToText)
{
    // Numbers are shown with at most 15 significant digits. That is why 0.1 + 0.2, stored as
    // 0.30000000000000004, reads "0,3", and why 1e15 with its 16 digits changes to exponent form
    // while 123456789012345 does not. Small numbers change between 0.0001 and 1.5e-5.
    EXPECT_EQ(Rechenwerk::alsText(0.1, u','), QStringLiteral("0,1"));
    EXPECT_EQ(Rechenwerk::alsText(-0.0, u','), QStringLiteral("0"));
    EXPECT_EQ(Rechenwerk::alsText(-2.5, u','), QStringLiteral("-2,5"));
    EXPECT_EQ(Rechenwerk::alsText(123456789012345.0, u','), QStringLiteral("123456789012345"));
    EXPECT_EQ(Rechenwerk::alsText(1e15, u','), QStringLiteral("1E+15"));
    EXPECT_EQ(Rechenwerk::alsText(0.0001, u','), QStringLiteral("0,0001"));
    EXPECT_EQ(Rechenwerk::alsText(1.5e-5, u','), QStringLiteral("1,5E-05"));
    EXPECT_EQ(Rechenwerk::alsText(0.1 + 0.2, u','), QStringLiteral("0,3"));
}

TEST(Rechenwerk, TextToNumber)
{
    // A trailing separator is accepted because typed numbers are displayed that way. The start
    // text "0." is accepted despite the comma separator, while "1.5" is refused. "1e999" exceeds
    // the range of a double.
    const struct
    {
        const char *text;
        bool ok;
        double value;
    } cases[] = {{"12,", true, 12},    {"05,", true, 5},          {"-0,", true, 0},
                 {"12,5", true, 12.5}, {"1,5E-05", true, 1.5e-5}, {"1E+15", true, 1e15},
                 {"0.", true, 0},      {"-", false, 0},           {",", false, 0},
                 {"", false, 0},       {"1.5", false, 0},         {"1e999", false, 0}};
    for (const auto &c : cases) {
        // No row expects -1, so a conversion that reports success without setting v is noticed.
        double v = -1;
        EXPECT_EQ(Rechenwerk::alsZahl(QString::fromUtf8(c.text), u',', v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}
