/*
 * Builds the address bar in two stages. LayOutMap turns a plan's allocations and free blocks into
 * segments sorted by address, each carrying a running count of allocated segments.
 * LayOutMapColumns then shares the pixel width among those segments by halving the parent's
 * address space again and again, so each half of an aligned block gets a run of columns of its
 * own. A range left with one segment becomes a single cell. A range that runs out of columns or
 * address bits becomes one shared cell that counts what it holds. Cells are appended left to right
 * into the MapLayout the caller passes in.
 */
#include "AddressMapLayout.h"

#include <QString>

#include <algorithm>

namespace quorvel::planner {

std::vector<MapSegment> LayOutMap(const VlsmPlan& plan)
{
    std::vector<MapSegment> segments;
    segments.reserve(plan.allocations.size() + plan.free.size());
    // Rows are numbered before the sort, so allocated segments take rows 0 to
    // allocations.size()-1, in allocation order. Free blocks follow after them, matching the
    // result table.
    int row = 0;
    auto add = [&](const IpNetwork& network, bool free) {
        segments.push_back(
            {network.address.value - plan.parent.address.value, network.prefix, row++, free, 0});
    };
    for (const Allocation& allocation : plan.allocations)
        add(allocation.network, false);
    for (const IpNetwork& network : plan.free)
        add(network, true);
    // The halving in Columns::range finds each half with partition_point, which relies on this
    // ascending address order.
    std::sort(segments.begin(), segments.end(),
              [](const MapSegment& a, const MapSegment& b) { return a.offset < b.offset; });
    // A prefix count over address order. For allocated, free, allocated the values are 0, 1, 1, so
    // any run's allocated total comes from its two ends.
    std::uint32_t allocated = 0;
    for (MapSegment& segment : segments) {
        segment.allocatedBefore = allocated;
        allocated += segment.free ? 0 : 1;
    }
    return segments;
}

namespace {

class Columns {
public:
    Columns(const VlsmPlan& plan, const std::vector<Requirement>& requirements,
            const std::vector<MapSegment>& segments, int unit, MapLayout& out)
        : m_plan(plan), m_requirements(requirements), m_segments(segments),
          m_unit(static_cast<std::uint64_t>(unit)), m_out(out)
    {
    }

    // Segments [from, to) fill the aligned block at `base` of this prefix, in `columns`
    // columns from `left`.
    void range(std::size_t from, std::size_t to, uint128 base, int prefix, int left, int columns)
    {
        // A lone segment takes every column it is given, however many.
        if (to - from == 1) {
            single(from, left, columns);
            return;
        }
        const int bits = FamilyBits(m_plan.parent.address.family);
        // With one column left, or the block already a single address, the range cannot be split
        // further and is drawn as one counted cell.
        if (columns == 1 || prefix >= bits) {
            shared(from, to, left, columns);
            return;
        }
        // The start of the block's upper half. For IPv4 at prefix 24, this is base + (1 << 7), 128
        // addresses in.
        const uint128 middle = base + (uint128{1} << (bits - prefix - 1));
        const auto split = std::partition_point(
            m_segments.begin() + static_cast<std::ptrdiff_t>(from),
            m_segments.begin() + static_cast<std::ptrdiff_t>(to),
            [middle](const MapSegment& segment) { return segment.offset < middle; });
        const auto at = static_cast<std::size_t>(split - m_segments.begin());
        // Here left and columns stay as they are; only the block narrows, one bit deeper.
        if (at == from || at == to) {
            // Only a half has blocks (never so for a whole partition): it takes the room.
            range(from, to, at == from ? middle : base, prefix + 1, left, columns);
            return;
        }
        // SplitColumns is given the columns, an even half, and what each side asks for: its
        // segment count times the columns asked per block.
        const int lower =
            SplitColumns(columns, columns / 2, (at - from) * m_unit, (to - at) * m_unit);
        range(from, at, base, prefix + 1, left, lower);
        // The upper half's columns start right after the lower half's, so cells come out in
        // address order without gaps.
        range(at, to, middle, prefix + 1, left + lower, columns - lower);
    }

private:
    IpAddress address(uint128 offset) const
    {
        return IpAddress{m_plan.parent.address.family, m_plan.parent.address.value + offset};
    }

    void single(std::size_t index, int left, int columns)
    {
        const MapSegment& segment = m_segments[index];
        MapCell cell;
        cell.left = left;
        cell.width = columns;
        cell.toBottom = true;
        // The key is the segment's index in address order, not its table row.
        cell.key = static_cast<std::uint32_t>(index);
        const IpNetwork network{address(segment.offset), segment.prefix};
        cell.first = network.address;
        cell.last = LastAddress(network);
        cell.prefix = segment.prefix;
        if (segment.free) {
            cell.kind = MapCellKind::Free;
            cell.colour = FreeSpaceColour();
        } else {
            const Allocation& allocation =
                m_plan.allocations[static_cast<std::size_t>(segment.row)];
            const std::string& name = m_requirements[allocation.requirement].name;
            cell.kind = MapCellKind::Allocated;
            cell.allocated = 1;
            cell.colour = ColourForName(name);
            cell.label = QString::fromStdString(name);
        }
        m_out.cells.push_back(cell);
    }

    void shared(std::size_t from, std::size_t to, int left, int columns)
    {
        const MapSegment& first = m_segments[from];
        const MapSegment& last = m_segments[to - 1];
        MapCell cell;
        cell.left = left;
        cell.width = columns;
        cell.toBottom = true;
        cell.kind = MapCellKind::Shared;
        cell.key = static_cast<std::uint32_t>(from);
        cell.blocks = to - from;
        // Take the count before the run's first segment from the count through its last. For
        // example, first.allocatedBefore = 3, last.allocatedBefore = 5 and last allocated give 6 -
        // 3 = 3 allocated in the run.
        cell.allocated = last.allocatedBefore + (last.free ? 0 : 1) - first.allocatedBefore;
        // The run reads as free only when none of its blocks is allocated.
        cell.colour = cell.allocated > 0 ? SharedAllocatedColour() : FreeSpaceColour();
        cell.first = address(first.offset);
        // The run ends at the last address of its final segment's own block.
        cell.last = LastAddress(IpNetwork{address(last.offset), last.prefix});
        m_out.cells.push_back(cell);
    }

    const VlsmPlan& m_plan;
    const std::vector<Requirement>& m_requirements;
    const std::vector<MapSegment>& m_segments;
    std::uint64_t m_unit; // columns asked for each block
    MapLayout& m_out;
};

} // namespace

MapLayout LayOutMapColumns(const VlsmPlan& plan, const std::vector<Requirement>& requirements,
                           const std::vector<MapSegment>& segments, int width)
{
    MapLayout layout;
    layout.width = width;
    layout.bands = 1;
    // No width or no segments leaves no cells, but width and band count are still set.
    if (width < 1 || segments.empty())
        return layout;
    Columns(plan, requirements, segments, ColumnsPerBlock(width, segments.size()), layout)
        .range(0, segments.size(), 0, plan.parent.prefix, 0, width);
    return layout;
}

} // namespace quorvel::planner
