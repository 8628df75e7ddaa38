#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <optional>
#include <variant>

#include "CommandLine.h"
#include "Console.h"
#include "plan/Plan.h"

namespace quorvel::cli {

// The plan in the file ("-": `in`), or the message that refuses it: the reader's reason with its
// JSON path, after the file's name. A file larger than the reader takes is refused by its size
// before it is read.
std::variant<Plan, std::string> ReadPlanFile(std::string_view path, std::FILE* in);

// The plan in the file named by the command's one operand ("-": standard input), or the exit
// status of its refusal, already said on standard error.
std::variant<Plan, int> OpenPlanFile(const CommandLine& line, const Console& console);

// The block `--in` names: a network of the plan, or the one block with that name. Nothing, with
// the reason in `why`, when there is no such block or the name is on more than one.
BlockId FindBlock(const Plan& plan, std::string_view text, std::string& why);

// Replaces the file by the plan, written whole beside it and renamed over it (ReplaceFile), so
// that a failure leaves the old file as it was. The reason on failure, nothing on success.
std::optional<std::string> ReplacePlanFile(std::string_view path, const Plan& plan);

} // namespace quorvel::cli
