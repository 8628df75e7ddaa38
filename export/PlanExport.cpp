/*
 * Exports a plan as CSV or as a workbook, always through FileBeside, so the target is replaced
 * only once the new file is complete. CSV text is built whole in memory, then written and
 * committed. For a workbook, rows are counted first, the temporary file is created and closed, the
 * writer fills it by name, and then it is committed. System error numbers become ExportFailure
 * through SystemFailure; the exporter's own refusals carry error 0.
 */
#include "PlanExport.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

#include "FileBeside.h"
#include "Fill.h"
#include "PlanWorkbook.h"
#include "WindowText.h"
#include "plan/PlanCsv.h"
#include "plan/PlanRows.h"
#include "text/SaveFailure.h"

namespace quorvel {

namespace {

// The failures a user can act on in the windows' words; any other in the C library's English,
// which is ASCII whatever the locale's character set.
ExportFailure SystemFailure(int error)
{
    if (const auto reason = SaveFailureReason(error)) {
        return {error, WindowText(*reason)};
    }
    // For errors SaveFailureReason does not cover, the text is the number, plus the C locale's
    // message when a C locale can be made.
    std::string text = "系统错误 " + std::to_string(error);
    if (const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0))) {
        text += "：";
        text += ::strerror_l(error, c);
        ::freelocale(c);
    }
    return {error, text};
}

std::size_t RowCount(const Plan& plan, BlockId top)
{
    std::size_t rows = 0;
    auto count = [&](BlockId from) {
        // Counts only the blocks IsRow accepts, before any file is created.
        plan.visit(from, [&](BlockId id) { rows += IsRow(plan, id) ? 1 : 0; });
    };
    if (top != kNoBlock) {
        count(top);
    } else {
        for (const BlockId root : plan.roots()) {
            count(root);
        }
    }
    return rows;
}

} // namespace

std::optional<ExportFailure> ExportPlanCsv(const Plan& plan, BlockId top, const std::string& path)
{
    const std::string text = PlanCsvText(plan, top);
    FileBeside file(path);
    // Each step runs only if the previous one returned 0, and a failing FileBeside call has
    // already removed its temporary file.
    int error = file.create();
    if (error == 0) {
        error = file.write(text.data(), text.size());
    }
    if (error == 0) {
        error = file.commit();
    }
    if (error != 0) {
        return SystemFailure(error);
    }
    return std::nullopt;
}

std::optional<ExportFailure> ExportPlanWorkbook(const Plan& plan, BlockId top,
                                                const std::string& path,
                                                const WorkbookWriter& write)
{
    if (!write) {
        return ExportFailure{0, "无法写入工作簿：找不到写工作簿的模块"};
    }
    if (const std::size_t rows = RowCount(plan, top); rows > kMaxWorkbookRows) {
        return ExportFailure{0, Fill("有 %1 行，超过工作表的上限 %2 行；请导出为 CSV",
                                     {std::to_string(rows), std::to_string(kMaxWorkbookRows)})};
    }
    FileBeside file(path);
    int error = file.create();
    if (error == 0) {
        // Closed so the writer can open the file by name; commit reopens it to sync.
        error = file.close();
    }
    if (error != 0) {
        return SystemFailure(error);
    }
    // The library opens the temporary file by its name and writes it whole at its close.
    if (const auto why = write(plan, top, file.temporaryPath().c_str())) {
        // The writer's failure does not touch the temporary file, so it is removed here.
        file.discard();
        return ExportFailure{0, "无法写入工作簿：" + *why};
    }
    if ((error = file.commit()) != 0) {
        return SystemFailure(error);
    }
    return std::nullopt;
}

} // namespace quorvel
