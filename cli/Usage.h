#pragma once

namespace quorvel::cli {

// The short usage shown after a malformed command line, and the whole --help text.
extern const char* const kUsage;
extern const char* const kHelp;

} // namespace quorvel::cli
