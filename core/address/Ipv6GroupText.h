#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvel {

// Tables for writing IPv6 groups: long lists write millions of addresses, so a group's text and
// the place of "::" are looked up, not worked out, and written with stores of fixed size.

// The two lower-case hex digits of every byte, in memory order.
constexpr std::array<std::uint16_t, 256> MakeHexPairs()
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<std::uint16_t, 256> pairs{};
    for (unsigned b = 0; b < 256; ++b)
        pairs[b] =
            std::endian::native == std::endian::little
                ? static_cast<std::uint16_t>(static_cast<unsigned char>(kDigits[b >> 4]) |
                                             static_cast<unsigned char>(kDigits[b & 0xF]) << 8)
                : static_cast<std::uint16_t>(static_cast<unsigned char>(kDigits[b >> 4]) << 8 |
                                             static_cast<unsigned char>(kDigits[b & 0xF]));
    return pairs;
}

inline constexpr std::array<std::uint16_t, 256> kHexPairs = MakeHexPairs();

// The groups below 0x1000 (one to three digits) with their colon, ready to copy: 32 KiB.
struct ShortGroup {
    char text[7];
    std::uint8_t length; // digits and colon
};
static_assert(sizeof(ShortGroup) == 8);

constexpr std::array<ShortGroup, 0x1000> MakeShortGroups()
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<ShortGroup, 0x1000> groups{};
    for (unsigned g = 0; g < 0x1000; ++g) {
        ShortGroup& s = groups[g];
        const unsigned digits = g >= 0x100 ? 3 : g >= 0x10 ? 2 : 1;
        for (unsigned k = 0; k < digits; ++k)
            s.text[k] = kDigits[(g >> (4 * (digits - 1 - k))) & 0xF];
        s.text[digits] = ':';
        s.length = static_cast<std::uint8_t>(digits + 1);
    }
    return groups;
}

inline constexpr std::array<ShortGroup, 0x1000> kShortGroups = MakeShortGroups();

// One 16-bit group without leading zeros, and the colon after it, as one 8-byte store (the bytes
// after the colon are overwritten by what follows). Returns the end after the colon.
inline char* PutGroup(char* out, unsigned group)
{
    if (group < 0x1000) {
        const ShortGroup& s = kShortGroups[group];
        std::memcpy(out, &s, sizeof s);
        return out + s.length;
    }
    const std::uint16_t first = kHexPairs[group >> 8];
    const std::uint16_t second = kHexPairs[group & 0xFF];
    std::memcpy(out, &first, 2);
    std::memcpy(out + 2, &second, 2);
    out[4] = ':';
    return out + 5;
}

// For every set of zero groups (bit k: group k is zero), the run that "::" replaces: the
// longest, the first of equal ones, and only when longer than one group (RFC 5952, 4.2).
struct ZeroRun {
    std::uint8_t start = 8;
    std::uint8_t length = 0;
};

constexpr std::array<ZeroRun, 256> MakeZeroRuns()
{
    std::array<ZeroRun, 256> runs{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        ZeroRun best;
        for (unsigned i = 0; i < 8;) {
            unsigned j = i;
            while (j < 8 && (mask >> j & 1))
                ++j;
            if (j - i >= 2 && j - i > best.length)
                best = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j - i)};
            i = j == i ? i + 1 : j;
        }
        runs[mask] = best;
    }
    return runs;
}

inline constexpr std::array<ZeroRun, 256> kZeroRuns = MakeZeroRuns();

} // namespace quorvel
