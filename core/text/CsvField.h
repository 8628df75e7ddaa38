#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A field of an RFC 4180 CSV line: a field holding a comma, a quote or a line break is quoted,
// its quotes doubled; any other goes out as it is.
inline void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

} // namespace quorvel
