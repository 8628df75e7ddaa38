#pragma once

#include <vector>

#include "planning/Vlsm.h"

namespace quorvel::planner {

// A block's place on the address map as fractions of the parent, in address order. Laid out
// with the plan, off the window's thread, so that showing 100,000 blocks costs the window
// nothing but the drawing.
struct MapSegment {
    long double start;
    long double end;
    int row; // the result-table row: allocations first, then the free blocks
    bool free;
};

std::vector<MapSegment> LayOutMap(const VlsmPlan& plan);

} // namespace quorvel::planner
