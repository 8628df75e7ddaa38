#pragma once

#include <cstdint>
#include <vector>

#include "MapColumns.h"
#include "plan/Plan.h"

namespace quorvel::planwindow {

// How many leaves, and how many allocated ones, each block of a plan holds: counted once per
// edit in one pass over the plan, so that laying out the map never looks below a pixel column.
class PlanBlockCounts {
public:
    void count(const Plan& plan);
    std::uint64_t leaves(BlockId id) const { return id < m_leaves.size() ? m_leaves[id] : 1; }
    std::uint64_t allocated(BlockId id) const
    {
        return id < m_allocated.size() ? m_allocated[id] : 0;
    }

private:
    std::vector<std::uint32_t> m_leaves;
    std::vector<std::uint32_t> m_allocated;
};

// The map of the block `top` (every root side by side, each an equal share, for kNoBlock),
// `width` pixel columns wide, as an icicle: the block in view in the first band, each named
// block with blocks inside it one band above what it holds, and the leaves reaching down to the
// last band, so that the bottom band reads as the whole address range. Descends only while a
// block has more than one column, so the cost is a few cells per column whatever the plan's size.
// Cells' keys are block ids; a shared column's key is the block whose blocks share it.
MapLayout LayOutPlanMap(const Plan& plan, const PlanBlockCounts& counts, BlockId top, int width);

// The label of a block with blocks inside it: its name, or its network when it has none; a
// root's network with its name.
QString PlanBlockLabel(const Plan& plan, BlockId id);

} // namespace quorvel::planwindow
