#pragma once

#include <QUndoCommand>

#include <vector>

#include "RequirementRows.h"

namespace quorvel::planner {

class RequirementsModel;

// The user's changes to the requirements table, one command per action, so that a paste of
// twenty thousand lines or the deletion of a whole selection is one step to undo.

class EditRequirement : public QUndoCommand {
public:
    EditRequirement(RequirementsModel* model, int row, int column, QString before, QString after);
    void undo() override;
    void redo() override;

private:
    RequirementsModel* m_model;
    int m_row;
    int m_column;
    QString m_before;
    QString m_after;
};

class InsertRequirements : public QUndoCommand {
public:
    InsertRequirements(RequirementsModel* model, int at, std::vector<RequirementRow> rows);
    void undo() override;
    void redo() override;

private:
    RequirementsModel* m_model;
    int m_at;
    int m_count;
    // The rows while they are out of the table, i.e. before redo and after undo.
    std::vector<RequirementRow> m_rows;
};

class RemoveRequirements : public QUndoCommand {
public:
    // The ranges as RequirementRows::Merged makes them.
    RemoveRequirements(RequirementsModel* model, std::vector<RowRange> ranges);
    void undo() override;
    void redo() override;

private:
    RequirementsModel* m_model;
    std::vector<RowRange> m_ranges;
    // The removed rows while they are out of the table.
    std::vector<RowBlock> m_removed;
};

} // namespace quorvel::planner
