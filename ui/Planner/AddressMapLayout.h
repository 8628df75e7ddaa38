#pragma once

#include <cstdint>
#include <vector>

#include "MapColumns.h"
#include "classless/Vlsm.h"

namespace quorvel::planner {

// A block of the VLSM result in address order: the allocations and the free blocks together
// are an exact partition of the parent into aligned blocks. Sorted with the plan, off the
// window's thread, so that showing 100,000 blocks costs the window nothing but the columns.
struct MapSegment {
    uint128 offset = 0; // from the parent's first address
    int prefix = 0;
    int row = 0; // the result-table row: allocations first, then the free blocks
    bool free = false;
    // How many allocated segments come before this one: a run's count without walking it.
    std::uint32_t allocatedBefore = 0;
};

std::vector<MapSegment> LayOutMap(const VlsmPlan& plan);

// The bar `width` pixel columns wide, one band. Each block has a column of its own while the
// width allows, else neighbouring blocks share columns, counted. A cell's key is the index of
// its first segment; a cell holds `blocks` segments from there. Costs the columns times the
// depth of a search among the segments, not the segments.
MapLayout LayOutMapColumns(const VlsmPlan& plan, const std::vector<Requirement>& requirements,
                           const std::vector<MapSegment>& segments, int width);

} // namespace quorvel::planner
