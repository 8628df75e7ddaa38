#pragma once

#include <string>

#include "plan/Plan.h"

// The workbook module's one function: writes the workbook of `top`'s subtree at `path` as
// WritePlanWorkbook does. False when written; true with the reason in `why` when not.
inline constexpr const char* kWorkbookModuleName = "quorvel-workbook";
inline constexpr const char* kWorkbookModuleEntry = "quorvel_write_plan_workbook";
using WriteWorkbookFunction = bool (*)(const quorvel::Plan* plan, quorvel::BlockId top,
                                       const char* path, std::string* why);
