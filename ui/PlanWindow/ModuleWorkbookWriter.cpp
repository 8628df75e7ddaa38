/*
 * Wraps the workbook module's writeWorkbook in a WorkbookWriter callable that captures the module
 * pointer and passes the plan, top block and path straight through.
 */
#include "ModuleWorkbookWriter.h"

#include "Modules.h"
#include "WorkbookModule.h"

namespace quorvel {

WorkbookWriter ModuleWorkbookWriter()
{
    IWorkbookModule* module = LoadModule<IWorkbookModule>(kWorkbookModuleName);
    if (!module)
        return {};
    return [module](const Plan& plan, BlockId top, const char* path) {
        return module->writeWorkbook(plan, top, path);
    };
}

} // namespace quorvel
