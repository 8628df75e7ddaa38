#include "sets/AddressSet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvel {

namespace {

uint128 FamilyMax(Family family)
{
    return family == Family::V4 ? uint128{0xFFFFFFFFu} : ~uint128{0};
}

// Appends a range to a list in normal form whose ranges all start at or before it, joining it
// with the last one when they overlap or touch.
void AppendMerged(RangeList& out, const AddressRange& range)
{
    if (!out.empty()) {
        AddressRange& tail = out.back();
        // tail.last + 1 would wrap at the family's top address; then everything after it is
        // already inside.
        if (tail.last == ~uint128{0} || range.first <= tail.last + 1) {
            tail.last = std::max(tail.last, range.last);
            return;
        }
    }
    out.push_back(range);
}

// Packed IPv4 ranges put in order of their first address (the high half), least significant
// digit first, 11 bits a pass: three passes whatever the order, where a comparison sort of a
// million numbers takes several times as long. Ranges with the same first address may end in
// any order: merging them takes the farthest end anyway.
void SortByFirstAddress(PackedRanges& packed)
{
    if (packed.size() < 4096) {
        std::sort(packed.begin(), packed.end());
        return;
    }
    constexpr int kDigitBits = 11;
    constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
    // Left uninitialised: every element is written before it is read.
    struct Spare {
        explicit Spare(std::size_t n)
            : count(n), values(LargeArrayAllocator<std::uint64_t>().allocate(n))
        {
        }
        ~Spare() { LargeArrayAllocator<std::uint64_t>().deallocate(values, count); }
        std::uint64_t* get() const { return values; }
        std::size_t count;
        std::uint64_t* values;
    } spare(packed.size());
    std::uint64_t* from = packed.data();
    std::uint64_t* to = spare.get();
    std::array<std::size_t, kDigitMask + 1> starts{};
    for (int shift = 32; shift < 64; shift += kDigitBits) {
        starts.fill(0);
        for (std::size_t k = 0; k < packed.size(); ++k)
            ++starts[(from[k] >> shift) & kDigitMask];
        std::size_t at = 0;
        for (std::size_t& start : starts)
            at += std::exchange(start, at);
        for (std::size_t k = 0; k < packed.size(); ++k)
            to[starts[(from[k] >> shift) & kDigitMask]++] = from[k];
        std::swap(from, to);
    }
    // Three passes: the sorted numbers are in the spare array.
    std::copy(from, from + packed.size(), packed.data());
}

} // namespace

AddressSet AddressSet::FromRanges(Family family, std::vector<AddressRange> ranges)
{
    const uint128 top = FamilyMax(family);
    std::erase_if(ranges,
                  [top](const AddressRange& r) { return r.first > r.last || r.last > top; });
    std::sort(ranges.begin(), ranges.end(),
              [](const AddressRange& a, const AddressRange& b) { return a.first < b.first; });
    AddressSet set(family);
    set.m_ranges.reserve(ranges.size());
    for (const AddressRange& range : ranges) {
        AppendMerged(set.m_ranges, range);
    }
    return set;
}

AddressSet AddressSet::FromPackedIpv4(PackedRanges& packed)
{
    // The first address in the high half: sorting the numbers sorts the ranges by their start.
    std::erase_if(packed,
                  [](std::uint64_t range) { return (range >> 32) > (range & 0xFFFFFFFFu); });
    SortByFirstAddress(packed);
    // Two passes, so that the set takes exactly its room: it is the larger of the two arrays.
    const auto merge = [&packed](auto&& emit) {
        bool open = false;
        std::uint64_t first = 0;
        std::uint64_t reach = 0; // one past the last address of the range being built
        for (const std::uint64_t range : packed) {
            const std::uint64_t start = range >> 32;
            const std::uint64_t end = (range & 0xFFFFFFFFu) + 1;
            if (open && start <= reach) {
                reach = std::max(reach, end);
                continue;
            }
            if (open)
                emit(first, reach - 1);
            open = true;
            first = start;
            reach = end;
        }
        if (open)
            emit(first, reach - 1);
    };
    std::size_t count = 0;
    merge([&count](std::uint64_t, std::uint64_t) { ++count; });
    AddressSet set(Family::V4);
    set.m_ranges.reserve(count);
    merge([&set](std::uint64_t first, std::uint64_t last) {
        set.m_ranges.push_back({first, last});
    });
    PackedRanges().swap(packed);
    return set;
}

AddressSet AddressSet::FromNetworks(Family family, const std::vector<IpNetwork>& networks)
{
    std::vector<AddressRange> ranges;
    ranges.reserve(networks.size());
    for (const IpNetwork& network : networks) {
        if (network.address.family == family) {
            ranges.push_back({network.address.value, LastAddress(network).value});
        }
    }
    return FromRanges(family, std::move(ranges));
}

AddressCount AddressSet::size() const
{
    AddressCount total;
    for (const AddressRange& range : m_ranges) {
        total = total + AddressCount{range.last - range.first, false} + AddressCount{1, false};
    }
    return total;
}

bool AddressSet::contains(uint128 address) const
{
    auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), address,
                               [](uint128 a, const AddressRange& r) { return a < r.first; });
    return it != m_ranges.begin() && address <= std::prev(it)->last;
}

AddressSet Union(const AddressSet& a, const AddressSet& b)
{
    if (a.m_family != b.m_family) {
        return a;
    }
    AddressSet out(a.m_family);
    out.m_ranges.reserve(a.m_ranges.size() + b.m_ranges.size());
    auto i = a.m_ranges.begin();
    auto j = b.m_ranges.begin();
    while (i != a.m_ranges.end() || j != b.m_ranges.end()) {
        const bool takeA = j == b.m_ranges.end() || (i != a.m_ranges.end() && i->first <= j->first);
        AppendMerged(out.m_ranges, takeA ? *i++ : *j++);
    }
    return out;
}

AddressSet Intersection(const AddressSet& a, const AddressSet& b)
{
    AddressSet out(a.m_family);
    ForEachRangeOfIntersection(a, b,
                               [&](const AddressRange& range) { out.m_ranges.push_back(range); });
    return out;
}

AddressSet Difference(const AddressSet& a, const AddressSet& b)
{
    AddressSet out(a.m_family);
    ForEachRangeOfDifference(a, b,
                             [&](const AddressRange& range) { out.m_ranges.push_back(range); });
    return out;
}

std::vector<IpNetwork> Networks(const AddressSet& set)
{
    std::vector<IpNetwork> out;
    ForEachNetwork(set, [&](const IpNetwork& network) { out.push_back(network); });
    return out;
}

DualAddressSet DualAddressSet::FromNetworks(const std::vector<IpNetwork>& networks)
{
    return {AddressSet::FromNetworks(Family::V4, networks),
            AddressSet::FromNetworks(Family::V6, networks)};
}

DualAddressSet Union(const DualAddressSet& a, const DualAddressSet& b)
{
    return {Union(a.v4, b.v4), Union(a.v6, b.v6)};
}

DualAddressSet Intersection(const DualAddressSet& a, const DualAddressSet& b)
{
    return {Intersection(a.v4, b.v4), Intersection(a.v6, b.v6)};
}

DualAddressSet Difference(const DualAddressSet& a, const DualAddressSet& b)
{
    return {Difference(a.v4, b.v4), Difference(a.v6, b.v6)};
}

std::vector<IpNetwork> Networks(const DualAddressSet& set)
{
    std::vector<IpNetwork> out = Networks(set.v4);
    std::vector<IpNetwork> v6 = Networks(set.v6);
    out.insert(out.end(), v6.begin(), v6.end());
    return out;
}

} // namespace quorvel
