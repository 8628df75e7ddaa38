/*
 * Finds and measures the free space of a root or a group. FreeBlocks walks the tree in address
 * order, merges adjacent free leaves into runs, and turns each run into aligned networks. The
 * other functions only read that list. FirstFit and LargestFreeBlock rely on its address order.
 */
#include "plan/FreeSpace.h"

#include <algorithm>

namespace quorvel {

bool IsFreeBlock(const Plan& plan, BlockId id)
{
    // Only leaves qualify, so a split block is never itself free, even when all its leaves are.
    if (!plan.isLeaf(id)) {
        return false;
    }
    // A root's cloud setting says how its subnets are counted, not that it is in use.
    BlockTags written = plan.tags(id);
    // The change is made to a copy, so the plan's own tags are untouched.
    written.reserve = CloudReserve::None;
    return written.empty();
}

std::vector<IpNetwork> FreeBlocks(const Plan& plan, BlockId within)
{
    const Family family = plan.network(within).address.family;
    std::vector<IpNetwork> free;
    std::optional<std::pair<uint128, uint128>> run;
    auto close = [&] {
        if (run) {
            AppendRangeAsNetworks(family, run->first, run->second, free);
            run.reset();
        }
    };
    // Explicit stack, as Plan::visit, but a group inside is not entered.
    std::vector<BlockId> stack{within};
    while (!stack.empty()) {
        const BlockId at = stack.back();
        stack.pop_back();
        // Descends into the searched block and into untagged inner splits. A tagged inner block is
        // a group and counts as one used block. The lower half is pushed last so that it is popped
        // first, which keeps address order.
        const bool enter = !plan.isLeaf(at) && (at == within || plan.tags(at).empty());
        if (enter) {
            stack.push_back(plan.child(at, 1));
            stack.push_back(plan.child(at, 0));
            continue;
        }
        if (!IsFreeBlock(plan, at)) {
            close();
            continue;
        }
        const IpNetwork network = plan.network(at);
        const uint128 last = LastAddress(network).value;
        if (run && run->second + 1 == network.address.value) {
            run->second = last;
        } else {
            close();
            run.emplace(network.address.value, last);
        }
    }
    close();
    return free;
}

AddressCount FreeAddresses(const std::vector<IpNetwork>& free)
{
    AddressCount sum;
    for (const IpNetwork& block : free) {
        sum = sum + AddressesIn(block);
    }
    return sum;
}

AddressCount AlignedFit(const IpNetwork& freeBlock, int prefix)
{
    if (prefix < freeBlock.prefix || prefix > FamilyBits(freeBlock.address.family)) {
        return {};
    }
    // A /22 free block holds 2^(24-22) = 4 aligned /24s. A prefix shorter than the block, or wider
    // than the family, gives 0.
    return PowerOfTwo(prefix - freeBlock.prefix);
}

std::optional<IpNetwork> LargestFreeBlock(const std::vector<IpNetwork>& free)
{
    std::optional<IpNetwork> largest;
    for (const IpNetwork& block : free) {
        // Strict less-than keeps the first of equal prefixes, which is the lowest because the list
        // is in address order.
        if (!largest || block.prefix < largest->prefix) {
            largest = block;
        }
    }
    return largest;
}

std::vector<IpNetwork> FirstFit(const std::vector<IpNetwork>& free, int prefix, std::size_t count)
{
    std::vector<IpNetwork> found;
    for (const IpNetwork& block : free) {
        if (found.size() == count) {
            break;
        }
        if (block.prefix > prefix) {
            continue;
        }
        const Family family = block.address.family;
        // step is the size of one /prefix block. For IPv6 prefix 0 the % 128 makes the shift 0, so
        // step is 1, and the prefix == 0 test stops the loop after one block.
        const uint128 step = uint128{1} << (FamilyBits(family) - prefix) % 128;
        const uint128 last = LastAddress(block).value;
        for (uint128 at = block.address.value; found.size() < count; at += step) {
            found.push_back({{family, at}, prefix});
            // Checked before the step so that a block that ends the address space does not wrap.
            if (last - at < step || prefix == 0) {
                break;
            }
        }
    }
    return found;
}

std::vector<FreeSize> FreeSizes(const std::vector<IpNetwork>& free)
{
    std::vector<FreeSize> sizes;
    for (const IpNetwork& block : free) {
        auto it = std::find_if(sizes.begin(), sizes.end(),
                               [&](const FreeSize& size) { return size.prefix == block.prefix; });
        if (it == sizes.end()) {
            sizes.push_back({block.prefix, 1});
        } else {
            ++it->blocks;
        }
    }
    // Ascending prefix puts the largest sizes first.
    std::sort(sizes.begin(), sizes.end(),
              [](const FreeSize& a, const FreeSize& b) { return a.prefix < b.prefix; });
    return sizes;
}

} // namespace quorvel
