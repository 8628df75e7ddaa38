#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "CommandLine.h"
#include "Console.h"
#include "plan/Plan.h"

namespace quorvel::cli {

// The plan in the file named by the one operand, or the exit status of its refusal (the
// message is already on standard error). A FILE of "-" is standard input.
std::variant<Plan, int> OpenPlan(const CommandLine& line, const Console& console);

// The block `--in` names: a network of the plan, or the one block with that name. Nothing, with
// the reason in `why`, when there is no such block or the name is on more than one.
BlockId FindBlock(const Plan& plan, std::string_view text, std::string& why);

// Replaces the file by the plan: written whole to a new file beside it, flushed to the disk,
// then renamed over it, so that a reader never sees half a plan and a failure leaves the old
// file as it was. The file keeps its permissions. The reason on failure, nothing on success.
std::optional<std::string> ReplacePlanFile(std::string_view path, const Plan& plan);

} // namespace quorvel::cli
