#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/Plan.h"
#include "plan/PlanDiff.h"

namespace quorvel {

// Where two people changed the same thing two ways: one tag of one block (field: the tag's
// name), or a block whose blocks one side split, joined, cleared or removed while the other
// changed something at or under it (field "blocks", values: how many blocks each side has
// there, nothing on a side without the block).
struct MergeConflict {
    IpNetwork network;
    std::string_view field;
    std::optional<std::string> base;
    std::optional<std::string> ours;
    std::optional<std::string> theirs;
    // For "blocks": what theirs did at and under the block, none of which is in the result.
    std::vector<PlanChange> theirsChanges;

    friend bool operator==(const MergeConflict&, const MergeConflict&) = default;
};

struct MergedPlan {
    Plan plan;
    std::vector<MergeConflict> conflicts; // in address order; none for a clean merge
};

// A three-way merge of plans, block by block. A change made on one side only is taken; the
// same change on both sides is taken once; changes to different blocks, or to different tags
// of one block, are combined. Where the sides disagree the result keeps ours, so that it is
// always a valid plan, and the conflict names theirs.
MergedPlan MergePlans(const Plan& base, const Plan& ours, const Plan& theirs);

} // namespace quorvel
