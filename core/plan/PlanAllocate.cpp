/*
 * Carves new blocks out of a root's or group's free space, and copies an existing block's layout
 * onto free space, each as one PlanEdit that covers the whole enclosing block. Each entry point
 * checks prefix range, counts, tag limits and free space before it changes anything, so a returned
 * Problem leaves the plan as it was. MakeLeaf splits down to the wanted network or joins into it.
 * LayoutFor builds a renamed copy of a layout, and PlaceLayout moves that copy's addresses and
 * writes it in through PlanEdit's Restore.
 */
#include "plan/PlanAllocate.h"

#include "plan/FreeSpace.h"

namespace quorvel {

namespace {

// Formats a prefix length in the slash form used in problem texts, e.g. 24 gives "/24".
std::string PrefixText(int prefix)
{
    std::string text(1, '/');
    return text.append(std::to_string(prefix));
}

// The refusal when `count` blocks of /prefix do not fit into `within`.
Problem NoRoom(const Plan& plan, BlockId within, int prefix, std::size_t count,
               const std::vector<IpNetwork>& free)
{
    const std::string block = FormatNetwork(plan.network(within));
    // When some free space is left, the refusal names the largest free block so the user sees what
    // would fit; with none left, a separate code is used.
    if (const auto largest = LargestFreeBlock(free)) {
        return Problem(ProblemCode::AllocateNoRoom,
                       {std::to_string(count), PrefixText(prefix), block, FormatNetwork(*largest)});
    }
    return Problem(ProblemCode::AllocateNoFreeSpace,
                   {std::to_string(count), PrefixText(prefix), block});
}

std::optional<Problem> CheckPrefix(const Plan& plan, BlockId within, int prefix)
{
    const IpNetwork network = plan.network(within);
    // A block the size of a named group would take the group's place and its name.
    const bool wholeGroup =
        prefix == network.prefix && !plan.isLeaf(within) && !plan.tags(within).empty();
    // Refused: a prefix shorter than the block itself, one longer than the family allows (e.g. /33
    // in IPv4), or one equal to a named split block.
    if (prefix < network.prefix || prefix > FamilyBits(network.address.family) || wholeGroup) {
        return Problem(ProblemCode::AllocatePrefixOutside,
                       {PrefixText(prefix), FormatNetwork(network)});
    }
    return std::nullopt;
}

// Makes `network`, which lies in free space under `within`, a leaf of the plan: the free leaf
// that holds it is split down to it, or the unnamed blocks it covers are joined into it. Its
// tags become `tags`, but a root keeps its cloud setting.
BlockId MakeLeaf(Plan& plan, BlockId within, const IpNetwork& network, BlockTags tags)
{
    // Walks down one level per step, splitting any leaf on the way and following the half that
    // holds the network's first address. E.g. within a /16, a /18 in its second quarter: split to
    // /17s and take the lower, then split to /18s and take the upper. When `within` already has
    // the network's prefix, nothing is split.
    BlockId at = within;
    while (plan.network(at).prefix < network.prefix) {
        if (plan.isLeaf(at)) {
            plan.split(at);
        }
        at = Contains(plan.network(plan.child(at, 0)), network.address) ? plan.child(at, 0)
                                                                        : plan.child(at, 1);
    }
    // Pruning joins whatever lies under the block reached, so the unnamed smaller blocks inside it
    // become one leaf; this relies on `network` lying in free space.
    plan.prune(at);
    // The reserve comes from the block's existing tags and overrides any reserve in `tags`.
    tags.reserve = plan.tags(at).reserve;
    plan.setTags(at, std::move(tags));
    return at;
}

// The layout's subtree with the site's name on its top block and in the names below.
std::optional<Subtree> LayoutFor(const Plan& plan, BlockId layout, std::string_view siteName,
                                 std::optional<Problem>& problem)
{
    // subtree.tags holds (visit index, tags) pairs only for tagged blocks, in index order; index 0
    // is the layout's top block.
    Subtree subtree = SnapshotOf(plan, layout);
    bool topTagged = false;
    for (auto& [index, tags] : subtree.tags) {
        // The top's name is replaced outright, while deeper names only have their markers filled
        // in, e.g. "{site}-lan" with site "ams" gives "ams-lan".
        if (index == 0) {
            tags.name = std::string(siteName);
            topTagged = true;
        } else {
            tags.name = WithSite(tags.name, siteName);
        }
        // A copy of the layout's own tags may not carry its root's cloud setting.
        if (index == 0 && plan.parent(layout) == kNoBlock) {
            tags.reserve = CloudReserve::None;
        }
        // Renaming can push a name past the tag limits, so each rewritten set is checked again,
        // and the first refusal goes back through `problem`.
        if (auto refused = CheckTagLimits(tags)) {
            problem = std::move(refused);
            return std::nullopt;
        }
    }
    // An untagged top gets a new entry at index 0, and putting it at the front keeps index order.
    // With an empty site name the top stays untagged.
    if (!topTagged && !siteName.empty()) {
        BlockTags tags;
        tags.name = std::string(siteName);
        if (auto refused = CheckTagLimits(tags)) {
            problem = std::move(refused);
            return std::nullopt;
        }
        subtree.tags.insert(subtree.tags.begin(), {0, std::move(tags)});
    }
    return subtree;
}

// Lays the subtree onto the free block `network` under `within` and keeps the step for undo.
PlanEdit PlaceLayout(Plan& plan, BlockId within, const IpNetwork& network, Subtree layout)
{
    const IpNetwork at = plan.network(within);
    // The snapshot covers all of `within`, so undo also reverses the splits MakeLeaf makes above
    // the target.
    Subtree before = SnapshotOf(plan, within);
    const BlockId target = MakeLeaf(plan, within, network, {});
    // MakeLeaf was given empty tags, so the target keeps only its existing reserve. That reserve
    // is copied onto the layout's top so that the restore below keeps it.
    if (const CloudReserve reserve = plan.tags(target).reserve; reserve != CloudReserve::None) {
        if (layout.tags.empty() || layout.tags.front().first != 0) {
            layout.tags.insert(layout.tags.begin(), {0, BlockTags{}});
        }
        layout.tags.front().second.reserve = reserve;
    }
    // The layout's addresses (gateways, pools) move with it to the same place in the target.
    const uint128 from = layout.at.address.value;
    const auto moved = [&](IpAddress address) {
        address.value = address.value - from + network.address.value;
        return address;
    };
    for (auto& [index, tags] : layout.tags) {
        if (tags.gateway) {
            tags.gateway = moved(*tags.gateway);
        }
        if (tags.dhcp && !tags.dhcp->automatic) {
            tags.dhcp->first = moved(tags.dhcp->first);
            tags.dhcp->last = moved(tags.dhcp->last);
        }
    }
    layout.at = network;
    // A throwaway edit with no before state is redone only to write the subtree at `network`
    // through Restore, which prunes the target and rebuilds its splits and tags.
    PlanEdit::Replaced(network, std::nullopt, std::move(layout)).redo(plan);
    return PlanEdit::Replaced(at, std::move(before), SnapshotOf(plan, plan.findByNetwork(at)));
}

} // namespace

std::string WithSite(std::string_view name, std::string_view site)
{
    // Searches the original name, not the result, so a site name that contains "{site}" is
    // inserted as it is. A name without markers comes back unchanged.
    constexpr std::string_view kSite = "{site}";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = name.find(kSite); at != std::string_view::npos;
         at = name.find(kSite, from)) {
        result.append(name.substr(from, at - from)).append(site);
        from = at + kSite.size();
    }
    return result.append(name.substr(from));
}

