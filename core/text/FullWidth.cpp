/*
 * Rewrites UTF-8 text byte by byte, replacing each mapped character's whole sequence with one
 * ASCII byte and copying every other byte unchanged, so the result is never longer than the input.
 */
#include "text/FullWidth.h"

namespace quorvel {

std::string NarrowWidth(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // Every character mapped here is three bytes in UTF-8 (EF BC xx, EF BD xx, E3 80 80,
        // E3 80 82) or two (C2 A0).
        if (b0 == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0) {
            out += ' ';
            ++i;
            continue;
        }
        if ((b0 == 0xEF || b0 == 0xE3) && i + 2 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            // Three-byte decoding: EF BC 91 gives U+FF11, the full-width 1, which maps to 0x31.
            const char32_t c =
                (char32_t{b0} & 0x0F) << 12 | (char32_t{b1} & 0x3F) << 6 | (char32_t{b2} & 0x3F);
            const bool wellFormed = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80;
            if (wellFormed && c >= 0xFF01 && c <= 0xFF5E) {
                out += static_cast<char>(c - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
            if (wellFormed && (c == 0x3000 || c == 0x3002)) {
                out += c == 0x3000 ? ' ' : '.';
                i += 2;
                continue;
            }
        }
        // Any other byte, including the continuation bytes of characters left alone, is copied as
        // it is.
        out += static_cast<char>(b0);
    }
    return out;
}

} // namespace quorvel
