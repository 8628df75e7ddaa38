#include "sets/Overlaps.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace quorvel {

std::optional<std::vector<OverlapPair>> FindOverlaps(std::span<const FamilyRange> a,
                                                     std::optional<std::span<const FamilyRange>> b,
                                                     std::size_t maxPairs)
{
    struct Entry {
        const FamilyRange* item;
        std::size_t index;
        bool fromFirst;
    };
    const bool self = !b.has_value();
    std::vector<Entry> all;
    all.reserve(a.size() + (self ? 0 : b->size()));
    for (std::size_t k = 0; k < a.size(); ++k) {
        all.push_back({&a[k], k, true});
    }
    for (std::size_t k = 0; !self && k < b->size(); ++k) {
        all.push_back({&(*b)[k], k, false});
    }
    // IPv4 before IPv6, then by first address.
    const auto start = [](const Entry& e) {
        return std::tuple(e.item->family != Family::V4, e.item->range.first);
    };
    std::sort(all.begin(), all.end(),
              [&](const Entry& x, const Entry& y) { return start(x) < start(y); });
    // The lines still open, those that reach the current start, in a heap of each list with the
    // earliest last address on top: closing one costs log n, and every line left open overlaps
    // the current one, so no open line is looked at without giving a pair. (A plain list of
    // open lines is scanned whole at every step: quadratic on a list that nests.)
    const auto endsLater = [](const Entry* x, const Entry* y) {
        return std::tuple(x->item->family != Family::V4, x->item->range.last) >
               std::tuple(y->item->family != Family::V4, y->item->range.last);
    };
    std::vector<OverlapPair> found;
    std::array<std::vector<const Entry*>, 2> open; // the first list's, the second's
    for (const Entry& entry : all) {
        for (std::vector<const Entry*>& heap : open) {
            while (!heap.empty() && (heap.front()->item->family != entry.item->family ||
                                     heap.front()->item->range.last < entry.item->range.first)) {
                std::pop_heap(heap.begin(), heap.end(), endsLater);
                heap.pop_back();
            }
        }
        const std::vector<const Entry*>& other = open[self || !entry.fromFirst ? 0 : 1];
        if (found.size() + other.size() > maxPairs) {
            return std::nullopt;
        }
        for (const Entry* o : other) {
            if (self) {
                found.push_back({std::min(entry.index, o->index), std::max(entry.index, o->index)});
            } else {
                found.push_back(entry.fromFirst ? OverlapPair{entry.index, o->index}
                                                : OverlapPair{o->index, entry.index});
            }
        }
        std::vector<const Entry*>& mine = open[entry.fromFirst ? 0 : 1];
        mine.push_back(&entry);
        std::push_heap(mine.begin(), mine.end(), endsLater);
    }
    std::sort(found.begin(), found.end(), [](const OverlapPair& x, const OverlapPair& y) {
        return std::pair(x.first, x.second) < std::pair(y.first, y.second);
    });
    return found;
}

} // namespace quorvel
