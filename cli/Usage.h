#pragma once

#include <string>
#include <string_view>

#include "Commands.h"

namespace quorvel::cli {

// The line after a malformed command line's problem, GNU tools' "Try 'quorvel-cli plan --help'.":
// the command's own help, or the whole help before a command is known.
std::string TryHelpText(std::string_view command);

// The whole --help text.
std::string HelpText();

// `quorvel-cli COMMAND --help`: the command's synopsis, what it does and its options.
std::string CommandHelp(const Command& command);

} // namespace quorvel::cli
