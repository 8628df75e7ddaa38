#include "classless/Vlsm.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "address/CloudReserve.h"
#include "address/WideBits.h"

namespace quorvel {
namespace {

// The exact sum of the blocks asked for, which in IPv6 can pass 2^128 (two ::/0 blocks).
struct BlockTotal {
    uint128 low = 0;
    std::uint64_t wraps = 0; // multiples of 2^128

    std::optional<AddressCount> Count() const
    {
        if (wraps == 0)
            return AddressCount{low, false};
        if (wraps == 1 && low == 0)
            return PowerOfTwo(128);
        return std::nullopt;
    }

    // The total less `available` (which it exceeds), stopping at 2^128: no count of addresses
    // can say more.
    AddressCount Beyond(AddressCount available) const
    {
        std::uint64_t wrapsLeft = wraps;
        if (available.twoTo128) {
            --wrapsLeft;
        } else {
            if (low < available.low)
                --wrapsLeft; // borrow
        }
        const uint128 rest = low - available.low;
        if (wrapsLeft == 0)
            return {rest, false};
        return PowerOfTwo(128);
    }
};

BlockTotal SumOfBlocks(const std::vector<std::size_t>& order,
                       const std::vector<std::uint8_t>& prefixOf, int bits)
{
    BlockTotal total;
    for (const std::size_t i : order) {
        const int hostBits = bits - prefixOf[i];
        if (hostBits == 128) {
            ++total.wraps;
            continue;
        }
        const uint128 size = uint128{1} << hostBits;
        total.low += size;
        if (total.low < size)
            ++total.wraps;
    }
    return total;
}

} // namespace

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

std::optional<int> BlockPrefixForHosts(Family family, AddressCount hosts)
{
    if (!hosts.twoTo128)
        return BlockPrefixForHosts(family, hosts.low);
    // All of ::/0; no IPv4 block comes near.
    if (family == Family::V4)
        return std::nullopt;
    return 0;
}

VlsmResult PlanVlsm(const IpNetwork& parent, std::span<const Requirement> requirements,
                    CloudReserve reserve)
{
    if (requirements.empty())
        return Problem(ProblemCode::NoRequirements);
    const Family family = parent.address.family;
    const int bits = FamilyBits(family);

    // Blocks are powers of two, so sorting them is bucketing them by prefix: a stable counting
    // sort keeps ties in input order and is linear in the number of requirements.
    std::vector<std::uint8_t> prefixOf(requirements.size());
    std::array<std::size_t, 130> bucketStart{};
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const Requirement& requirement = requirements[i];
        if (requirement.hosts == AddressCount{})
            return Problem(ProblemCode::RequirementHostsZero, {requirement.name});
        const auto prefix = CloudPrefixForHosts(family, requirement.hosts, reserve);
        if (!prefix)
            return Problem(ProblemCode::RequirementHostsBeyondIpv4, {requirement.name});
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
    const BlockTotal total = SumOfBlocks(order, prefixOf, bits);
    const auto used = total.Count();
    if (!used || available < *used) {
        AddressCount offset;
        for (const std::size_t i : order) {
            const AddressCount size = PowerOfTwo(bits - prefixOf[i]);
            if (available - offset < size)
                return VlsmShortfall{i, total.Beyond(available)};
            offset = offset + size;
        }
    }

    VlsmPlan plan{parent, {}, {}, *used, available - *used};
    plan.allocations.reserve(requirements.size());
    uint128 offset = 0;
    for (const std::size_t i : order) {
        const IpNetwork block{{family, parent.address.value + offset}, prefixOf[i]};
        plan.allocations.push_back({i, block, DescribeHosts(block, reserve)});
        offset += LowBits(bits - prefixOf[i]) + 1;
    }
    if (plan.unused.low != 0 || plan.unused.twoTo128)
        AppendRangeAsNetworks(family, parent.address.value + used->low, LastAddress(parent).value,
                              plan.free);
    return plan;
}

Problem ShortfallProblem(const VlsmShortfall& shortfall, const Requirement& requirement,
                         const IpNetwork& parent, std::size_t row)
{
    return Problem(ProblemCode::RequirementFindsNoRoom,
                   {requirement.name, ToDecimal(requirement.hosts), FormatNetwork(parent),
                    ToDecimal(shortfall.missing), std::to_string(row)});
}

} // namespace quorvel
