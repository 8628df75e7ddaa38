#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "address/IpNetwork.h"
#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

struct Requirement {
    std::string name;
    AddressCount hosts; // hosts needed, at least 1; up to 2^128, all of ::/0
};

struct Allocation {
    std::size_t requirement = 0; // index into the requirements given
    IpNetwork network;
    BlockHosts hosts; // what the block offers
};

struct VlsmPlan {
    IpNetwork parent;
    std::vector<Allocation> allocations; // by address
    std::vector<IpNetwork> free;         // the space left, as a minimal list of CIDR blocks
    AddressCount used;
    AddressCount unused;
};

// The requirements do not fit: the first requirement (in placement order) that found no room,
// and how many addresses the parent lacks.
struct VlsmShortfall {
    std::size_t requirement = 0;
    AddressCount missing;
};

using VlsmResult = std::variant<VlsmPlan, VlsmShortfall, Problem>;

// The smallest block that holds `hosts`: IPv4 at least a /30, IPv6 at most a /64. Nothing when no
// block of the family can.
std::optional<int> BlockPrefixForHosts(Family family, AddressCount hosts);
std::optional<int> BlockPrefixForHosts(Family family, uint128 hosts);

// Each requirement gets the smallest block that holds its hosts; blocks are placed largest first
// (ties in input order) at the lowest free aligned address. A problem is a refusal of the input
// (no requirements, a requirement of 0 hosts, or more hosts than any IPv4 block holds). With a
// cloud provider, blocks leave out the addresses it keeps and are never smaller than it allows.
VlsmResult PlanVlsm(const IpNetwork& parent, std::span<const Requirement> requirements,
                    CloudReserve reserve = CloudReserve::None);

// The shortfall as a refusal: the requirement that found no room, its hosts, the parent and the
// addresses missing. `row` is where the requirement was given, counted from 1.
Problem ShortfallProblem(const VlsmShortfall& shortfall, const Requirement& requirement,
                         const IpNetwork& parent, std::size_t row);

} // namespace quorvel
