#pragma once

// Pieces of the number conversions shared by the VB conversions and Currency.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace text {

// Only the ASCII digits count, whatever the locale says.
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text without surrounding blanks, when it is ASCII only (a number text can be nothing else).
inline std::optional<std::string> trimmedAscii(const QString &text)
{
    std::string s;
    for (QChar c : text.trimmed()) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    return s;
}

// The leading part of an ASCII number text: sign, integer digits and decimal digits.
struct NumberParts
{
    bool negative = false;
    std::string intDigits, fracDigits;

    // As a C-locale number text ("-0.5"), for std::from_chars.
    std::string cText() const
    {
        return (negative ? std::string("-") : std::string())
            + (intDigits.empty() ? std::string("0") : intDigits) + '.'
            + (fracDigits.empty() ? std::string("0") : fracDigits);
    }
};

// Reads sign, integer digits and the decimal part from s at pos and moves pos behind them.
// `group` (0: none) may stand only between groups of three digits; `point` starts the decimals.
// No value when the grouping is wrong or no digit stands; what follows (an exponent, the end) is
// the caller's.
std::optional<NumberParts> readNumberParts(const std::string &s, std::size_t &pos, char point,
                                           char group);

} // namespace text
