#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// A byte that continues a UTF-8 sequence rather than starting a code point.
inline bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters as the user sees them in a box, not bytes: every UTF-8 byte that does not continue
// a sequence starts a code point.
inline std::size_t CodePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        if (!IsContinuationByte(c))
            ++count;
    }
    return count;
}

} // namespace quorvel
