#pragma once

#include <cstddef>

#include "Console.h"
#include "plan/Plan.h"

namespace quorvel::cli {

// The plan's warnings on standard error, one a line with its block; returns how many.
std::size_t WarnAboutPlan(const Console& console, const Plan& plan);

} // namespace quorvel::cli
