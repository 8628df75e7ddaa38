#include "plan/PlanFromVlsm.h"

namespace quorvel {

Plan PlanFromVlsm(const VlsmPlan& vlsm, std::span<const Requirement> requirements)
{
    Plan plan;
    const BlockId root = plan.addRoot(vlsm.parent);
    for (const Allocation& allocation : vlsm.allocations) {
        BlockId at = root;
        while (plan.network(at).prefix < allocation.network.prefix) {
            if (plan.isLeaf(at)) {
                plan.split(at);
            }
            at = Contains(plan.network(plan.child(at, 0)), allocation.network.address)
                     ? plan.child(at, 0)
                     : plan.child(at, 1);
        }
        BlockTags tags;
        tags.name = requirements[allocation.requirement].name;
        plan.setTags(at, std::move(tags));
    }
    return plan;
}

} // namespace quorvel
