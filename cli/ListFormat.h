#pragma once

#include <optional>
#include <string_view>

namespace quorvel {

// The output formats of the commands that print tables; kept apart from the classful table
// writer so that the classless commands need none of the classful declarations.
enum class ListFormat { Text, Csv, Json };

// "text", "csv" or "json"; nothing for any other name.
std::optional<ListFormat> ParseListFormat(std::string_view name);

} // namespace quorvel
