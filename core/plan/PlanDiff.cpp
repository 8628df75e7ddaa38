/*
 * Compares two plans block by block and reports the differences as PlanChange records. DiffPlans
 * merges the two address-ordered root lists, pairs roots whose networks are equal, and reports the
 * others as added or removed. DiffBlock walks each pair recursively: it reports shape changes and
 * per-field tag changes, then goes into both halves wherever either side is split. A side with no
 * matching block is passed as kNoBlock and counts as a bare free leaf.
 */
#include "plan/PlanDiff.h"

#include <algorithm>

#include "plan/TagFields.h"

namespace quorvel {

namespace {

// Stands in for the tags of a block that one side lacks, so the comparison needs no special case.
const BlockTags kBare{};

const BlockTags& TagsOf(const Plan& plan, BlockId id)
{
    return id == kNoBlock ? kBare : plan.tags(id);
}

bool IsSplit(const Plan& plan, BlockId id)
{
    return id != kNoBlock && !plan.isLeaf(id);
}

} // namespace

std::string LeafCountText(const Plan& plan, BlockId id)
{
    std::size_t leaves = 0;
    // E.g. a /24 split once, with its upper half split again, counts three leaves.
    plan.visit(id, [&](BlockId at) { leaves += plan.isLeaf(at) ? 1 : 0; });
    return std::to_string(leaves);
}

// A block that is only on one side (inside a split or a join, or under a root added or
// removed) is walked against nothing, so its tags appear as added or gone.
void DiffBlock(const Plan& before, BlockId from, const Plan& after, BlockId to,
               std::vector<PlanChange>& changes)
{
    const IpNetwork network = from != kNoBlock ? before.network(from) : after.network(to);
    const bool wasSplit = IsSplit(before, from);
    const bool isSplit = IsSplit(after, to);
    // Shape changes are reported only when the block exists on both sides; a block on one side
    // only shows up through its tags.
    if (from != kNoBlock && to != kNoBlock && wasSplit != isSplit) {
        if (isSplit) {
            changes.push_back(
                {ChangeKind::Split, network, "blocks", "1", LeafCountText(after, to)});
        } else {
            changes.push_back(
                {ChangeKind::Joined, network, "blocks", LeafCountText(before, from), "1"});
        }
    }
    const BlockTags& old = TagsOf(before, from);
    const BlockTags& now = TagsOf(after, to);
    if (old != now) {
        for (const TagField& field : TagFields()) {
            if (field.same(old, now)) {
                continue;
            }
            PlanChange change{ChangeKind::Changed, network, field.name, field.text(old),
                              field.text(now)};
            // Naming a free leaf allocates it and unnaming one frees it, whatever happened to
            // its shape meanwhile.
            if (field.name == "name" && !change.before && to != kNoBlock && !isSplit) {
                change.kind = ChangeKind::Allocated;
            } else if (field.name == "name" && !change.after && from != kNoBlock && !wasSplit) {
                change.kind = ChangeKind::Freed;
            }
            changes.push_back(std::move(change));
        }
    }
    // The block's own changes come first, then the low half and then the high half, which gives
    // address order; a side that is not split passes kNoBlock.
    if (wasSplit || isSplit) {
        for (int side = 0; side < 2; ++side) {
            DiffBlock(before, wasSplit ? before.child(from, side) : kNoBlock, after,
                      isSplit ? after.child(to, side) : kNoBlock, changes);
        }
    }
}

std::vector<PlanChange> DiffPlans(const Plan& before, const Plan& after)
{
    std::vector<PlanChange> changes;
    const auto& oldRoots = before.roots();
    const auto& newRoots = after.roots();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < oldRoots.size() || j < newRoots.size()) {
        const bool hasOld = i < oldRoots.size();
        const bool hasNew = j < newRoots.size();
        const IpNetwork oldNetwork = hasOld ? before.network(oldRoots[i]) : IpNetwork{};
        const IpNetwork newNetwork = hasNew ? after.network(newRoots[j]) : IpNetwork{};
        // Both root lists are in address order, so this is a merge. E.g. with old roots A, C and
        // new roots A, B, C: A is diffed with A, B is added because C does not come before it,
        // then C is diffed with C.
        if (hasOld && hasNew && oldNetwork == newNetwork) {
            DiffBlock(before, oldRoots[i++], after, newRoots[j++], changes);
        } else if (hasOld && (!hasNew || NetworkBefore(oldNetwork, newNetwork))) {
            changes.push_back({ChangeKind::RootRemoved, oldNetwork, {}, {}, {}});
            DiffBlock(before, oldRoots[i++], after, kNoBlock, changes);
        } else {
            changes.push_back({ChangeKind::RootAdded, newNetwork, {}, {}, {}});
            DiffBlock(before, kNoBlock, after, newRoots[j++], changes);
        }
    }
    return changes;
}

} // namespace quorvel
