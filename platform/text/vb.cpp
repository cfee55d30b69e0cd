/*
 * Converts numbers, dates and booleans to and from text by VB's rules with German separators. Val
 * and CDbl both split their text with readNumberParts, rebuild it in C form and hand it to
 * parseCNumber, so the system locale plays no part. Val takes the longest usable beginning and
 * falls back to 0, while CDbl refuses a text it cannot use whole. The text forms of CInt and CLng,
 * and IsNumeric, build on CDbl, as IsDate does on CDate. Number output starts from at most 15
 * significant digits, which hides binary noise such as that in 0.1 + 0.2.
 */
#include "platform/text/vb.h"

#include "platform/text/zeichen.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace text {

namespace {

// Parses a plain C-locale number text; no value when it is out of the double range.
std::optional<double> parseCNumber(const std::string &s)
{
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v + 0.0; // no negative zero
}

// "&H..." / "&O..." after the "&": VB gives a 16-bit value where it fits, else a 32-bit one.
double valRadix(const std::string &s, std::size_t pos)
{
    if (pos >= s.size())
        return 0;
    const char kind = s[pos];
    const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    if (base == 0)
        return 0;
    std::uint64_t v = 0;
    for (++pos; pos < s.size(); ++pos) {
        int d = -1;
        const char c = s[pos];
        if (isDigit(c))
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        // Ends the number at the first character that is no digit of the base: "&O18" gives 1.
        if (d < 0 || d >= base)
            break;
        v = v * base + d;
        // Checking after each digit keeps v below 2^32 before the next multiplication, so the
        // 64-bit value cannot wrap.
        if (v > 0xFFFFFFFFu)
            return 0; // VB's overflow
    }
    // The casts bring in the sign: "&HFFFF" gives -1, "&H10000" gives 65536 and "&HFFFFFFFF" gives
    // -1 again.
    if (v <= 0xFFFFu)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Half to even at the integer, exactly (x - floor(x) is exact for doubles).
double roundHalfEvenToInteger(double x)
{
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5)
        return f + 1;
    if (d < 0.5)
        return f;
    // Exactly half: the even neighbour wins, so 2.5 gives 2, 3.5 gives 4 and -2.5 (floor -3) gives
    // -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

QString generalNumberText(double value, QChar point)
{
    // Also catches -0.0, which to_chars would write as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (point != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), point);
    return s;
}

QDateTime makeDateTime(const QDate &date, int h, int m, int s)
{
    const QTime time(h, m, s);
    // QDateTime takes an invalid time as midnight, so a time such as 25:00 has to be refused here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

// Reads from pos and leaves pos at the first character it did not use; the caller decides whether
// a remainder is allowed. pos may have moved even when there is no result.
std::optional<NumberParts> readNumberParts(const std::string &s, std::size_t &pos, char point,
                                           char group)
{
    NumberParts p;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        p.negative = s[pos++] == '-';
    int run = 0;
    bool grouped = false;
    while (pos < s.size()) {
        if (isDigit(s[pos])) {
            p.intDigits.push_back(s[pos++]);
            ++run;
        } else if (group && s[pos] == group) {
            // The first group has one to three digits, each later one exactly three: "1.234.567"
            // passes, "1234.567" fails here with a run of 4.
            if (run == 0 || (grouped ? run != 3 : run > 3))
                return std::nullopt;
            grouped = true;
            run = 0;
            ++pos;
        } else {
            break;
        }
    }
    // The last group has no separator after it to trigger the check above; this refuses "12.34"
    // and "1.".
    if (grouped && run != 3)
        return std::nullopt;
    // A separator without decimals is consumed too, so "5," reads as 5 with empty fracDigits.
    if (pos < s.size() && s[pos] == point) {
        ++pos;
        while (pos < s.size() && isDigit(s[pos]))
            p.fracDigits.push_back(s[pos++]);
    }
    if (p.intDigits.empty() && p.fracDigits.empty())
        return std::nullopt;
    return p;
}

double Val(const QString &text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Blanks are skipped inside the number as well: "1 234" gives 1234.
        if (u == ' ' || u == '\t' || u == '\n')
            continue;
        if (u > 0x7F)
            break; // cannot continue a number
        s.push_back(static_cast<char>(u));
    }
    if (!s.empty() && s[0] == '&')
        return valRadix(s, 1);

    std::size_t pos = 0;
    const std::optional<NumberParts> parts = readNumberParts(s, pos, '.', 0);
    if (!parts)
        return 0;
    std::string number = parts->cText();
    // The exponent is collected apart and added only once it has a digit, so "5E" and "5E+" give
    // 5. "D" becomes "e", the only form parseCNumber needs to know.
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
        std::size_t p = pos + 1;
        std::string exponent = "e";
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            exponent.push_back(s[p++]);
        if (p < s.size() && isDigit(s[p])) {
            while (p < s.size() && isDigit(s[p]))
                exponent.push_back(s[p++]);
            number += exponent;
        }
    }
    return parseCNumber(number).value_or(0.0);
}

std::optional<double> CDbl(const QString &text)
{
    const std::optional<std::string> ascii = trimmedAscii(text);
    if (!ascii)
        return std::nullopt;
    const std::string &s = *ascii;
    std::size_t pos = 0;
    // German form: "," before the decimals, "." only between groups of three.
    const std::optional<NumberParts> parts = readNumberParts(s, pos, ',', '.');
    if (!parts)
        return std::nullopt;
    std::string number = parts->cText();
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        ++pos;
        number.push_back('e');
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            number.push_back(s[pos++]);
        // Unlike in Val, an exponent letter without digits makes the whole text invalid.
        if (pos >= s.size() || !isDigit(s[pos]))
            return std::nullopt;
        while (pos < s.size() && isDigit(s[pos]))
            number.push_back(s[pos++]);
    }
    if (pos != s.size())
        return std::nullopt;
    return parseCNumber(number);
}

