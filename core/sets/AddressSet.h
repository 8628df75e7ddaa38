#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "address/IpAddress.h"
#include "address/IpNetwork.h"
#include "memory/LargeArray.h"

namespace quorvel {

// Both ends included, so that a range can reach the last address of the family.
struct AddressRange {
    uint128 first = 0;
    uint128 last = 0;

    friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

// A million ranges take 32 MB: kept on huge pages where the system has them.
using PackedRanges = std::vector<std::uint64_t, LargeArrayAllocator<std::uint64_t>>;
using RangeList = std::vector<AddressRange, LargeArrayAllocator<AddressRange>>;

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
    // IPv4 ranges packed as first << 32 | last, 8 bytes each where a range takes 32: how a long
    // list is gathered. The vector is sorted in place and emptied.
    static AddressSet FromPackedIpv4(PackedRanges& packed);

    Family family() const { return m_family; }
    const RangeList& ranges() const { return m_ranges; }
    bool empty() const { return m_ranges.empty(); }
    AddressCount size() const;
    bool contains(uint128 address) const;

    friend bool operator==(const AddressSet&, const AddressSet&) = default;

private:
    Family m_family;
    RangeList m_ranges;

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

// The same blocks one at a time, for lists too long to hold twice; `visit` takes an IpNetwork.
template <typename Visit>
void ForEachBlock(Family family, uint128 first, uint128 last, Visit&& visit);
template <typename Visit> void ForEachNetwork(const AddressSet& set, Visit&& visit)
{
    for (const AddressRange& range : set.ranges())
        ForEachBlock(set.family(), range.first, range.last, visit);
}

// The ranges of a - b or of a ∩ b one at a time, in address order, without making the set:
// `visit` takes an AddressRange. Difference() and Intersection() are these, gathered.
template <typename Visit>
void ForEachRangeOfDifference(const AddressSet& a, const AddressSet& b, Visit&& visit);
template <typename Visit>
void ForEachRangeOfIntersection(const AddressSet& a, const AddressSet& b, Visit&& visit);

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

template <typename Visit>
void ForEachBlock(Family family, uint128 first, uint128 last, Visit&& visit)
{
    if (family == Family::V4) {
        // 64-bit arithmetic: an IPv4 range of 2^32 addresses still fits.
        std::uint64_t at = static_cast<std::uint64_t>(first);
        const std::uint64_t end = static_cast<std::uint64_t>(last) + 1;
        while (at < end) {
            const int aligned = at == 0 ? 32 : std::min(32, std::countr_zero(at));
            const int fits = std::bit_width(end - at) - 1;
            const int hostBits = std::min(aligned, fits);
            visit(IpNetwork{{Family::V4, at}, 32 - hostBits});
            at += std::uint64_t{1} << hostBits;
        }
        return;
    }
    while (true) {
        // The largest block that starts aligned at `first` and does not pass `last`.
        const uint128 span = last - first;
        int fits = 128;
        if (span != ~uint128{0}) {
            const uint128 length = span + 1;
            const auto high = static_cast<std::uint64_t>(length >> 64);
            fits = high ? 64 + std::bit_width(high) - 1
                        : std::bit_width(static_cast<std::uint64_t>(length)) - 1;
        }
        int aligned = 128;
        if (first != 0) {
            const auto low = static_cast<std::uint64_t>(first);
            aligned = low ? std::countr_zero(low)
                          : 64 + std::countr_zero(static_cast<std::uint64_t>(first >> 64));
        }
        const int hostBits = std::min(aligned, fits);
        visit(IpNetwork{{Family::V6, first}, 128 - hostBits});
        const uint128 blockLast =
            first + (hostBits == 128 ? ~uint128{0} : (uint128{1} << hostBits) - 1);
        if (blockLast >= last)
            return;
        first = blockLast + 1;
    }
}

template <typename Visit>
void ForEachRangeOfDifference(const AddressSet& a, const AddressSet& b, Visit&& visit)
{
    if (a.family() != b.family()) {
        for (const AddressRange& range : a.ranges())
            visit(range);
        return;
    }
    const RangeList& cut = b.ranges();
    auto j = cut.begin();
    for (const AddressRange& range : a.ranges()) {
        uint128 first = range.first;
        bool left = true; // part of `range` from `first` on is still to be placed
        while (j != cut.end() && j->last < first)
            ++j;
        for (auto k = j; k != cut.end() && k->first <= range.last; ++k) {
            if (k->first > first)
                visit(AddressRange{first, k->first - 1});
            if (k->last >= range.last) {
                left = false;
                break;
            }
            first = k->last + 1;
        }
        if (left)
            visit(AddressRange{first, range.last});
    }
}

template <typename Visit>
void ForEachRangeOfIntersection(const AddressSet& a, const AddressSet& b, Visit&& visit)
{
    if (a.family() != b.family())
        return;
    auto i = a.ranges().begin();
    auto j = b.ranges().begin();
    while (i != a.ranges().end() && j != b.ranges().end()) {
        const uint128 first = std::max(i->first, j->first);
        const uint128 last = std::min(i->last, j->last);
        // Both inputs have gaps between their ranges, so the pieces never touch.
        if (first <= last)
            visit(AddressRange{first, last});
        if (i->last < j->last)
            ++i;
        else
            ++j;
    }
}

} // namespace quorvel
