/*
 * Lays a plan out as map cells. PlanBlockCounts first sums, for every block id, its leaves and its
 * allocated (named) leaves in one pass. LayOutPlanMap then picks columns per leaf from the width
 * and walks down from the block in view, or from every root, splitting each block's columns
 * between its halves by their leaf counts. The walk stops at one column, where a whole subtree
 * becomes a single shared cell, so the work is bounded by the width rather than the plan's size.
 */
#include "PlanMapLayout.h"

#include <QString>

#include "address/IpNetwork.h"
#include "plan/PlanRows.h"

namespace quorvel::planwindow {

void PlanBlockCounts::count(const Plan& plan)
{
    // Parents come before their children in a visit, so the visit read backwards finds every
    // block's halves counted before the block itself.
    std::vector<BlockId> order;
    order.reserve(plan.blockCount());
    BlockId highest = 0;
    for (const BlockId root : plan.roots()) {
        plan.visit(root, [&](BlockId id) {
            order.push_back(id);
            highest = std::max(highest, id);
        });
    }
    // Indexed by block id up to the highest visited; ids below it that no visit reached read as 0
    // here, while ids beyond it read as 1 leaf through leaves().
    m_leaves.assign(order.empty() ? 0 : std::size_t{highest} + 1, 0);
    m_allocated.assign(m_leaves.size(), 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const BlockId id = *it;
        if (plan.isLeaf(id)) {
            m_leaves[id] = 1;
            // A leaf is allocated when it has a name.
            m_allocated[id] = plan.tags(id).name.empty() ? 0 : 1;
        } else {
            const BlockId lower = plan.child(id, 0);
            const BlockId upper = plan.child(id, 1);
            // Halves were counted earlier in the reversed order, so these sums are complete.
            m_leaves[id] = m_leaves[lower] + m_leaves[upper];
            m_allocated[id] = m_allocated[lower] + m_allocated[upper];
        }
    }
}

QString PlanBlockLabel(const Plan& plan, BlockId id)
{
    const std::string& name = plan.tags(id).name;
    // A named non-root is known by its name alone; otherwise the network is shown, after the name
    // and a space for a named root.
    if (plan.parent(id) != kNoBlock && !name.empty())
        return QString::fromStdString(name);
    // A root is known by its network, and by its name too when it has one.
    const QString network = QString::fromStdString(FormatNetwork(plan.network(id)));
    return name.empty() ? network : QString::fromStdString(name) + QLatin1Char(' ') + network;
}

namespace {

class Walk {
public:
    Walk(const Plan& plan, const PlanBlockCounts& counts, BlockId top, int unit, MapLayout& out)
        : m_plan(plan), m_counts(counts), m_top(top), m_unit(static_cast<std::uint64_t>(unit)),
          m_out(out)
    {
    }

    void block(BlockId id, int left, int columns, int band)
    {
        const IpNetwork network = m_plan.network(id);
        MapCell cell;
        cell.left = left;
        cell.width = columns;
        cell.band = band;
        cell.key = id;
        cell.first = network.address;
        cell.last = LastAddress(network);
        cell.prefix = network.prefix;
        cell.blocks = m_counts.leaves(id);
        cell.allocated = m_counts.allocated(id);
        const BlockTags& tags = m_plan.tags(id);
        if (m_plan.isLeaf(id)) {
            cell.toBottom = true;
            if (tags.name.empty()) {
                cell.kind = MapCellKind::Free;
                cell.colour = FreeSpaceColour();
                // A root not yet planned is still told by its network.
                if (m_plan.parent(id) == kNoBlock)
                    cell.label = PlanBlockLabel(m_plan, id);
            } else {
                cell.kind = MapCellKind::Allocated;
                cell.colour =
                    tags.colour ? QColor::fromRgb(*tags.colour) : ColourForName(tags.name);
                cell.label = QString::fromStdString(tags.name);
            }
            add(cell);
            return;
        }
        int inner = band;
        // A band is drawn for the block in view, a root, or an inner block with any tags; untagged
        // halves add no band, so their children stay in the same band.
        if (id == m_top || m_plan.parent(id) == kNoBlock || !tags.empty()) {
            const bool top = id == m_top || m_plan.parent(id) == kNoBlock;
            // The block in view and roots take TopColour; other groups take their tag colour, or
            // one made from the name, through GroupColour.
            cell.kind = top ? MapCellKind::Top : MapCellKind::Group;
            cell.colour = top ? TopColour()
                              : GroupColour(tags.colour ? QColor::fromRgb(*tags.colour)
                                                        : ColourForName(tags.name));
            cell.label = PlanBlockLabel(m_plan, id);
            add(cell);
            inner = band + 1;
        }
        // One column cannot be split further: everything below goes into one shared cell, and the
        // descent ends here.
        if (columns == 1) {
            shared(cell, id, inner);
            return;
        }
        const BlockId lower = m_plan.child(id, 0);
        const BlockId upper = m_plan.child(id, 1);
        // SplitColumns gets the whole span, an even half as the ideal, and each half's leaves
        // times the columns asked per leaf.
        const int split = SplitColumns(columns, columns / 2, m_counts.leaves(lower) * m_unit,
                                       m_counts.leaves(upper) * m_unit);
        block(lower, left, split, inner);
        block(upper, left + split, columns - split, inner);
    }

