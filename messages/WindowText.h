#pragma once

#include <string>

#include "problem/Problem.h"

namespace quorvel {

// A problem in the windows' words: Chinese, exactly as the windows have always shown it.
std::string WindowText(const Problem& problem);

} // namespace quorvel