bool IsNumeric(const QString &text)
{
    return CDbl(text).has_value();
}

std::optional<int> CInt(double value)
{
    const double r = roundHalfEvenToInteger(value);
    // Tested after rounding, so 32767.5 becomes 32768 and is refused. The negated form also
    // refuses NaN, for which both comparisons are false.
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<int>(r);
}

std::optional<int> CInt(const QString &text)
{
    const auto v = CDbl(text);
    return v ? CInt(*v) : std::nullopt;
}

std::optional<qint32> CLng(double value)
{
    const double r = roundHalfEvenToInteger(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<qint32>(r);
}

std::optional<qint32> CLng(const QString &text)
{
    const auto v = CDbl(text);
    return v ? CLng(*v) : std::nullopt;
}

QString CStr(double value)
{
    return generalNumberText(value, QLatin1Char(','));
}

QString numberText(double value)
{
    return generalNumberText(value, QLatin1Char('.'));
}

QString formatNumber(double value, int decimals, bool grouping)
{
    // roundCommercial returns the value unrounded for decimals outside 0 to 15, so the clamp must
    // come first.
    decimals = std::clamp(decimals, 0, 15);
    double r = roundCommercial(value, decimals);
    if (r == 0)
        r = 0; // drops the sign of -0
    // The largest double has 309 integer digits; with sign, point and 15 decimals that makes 326
    // characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return generalNumberText(r, QLatin1Char(','));
    std::string s(buf, res.ptr);
    std::string sign;
    // The sign is set aside so that grouping counts digits only; otherwise "-123456" would become
    // "-.123.456".
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    const std::size_t point = s.find('.');
    std::string intPart = s.substr(0, point);
    const std::string frac = point == std::string::npos ? std::string() : s.substr(point + 1);
    if (grouping) {
        // Working from the right keeps the remaining positions valid: 1234567 gets its points at
        // 4, then at 1.
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(std::size_t(i), 1, '.');
    }
    std::string out = sign + intPart;
    if (!frac.empty())
        out += ',' + frac;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double roundCommercial(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0 || decimals < 0 || decimals > 15)
        return value;
    // 15 significant digits: "d.dddddddddddddde+XX".
    char buf[64];
    const double magnitude = std::fabs(value);
    // Decimal digits decide the rounding, not the binary value: 2.675 is stored slightly below
    // that, but its 15 digits read 2.67500000000000. With two decimals keep is 3, n is 267, the
    // next digit 5 lifts it to 268, and "268e-2" gives 2.68.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const std::size_t e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    const int exponent = std::stoi(s.substr(e + 1));
    // Digit i has the place value 10^(exponent - i); keep those down to 10^-decimals.
    const int keep = exponent + decimals + 1;
    std::string number;
    // No digit lies beyond the wanted decimals, so the 15 digits are only put back together with
    // their exponent.
    if (keep >= int(digits.size())) {
        number = digits + 'e' + std::to_string(exponent - int(digits.size()) + 1);
    } else if (keep < 0) {
        // The first digit lies at least two places below the last decimal kept, as in 0.004 with
        // one decimal, so it cannot round up.
        return 0.0;
    } else {
        // With keep 0 the first digit alone decides: 0.006 with two decimals starts at n = 0 and
        // becomes 1, giving 0.01.
        std::uint64_t n = keep == 0 ? 0 : std::stoull(digits.substr(0, std::size_t(keep)));
        if (digits[std::size_t(keep)] >= '5')
            ++n;
        if (n == 0)
            return 0.0;
        number = std::to_string(n) + "e-" + std::to_string(decimals);
    }
    // Close to the largest double, the 15-digit form can round up out of range; the unrounded
    // magnitude is kept then.
    const double rounded = parseCNumber(number).value_or(magnitude);
    return value < 0 ? -rounded : rounded;
}

QDate vbZeroDate()
{
    return QDate(1899, 12, 30);
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString dateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    // This test comes before the midnight test, so the zero date at midnight shows as "00:00:00"
    // and not as a date.
    if (value.date() == vbZeroDate())
        return timeText(value.time());
    if (value.time() == QTime(0, 0))
        return dateText(value.date());
    return dateText(value.date()) + QLatin1Char(' ') + timeText(value.time());
}

QString boolText(bool value)
{
    return value ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

std::optional<QDateTime> CDate(const QString &text)
{
    static const QRegularExpression german(QStringLiteral(
        R"(^([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4}|[0-9]{2})(?:[ \t]+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$)"));
    static const QRegularExpression timeOnly(
        QStringLiteral(R"(^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$)"));

    const QString t = text.trimmed();
    QDateTime result;
    if (const auto m = german.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years below 30 fall in the 2000s: 29 gives 2029, 30 gives 1930. The length is
        // tested, not the value, so "0029" stays year 29.
        if (m.capturedLength(3) == 2)
            year += year < 30 ? 2000 : 1900;
        // Groups missing from the text convert to 0, so a date alone gets midnight.
        result = makeDateTime(QDate(year, m.captured(2).toInt(), m.captured(1).toInt()),
                              m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto m = iso.match(t); m.hasMatch()) {
        result =
            makeDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                         m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto m = timeOnly.match(t); m.hasMatch()) {
        // A time alone is put on the zero date, which dateTimeText recognises and leaves out
        // again.
        result = makeDateTime(vbZeroDate(), m.captured(1).toInt(), m.captured(2).toInt(),
                              m.captured(3).toInt());
    }
    // Covers both a text matching no pattern, where result was never set, and an impossible date
    // such as 31.02.2024.
    if (!result.isValid())
        return std::nullopt;
    return result;
}

bool IsDate(const QString &text)
{
    return CDate(text).has_value();
}

} // namespace text
