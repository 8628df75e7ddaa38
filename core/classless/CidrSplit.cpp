/*
 * Cuts a parent network into equal subnets chosen by a subnet count, a prefix, or hosts per
 * subnet. Each input is checked and results in a SplitPlan or a Problem. PlanOf records the
 * parent, the subnet prefix and the subnet count, 2^(subnetPrefix - parent prefix). SplitSubnet
 * and SplitIndexOf then map between indexes and subnets by arithmetic alone, so nothing is stored
 * per subnet.
 */
#include "classless/CidrSplit.h"

#include "address/CloudReserve.h"
#include "address/WideBits.h"
#include "classless/Vlsm.h"

namespace quorvel {
namespace {

SplitPlan PlanOf(const IpNetwork& parent, int subnetPrefix)
{
    return {parent, subnetPrefix, PowerOfTwo(subnetPrefix - parent.prefix)};
}

} // namespace

SplitOrError SplitByCount(const IpNetwork& parent, AddressCount count)
{
    if (count == AddressCount{})
        return Problem(ProblemCode::SplitCountZero);
    const int bits = FamilyBits(parent.address.family);
    // The smallest b with 2^b >= count; 2^128 - 1 is count - 1 of 2^128.
    const int subnetBits = BitWidth(count.twoTo128 ? ~uint128{0} : count.low - 1);
    // The borrowed bits must fit in the family's address width. A /24 IPv4 parent can lend at most
    // 8 bits.
    if (parent.prefix + subnetBits > bits)
        return Problem(ProblemCode::SplitTooManySubnets,
                       {std::to_string(parent.prefix), ToDecimal(AddressesIn(parent))});
    return PlanOf(parent, parent.prefix + subnetBits);
}

SplitOrError SplitByCount(const IpNetwork& parent, uint128 count)
{
    return SplitByCount(parent, AddressCount{count, false});
}

SplitOrError SplitByPrefix(const IpNetwork& parent, int prefix)
{
    const int bits = FamilyBits(parent.address.family);
    if (prefix < parent.prefix || prefix > bits)
        return Problem(ProblemCode::SubnetPrefixOutOfRange,
                       {std::to_string(parent.prefix), std::to_string(bits)});
    return PlanOf(parent, prefix);
}

SplitOrError SplitByHosts(const IpNetwork& parent, AddressCount hosts, CloudReserve reserve)
{
    if (hosts == AddressCount{})
        return Problem(ProblemCode::HostCountZero);
    const Family family = parent.address.family;
    const auto prefix = CloudPrefixForHosts(family, hosts, reserve);
    // A prefix shorter than the parent's would give blocks larger than the parent itself.
    if (!prefix || *prefix < parent.prefix) {
        // Hosts are never given an IPv4 block below /30 or an IPv6 block below /64, nor a block
        // smaller than the cloud provider allows.
        const CloudProvider& provider = ProviderOf(reserve);
        const int smallest = reserve == CloudReserve::None ? (family == Family::V4 ? 30 : 64)
                             : family == Family::V4        ? provider.longestPrefixV4
                                                           : provider.longestPrefixV6;
        // If even the smallest allowed block is larger than the parent, the failure is reported as
        // the parent being too small for any host block, not as too many hosts.
        if (parent.prefix > smallest)
            return Problem(ProblemCode::HostBlockLongerThanParent,
                           {std::to_string(smallest), std::to_string(parent.prefix)});
        return Problem(ProblemCode::TooManyHostsForParent,
                       {std::to_string(parent.prefix),
                        ToDecimal(DescribeHosts(parent, reserve).hosts), ToDecimal(hosts)});
    }
    return PlanOf(parent, *prefix);
}

SplitOrError SplitByHosts(const IpNetwork& parent, uint128 hosts, CloudReserve reserve)
{
    return SplitByHosts(parent, AddressCount{hosts, false}, reserve);
}

IpNetwork SplitSubnet(const SplitPlan& plan, uint128 index)
{
    const int hostBits = FamilyBits(plan.parent.address.family) - plan.subnetPrefix;
    // A host width of 128 only happens for an IPv6 /0 subnet, which has the single index 0. The
    // guard avoids shifting by the full width.
    const uint128 offset = hostBits >= 128 ? 0 : index << hostBits;
    return {{plan.parent.address.family, plan.parent.address.value + offset}, plan.subnetPrefix};
}

std::optional<uint128> SplitIndexOf(const SplitPlan& plan, const IpAddress& address)
{
    if (!Contains(plan.parent, address))
        return std::nullopt;
    const int hostBits = FamilyBits(address.family) - plan.subnetPrefix;
    if (hostBits >= 128)
        return 0;
    // For example, splitting a /24 into /26 subnets gives 6 host bits, so the address at offset
    // 200 is subnet 200 >> 6, which is 3.
    return (address.value - plan.parent.address.value) >> hostBits;
}

} // namespace quorvel
