/*
 * Resolves a block's gateway and DHCP pool to concrete addresses. An explicit tag wins. Otherwise
 * the default is derived from the block's hosts as DescribeHosts gives them, and an automatic pool
 * yields nothing when the block leaves no room.
 */
#include "plan/BlockAddresses.h"

namespace quorvel {

IpAddress GatewayOf(const IpNetwork& network, const BlockTags& tags)
{
    return tags.gateway ? *tags.gateway : DescribeHosts(network).firstHost;
}

std::optional<AddressRange> PoolRangeOf(const IpNetwork& network, const BlockTags& tags)
{
    if (!tags.dhcp) {
        return std::nullopt;
    }
    if (!tags.dhcp->automatic) {
        return AddressRange{tags.dhcp->first, tags.dhcp->last};
    }
    if (network.address.family == Family::V4) {
        const BlockHosts hosts = DescribeHosts(network);
        // The first nine hosts stay for the gateway, switches and servers set by hand.
        if (hosts.hosts < AddressCount{10}) {
            return std::nullopt;
        }
        // With first host .1 and last host .254, the pool runs from .10 to .254.
        return AddressRange{{Family::V4, hosts.firstHost.value + 9}, hosts.lastHost};
    }
    if (network.prefix == 128) {
        return std::nullopt;
    }
    const IpNetwork base = network.prefix <= 64 ? IpNetwork{network.address, 64} : network;
    // For a /64, half is 2^63, so the pool starts at the midpoint of base.
    const uint128 half = uint128{1} << (127 - base.prefix);
    return AddressRange{{Family::V6, base.address.value + half}, LastAddress(base)};
}

} // namespace quorvel
