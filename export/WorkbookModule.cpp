// Writing an Excel workbook, in a module of its own: libxlsxwriter brings its zip and crypto
// libraries, whose loading the program's start would otherwise pay for every run.

#include "WorkbookModule.h"

#include "PlanWorkbook.h"

extern "C" [[gnu::visibility("default")]] bool
quorvel_write_plan_workbook(const quorvel::Plan* plan, quorvel::BlockId top, const char* path,
                            std::string* why)
{
    auto failure = quorvel::WritePlanWorkbook(*plan, top, path);
    if (failure)
        *why = std::move(*failure);
    return failure.has_value();
}
