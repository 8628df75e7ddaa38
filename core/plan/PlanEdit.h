#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "plan/BlockMembers.h"
#include "plan/Plan.h"
#include "classless/Vlsm.h"
#include "problem/Problem.h"

namespace quorvel {

// A block's subtree as it was: its shape in address order (one flag per block, split or not)
// and the tags of the blocks that have any, by their place in that order.
struct Subtree {
    IpNetwork at;
    std::vector<bool> split;
    std::vector<std::pair<std::uint32_t, BlockTags>> tags;
};

// One step done to a plan, kept so that it can be undone and done again exactly. A step
// changes one subtree (or the list of roots): it keeps that subtree before and after, or only
// the tags when nothing else changed, so that renaming a site does not copy the site.
class PlanEdit {
public:
    void undo(Plan& plan) const;
    void redo(Plan& plan) const;
    // The block the step was about, to select after undo or redo.
    const IpNetwork& at() const { return m_at; }

    static PlanEdit Replaced(const IpNetwork& at, std::optional<Subtree> before,
                             std::optional<Subtree> after);
    static PlanEdit Retagged(const IpNetwork& at, BlockTags before, BlockTags after);

private:
    IpNetwork m_at;
    std::optional<Subtree> m_before;
    std::optional<Subtree> m_after;
    std::optional<std::pair<BlockTags, BlockTags>> m_tags; // set for a change of tags alone
};

using EditOrProblem = std::variant<PlanEdit, Problem>;

inline constexpr std::size_t kMaxBlocksPerSplit = 1u << 20;

Subtree SnapshotOf(const Plan& plan, BlockId id);

// The limits every block's tags keep wherever they stand (VLAN range, name and note length);
// nothing when they do. What depends on the block (gateway, pool, a root's reservation) is
// CheckBlockTags's of BlockMembers.h.
std::optional<Problem> CheckTagLimits(const BlockTags& tags);

// The steps. Each checks first and changes nothing when it refuses.
EditOrProblem SplitBlock(Plan& plan, BlockId leaf);
EditOrProblem SplitBlockTo(Plan& plan, BlockId leaf, int prefix);
// `dropTags`: the caller has asked the user, who agreed to lose tags that differ.
EditOrProblem JoinBlock(Plan& plan, BlockId parent, bool dropTags);
EditOrProblem SetBlockTags(Plan& plan, BlockId id, BlockTags tags);
EditOrProblem ClearBlock(Plan& plan, BlockId id);
// Requirements placed into a free leaf by the VLSM rules: each becomes a named leaf.
EditOrProblem AllocateRequirements(Plan& plan, BlockId freeLeaf,
                                   std::span<const Requirement> requirements);
EditOrProblem AddRoot(Plan& plan, const IpNetwork& network);
EditOrProblem RemoveRoot(Plan& plan, BlockId root);

// Whether every tree is an exact partition of its root and every link agrees: for tests and
// for the file reader's last check.
bool IsConsistent(const Plan& plan);

} // namespace quorvel
