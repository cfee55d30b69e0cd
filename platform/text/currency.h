#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <stdexcept>

namespace text {

// An arithmetic result outside the Currency range (VB stopped with "Überlauf").
class CurrencyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

// Money as Access keeps it: a 64-bit integer of ten-thousandths (-922337203685477,5808 to
// 922337203685477,5807). Sums, differences and integer multiples are exact; whatever has more
// than four decimals (doubles, texts, products with a double, quotients) is rounded half away
// from zero, as roundCommercial does.
//
// Overflow: the factories refuse (no value); the operators throw CurrencyOverflow, and a
// division by zero or by a quantity that is no number throws std::domain_error.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTenThousandths(qint64 value) { return Currency(value); }
    // The double is taken to 15 significant digits first (as roundCommercial does), so 0.1 is
    // exactly 0,1000 and 2.67495 is 2,6750. No value for NaN, infinity and out of range.
    static std::optional<Currency> fromDouble(double value);
    // German text as CDbl reads it ("1.234,56", "-0,05", "12,5"); more than four decimals are
    // rounded commercially. No value for what CDbl refuses, and out of range.
    static std::optional<Currency> fromGermanText(const QString &text);
    // What a user types into a number or amount box, read strictly in the German form: an
    // optional sign, digits with "." only between groups of three, optionally "," and at least
    // one decimal ("1.234,50", "12,5", "-3", ",5"); blanks at both ends are ignored. More than
    // four decimals are rounded commercially. No value for anything else, so nothing typed is
    // ever read as 0: "", "abc", "25abc", "12,5,3", "5,", "2.5", "1,5E3", out of range.
    static std::optional<Currency> fromGermanInput(const QString &text);
    // The form amounts are stored and sent in: optional sign, digits, optional "." and decimals
    // ("1234.56", "-0.05", "1234.5600"); blanks at both ends are ignored. No grouping, no comma,
    // no exponent.
    static std::optional<Currency> fromText(const QString &text);
    // A Currency, an integer (whole units), a double or a text in the stored form; no value for
    // Null, an invalid QVariant and anything else.
    static std::optional<Currency> fromVariant(const QVariant &value);

    constexpr qint64 tenThousandths() const { return value_; }
    double toDouble() const;
    QVariant toVariant() const; // holds the Currency itself

    // German text with `decimals` (0..4) decimals, rounded commercially, decimal comma, "." as
    // thousands separator when grouping; the same form formatNumber gives ("1.234,56", "-0,05",
    // never "-0,00"), but exact over the whole range.
    QString toGermanText(int decimals = 2, bool grouping = true) const;
    // The stored form with as few decimals as needed ("1234.56", "-0.05", "12"); exact.
    QString toText() const;

    // Rounded half away from zero to `decimals` (0..4); throws CurrencyOverflow only at the
    // very ends of the range.
    Currency rounded(int decimals = 2) const;
    // The exact quotient rounded once to `decimals` (0..4): dividing and then rounding to cents
    // would round twice (0,124996 would become 0,1250 and then 0,13).
    Currency dividedBy(double divisor, int decimals) const;

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }

    // Amount times a quantity; with a double quantity (taken to 15 significant digits) the exact
    // product is rounded commercially to four decimals.
    friend Currency operator*(Currency a, qint64 quantity);
    friend Currency operator*(qint64 quantity, Currency a) { return a * quantity; }
    friend Currency operator*(Currency a, double quantity);
    friend Currency operator*(double quantity, Currency a) { return a * quantity; }
    // Amount divided by a quantity, the exact quotient rounded commercially to four decimals.
    friend Currency operator/(Currency a, qint64 divisor);
    friend Currency operator/(Currency a, double divisor);
    // Overloads for plain int literals, which would otherwise be ambiguous.
    friend Currency operator*(Currency a, int quantity) { return a * qint64(quantity); }
    friend Currency operator*(int quantity, Currency a) { return a * qint64(quantity); }
    friend Currency operator/(Currency a, int divisor) { return a / qint64(divisor); }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 value)
        : value_(value)
    { }
    qint64 value_ = 0;
};

// The number a variant holds as a number: any integer or floating type, or a Currency. Nullopt
// for every other type, texts of digits included.
std::optional<double> numericValue(const QVariant &value);

} // namespace text

Q_DECLARE_METATYPE(text::Currency)
