#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorvel::cli {

// The header line of a csv table: the names, comma-separated, CR LF (RFC 4180).
inline std::string CsvHeaderLine(std::span<const std::string_view> names)
{
    std::string line;
    for (const std::string_view name : names) {
        if (!line.empty())
            line += ',';
        line += name;
    }
    return line.append("\r\n");
}

// The constant text around a json member's name: `before`, the name in quotes and its colon,
// then `after` (the opening quote of a text value, or a value itself). Field names need no
// escaping.
inline std::string JsonKey(std::string_view before, std::string_view name,
                           std::string_view after = {})
{
    std::string text(before);
    return text.append(1, '"').append(name).append("\":").append(after);
}

} // namespace quorvel::cli
