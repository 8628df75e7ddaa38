#pragma once

#include <optional>
#include <variant>

#include "address/IpNetwork.h"
#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// A network cut into equal subnets. Nothing is stored per subnet: subnet i is computed.
struct SplitPlan {
    IpNetwork parent;
    int subnetPrefix = 0;
    AddressCount count; // 2^(subnetPrefix - parent.prefix)
};

using SplitOrError = std::variant<SplitPlan, Problem>;

// The smallest prefix with 2^b >= count (count >= 1; ::/0 holds 2^128 subnets of /128).
SplitOrError SplitByCount(const IpNetwork& parent, AddressCount count);
SplitOrError SplitByCount(const IpNetwork& parent, uint128 count);
// Subnets of the given prefix (parent.prefix <= prefix <= family bits).
SplitOrError SplitByPrefix(const IpNetwork& parent, int prefix);
// The longest prefix whose blocks hold `hosts` hosts, with the block rule of VLSM (IPv4 at least
// a /30, IPv6 at most a /64); with a cloud provider, the hosts it leaves in each block.
SplitOrError SplitByHosts(const IpNetwork& parent, AddressCount hosts,
                          CloudReserve reserve = CloudReserve::None);
SplitOrError SplitByHosts(const IpNetwork& parent, uint128 hosts,
                          CloudReserve reserve = CloudReserve::None);

// Subnet `index` (0-based, index < count) in O(1).
IpNetwork SplitSubnet(const SplitPlan& plan, uint128 index);
// The index of the subnet that holds the address, if the parent does.
std::optional<uint128> SplitIndexOf(const SplitPlan& plan, const IpAddress& address);

} // namespace quorvel
