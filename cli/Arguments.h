#pragma once

#include <string>
#include <string_view>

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

} // namespace quorvel::cli
