#include "platform/text/currency.h"

#include "platform/text/vb.h"
#include "platform/text/zeichen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace text {

namespace {

using Wide = __int128;

constexpr qint64 Min = std::numeric_limits<qint64>::min();
constexpr qint64 Max = std::numeric_limits<qint64>::max();

Wide pow10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::optional<qint64> narrow(Wide v)
{
    if (v < Wide(Min) || v > Wide(Max))
        return std::nullopt;
    return static_cast<qint64>(v);
}

qint64 narrowOrThrow(Wide v)
{
    const auto n = narrow(v);
    if (!n)
        throw CurrencyOverflow("Currency overflow");
    return *n;
}

// a / b rounded half away from zero; b != 0, |b| below 2^126.
Wide divideCommercial(Wide a, Wide b)
{
    Wide q = a / b;
    const Wide r = a % b;
    const Wide absR = r < 0 ? -r : r;
    const Wide absB = b < 0 ? -b : b;
    if (absR >= absB - absR)
        q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

// A finite double as mantissa * 10^exponent, with the mantissa of at most 15 significant digits.
struct Decimal
{
    Wide mantissa = 0;
    int exponent = 0;
};

Decimal decimalOf(double value)
{
    if (value == 0)
        return {};
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const std::size_t e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    int exponent = std::stoi(s.substr(e + 1)) - int(digits.size()) + 1;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    Wide m = 0;
    for (char c : digits)
        m = m * 10 + (c - '0');
    return {value < 0 ? -m : m, exponent};
}

// Ten-thousandths of sign, integer digits and decimal digits; beyond four decimals rounded
// half away from zero. No value when out of range.
std::optional<Currency> fromDigits(bool negative, const std::string &intDigits,
                                   const std::string &fracDigits)
{
    Wide v = 0;
    for (char c : intDigits) {
        v = v * 10 + (c - '0');
        if (v > Wide(Max) + 1)
            return std::nullopt;
    }
    for (std::size_t i = 0; i < 4; ++i)
        v = v * 10 + (i < fracDigits.size() ? fracDigits[i] - '0' : 0);
    if (fracDigits.size() > 4 && fracDigits[4] >= '5')
        ++v;
    const auto n = narrow(negative ? -v : v);
    if (!n)
        return std::nullopt;
    return Currency::fromTenThousandths(*n);
}

// Splits an ASCII number text into sign, integer and decimal digits. `point` is the decimal
// separator, `group` the thousands separator (0: none); groups must be of three. No value on
// anything else.
std::optional<NumberParts> splitNumber(const QString &text, char point, char group)
{
    const std::optional<std::string> ascii = trimmedAscii(text);
    if (!ascii)
        return std::nullopt;
    const std::string &s = *ascii;
    std::size_t pos = 0;
    std::optional<NumberParts> p = readNumberParts(s, pos, point, group);
    if (pos != s.size())
        return std::nullopt;
    return p;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    // Beyond this no double can be in range; the exact limit is checked on the digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    const Decimal d = decimalOf(value);
    const int shift = d.exponent + 4;
    if (shift < -36)
        return Currency(); // less than half a ten-thousandth
    const Wide v =
        shift >= 0 ? d.mantissa * pow10(shift) : divideCommercial(d.mantissa, pow10(-shift));
    const auto n = narrow(v);
    if (!n)
        return std::nullopt;
    return Currency(*n);
}

std::optional<Currency> Currency::fromGermanText(const QString &text)
{
    const auto number = CDbl(text);
    if (!number)
        return std::nullopt;
    // Plain forms are read digit by digit, so no digit is lost to the double; CDbl's exponent
    // form goes by its value.
    if (const auto p = splitNumber(text, ',', '.'))
        return fromDigits(p->negative, p->intDigits, p->fracDigits);
    return fromDouble(*number);
}

std::optional<Currency> Currency::fromGermanInput(const QString &text)
{
    const auto p = splitNumber(text, ',', '.');
    // A comma with no decimal after it is an unfinished input ("5,"), not 5.
    if (!p || (p->fracDigits.empty() && text.trimmed().endsWith(QLatin1Char(','))))
        return std::nullopt;
    // Thousands begin with a digit that counts: "0.125" is no way to write 125.
    if (text.contains(QLatin1Char('.')) && p->intDigits.size() > 1 && p->intDigits.front() == '0')
        return std::nullopt;
    return fromDigits(p->negative, p->intDigits, p->fracDigits);
}

std::optional<Currency> Currency::fromText(const QString &text)
{
    const auto p = splitNumber(text, '.', 0);
    if (!p)
        return std::nullopt;
    return fromDigits(p->negative, p->intDigits, p->fracDigits);
}

std::optional<Currency> Currency::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        bool ok = false;
        const qint64 units = value.toLongLong(&ok);
        if (!ok || (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(Max)))
            return std::nullopt;
        const auto n = narrow(Wide(units) * Scale);
        return n ? std::optional(Currency(*n)) : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return fromText(value.toString());
    default:
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value.value<Currency>();
        return std::nullopt;
    }
}

