#pragma once

#include <string>

#include "Commands.h"

namespace quorvel::cli {

// The short usage shown after a malformed command line: every command's synopsis.
std::string UsageText();

// The whole --help text.
std::string HelpText();

// `quorvel-cli COMMAND --help`: the command's synopsis, what it does and its options.
std::string CommandHelp(const Command& command);

} // namespace quorvel::cli
