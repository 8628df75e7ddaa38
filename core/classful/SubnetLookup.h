#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classful/Planner.h"
#include "classful/SubnetList.h"
#include "problem/Problem.h"

namespace quorvel {

// A plan's subnets as numbers. Everything about subnet i is arithmetic on these few values,
// so details and lookups cost the same on a list of four million subnets as on a list of one.
//
// Addresses here are numeric: a network octet typed as 010 is the value 10 and is shown as 10,
// unlike the list lines, which repeat the octets as typed.
struct PlannedNetwork {
    std::uint32_t base = 0; // the classful network address, host part zero
    int classHostBits = 0;  // h: 24, 16 or 8
    int subnetBits = 0;     // b

    std::size_t subnetCount() const { return std::size_t{1} << subnetBits; }
    int prefixLength() const { return 32 - classHostBits + subnetBits; }
    // Addresses in one subnet, network and broadcast included.
    std::uint32_t blockSize() const { return std::uint32_t{1} << (classHostBits - subnetBits); }
};

// The numbers behind a list, or nothing for the empty list, a network octet that is not a
// number of 0 to 255, or a shape that leaves fewer than two host bits (no plan makes one).
// Octets the class does not use (the second and third of class A) are not looked at.
std::optional<PlannedNetwork> NetworkOf(const SubnetList& list);
std::optional<PlannedNetwork> NetworkOf(const SubnetPlan& plan);

struct SubnetDetails {
    std::size_t index = 0; // row in the list, 0-based; the user counts from 1
    std::size_t count = 0; // subnets in the plan
    std::uint32_t network = 0;
    int prefixLength = 0;
    std::uint32_t firstHost = 0;
    std::uint32_t lastHost = 0;
    std::uint32_t broadcast = 0;
    std::uint32_t hostCount = 0; // 2^(h-b) - 2, at least 2
};

// Details of subnet `index` (0-based); nothing past the last subnet.
std::optional<SubnetDetails> DetailsOf(const PlannedNetwork& network, std::size_t index);
std::optional<SubnetDetails> DetailsOf(const SubnetList& list, std::size_t index);

// Dotted decimal without leading zeros.
std::string DottedAddress(std::uint32_t address);

// Four dot-separated decimal octets of 0 to 255. Leading zeros are decimal, not octal: "010" is
// ten. Blanks around the text are ignored.
std::optional<std::uint32_t> ParseDottedQuad(std::string_view text);

// The row of the subnet holding `address`, or nothing when it lies outside the planned network.
std::optional<std::size_t> ContainingSubnet(const PlannedNetwork& network, std::uint32_t address);

// What the user typed to find a subnet: a dotted IPv4 address, or a subnet number counted from 1
// as the details count (the first row is subnet 1 of n).
struct LookupResult {
    enum class Kind {
        Found,         // `index` is the row to select
        Outside,       // an address outside the planned network; anything, with no plan
        NoSuchNumber,  // a subnet number that is 0 or past the last subnet
        NotUnderstood, // neither an address nor a number
    };
    Kind kind = Kind::NotUnderstood;
    std::size_t index = 0;
};
LookupResult LookupSubnet(const SubnetList& list, std::string_view query);

// Why a lookup found nothing; ProblemCode::None for Kind::Found.
Problem LookupProblem(const LookupResult& result, const SubnetList& list);

} // namespace quorvel
