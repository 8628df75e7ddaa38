#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The dotted quad of `value` at `out`, written with four copies of four bytes: the last copy
// runs up to three bytes past the end of the text (a dot, then padding, when the last octet has
// fewer than three digits), so `out` needs room for 16 bytes whatever the address, and those
// bytes past the end are left with no meaning. Returns the end of the text.
inline char* PutDottedQuad(char* out, std::uint32_t value)
{
    for (int shift = 24; shift > 0; shift -= 8) {
        const OctetText& t = kOctetTexts[(value >> shift) & 0xFF];
        std::memcpy(out, t.text, 4); // the digits and the dot after them
        out += t.length + 1;
    }
    const OctetText& t = kOctetTexts[value & 0xFF];
    std::memcpy(out, t.text, 4);
    return out + t.length;
}

} // namespace quorvel
