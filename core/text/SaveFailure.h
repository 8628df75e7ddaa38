#pragma once

#include <optional>

#include "problem/Problem.h"

namespace quorvel {

// Why a file could not be written, for the failures a user can do something about: no
// permission, a folder of that name, a full disk, a read-only file system. Nothing for any other
// error number; the system's own text says it better than a guess would.
std::optional<Problem> SaveFailureReason(int errorNumber);

} // namespace quorvel
