#include "ModuleWorkbookWriter.h"

#include "Modules.h"
#include "WorkbookModule.h"

namespace quorvel {

WorkbookWriter ModuleWorkbookWriter()
{
    const auto write = reinterpret_cast<WriteWorkbookFunction>(
        ModuleFunction(kWorkbookModuleName, kWorkbookModuleEntry));
    if (!write)
        return {};
    return [write](const Plan& plan, BlockId top, const char* path) -> std::optional<std::string> {
        std::string why;
        if (write(&plan, top, path, &why))
            return why;
        return std::nullopt;
    };
}

} // namespace quorvel
