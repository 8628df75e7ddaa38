#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvel {

// The texts one after the other, as a zero-terminated array made at compile time: a fixed text
// with a generated part (the version) that a table of const char* can point at.
template <std::size_t... Sizes> constexpr auto JoinText(const char (&... parts)[Sizes])
{
    std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
    std::size_t at = 0;
    for (std::string_view part : {std::string_view(parts, Sizes - 1)...})
        for (char c : part)
            joined[at++] = c;
    return joined;
}

} // namespace quorvel