    // Roots side by side, each an equal share: IPv4 and IPv6 roots have no common scale.
    void roots(const std::vector<BlockId>& roots, std::size_t from, std::size_t to, int left,
               int columns)
    {
        // A single root takes the whole span in the first band.
        if (to - from == 1) {
            block(roots[from], left, columns, 0);
            return;
        }
        std::uint64_t lowerLeaves = 0;
        std::uint64_t upperLeaves = 0;
        std::uint64_t allocated = 0;
        // The root list is halved by count; the leaf sums of each half are the weights for
        // SplitColumns.
        const std::size_t middle = from + (to - from) / 2;
        for (std::size_t i = from; i < to; ++i) {
            (i < middle ? lowerLeaves : upperLeaves) += m_counts.leaves(roots[i]);
            allocated += m_counts.allocated(roots[i]);
        }
        if (columns == 1) {
            // Several roots in one column become one shared cell keyed by the first root, running
            // from its first address to the last root's last address.
            MapCell cell;
            cell.left = left;
            cell.key = roots[from];
            cell.first = m_plan.network(roots[from]).address;
            cell.last = LastAddress(m_plan.network(roots[to - 1]));
            cell.blocks = lowerLeaves + upperLeaves;
            cell.allocated = allocated;
            shared(cell, roots[from], 0);
            return;
        }
        // The ideal is proportional to the number of roots, not their leaves, giving roots equal
        // shares; with 5 roots over 100 columns, middle is 2 and the ideal is 40. Computed in 64
        // bits against overflow.
        const int ideal = static_cast<int>(static_cast<std::int64_t>(columns) *
                                           static_cast<std::int64_t>(middle - from) /
                                           static_cast<std::int64_t>(to - from));
        const int split = SplitColumns(columns, ideal, lowerLeaves * m_unit, upperLeaves * m_unit);
        this->roots(roots, from, middle, left, split);
        this->roots(roots, middle, to, left + split, columns - split);
    }

private:
    // Everything under `id` in one column: it reads as allocated when any of it is.
    void shared(MapCell cell, BlockId id, int band)
    {
        // The cell is a copy, so the caller's cell is not touched.
        cell.key = id;
        cell.band = band;
        cell.width = 1;
        cell.toBottom = true;
        // A prefix of -1 since no one network covers the column.
        cell.prefix = -1;
        cell.label.clear();
        cell.kind = MapCellKind::Shared;
        cell.colour = cell.allocated > 0 ? SharedAllocatedColour() : FreeSpaceColour();
        add(cell);
    }

    void add(const MapCell& cell)
    {
        // bands ends as one more than the deepest band used.
        m_out.bands = std::max(m_out.bands, cell.band + 1);
        m_out.cells.push_back(cell);
    }

    const Plan& m_plan;
    const PlanBlockCounts& m_counts;
    BlockId m_top;
    std::uint64_t m_unit; // columns asked for each leaf
    MapLayout& m_out;
};

} // namespace

MapLayout LayOutPlanMap(const Plan& plan, const PlanBlockCounts& counts, BlockId top, int width)
{
    MapLayout layout;
    layout.width = width;
    // The width is stored even for an empty layout, so that PlanMap's cache comparison still
    // matches.
    if (width < 1)
        return layout;
    std::uint64_t leaves = 0;
    if (top != kNoBlock)
        leaves = counts.leaves(top);
    else
        for (const BlockId root : plan.roots())
            leaves += counts.leaves(root);
    // Columns per leaf come from the width and the total leaves of what is shown.
    Walk walk(plan, counts, top, ColumnsPerBlock(width, leaves), layout);
    if (top != kNoBlock)
        walk.block(top, 0, width, 0);
    else if (!plan.roots().empty())
        walk.roots(plan.roots(), 0, plan.roots().size(), 0, width);
    return layout;
}

} // namespace quorvel::planwindow
