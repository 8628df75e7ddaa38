/*
 * Turns a network and one wish (a subnet count, a prefix or a host count) into a SplitPlan of
 * equal subnets, or into a message when the wish cannot be met. SplitSubnet and SplitIndexOf then
 * map between an index and a subnet of that plan without listing the subnets.
 */
#include "planning/CidrSplit.h"

#include "address/WideBits.h"
#include "planning/Vlsm.h"

namespace quorvel {
namespace {

SplitPlan PlanOf(const IpNetwork& parent, int subnetPrefix)
{
    // The parent holds two to the power of the extra prefix bits: a /24 cut into /26 gives 4
    // subnets.
    return {parent, subnetPrefix, PowerOfTwo(subnetPrefix - parent.prefix)};
}

} // namespace

SplitOrError SplitByCount(const IpNetwork& parent, uint128 count)
{
    if (count == 0)
        return std::string("子网数应至少为 1");
    const int bits = FamilyBits(parent.address.family);
    // For 5 subnets, BitWidth(4) is 3, so a /24 becomes eight /27s. A count of 1 gives 0 bits and
    // the parent itself.
    const int subnetBits = BitWidth(count - 1); // the smallest b with 2^b >= count
    if (parent.prefix + subnetBits > bits)
        return std::string("/") + std::to_string(parent.prefix) + " 最多只能划分 " +
               ToDecimal(AddressesIn(parent)) + " 个子网";
    return PlanOf(parent, parent.prefix + subnetBits);
}

SplitOrError SplitByPrefix(const IpNetwork& parent, int prefix)
{
    const int bits = FamilyBits(parent.address.family);
    if (prefix < parent.prefix || prefix > bits)
        return "子网前缀应在 " + std::to_string(parent.prefix) + " 到 " + std::to_string(bits) +
               " 之间";
    return PlanOf(parent, prefix);
}

SplitOrError SplitByHosts(const IpNetwork& parent, uint128 hosts)
{
    if (hosts == 0)
        return std::string("主机数应至少为 1");
    const Family family = parent.address.family;
    const auto prefix = BlockPrefixForHosts(family, hosts);
    if (!prefix || *prefix < parent.prefix) {
        // Hosts are never given an IPv4 block below /30 or an IPv6 block below /64.
        const int smallest = family == Family::V4 ? 30 : 64;
        // A parent longer than the shortest host block is refused for its own size; otherwise it
        // is refused as too small for the hosts asked.
        if (parent.prefix > smallest)
            return "按主机数划分的子网至少为 /" + std::to_string(smallest) + "，大于该网络 /" +
                   std::to_string(parent.prefix);
        return std::string("/") + std::to_string(parent.prefix) + " 网络最多容纳 " +
               ToDecimal(DescribeHosts(parent).hosts) + " 台主机，不足 " +
               ToDecimal(AddressCount{hosts}) + " 台";
    }
    return PlanOf(parent, *prefix);
}

IpNetwork SplitSubnet(const SplitPlan& plan, uint128 index)
{
    const int hostBits = FamilyBits(plan.parent.address.family) - plan.subnetPrefix;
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
    return (address.value - plan.parent.address.value) >> hostBits;
}

} // namespace quorvel
