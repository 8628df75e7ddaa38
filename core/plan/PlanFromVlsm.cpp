/*
 * Turns a VLSM result into a plan: its parent network becomes one root, and each allocation is
 * split down to from there and named after its requirement.
 */
#include "plan/PlanFromVlsm.h"

namespace quorvel {

Plan PlanFromVlsm(const VlsmPlan& vlsm, std::span<const Requirement> requirements)
{
    Plan plan;
    const BlockId root = plan.addRoot(vlsm.parent);
    for (const Allocation& allocation : vlsm.allocations) {
        const BlockId at = plan.splitDownTo(root, allocation.network);
        BlockTags tags;
        // Each allocation's requirement must index into `requirements`, since the span is read
        // without a bounds check.
        tags.name = requirements[allocation.requirement].name;
        plan.setTags(at, std::move(tags));
    }
    return plan;
}

} // namespace quorvel
