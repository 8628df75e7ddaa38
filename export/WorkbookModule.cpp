// Writing an Excel workbook, in a module of its own: libxlsxwriter brings its zip and crypto
// libraries, whose loading the program's start would otherwise pay for every run.

#include <QObject>

#include "PlanWorkbook.h"
#include "WorkbookModule.h"

namespace quorvel {

class WorkbookModule final : public QObject, public IWorkbookModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVEL_WORKBOOK_MODULE_IID FILE "ModuleVersion.json")
    Q_INTERFACES(quorvel::IWorkbookModule)

public:
    std::optional<std::string> writeWorkbook(const Plan& plan, BlockId top,
                                             const char* path) override
    {
        return WritePlanWorkbook(plan, top, path);
    }
};

} // namespace quorvel

#include "WorkbookModule.moc"
