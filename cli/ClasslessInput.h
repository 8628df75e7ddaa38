#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Console.h"
#include "problem/Problem.h"
#include "text/Codeset.h"

namespace quorvel::cli {

// Calls `add` with every argument or, when there are none, with every line of `in` (as the core's
// LineSplitter cuts them), and stops at the first problem: `add` gives the bare problem, which
// comes back worded with the argument or the line number in front of it. Lines may be comments
// ("#" first) or blank, which `add` skips; an argument that starts with "#" is refused. Lines are
// in the terminal's character set and reach `add` in UTF-8 (arguments are decoded already); a
// line that is not text in that set is refused.
using ItemHandler = std::function<std::optional<Problem>(std::string_view)>;
std::optional<std::string> ReadItems(std::span<const std::string_view> args, std::FILE* in,
                                     TextEncoding encoding, const ItemHandler& add);

// True when the text is valid UTF-8 without control characters: safe to print in every format.
bool IsPrintableUtf8(std::string_view text);

} // namespace quorvel::cli
