/*
 * Merges three versions of a plan into a new plan that is built only through the checked edits,
 * and records each disagreement as a MergeConflict. run pairs the roots of the three plans by
 * network and passes each root that both sides keep to merge. merge walks the three subtrees
 * together and falls back to copy wherever one side's subtree can be taken whole, while mergeTags
 * settles a block's tags field by field. Roots that only theirs added are placed after all the
 * others, and the conflicts are sorted by network at the end. A refused edit throws instead of
 * becoming a Problem.
 */
#include "plan/PlanMerge.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "plan/PlanEdit.h"
#include "plan/TagFields.h"

namespace quorvel {

namespace {

// These tags are read for a side that lacks the block, so tagsOf and sameSubtree treat a missing
// block as an untagged one.
const BlockTags kBare{};

// The merged plan grows only through the checked edits. Every block and tag it is given comes
// from a plan that was valid, so a refusal here is a fault of the merge itself.
void Done(const EditOrProblem& edit)
{
    // The std::logic_error leaves MergePlans uncaught, so the caller gets an exception here and
    // never a Problem.
    if (std::holds_alternative<Problem>(edit)) {
        throw std::logic_error("a merged block was refused");
    }
}

// Holds references to the three input plans, which must outlive run, and builds the result in
// m_merged. run moves m_merged out, so each Merger serves one run only.
class Merger {
public:
    Merger(const Plan& base, const Plan& ours, const Plan& theirs)
        : m_base(base), m_ours(ours), m_theirs(theirs)
    {
    }

    MergedPlan run();

private:
    // One network's root in each of the three plans; kNoBlock marks a plan that has no root there.
    struct RootSet {
        IpNetwork network;
        BlockId base = kNoBlock;
        BlockId ours = kNoBlock;
        BlockId theirs = kNoBlock;
    };

    static const BlockTags& tagsOf(const Plan& plan, BlockId id)
    {
        return id == kNoBlock ? kBare : plan.tags(id);
    }
    static bool isSplit(const Plan& plan, BlockId id)
    {
        return id != kNoBlock && !plan.isLeaf(id);
    }
    // A side without the block (kNoBlock) counts as a bare leaf, as before it was split.
    static bool sameSubtree(const Plan& x, BlockId a, const Plan& y, BlockId b);
    static std::optional<std::string> leaves(const Plan& plan, BlockId id)
    {
        return id == kNoBlock ? std::nullopt : std::optional(LeafCountText(plan, id));
    }

    std::vector<RootSet> rootSets() const;
    void copy(const Plan& from, BlockId id, BlockId into);
    void merge(BlockId base, BlockId ours, BlockId theirs, BlockId into);
    BlockTags mergeTags(const IpNetwork& network, const BlockTags& base, const BlockTags& ours,
                        const BlockTags& theirs);
    void blocksConflict(const IpNetwork& network, BlockId base, BlockId ours, BlockId theirs,
                        std::vector<PlanChange> theirsChanges);

