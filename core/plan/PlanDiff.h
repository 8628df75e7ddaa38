#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/Plan.h"

namespace quorvel {

// What changed at one block between two plans. The core gives facts; each program words them.
enum class ChangeKind : std::uint8_t {
    RootAdded,
    RootRemoved,
    Split,     // field "blocks": before "1", after the number of blocks it now holds
    Joined,    // field "blocks": before the number of blocks it held, after "1"
    Allocated, // a free leaf named: field "name", after the name
    Freed,     // a named leaf's name gone: field "name", before the name
    Changed,   // any other tag: its field, the values before and after (nothing when unset)
};

struct PlanChange {
    ChangeKind kind = ChangeKind::Changed;
    IpNetwork network;
    std::string_view field; // a TagField's name, "blocks", or empty for a root
    std::optional<std::string> before;
    std::optional<std::string> after;

    friend bool operator==(const PlanChange&, const PlanChange&) = default;
};

// The changes from `before` to `after`, block by block in address order (a block before the
// blocks inside it): none when the plans are the same plan.
std::vector<PlanChange> DiffPlans(const Plan& before, const Plan& after);

// The changes at and under one block that both plans have (same network); kNoBlock on a side
// where the block does not exist, which counts as a bare free block there.
void DiffBlock(const Plan& before, BlockId from, const Plan& after, BlockId to,
               std::vector<PlanChange>& changes);

// The number of leaves at and under a block, as the decimal text the change records carry.
std::string LeafCountText(const Plan& plan, BlockId id);

} // namespace quorvel
