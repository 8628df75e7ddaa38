#include "AddressMapLayout.h"

#include <algorithm>

namespace quorvel::planner {

namespace {

// Only for drawing: a place on the bar needs no more than a pixel's precision.
long double Approximate(AddressCount count)
{
    return count.twoTo128 ? 340282366920938463463374607431768211456.0L
                          : static_cast<long double>(count.low);
}

} // namespace

std::vector<MapSegment> LayOutMap(const VlsmPlan& plan)
{
    std::vector<MapSegment> segments;
    segments.reserve(plan.allocations.size() + plan.free.size());
    const long double whole = Approximate(AddressesIn(plan.parent));
    int row = 0;
    auto add = [&](const IpNetwork& network, bool free) {
        const long double start =
            static_cast<long double>(network.address.value - plan.parent.address.value) / whole;
        segments.push_back({start, start + Approximate(AddressesIn(network)) / whole, row++, free});
    };
    for (const Allocation& allocation : plan.allocations)
        add(allocation.network, false);
    for (const IpNetwork& network : plan.free)
        add(network, true);
    std::sort(segments.begin(), segments.end(),
              [](const MapSegment& a, const MapSegment& b) { return a.start < b.start; });
    return segments;
}

} // namespace quorvel::planner