    const Plan& m_base;
    const Plan& m_ours;
    const Plan& m_theirs;
    MergedPlan m_merged;
};

// Compares the tags and the split state at each level, then child 0 with child 0 and child 1 with
// child 1. Two missing blocks compare equal, and so do a missing block and an untagged leaf.
bool Merger::sameSubtree(const Plan& x, BlockId a, const Plan& y, BlockId b)
{
    if (tagsOf(x, a) != tagsOf(y, b) || isSplit(x, a) != isSplit(y, b)) {
        return false;
    }
    return !isSplit(x, a) || (sameSubtree(x, x.child(a, 0), y, y.child(b, 0)) &&
                              sameSubtree(x, x.child(a, 1), y, y.child(b, 1)));
}

std::vector<Merger::RootSet> Merger::rootSets() const
{
    // Each plan lists its roots in address order, so one sort of all three lines up the roots
    // of the same network.
    std::vector<RootSet> all;
    // Adds one entry per root of the plan; the pointer-to-member `side` chooses which slot
    // receives the root's id.
    const auto gather = [&](const Plan& plan, BlockId RootSet::*side) {
        for (const BlockId root : plan.roots()) {
            RootSet& set = all.emplace_back(RootSet{plan.network(root)});
            set.*side = root;
        }
    };
    gather(m_base, &RootSet::base);
    gather(m_ours, &RootSet::ours);
    gather(m_theirs, &RootSet::theirs);
    // The stable sort keeps the base, ours, theirs order among equal networks, and the loop below
    // folds equal networks into one set, each slot filled from its own plan.
    std::stable_sort(all.begin(), all.end(), [](const RootSet& a, const RootSet& b) {
        return NetworkBefore(a.network, b.network);
    });
    std::vector<RootSet> sets;
    for (const RootSet& one : all) {
        if (sets.empty() || sets.back().network != one.network) {
            sets.push_back(one);
            continue;
        }
        RootSet& set = sets.back();
        set.base = one.base != kNoBlock ? one.base : set.base;
        set.ours = one.ours != kNoBlock ? one.ours : set.ours;
        set.theirs = one.theirs != kNoBlock ? one.theirs : set.theirs;
    }
    return sets;
}

// Rebuilds the subtree under `id` onto `into`: tags first, then a split and a recursion into both
// children. `into` is always a fresh block, either a root just added or a child of a block just
// split.
void Merger::copy(const Plan& from, BlockId id, BlockId into)
{
    Plan& plan = m_merged.plan;
    Done(SetBlockTags(plan, into, from.tags(id)));
    if (!from.isLeaf(id)) {
        Done(SplitBlock(plan, into));
        for (int side = 0; side < 2; ++side) {
            copy(from, from.child(id, side), plan.child(into, side));
        }
    }
}

void Merger::blocksConflict(const IpNetwork& network, BlockId base, BlockId ours, BlockId theirs,
                            std::vector<PlanChange> theirsChanges)
{
    // The three values are leaf counts as text, with nothing for a side that lacks the block.
    m_merged.conflicts.push_back({network, "blocks", leaves(m_base, base), leaves(m_ours, ours),
                                  leaves(m_theirs, theirs), std::move(theirsChanges)});
}

// Example: base {name A, vlan 10}, ours {} and theirs {name A, vlan 20}. Ours cleared the block
// and theirs changed it, so the clear is disputed and both name and vlan conflict. Without the
// dispute only vlan would conflict, and name would quietly stay empty.
BlockTags Merger::mergeTags(const IpNetwork& network, const BlockTags& base,
                            const BlockTags& ours, const BlockTags& theirs)
{
    // Clearing a block takes all its tags back: a side that changed any of them meanwhile
    // disagrees with the clear as a whole, not just on the tags both touched.
    const bool oursCleared = ours.empty() && !base.empty();
    const bool theirsCleared = theirs.empty() && !base.empty();
    const bool clearDisputed = (oursCleared && theirs != base && theirs != ours) ||
                               (theirsCleared && ours != base && ours != theirs);
    // Starting from ours means that every field no rule below takes from theirs keeps ours' value,
    // including fields only ours changed.
    BlockTags merged = ours;
    for (const TagField& field : TagFields()) {
        if (field.same(ours, theirs)) {
            continue;
        }
        const bool oursKept = field.same(base, ours);
        const bool theirsKept = field.same(base, theirs);
        // Ours left this field as base had it, so the change theirs made is taken.
        if (!clearDisputed && oursKept) {
            field.take(merged, theirs);
        } else if (clearDisputed || !theirsKept) {
            m_merged.conflicts.push_back({network, field.name, field.text(base), field.text(ours),
                                          field.text(theirs), {}});
        }
    }
    return merged;
}

void Merger::merge(BlockId base, BlockId ours, BlockId theirs, BlockId into)
{
    // If theirs changed nothing, or made the same change as ours, ours is the whole answer. This
    // test runs before base against ours, so a change made on both sides is taken once.
    if (sameSubtree(m_base, base, m_theirs, theirs) ||
        sameSubtree(m_ours, ours, m_theirs, theirs)) {
        copy(m_ours, ours, into);
        return;
    }
    if (sameSubtree(m_base, base, m_ours, ours)) {
        copy(m_theirs, theirs, into);
        return;
    }
    // ours is never kNoBlock here. run calls merge only when both sides have the root, and the
    // recursion passes only children of blocks that both sides split; base may be missing.
    const IpNetwork network = m_ours.network(ours);
    const bool baseSplit = isSplit(m_base, base);
    const bool oursSplit = isSplit(m_ours, ours);
    const bool theirsSplit = isSplit(m_theirs, theirs);
    // Example: ours split the block and theirs only retagged it. The result keeps ours' halves,
    // and the conflict lists theirs' retag.
    if (oursSplit != theirsSplit) {
        // One side split or joined the block and the other changed it: ours stands.
        std::vector<PlanChange> changes;
        DiffBlock(m_base, base, m_theirs, theirs, changes);
        blocksConflict(network, base, ours, theirs, std::move(changes));
        copy(m_ours, ours, into);
        return;
    }
    Plan& plan = m_merged.plan;
    // Both sides split the block or both left it whole. Base's children stand in only when base
    // split the block too; otherwise kNoBlock makes them compare as bare leaves.
    Done(SetBlockTags(plan, into,
                      mergeTags(network, tagsOf(m_base, base), m_ours.tags(ours),
                                m_theirs.tags(theirs))));
    if (oursSplit) {
        Done(SplitBlock(plan, into));
        for (int side = 0; side < 2; ++side) {
            merge(baseSplit ? m_base.child(base, side) : kNoBlock, m_ours.child(ours, side),
                  m_theirs.child(theirs, side), plan.child(into, side));
        }
    }
}

MergedPlan Merger::run()
{
    Plan& plan = m_merged.plan;
    // Returns the id of the root just added, found by its network.
    const auto addRoot = [&](const IpNetwork& network) {
        Done(AddRoot(plan, network));
        return plan.findByNetwork(network);
    };
    const std::vector<RootSet> sets = rootSets();
    for (const RootSet& set : sets) {
        if (set.ours != kNoBlock && set.theirs != kNoBlock) {
            merge(set.base, set.ours, set.theirs, addRoot(set.network));
        } else if (set.base == kNoBlock || (set.ours == kNoBlock && set.theirs == kNoBlock)) {
            // Added on one side, or removed on both.
            if (set.ours != kNoBlock) {
                // Either ours alone added the root, or both sides removed it and nothing is
                // copied. A root that only theirs added waits for the second loop.
                copy(m_ours, set.ours, addRoot(set.network));
            }
        } else if (set.ours != kNoBlock) {
            // Theirs removed the root.
            if (!sameSubtree(m_base, set.base, m_ours, set.ours)) {
                std::vector<PlanChange> changes{
                    {ChangeKind::RootRemoved, set.network, {}, {}, {}}};
                DiffBlock(m_base, set.base, m_theirs, kNoBlock, changes);
                blocksConflict(set.network, set.base, set.ours, kNoBlock, std::move(changes));
                copy(m_ours, set.ours, addRoot(set.network));
            }
        } else if (!sameSubtree(m_base, set.base, m_theirs, set.theirs)) {
            // Ours removed the root, theirs changed it.
            std::vector<PlanChange> changes;
            DiffBlock(m_base, set.base, m_theirs, set.theirs, changes);
            blocksConflict(set.network, set.base, kNoBlock, set.theirs, std::move(changes));
        }
    }
    // Roots only theirs added come last, once every root the result keeps is in it: one that
    // overlaps such a root stays out.
    for (const RootSet& set : sets) {
        if (set.base != kNoBlock || set.ours != kNoBlock || set.theirs == kNoBlock) {
            continue;
        }
        // This AddRoot is not passed to Done, because a refusal here is expected. The refusal
        // becomes a conflict that lists theirs' addition first.
        if (std::holds_alternative<Problem>(AddRoot(plan, set.network))) {
            std::vector<PlanChange> changes{{ChangeKind::RootAdded, set.network, {}, {}, {}}};
            DiffBlock(m_base, kNoBlock, m_theirs, set.theirs, changes);
            blocksConflict(set.network, kNoBlock, kNoBlock, set.theirs, std::move(changes));
        } else {
            copy(m_theirs, set.theirs, plan.findByNetwork(set.network));
        }
    }
    // A stable sort by network keeps, within one network, the order in which the conflicts were
    // found, such as the tag fields in TagFields order.
    std::stable_sort(m_merged.conflicts.begin(), m_merged.conflicts.end(),
                     [](const MergeConflict& a, const MergeConflict& b) {
                         return NetworkBefore(a.network, b.network);
                     });
    return std::move(m_merged);
}

} // namespace

MergedPlan MergePlans(const Plan& base, const Plan& ours, const Plan& theirs)
{
    return Merger(base, ours, theirs).run();
}

} // namespace quorvel
