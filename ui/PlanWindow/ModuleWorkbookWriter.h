#pragma once

#include "PlanExport.h"

namespace quorvel {

// The workbook writer of the workbook module, loaded on the first call (any thread); empty
// when the module cannot be loaded, which the export then reports as its failure.
WorkbookWriter ModuleWorkbookWriter();

} // namespace quorvel
