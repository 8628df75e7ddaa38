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

inline bool IsAscii(std::string_view text)
{
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Length of a UTF-8 sequence by its lead byte; a stray byte counts as one character.
inline std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    return 1;
}

// How much of text ends on a character boundary; the rest is the start of a character whose
// remaining bytes are still to come, as when text arrives in chunks.
inline std::size_t CompletePrefix(std::string_view text)
{
    const std::size_t n = text.size();
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(text[n - back]);
        if ((c & 0xC0) != 0x80)
            return back < SequenceLength(c) ? n - back : n;
    }
    return n;
}

} // namespace quorvel
