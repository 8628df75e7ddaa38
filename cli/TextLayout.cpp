/*
 * Measures UTF-8 text in terminal columns and pads it with spaces so that columns line up.
 * DisplayWidth decodes each code point and counts two columns for one in the wide ranges, one
 * otherwise. WriteLabelled measures every label first, then writes each value two columns past the
 * widest.
 */
#include "TextLayout.h"

#include <algorithm>

#include "ColourOption.h"

namespace quorvel::cli {

namespace {

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[k]);
        // The lead byte alone sets the sequence length; a sequence cut off at the end is read as
        // far as it goes, and the jump past the end stops the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t j = 1; j < length && k + j < utf8.size(); ++j)
            c = (c << 6) | (static_cast<unsigned char>(utf8[k + j]) & 0x3F);
        width += IsWide(c) ? 2 : 1;
        k += length;
    }
    return width;
}

void PutPadded(FastOutput& out, std::string_view text, std::size_t width)
{
    out.put(text);
    for (std::size_t w = DisplayWidth(text); w < width; ++w)
        out.put(' ');
}

void WriteLabelled(FastOutput& out, const std::vector<LabelledLine>& lines,
                   std::string_view labelStyle)
{
    std::size_t width = 0;
    for (const auto& [label, value] : lines)
        width = std::max(width, DisplayWidth(label));
    for (const auto& [label, value] : lines) {
        if (labelStyle.empty()) {
            PutPadded(out, label, width + 2);
        } else {
            out.put(labelStyle);
            out.put(label);
            out.put(escape::kReset);
            // Only the label is measured, not the escapes around it: labels of 5 and 3 columns
            // give 2 and 4 spaces of padding.
            PutPadded(out, {}, width + 2 - DisplayWidth(label));
        }
        out.put(value);
        out.put(kLineEnd);
    }
}

} // namespace quorvel::cli
