#pragma once

#include <string_view>

namespace quorvel {

// Blanks people leave around pasted or typed values: spaces, tabs and line ends.
inline std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// ASCII digits only: a full-width digit or a sign is not a number here.
inline bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace quorvel
