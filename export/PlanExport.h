#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plan/Plan.h"

namespace quorvel {

// Why an export failed. `error` is the system's error number when the system refused (0 when
// the refusal is the exporter's own, such as a plan too long for one worksheet), so that a
// window can word it in the user's character set; `reason` says it in Chinese, UTF-8.
struct ExportFailure {
    int error = 0;
    std::string reason;
};

// The exports of the address plan window. Each writes the rows of the whole plan (`top` is
// kNoBlock) or of the subtree of the block `top`, in address order with the group path, to
// `path` (the file system's own bytes). The file is written whole beside `path` and only then
// takes its name: on failure the old file is untouched, no partial file is left, and the
// reason comes back. Nothing on success. Both may take a second for a million blocks, so a
// window runs them off its thread on a plan that does not change meanwhile.

// CSV, RFC 4180 (see PlanCsvText).
std::optional<ExportFailure> ExportPlanCsv(const Plan& plan, BlockId top, const std::string& path);

// An Excel workbook (.xlsx) of one sheet: a frozen header of the tree table's columns, each row
// filled with its block's colour in a text colour readable on it, groups bold, free space grey.
// At most kMaxWorkbookRows rows, the sheet's limit; a larger plan is refused (CSV takes it).
// `write` writes the workbook (WritePlanWorkbook, or the same function from the workbook
// module); without one the export fails, saying so.
using WorkbookWriter =
    std::function<std::optional<std::string>(const Plan& plan, BlockId top, const char* path)>;
std::optional<ExportFailure> ExportPlanWorkbook(const Plan& plan, BlockId top,
                                                const std::string& path,
                                                const WorkbookWriter& write);

} // namespace quorvel
