// The plan file reader on any bytes: it reads a plan or refuses with a path, never crashes; a
// plan it reads is a consistent partition whose every block's tags pass the editor's check, and
// writing it and reading that back gives the same plan and the same text.

#include <variant>

#include "FuzzSupport.h"
#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const auto read = ReadPlan(fuzz::AsText(data, size));
    if (const auto* problem = std::get_if<Problem>(&read)) {
        FUZZ_CHECK(problem->code != ProblemCode::None);
        return 0;
    }
    const Plan& plan = std::get<Plan>(read);
    FUZZ_CHECK(IsConsistent(plan));
    for (const BlockId root : plan.roots()) {
        plan.visit(root, [&](BlockId id) {
            FUZZ_CHECK(!CheckBlockTags(plan.tags(id), plan.network(id), id == root));
        });
    }
    const std::string text = WritePlan(plan);
    const auto again = ReadPlan(text);
    FUZZ_CHECK(std::holds_alternative<Plan>(again));
    FUZZ_CHECK(std::get<Plan>(again) == plan);
    FUZZ_CHECK(WritePlan(std::get<Plan>(again)) == text);
    return 0;
}
