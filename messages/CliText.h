#pragma once

#include <string>

#include "problem/Problem.h"

namespace quorvel {

// The message catalogue of quorvel-cli; bound to its directory by the tool at start-up.
inline constexpr const char* kCliTextDomain = "quorvel-cli";

// A problem in the command-line tool's words: an English sentence, translated through the
// quorvel-cli catalogue into the language the user's locale asks for.
std::string CliText(const Problem& problem);

} // namespace quorvel
