#pragma once

#include <span>

#include "plan/Plan.h"
#include "classless/Vlsm.h"

namespace quorvel {

// A VLSM result as a plan: the parent network is the one root, each allocated block a leaf
// named after its requirement, and the space left the unnamed leaves around them (the tree's
// leftover halves are exactly the result's minimal list of free blocks). `requirements` are
// those the result was made from.
Plan PlanFromVlsm(const VlsmPlan& vlsm, std::span<const Requirement> requirements);

} // namespace quorvel
