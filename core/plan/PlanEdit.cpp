/*
 * Implements undoable plan edits as snapshots of whole subtrees keyed by network, plus the plan
 * operations that produce them. SnapshotOf records a block's shape as one split flag per block in
 * visit order, and its tags as (index, tags) pairs for tagged blocks only; Restore rebuilds a
 * block from such a snapshot. Each operation checks its input, makes the change, and returns a
 * PlanEdit with the before and after snapshots, or for a tag-only change the two tag sets. Undo
 * and redo then just apply one side, finding the block again by network.
 */
#include "plan/PlanEdit.h"

#include <algorithm>
#include <type_traits>


namespace quorvel {

namespace {

std::string Text(const IpNetwork& network)
{
    return FormatNetwork(network);
}

// Replaces whatever the plan has at `at` by the subtree (or removes the root when none).
void Restore(Plan& plan, const IpNetwork& at, const std::optional<Subtree>& subtree)
{
    // A missing subtree means the root did not exist on this side, so it is removed; a root that
    // is already gone is left alone.
    BlockId id = plan.findByNetwork(at);
    if (!subtree) {
        if (id != kNoBlock) {
            plan.removeRoot(id);
        }
        return;
    }
    // When nothing is at the network, it is recreated as a root, as when undoing RemoveRoot.
    if (id == kNoBlock) {
        id = plan.addRoot(at);
    }
    // Pruning first leaves a single leaf, which the loop below splits again exactly as recorded.
    plan.prune(id);
    std::size_t tag = 0;
    std::uint32_t index = 0;
    std::vector<BlockId> stack{id};
    // Depth first, with the upper half pushed before the lower so the lower is rebuilt first.
    // Indices must follow the order in which SnapshotOf's visit numbered the blocks. `tag` moves
    // through the index-sorted list, and a block without an entry gets empty tags.
    while (!stack.empty()) {
        const BlockId block = stack.back();
        stack.pop_back();
        if (tag < subtree->tags.size() && subtree->tags[tag].first == index) {
            plan.setTags(block, subtree->tags[tag++].second);
        } else {
            plan.setTags(block, {});
        }
        if (subtree->split[index++]) {
            plan.split(block);
            stack.push_back(plan.child(block, 1));
            stack.push_back(plan.child(block, 0));
        }
    }
}

// Runs a change of one block's subtree and keeps it for undo.
template <typename Change> PlanEdit ChangeSubtree(Plan& plan, BlockId id, Change&& change)
{
    const IpNetwork at = plan.network(id);
    Subtree before = SnapshotOf(plan, id);
    change();
    // The after snapshot is taken of the block found by the original network.
    return PlanEdit::Replaced(at, std::move(before), SnapshotOf(plan, plan.findByNetwork(at)));
}

} // namespace

Subtree SnapshotOf(const Plan& plan, BlockId id)
{
    // E.g. a /24 split once, with only its lower half named, gives split {true, false, false} and
    // tags {(1, name)}.
    Subtree subtree{plan.network(id), {}, {}};
    std::uint32_t index = 0;
    plan.visit(id, [&](BlockId block) {
        subtree.split.push_back(!plan.isLeaf(block));
        if (!plan.tags(block).empty()) {
            subtree.tags.emplace_back(index, plan.tags(block));
        }
        ++index;
    });
    return subtree;
}

PlanEdit PlanEdit::Replaced(const IpNetwork& at, std::optional<Subtree> before,
                            std::optional<Subtree> after)
{
    PlanEdit edit;
    edit.m_at = at;
    edit.m_before = std::move(before);
    edit.m_after = std::move(after);
    return edit;
}

PlanEdit PlanEdit::Retagged(const IpNetwork& at, BlockTags before, BlockTags after)
{
    PlanEdit edit;
    edit.m_at = at;
    edit.m_tags.emplace(std::move(before), std::move(after));
    return edit;
}

void PlanEdit::undo(Plan& plan) const
{
    if (m_tags) {
        // A tag-only edit sets the recorded tags back and leaves the shape as it is.
        plan.setTags(plan.findByNetwork(m_at), m_tags->first);
    } else {
        Restore(plan, m_at, m_before);
    }
}

void PlanEdit::redo(Plan& plan) const
{
    if (m_tags) {
        plan.setTags(plan.findByNetwork(m_at), m_tags->second);
    } else {
        Restore(plan, m_at, m_after);
    }
}

EditOrProblem SplitBlock(Plan& plan, BlockId leaf)
{
    return SplitBlockTo(plan, leaf, plan.network(leaf).prefix + 1);
}

EditOrProblem SplitBlockTo(Plan& plan, BlockId leaf, int prefix)
{
    const IpNetwork network = plan.network(leaf);
    if (!plan.isLeaf(leaf)) {
        return Problem(ProblemCode::PlanNotALeaf, {Text(network)});
    }
    // Refused when the leaf is already a single address, when the target prefix is not longer than
    // the leaf's, or when it passes the family's bit count.
    if (network.prefix >= FamilyBits(network.address.family) || prefix <= network.prefix ||
        prefix > FamilyBits(network.address.family)) {
        return Problem(ProblemCode::PlanSplitPastEnd, {Text(network)});
    }
    const int depth = prefix - network.prefix;
    // A full split to depth d makes 2^d leaves, so depth 20 already gives 1,048,576. Deeper
    // requests are refused with the count they would create.
    if (depth > 20) {
        return Problem(ProblemCode::PlanTooManyBlocks,
                       {ToDecimal(PowerOfTwo(depth)), std::to_string(kMaxBlocksPerSplit)});
    }
    return ChangeSubtree(plan, leaf, [&] {
        std::vector<BlockId> stack{leaf};
        while (!stack.empty()) {
            const BlockId at = stack.back();
            stack.pop_back();
            // Every block shorter than the target prefix is split, giving a full tree; e.g. a /24
            // split to /26 ends with four /26 leaves.
            if (plan.network(at).prefix < prefix) {
                plan.split(at);
                stack.push_back(plan.child(at, 1));
                stack.push_back(plan.child(at, 0));
            }
        }
    });
}

EditOrProblem JoinBlock(Plan& plan, BlockId parent, bool dropTags)
{
    const IpNetwork network = plan.network(parent);
    // Only a block whose two halves are both leaves can be joined, one level at a time.
    if (plan.isLeaf(parent) || !plan.isLeaf(plan.child(parent, 0)) ||
        !plan.isLeaf(plan.child(parent, 1))) {
        return Problem(ProblemCode::PlanCannotJoin, {Text(network)});
    }
    // Tags survive when at most one distinct set is among the block and its two halves.
    std::optional<BlockTags> kept;
    bool differ = false;
    // Scans the block, then its lower and upper halves. `kept` is the first non-empty set, and
    // `differ` is set once another, unequal non-empty set appears. Empty sets do not count, so a
    // bare block whose lower half is named "a" joins into one leaf named "a".
    for (const BlockId id : {parent, plan.child(parent, 0), plan.child(parent, 1)}) {
        const BlockTags& tags = plan.tags(id);
        if (tags.empty()) {
            continue;
        }
        if (kept && *kept != tags) {
            differ = true;
        } else if (!kept) {
            kept = tags;
        }
    }
    // With dropTags the join goes ahead and the other sets are discarded.
    if (differ && !dropTags) {
        return Problem(ProblemCode::PlanJoinDropsTags, {Text(network)});
    }
    return ChangeSubtree(plan, parent, [&] {
        // The block's own tags win over its halves' when they differ.
        const BlockTags result = plan.tags(parent).empty() && kept ? *kept : plan.tags(parent);
        // Pruning discards the halves, which is why the result is worked out before it.
        plan.prune(parent);
        plan.setTags(parent, result);
    });
}

EditOrProblem SetBlockTags(Plan& plan, BlockId id, BlockTags tags)
{
    // Unlike CheckTagLimits, this checks against the block's own network and whether it is a root.
    if (auto fault = CheckBlockTags(tags, plan.network(id), plan.parent(id) == kNoBlock)) {
        return fault->problem;
    }
    const BlockTags before = plan.tags(id);
    plan.setTags(id, tags);
    // A tag-only edit: undo and redo set these tags and leave the block's shape as it is at that
    // time.
    return PlanEdit::Retagged(plan.network(id), before, std::move(tags));
}

EditOrProblem ClearBlock(Plan& plan, BlockId id)
{
    return ChangeSubtree(plan, id, [&] {
        // Clearing has no preconditions: it joins everything under the block and drops its tags.
        plan.prune(id);
        plan.setTags(id, {});
    });
}

EditOrProblem AllocateRequirements(Plan& plan, BlockId freeLeaf,
                                   std::span<const Requirement> requirements)
{
    const IpNetwork network = plan.network(freeLeaf);
    // Requirements can only be laid into an unnamed leaf.
    if (!plan.isLeaf(freeLeaf) || !plan.tags(freeLeaf).empty()) {
        return Problem(ProblemCode::PlanBlockNotFree, {Text(network)});
    }
    const VlsmResult result = PlanVlsm(network, requirements);
    if (const auto* shortfall = std::get_if<VlsmShortfall>(&result)) {
        // The problem names the requirement that did not fit and the amount that is missing.
        return Problem(ProblemCode::PlanRequirementsDoNotFit,
                       {requirements[shortfall->requirement].name, ToDecimal(shortfall->missing)});
    }
    if (!std::holds_alternative<VlsmPlan>(result)) {
        // The requirements themselves were refused; the VLSM reader's own problem says why.
        return std::visit(
            [](const auto& refusal) -> Problem {
                // A Problem from the VLSM reader is passed through; any other refusal becomes a
                // generic does-not-fit problem.
                if constexpr (std::is_same_v<std::decay_t<decltype(refusal)>, Problem>) {
                    return refusal;
                } else {
                    return Problem(ProblemCode::PlanRequirementsDoNotFit, {});
                }
            },
            result);
    }
    const VlsmPlan& vlsm = std::get<VlsmPlan>(result);
    return ChangeSubtree(plan, freeLeaf, [&] {
        for (const Allocation& allocation : vlsm.allocations) {
            // The free leaf is split down to each allocation's network, which is then named after
            // its requirement.
            const BlockId at = plan.splitDownTo(freeLeaf, allocation.network);
            BlockTags tags;
            tags.name = requirements[allocation.requirement].name;
            plan.setTags(at, std::move(tags));
        }
    });
}

EditOrProblem AddRoot(Plan& plan, const IpNetwork& network)
{
    const IpNetwork aligned = NetworkOf(network.address, network.prefix);
    if (const BlockId other = plan.overlappingRoot(aligned); other != kNoBlock) {
        return Problem(ProblemCode::PlanRootsOverlap, {Text(aligned), Text(plan.network(other))});
    }
    const BlockId id = plan.addRoot(aligned);
    // With no before snapshot, undo removes the root again.
    return PlanEdit::Replaced(aligned, std::nullopt, SnapshotOf(plan, id));
}

EditOrProblem RemoveRoot(Plan& plan, BlockId root)
{
    const IpNetwork at = plan.network(root);
    Subtree before = SnapshotOf(plan, root);
    plan.removeRoot(root);
    // With no after snapshot, redo removes the root, and undo recreates it through Restore.
    return PlanEdit::Replaced(at, std::move(before), std::nullopt);
}

std::optional<Problem> CheckTagLimits(const BlockTags& tags)
{
    // Gateway, DHCP range and cloud reserve are cleared so the other tags can be checked without a
    // real block: against an empty network and as a root.
    BlockTags limits = tags;
    limits.gateway.reset();
    limits.dhcp.reset();
    limits.reserve = CloudReserve::None;
    if (auto fault = CheckBlockTags(limits, IpNetwork{}, true)) {
        return fault->problem;
    }
    return std::nullopt;
}

bool IsConsistent(const Plan& plan)
{
    std::size_t seen = 0;
    std::optional<IpNetwork> previous;
    for (const BlockId root : plan.roots()) {
        const IpNetwork rootNetwork = plan.network(root);
        // Each root must have no parent and be aligned to its prefix.
        if (plan.parent(root) != kNoBlock ||
            NetworkOf(rootNetwork.address, rootNetwork.prefix) != rootNetwork) {
            return false;
        }
        // In order and disjoint: IPv4 first, each root after the end of the one before.
        if (previous && ((previous->address.family == Family::V6 &&
                          rootNetwork.address.family == Family::V4) ||
                         (previous->address.family == rootNetwork.address.family &&
                          LastAddress(*previous).value >= rootNetwork.address.value))) {
            return false;
        }
        previous = rootNetwork;
        bool ok = true;
        plan.visit(root, [&](BlockId id) {
            ++seen;
            if (plan.isLeaf(id)) {
                return;
            }
            const IpNetwork n = plan.network(id);
            const IpNetwork low = plan.network(plan.child(id, 0));
            const IpNetwork high = plan.network(plan.child(id, 1));
            // The two halves: one prefix longer, the lower starting where the block starts
            // and the upper right after the lower ends.
            ok = ok && low.prefix == n.prefix + 1 && high.prefix == n.prefix + 1 &&
                 low.address == n.address && LastAddress(low).value + 1 == high.address.value &&
                 LastAddress(high) == LastAddress(n) && plan.parent(plan.child(id, 0)) == id &&
                 plan.parent(plan.child(id, 1)) == id;
        });
        if (!ok) {
            return false;
        }
    }
    // Counting the blocks visited against the plan's total catches blocks that no root reaches.
    return seen == plan.blockCount();
}

} // namespace quorvel
