#include "sets/AddressSet.h"

#include <algorithm>

namespace quorvel {

namespace {

uint128 FamilyMax(Family family)
{
    return family == Family::V4 ? uint128{0xFFFFFFFFu} : ~uint128{0};
}

// Appends a range to a list in normal form whose ranges all start at or before it, joining it
// with the last one when they overlap or touch.
void AppendMerged(std::vector<AddressRange>& out, const AddressRange& range)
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
    if (a.m_family != b.m_family) {
        return out;
    }
    auto i = a.m_ranges.begin();
    auto j = b.m_ranges.begin();
    while (i != a.m_ranges.end() && j != b.m_ranges.end()) {
        const uint128 first = std::max(i->first, j->first);
        const uint128 last = std::min(i->last, j->last);
        if (first <= last) {
            // Both inputs have gaps between their ranges, so the pieces never touch.
            out.m_ranges.push_back({first, last});
        }
        if (i->last < j->last) {
            ++i;
        } else {
            ++j;
        }
    }
    return out;
}

AddressSet Difference(const AddressSet& a, const AddressSet& b)
{
    if (a.m_family != b.m_family) {
        return a;
    }
    AddressSet out(a.m_family);
    auto j = b.m_ranges.begin();
    for (const AddressRange& range : a.m_ranges) {
        uint128 first = range.first;
        bool left = true; // part of `range` from `first` on is still to be placed
        while (j != b.m_ranges.end() && j->last < first) {
            ++j;
        }
        for (auto k = j; k != b.m_ranges.end() && k->first <= range.last; ++k) {
            if (k->first > first) {
                out.m_ranges.push_back({first, k->first - 1});
            }
            if (k->last >= range.last) {
                left = false;
                break;
            }
            first = k->last + 1;
        }
        if (left) {
            out.m_ranges.push_back({first, range.last});
        }
    }
    return out;
}

std::vector<IpNetwork> Networks(const AddressSet& set)
{
    std::vector<IpNetwork> out;
    for (const AddressRange& range : set.ranges()) {
        AppendRangeAsNetworks(set.family(), range.first, range.last, out);
    }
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
