#pragma once

#include "Console.h"

namespace quorvel::cli {

// One function per subcommand; each gets the arguments after its name. They return the exit
// status: 0 done, 1 refused (message on standard error), 2 malformed command line.
int PlanCommand(Args args, const Console& console);
int ListCommand(Args args, const Console& console);
int ReverseCommand(Args args, const Console& console);
int MaskCommand(Args args, const Console& console);
int NumberCommand(Args args, const Console& console);
int HelpCommand(Args args, const Console& console);
int VersionCommand(Args args, const Console& console);

// The classless commands: any address, any prefix, IPv4 and IPv6.
int InfoCommand(Args args, const Console& console);
int SplitCommand(Args args, const Console& console);
int VlsmCommand(Args args, const Console& console);
int SummarizeCommand(Args args, const Console& console);

} // namespace quorvel::cli
