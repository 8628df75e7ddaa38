#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Console.h"

namespace quorvel::cli {

// No octet, count or prefix is longer than this; a longer argument is refused before anything
// reads it, so no text typed on a command line can make the output grow with it.
constexpr std::size_t kMaxArgumentLength = 64;

// One UTF-8 sequence at the start of a text, read strictly: no overlong forms, no surrogates,
// nothing above U+10FFFF.
struct DecodedUtf8 {
    char32_t codePoint = 0;
    std::size_t length = 0; // 0: the byte at the start does not begin a valid sequence
};
DecodedUtf8 DecodeUtf8(std::string_view text);

// Text from the command line made safe to show on a terminal: control characters, bytes that do
// not form UTF-8 and the invisible characters that reorder a line are written as \xNN or
// \u{NNNN}, and a backslash as \\, so nothing typed can move the cursor or recolour the screen.
// Without the backslash rule it can run over a text that was escaped already and leave it as is.
std::string Escaped(std::string_view text, bool escapeBackslash = true);

// An argument as it appears inside a message: escaped, in quotes, cut after 64 bytes.
std::string Shown(std::string_view argument);

// "-x", "--name", "--name=value": anything that starts with '-' and is not a negative number,
// which stays an argument so that it can be refused for its value.
bool IsOptionLike(std::string_view argument);

// The options a command knows, and whether each takes a value ("--prefix 26" or "--prefix=26").
struct KnownOption {
    std::string_view name;
    bool takesValue = false;
};

struct SplitArguments {
    std::vector<std::string_view> positional;
    std::vector<std::pair<std::string_view, std::string_view>> options; // name, value
    std::optional<std::string> problem; // a malformed command line, for the usage error

    bool has(std::string_view name) const;
    std::optional<std::string_view> value(std::string_view name) const;
};

// Options may stand anywhere after the command, each at most once; an option the command does
// not know is a problem, never an argument.
SplitArguments SplitOptions(Args args, std::initializer_list<KnownOption> known);

// The first argument or option value above kMaxArgumentLength, as the refusal's message;
// nothing when all fit.
std::optional<std::string> TooLongArgument(const SplitArguments& split);

} // namespace quorvel::cli
