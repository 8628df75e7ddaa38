#pragma once

#include <optional>

#include "address/IpNetwork.h"
#include "plan/Plan.h"

namespace quorvel {

// The addresses a block hands to its hosts beyond the block itself: the gateway they route
// through and the pool a DHCP server leases from. The importer checks them, the DHCP exports
// write them, and both read them here so that `auto` means one range everywhere.

// The block's own gateway when it has one; otherwise the first host, as the table shows it.
IpAddress GatewayOf(const IpNetwork& network, const BlockTags& tags);

struct AddressRange {
    IpAddress first;
    IpAddress last;
};

// The addresses of the block's pool, both included: the range as written, or for `auto` the
// 10th usable host to the last (IPv4) or the upper half of the block's first /64 (IPv6; of the
// block itself when it is smaller than a /64). Nothing when the block has no pool, or when
// `auto` finds no room (an IPv4 block of fewer than 10 hosts, a single IPv6 address).
std::optional<AddressRange> PoolRangeOf(const IpNetwork& network, const BlockTags& tags);

} // namespace quorvel
