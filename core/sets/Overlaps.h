#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "address/IpAddress.h"
#include "sets/AddressSet.h"

namespace quorvel {

// One line of a list as overlaps sees it: a range of one family.
struct FamilyRange {
    Family family = Family::V4;
    AddressRange range;
};

// Two lines that share an address: their indexes into the lists given (both into the one list
// when a list is checked against itself, `first` the smaller).
struct OverlapPair {
    std::size_t first;
    std::size_t second;

    friend bool operator==(const OverlapPair&, const OverlapPair&) = default;
};

// Every pair of a line of `a` and a line of `b` that overlap, or with `b` empty every pair of
// lines of `a` that overlap each other, each once and never a line with itself; sorted by
// (first, second), the order the lines were read in. One sweep in address order: n log n plus
// the pairs found. Nothing when there are more than `maxPairs`, which a list of a million
// copies of 0.0.0.0/0 would otherwise hold in memory.
std::optional<std::vector<OverlapPair>> FindOverlaps(std::span<const FamilyRange> a,
                                                     std::optional<std::span<const FamilyRange>> b,
                                                     std::size_t maxPairs);

} // namespace quorvel
