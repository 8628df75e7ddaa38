// The table importer on any bytes: it builds a plan or refuses with a reason, never crashes; a
// plan it builds is a consistent partition, and the plan's own CSV of it imports back to the
// same rows.

#include <variant>

#include "FuzzSupport.h"
#include "plan/PlanCsv.h"
#include "plan/PlanEdit.h"
#include "plan/PlanImport.h"
#include "plan/PlanRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const auto read = ImportPlan(fuzz::AsText(data, size), {});
    if (const auto* problem = std::get_if<Problem>(&read)) {
        FUZZ_CHECK(problem->code != ProblemCode::None);
        return 0;
    }
    const Plan& plan = std::get<ImportedPlan>(read).plan;
    FUZZ_CHECK(IsConsistent(plan));
    FUZZ_CHECK(!plan.roots().empty());
    // A line break inside a field comes back as LF alone, whatever it was: such a plan cannot
    // come back byte for byte.
    bool carriageReturn = false;
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        carriageReturn = carriageReturn || row.tags->name.find('\r') != std::string::npos ||
                         row.tags->note.find('\r') != std::string::npos;
    });
    if (carriageReturn) {
        return 0;
    }
    const std::string text = PlanCsvText(plan, kNoBlock);
    const auto again = ImportPlan(text, {});
    FUZZ_CHECK(std::holds_alternative<ImportedPlan>(again));
    FUZZ_CHECK(PlanCsvText(std::get<ImportedPlan>(again).plan, kNoBlock) == text);
    return 0;
}
