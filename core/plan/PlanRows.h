#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "address/IpNetwork.h"
#include "plan/Plan.h"

namespace quorvel {

// What a row stands for: a block with blocks planned inside it (a root that is split, or a
// named site), an allocated subnet (a named leaf), or free space (an unnamed leaf).
enum class RowKind { Group, Allocated, Free };

// A block of a plan as one row of a table: the tree table's columns, the CSV file's and the
// workbook's. The gateway is the first host: a block has no gateway of its own.
struct PlanRow {
    BlockId id = kNoBlock;
    IpNetwork network;
    // The names of the named blocks above it, outermost first, joined by kPathSeparator.
    std::string_view path;
    // How many rows stand above it (its indent in a tree).
    std::size_t depth = 0;
    const BlockTags* tags = nullptr;
    BlockHosts hosts;
    RowKind kind = RowKind::Free;
};

inline constexpr std::string_view kPathSeparator = " / ";

// The blocks that make rows: roots, leaves and tagged blocks with children. The untagged blocks
// between them only carry the binary tree and are left out, as the plan file leaves them out.
bool IsRow(const Plan& plan, BlockId id);

// Visits the rows under and including `top` in address order, parents first; every root's
// when `top` is kNoBlock. A block below a root keeps the path of the named blocks above it.
// The row's views are valid during the call only.
void ForEachPlanRow(const Plan& plan, BlockId top,
                    const std::function<void(const PlanRow&)>& visit);

// "#rrggbb", lower case, as the plan file writes a colour.
std::string ColourText(std::uint32_t colour);

} // namespace quorvel
