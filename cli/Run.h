#pragma once

#include "Console.h"

namespace quorvel::cli {

// The whole command line after the program name: picks the subcommand and runs it.
int Run(Args all, const Console& console);

} // namespace quorvel::cli
