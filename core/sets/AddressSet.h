#pragma once

#include <vector>

#include "address/IpAddress.h"
#include "address/IpNetwork.h"

namespace quorvel {

// Both ends included, so that a range can reach the last address of the family.
struct AddressRange {
    uint128 first = 0;
    uint128 last = 0;

    friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

// A set of addresses of one family as sorted, disjoint ranges with a gap between each two: the
// normal form, so that equal sets compare equal and every operation is one pass over both
// lists.
class AddressSet {
public:
    explicit AddressSet(Family family = Family::V4) : m_family(family) {}

    // Any ranges, in any order, overlapping or not: sorted and merged. A range whose first end
    // lies above its last, or that leaves the family, is a caller's fault and is dropped.
    static AddressSet FromRanges(Family family, std::vector<AddressRange> ranges);
    static AddressSet FromNetworks(Family family, const std::vector<IpNetwork>& networks);

    Family family() const { return m_family; }
    const std::vector<AddressRange>& ranges() const { return m_ranges; }
    bool empty() const { return m_ranges.empty(); }
    AddressCount size() const;
    bool contains(uint128 address) const;

    friend bool operator==(const AddressSet&, const AddressSet&) = default;

private:
    Family m_family;
    std::vector<AddressRange> m_ranges;

    friend AddressSet Union(const AddressSet&, const AddressSet&);
    friend AddressSet Intersection(const AddressSet&, const AddressSet&);
    friend AddressSet Difference(const AddressSet&, const AddressSet&);
};

// The set operations of one family; the result has the left operand's family, and a right
// operand of the other family counts as the empty set.
AddressSet Union(const AddressSet& a, const AddressSet& b);
AddressSet Intersection(const AddressSet& a, const AddressSet& b);
AddressSet Difference(const AddressSet& a, const AddressSet& b);

// The fewest aligned blocks that hold exactly the set, in address order.
std::vector<IpNetwork> Networks(const AddressSet& set);

// Addresses of both families kept apart: an operation between two such sets is the operation
// on each family.
struct DualAddressSet {
    AddressSet v4{Family::V4};
    AddressSet v6{Family::V6};

    static DualAddressSet FromNetworks(const std::vector<IpNetwork>& networks);
    bool empty() const { return v4.empty() && v6.empty(); }
    friend bool operator==(const DualAddressSet&, const DualAddressSet&) = default;
};

DualAddressSet Union(const DualAddressSet& a, const DualAddressSet& b);
DualAddressSet Intersection(const DualAddressSet& a, const DualAddressSet& b);
DualAddressSet Difference(const DualAddressSet& a, const DualAddressSet& b);
// IPv4 blocks first, then IPv6.
std::vector<IpNetwork> Networks(const DualAddressSet& set);

} // namespace quorvel
