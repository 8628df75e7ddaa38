#include "Vlsm.h"

#include <algorithm>
#include <array>

#include "WideBits.h"

namespace quorvel {

std::optional<int> BlockPrefixForHosts(Family family, uint128 hosts)
{
    if (family == Family::V4) {
        // 2^h - 2 hosts in a block of h host bits, and never fewer than two host bits.
        if (hosts > (uint128{1} << 32) - 2)
            return std::nullopt;
        return 32 - std::max(2, BitWidth(hosts + 1));
    }
    // Every address is a host; a LAN is never cut below /64.
    return 128 - std::max(64, hosts == 0 ? 0 : BitWidth(hosts - 1));
}

VlsmResult PlanVlsm(const IpNetwork& parent, std::span<const Requirement> requirements)
{
    if (requirements.empty())
        return std::string("请至少填写一项需求");
    const Family family = parent.address.family;
    const int bits = FamilyBits(family);

    // Blocks are powers of two, so sorting them is bucketing them by prefix: a stable counting
    // sort keeps ties in input order and is linear in the number of requirements.
    std::vector<std::uint8_t> prefixOf(requirements.size());
    std::array<std::size_t, 130> bucketStart{};
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const Requirement& requirement = requirements[i];
        if (requirement.hosts == 0)
            return "“" + requirement.name + "”的主机数应至少为 1";
        const auto prefix = BlockPrefixForHosts(family, requirement.hosts);
        if (!prefix)
            return "“" + requirement.name + "”的主机数超出 IPv4 地址总数";
        prefixOf[i] = static_cast<std::uint8_t>(*prefix);
        ++bucketStart[static_cast<std::size_t>(*prefix) + 1];
    }
    for (std::size_t p = 1; p < bucketStart.size(); ++p)
        bucketStart[p] += bucketStart[p - 1];
    std::vector<std::size_t> order(requirements.size());
    for (std::size_t i = 0; i < requirements.size(); ++i)
        order[bucketStart[prefixOf[i]]++] = i;

    // Largest first, each block at the lowest free aligned address: every block placed so far is
    // a multiple of the next one, so the used space is always one run from the parent's start and
    // the next block goes right after it. The plan fits exactly when the sizes add up to no more
    // than the parent.
    const AddressCount available = AddressesIn(parent);
    AddressCount used;
    for (const std::size_t i : order)
        used = used + PowerOfTwo(bits - prefixOf[i]);
    if (available < used) {
        AddressCount offset;
        for (const std::size_t i : order) {
            offset = offset + PowerOfTwo(bits - prefixOf[i]);
            if (available < offset)
                return VlsmShortfall{i, used - available};
        }
    }

    VlsmPlan plan{parent, {}, {}, used, available - used};
    plan.allocations.reserve(requirements.size());
    uint128 offset = 0;
    for (const std::size_t i : order) {
        const IpNetwork block{{family, parent.address.value + offset}, prefixOf[i]};
        plan.allocations.push_back({i, block, DescribeHosts(block)});
        offset += LowBits(bits - prefixOf[i]) + 1;
    }
    if (plan.unused.low != 0 || plan.unused.twoTo128)
        AppendRangeAsNetworks(family, parent.address.value + used.low, LastAddress(parent).value,
                              plan.free);
    return plan;
}

} // namespace quorvel
