#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "plan/Plan.h"

namespace quorvel {

// A worksheet holds 1,048,576 rows; the header takes one.
inline constexpr std::size_t kMaxWorkbookRows = 1048575;

// The people's names of the workbook's columns, in order: the tree table's.
inline constexpr std::size_t kWorkbookColumns = 10;
extern const char* const kWorkbookHeader[kWorkbookColumns];

// Writes the rows of `top`'s subtree (every root's for kNoBlock) as a workbook at `path`,
// which it overwrites. Nothing on success, else why not (the library's own words, in English).
// Callers write to a temporary name: a failure can leave a part of the file at `path`.
std::optional<std::string> WritePlanWorkbook(const Plan& plan, BlockId top, const char* path);

} // namespace quorvel
