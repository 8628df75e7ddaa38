/*
 * Undo commands for the requirements table. The insert and remove commands hold whichever rows are
 * out of the table, and move them to and from the model on each undo and redo; the edit command
 * reapplies the old or new text.
 */
#include "RequirementCommands.h"

#include "RequirementsModel.h"

namespace quorvel::planner {

EditRequirement::EditRequirement(RequirementsModel* model, int row, int column, QString before,
                                 QString after)
    : QUndoCommand(QStringLiteral("编辑")), m_model(model), m_row(row), m_column(column),
      m_before(std::move(before)), m_after(std::move(after))
{
}

void EditRequirement::undo()
{
    m_model->applyText(m_row, m_column, m_before);
}

void EditRequirement::redo()
{
    m_model->applyText(m_row, m_column, m_after);
}

InsertRequirements::InsertRequirements(RequirementsModel* model, int at,
                                       std::vector<RequirementRow> rows)
    : QUndoCommand(QStringLiteral("添加 %1 行").arg(rows.size())), m_model(model), m_at(at),
      m_count(static_cast<int>(rows.size())), m_rows(std::move(rows))
{
}

void InsertRequirements::undo()
{
    // Takes the block back out at m_at, which assumes later commands were undone first, as an undo
    // stack does.
    m_rows = m_model->takeBlock(m_at, m_count);
}

void InsertRequirements::redo()
{
    m_model->insertBlock(m_at, std::move(m_rows));
    // Empties the moved-from vector until undo fills it again.
    m_rows.clear();
}

RemoveRequirements::RemoveRequirements(RequirementsModel* model, std::vector<RowRange> ranges)
    : m_model(model), m_ranges(std::move(ranges))
{
    // Counts each range with both ends included: 3..5 is three rows.
    int count = 0;
    for (const RowRange& range : m_ranges)
        count += range.last - range.first + 1;
    setText(QStringLiteral("删除 %1 行").arg(count));
}

void RemoveRequirements::undo()
{
    m_model->putBack(std::move(m_removed));
    m_removed.clear();
}

void RemoveRequirements::redo()
{
    // The blocks carry the rows' old numbers, which is what putBack needs on undo.
    m_removed = m_model->takeRanges(m_ranges);
}

} // namespace quorvel::planner
