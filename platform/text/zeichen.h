#pragma once

// Character classes of the conversions: only the ASCII digits count, whatever the locale says.

namespace text {

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace text
