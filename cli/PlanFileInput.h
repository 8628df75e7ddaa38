#pragma once

#include <variant>

#include "CommandLine.h"
#include "Console.h"
#include "plan/Plan.h"

namespace quorvel::cli {

// The plan in the file named by the command's one operand ("-": standard input), or the exit
// status of its refusal, already said on standard error.
std::variant<Plan, int> OpenPlanFile(const CommandLine& line, const Console& console);

} // namespace quorvel::cli
