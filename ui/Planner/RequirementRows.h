#pragma once

#include <QString>

#include <vector>

namespace quorvel::planner {

// One requirement as the user typed it: a name and a host count, both kept as text so that a
// half-typed row is not lost; they are read as numbers only when the plan is made.
struct RequirementRow {
    QString name;
    QString hosts;
    // Why the pasted line this row was made of could not be read; the row stays in the table,
    // marked, until it is edited, so that the line can be corrected rather than typed again.
    QString problem = {};

    bool operator==(const RequirementRow&) const = default;
};

// Rows from `first` on, as they were taken out of the list or are to be put back.
struct RowBlock {
    int first = 0;
    std::vector<RequirementRow> rows;
};

// Rows first..last, both included.
struct RowRange {
    int first = 0;
    int last = 0;

    bool operator==(const RowRange&) const = default;
};

// The requirements table's rows as plain data: no signals, so the operations can be tested and
// measured alone. Removing a selection is one pass over the rows whatever its shape, and what
// was removed comes back as blocks that put it back where it was.
class RequirementRows {
public:
    enum Column { Name, Hosts };

    const std::vector<RequirementRow>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }

    void assign(std::vector<RequirementRow> rows) { m_rows = std::move(rows); }
    const QString& text(int row, Column column) const;
    void setText(int row, Column column, QString text);

    void insert(int at, std::vector<RequirementRow> rows);
    std::vector<RequirementRow> take(int first, int count);

    // Takes out every row of the ranges (sorted, apart and inside the list, as Merged makes
    // them); the blocks are numbered as the rows were before.
    std::vector<RowBlock> takeRanges(const std::vector<RowRange>& ranges);
    // The inverse of takeRanges: each block's rows are back at their old numbers.
    void putBack(std::vector<RowBlock> blocks);

    // Ranges sorted, overlapping and touching ones joined, cut to rows 0..size-1.
    static std::vector<RowRange> Merged(std::vector<RowRange> ranges, int size);

private:
    std::vector<RequirementRow> m_rows;
};

} // namespace quorvel::planner
