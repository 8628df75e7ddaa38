#include "Arguments.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace quorvel::cli {

namespace {

// Characters that change what a terminal shows without being seen: C0 and C1 controls, DEL,
// the line and paragraph separators and the bidirectional marks, embeddings and isolates.
bool IsHidden(char32_t cp)
{
    // 0x7F to 0x9F covers DEL and the C1 controls in one range.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void AppendHex(std::string& out, const char* format, unsigned value)
{
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    out.append(buffer, static_cast<std::size_t>(n));
}

} // namespace

DecodedUtf8 DecodeUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // byte(0) is read unchecked, so the text must not be empty; Escaped calls this only while text
    // is left.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte's high bits give the length and its low bits the start of the code point. min
    // rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    return {cp, length};
}

std::string Escaped(std::string_view text, bool escapeBackslash)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const DecodedUtf8 d = DecodeUtf8(text);
        if (d.length == 0) {
            // Only one bad byte is consumed, so a broken sequence never swallows the valid bytes
            // after it.
            AppendHex(out, "\\x%02x", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        if (d.codePoint == '\\' && escapeBackslash)
            out += "\\\\";
        else if (d.codePoint < 0x80 && IsHidden(d.codePoint))
            AppendHex(out, "\\x%02x", static_cast<unsigned>(d.codePoint));
        else if (IsHidden(d.codePoint))
            AppendHex(out, "\\u{%04X}", static_cast<unsigned>(d.codePoint));
        else
            out.append(text.substr(0, d.length));
        text.remove_prefix(d.length);
    }
    return out;
}

std::string Shown(std::string_view argument)
{
    // The cut is by bytes and may split a sequence; the stranded bytes then fail to decode and
    // show as \xNN.
    const bool cut = argument.size() > kMaxArgumentLength;
    std::string out(1, '"');
    out += Escaped(argument.substr(0, kMaxArgumentLength));
    out.push_back('"');
    if (cut)
        out.append("…");
    return out;
}

bool IsOptionLike(std::string_view argument)
{
    // A digit in second place keeps "-5" an argument, and a lone "-" is not an option either.
    return argument.size() >= 2 && argument[0] == '-' && (argument[1] < '0' || argument[1] > '9');
}

} // namespace quorvel::cli