EditOrProblem AllocateBlocks(Plan& plan, BlockId within, int prefix,
                             std::span<const BlockTags> tags)
{
    if (auto problem = CheckPrefix(plan, within, prefix)) {
        return *problem;
    }
    if (tags.size() > kMaxBlocksPerSplit) {
        return Problem(ProblemCode::AllocateTooMany,
                       {std::to_string(tags.size()), std::to_string(kMaxBlocksPerSplit)});
    }
    for (const BlockTags& each : tags) {
        if (auto problem = CheckTagLimits(each)) {
            return *problem;
        }
    }
    const std::vector<IpNetwork> free = FreeBlocks(plan, within);
    // One /prefix block is sought per tag set; if fewer are found, nothing is allocated.
    const std::vector<IpNetwork> found = FirstFit(free, prefix, tags.size());
    if (found.size() < tags.size()) {
        return NoRoom(plan, within, prefix, tags.size(), free);
    }
    const IpNetwork at = plan.network(within);
    Subtree before = SnapshotOf(plan, within);
    for (std::size_t k = 0; k < found.size(); ++k) {
        // Each found block is carved out in turn and gets the tag set at the same position.
        MakeLeaf(plan, within, found[k], tags[k]);
    }
    return PlanEdit::Replaced(at, std::move(before), SnapshotOf(plan, plan.findByNetwork(at)));
}

EditOrProblem ApplyLayout(Plan& plan, BlockId layout, BlockId target, std::string_view siteName)
{
    const IpNetwork targetNetwork = plan.network(target);
    // Prefix and family must both match, because the layout's splits are replayed block for block.
    if (plan.network(layout).prefix != targetNetwork.prefix ||
        plan.network(layout).address.family != targetNetwork.address.family) {
        return Problem(ProblemCode::LayoutSizeDiffers,
                       {FormatNetwork(plan.network(layout)), FormatNetwork(targetNetwork)});
    }
    if (!IsFreeBlock(plan, target)) {
        return Problem(ProblemCode::LayoutTargetNotFree, {FormatNetwork(targetNetwork)});
    }
    std::optional<Problem> problem;
    auto subtree = LayoutFor(plan, layout, siteName, problem);
    if (!subtree) {
        return *problem;
    }
    // MakeLeaf starts at the target, which already has the layout's prefix, so it only prunes it.
    return PlaceLayout(plan, target, targetNetwork, std::move(*subtree));
}

EditOrProblem AllocateLike(Plan& plan, BlockId within, BlockId layout, std::string_view siteName)
{
    const IpNetwork layoutNetwork = plan.network(layout);
    // A family mismatch is reported with the same size-differs code as in ApplyLayout.
    if (layoutNetwork.address.family != plan.network(within).address.family) {
        return Problem(ProblemCode::LayoutSizeDiffers,
                       {FormatNetwork(layoutNetwork), FormatNetwork(plan.network(within))});
    }
    if (auto problem = CheckPrefix(plan, within, layoutNetwork.prefix)) {
        return *problem;
    }
    const std::vector<IpNetwork> free = FreeBlocks(plan, within);
    const std::vector<IpNetwork> found = FirstFit(free, layoutNetwork.prefix, 1);
    if (found.empty()) {
        return NoRoom(plan, within, layoutNetwork.prefix, 1, free);
    }
    std::optional<Problem> problem;
    auto subtree = LayoutFor(plan, layout, siteName, problem);
    if (!subtree) {
        return *problem;
    }
    return PlaceLayout(plan, within, found.front(), std::move(*subtree));
}

} // namespace quorvel
