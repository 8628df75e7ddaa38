#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// Characters as the user sees them in a box, not bytes: every UTF-8 byte that does not continue
// a sequence starts a code point.
inline std::size_t CodePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace quorvel
