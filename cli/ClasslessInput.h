#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Console.h"

namespace quorvel::cli {

// Longest line read from standard input; a longer one is refused with its number.
constexpr std::size_t kMaxLineBytes = 4096;

// Calls `line` with every line of the stream and its number (from 1), without the line end
// (LF or CR LF) and without a UTF-8 byte order mark at the start. Stops at the first problem
// the callback returns, or at a line that is too long, a NUL byte or a read error, and returns
// that problem with the line number in it.
using LineHandler = std::function<std::optional<std::string>(std::string_view, std::size_t)>;
std::optional<std::string> ReadLines(std::FILE* in, const LineHandler& line);

// Calls `add` with every argument or, when there are none, with every line of `in`, and stops at
// the first problem: `add` gives the bare reason, which comes back with the argument or the line
// number in front of it.
using ItemHandler = std::function<std::optional<std::string>(std::string_view)>;
std::optional<std::string> ReadItems(std::span<const std::string_view> args, std::FILE* in,
                                     const ItemHandler& add);

// "line N: reason", in the user's language
std::string AtLine(std::size_t number, std::string_view reason);

// True when the text is valid UTF-8 without control characters: safe to print in every format.
bool IsPrintableUtf8(std::string_view text);

} // namespace quorvel::cli
