/*
 * Writes each warning that FindPlanWarnings finds to standard error as "warning: …" and returns
 * how many there were. A plan with none writes nothing and returns 0.
 */
#include "PlanWarningsOutput.h"

#include "Catalogue.h"
#include "CliText.h"
#include "Fill.h"
#include "Output.h"
#include "plan/PlanWarnings.h"

namespace quorvel::cli {

std::size_t WarnAboutPlan(const Console& console, const Plan& plan)
{
    const std::vector<PlanWarning> warnings = FindPlanWarnings(plan);
    for (const PlanWarning& warning : warnings) {
        Warn(console, Fill(Tr("warning: %1"), {CliText(warning.problem)}));
    }
    return warnings.size();
}

} // namespace quorvel::cli
