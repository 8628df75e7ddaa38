#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Console.h"
#include "ListFormat.h"

namespace quorvel::cli {

// `--format NAME` or `--format=NAME`, anywhere after the command, at most once; the other
// arguments are left in `positional` in their order. Returns the problem when the option is
// malformed.
std::optional<std::string> TakeFormat(Args args, std::vector<std::string_view>& positional,
                                      ListFormat& format);

} // namespace quorvel::cli
