#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "plan/Plan.h"

namespace quorvel::cli {

// The file's bytes, read no further than the largest plan the reader takes (one byte more, so
// that a larger file is refused as such rather than cut), or why it could not be read. "-" is
// `in`, so that a plan written by another command can be piped in.
std::variant<std::string, std::string> ReadWhole(std::string_view path, std::FILE* in);

// The plan in the file, or the message that refuses it: the reader's reason with its JSON path,
// after the file's name.
std::variant<Plan, std::string> ReadPlanFile(std::string_view path, std::FILE* in);

} // namespace quorvel::cli
