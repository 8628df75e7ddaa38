#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel {

// The decimal text of every octet value followed by a dot, so that writing an address is four
// fixed-size copies instead of four number formattings: the hot path of every long list.
struct OctetText {
    char text[4];        // the digits, then '.'; a copy of all four bytes is always safe
    std::uint8_t length; // digits only
};

constexpr std::array<OctetText, 256> MakeOctetTexts()
{
    std::array<OctetText, 256> table{};
    for (int v = 0; v < 256; ++v) {
        OctetText& t = table[static_cast<std::size_t>(v)];
        int n = 0;
        if (v >= 100)
            t.text[n++] = static_cast<char>('0' + v / 100);
        if (v >= 10)
            t.text[n++] = static_cast<char>('0' + v / 10 % 10);
        t.text[n++] = static_cast<char>('0' + v % 10);
        t.text[n] = '.';
        t.length = static_cast<std::uint8_t>(n);
    }
    return table;
}

inline constexpr std::array<OctetText, 256> kOctetTexts = MakeOctetTexts();

} // namespace quorvel