double Currency::toDouble() const
{
    // Through the exact text: the nearest double also where the ten-thousandths exceed 2^53.
    const std::string s = toText().toStdString();
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

QVariant Currency::toVariant() const
{
    return QVariant::fromValue(*this);
}

QString Currency::toGermanText(int decimals, bool grouping) const
{
    decimals = std::clamp(decimals, 0, 4);
    // Rounded here rather than by rounded(): the largest amounts round beyond the range.
    const Wide step = pow10(4 - decimals);
    const Wide r = divideCommercial(value_, step) * step;
    const Wide magnitude = r < 0 ? -r : r;
    std::string intPart = std::to_string(qint64(magnitude / Scale));
    std::string frac = std::to_string(qint64(magnitude % Scale));
    frac = std::string(4 - frac.size(), '0') + frac;
    frac.resize(std::size_t(decimals));
    if (grouping) {
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(std::size_t(i), 1, '.');
    }
    std::string out(r < 0 ? "-" : "");
    out += intPart;
    if (!frac.empty()) {
        out += ',';
        out += frac;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString Currency::toText() const
{
    const Wide magnitude = value_ < 0 ? -Wide(value_) : Wide(value_);
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
    std::string out(value_ < 0 ? "-" : "");
    out += std::to_string(qint64(magnitude / Scale));
    std::string frac = std::to_string(qint64(magnitude % Scale));
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

Currency Currency::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Wide step = pow10(4 - decimals);
    return Currency(narrowOrThrow(divideCommercial(value_, step) * step));
}

Currency Currency::operator-() const
{
    return Currency(narrowOrThrow(-Wide(value_)));
}

Currency &Currency::operator+=(Currency other)
{
    value_ = narrowOrThrow(Wide(value_) + other.value_);
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    value_ = narrowOrThrow(Wide(value_) - other.value_);
    return *this;
}

Currency operator*(Currency a, qint64 quantity)
{
    return Currency(narrowOrThrow(Wide(a.value_) * quantity));
}

Currency operator*(Currency a, double quantity)
{
    if (!std::isfinite(quantity))
        throw std::domain_error("Currency times a quantity that is no number");
    const Decimal q = decimalOf(quantity);
    if (a.value_ == 0 || q.mantissa == 0)
        return Currency();
    const Wide product = Wide(a.value_) * q.mantissa; // below 10^34
    if (q.exponent >= 0) {
        // |product| >= 1 here, so each further factor of ten only grows it.
        if (q.exponent > 19 || product > Wide(Max) || product < Wide(Min))
            throw CurrencyOverflow("Currency overflow");
        return Currency(narrowOrThrow(product * pow10(q.exponent)));
    }
    if (q.exponent < -36)
        return Currency(); // less than half a ten-thousandth
    return Currency(narrowOrThrow(divideCommercial(product, pow10(-q.exponent))));
}

Currency operator/(Currency a, qint64 divisor)
{
    if (divisor == 0)
        throw std::domain_error("Currency divided by zero");
    return Currency(narrowOrThrow(divideCommercial(a.value_, divisor)));
}

Currency operator/(Currency a, double divisor)
{
    return a.dividedBy(divisor, 4);
}

Currency Currency::dividedBy(double divisor, int decimals) const
{
    if (!std::isfinite(divisor) || divisor == 0)
        throw std::domain_error("Currency divided by zero or by no number");
    decimals = std::clamp(decimals, 0, 4);
    if (value_ == 0)
        return Currency();
    // value / (m * 10^e) in steps of 10^-decimals: value * 10^-e / (m * 10^(e' + 4 - decimals)).
    const Decimal d = decimalOf(divisor);
    const int stepExponent = 4 - decimals;
    Wide numerator = value_;
    Wide denominator = d.mantissa * pow10(stepExponent);
    if (d.exponent > 0) {
        if (d.exponent + stepExponent > 20)
            return Currency(); // |value| < 10^19 is less than half of the divisor
        denominator *= pow10(d.exponent);
    } else if (d.exponent < 0) {
        // A numerator beyond 2^126 means a quotient far beyond the range (the mantissa is
        // below 10^15).
        const Wide magnitude = numerator < 0 ? -numerator : numerator;
        if (d.exponent < -37 || magnitude > (Wide(1) << 126) / pow10(-d.exponent))
            throw CurrencyOverflow("Currency overflow");
        numerator *= pow10(-d.exponent);
    }
    const Wide steps = divideCommercial(numerator, denominator);
    if (steps > Wide(Max) || steps < Wide(Min))
        throw CurrencyOverflow("Currency overflow");
    return Currency(narrowOrThrow(steps * pow10(stepExponent)));
}

std::optional<double> numericValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toDouble();
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    return std::nullopt;
}

} // namespace text
