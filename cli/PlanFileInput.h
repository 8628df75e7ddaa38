#pragma once

#include <cstdio>
#include <string>
#include <string_view>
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

} // namespace quorvel::cli
