/*
 * Keeps the requirements table's rows in one vector and does the moves that edits, inserts and
 * removals need. A removal uses Merged to get sorted, disjoint ranges. takeRanges then splits, in
 * one pass, the kept rows from the removed blocks, numbered by their old positions. putBack
 * interleaves those blocks with the kept rows, which restores the old order.
 */
#include "RequirementRows.h"

#include <algorithm>
#include <iterator>

namespace quorvel::planner {

const QString& RequirementRows::text(int row, Column column) const
{
    const RequirementRow& r = m_rows[static_cast<std::size_t>(row)];
    return column == Name ? r.name : r.hosts;
}

void RequirementRows::setText(int row, Column column, QString text)
{
    RequirementRow& r = m_rows[static_cast<std::size_t>(row)];
    (column == Name ? r.name : r.hosts) = std::move(text);
    // Any edit clears the row's paste problem, since the text it was about has changed.
    r.problem.clear();
}

void RequirementRows::insert(int at, std::vector<RequirementRow> rows)
{
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
}

std::vector<RequirementRow> RequirementRows::take(int first, int count)
{
    const auto begin = m_rows.begin() + first;
    std::vector<RequirementRow> taken(std::make_move_iterator(begin),
                                      std::make_move_iterator(begin + count));
    m_rows.erase(begin, begin + count);
    return taken;
}

std::vector<RowBlock> RequirementRows::takeRanges(const std::vector<RowRange>& ranges)
{
    std::vector<RowBlock> blocks;
    blocks.reserve(ranges.size());
    std::vector<RequirementRow> kept;
    kept.reserve(m_rows.size());
    auto range = ranges.begin();
    for (int row = 0; row < size(); ++row) {
        RequirementRow& r = m_rows[static_cast<std::size_t>(row)];
        // The range only ever moves forward, which relies on the ranges being sorted and apart.
        while (range != ranges.end() && range->last < row)
            ++range;
        if (range == ranges.end() || row < range->first) {
            kept.push_back(std::move(r));
            continue;
        }
        // A block opens only at a range's first row, so each range gives one block. For ranges
        // 1..2 and 4..4 of six rows, blocks start at 1 and 4, and rows 0, 3 and 5 are kept.
        if (row == range->first)
            blocks.push_back({row, {}});
        blocks.back().rows.push_back(std::move(r));
    }
    m_rows = std::move(kept);
    return blocks;
}

void RequirementRows::putBack(std::vector<RowBlock> blocks)
{
    std::size_t total = m_rows.size();
    for (const RowBlock& block : blocks)
        total += block.rows.size();
    std::vector<RequirementRow> merged;
    merged.reserve(total);
    auto kept = m_rows.begin();
    for (RowBlock& block : blocks) {
        // The rows kept before this block fill up to its old number.
        const auto before =
            static_cast<std::ptrdiff_t>(block.first) - static_cast<std::ptrdiff_t>(merged.size());
        // With kept rows [0,3,5], the block at 4 comes after merged holds rows 0..2, so before = 1
        // and old row 3 goes first. The min stops at the end of the kept rows.
        const auto upTo = kept + std::min<std::ptrdiff_t>(before, m_rows.end() - kept);
        merged.insert(merged.end(), std::make_move_iterator(kept), std::make_move_iterator(upTo));
        kept = upTo;
        merged.insert(merged.end(), std::make_move_iterator(block.rows.begin()),
                      std::make_move_iterator(block.rows.end()));
    }
    // Adds the kept rows that came after the last block.
    merged.insert(merged.end(), std::make_move_iterator(kept),
                  std::make_move_iterator(m_rows.end()));
    m_rows = std::move(merged);
}

std::vector<RowRange> RequirementRows::Merged(std::vector<RowRange> ranges, int size)
{
    std::vector<RowRange> merged;
    std::sort(ranges.begin(), ranges.end(),
              [](const RowRange& a, const RowRange& b) { return a.first < b.first; });
    for (RowRange range : ranges) {
        // Clamps the range to 0..size-1 first; a range wholly outside comes out empty and is
        // dropped.
        range.first = std::max(range.first, 0);
        range.last = std::min(range.last, size - 1);
        if (range.first > range.last)
            continue;
        // Using last + 1 also joins touching ranges: 0..2 and 3..5 become 0..5.
        if (!merged.empty() && range.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    return merged;
}

} // namespace quorvel::planner
