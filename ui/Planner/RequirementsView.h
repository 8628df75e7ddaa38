#pragma once

#include <QTableView>

namespace quorvel::planner {

// The requirements table. Tab and Shift+Tab move from cell to cell, editing or not, as in a
// spreadsheet; past the last cell (or before the first) they leave the table for the next
// control instead of wrapping round to the first row, so the controls after it can be reached.
class RequirementsView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Whether a move to the next (or previous) cell would leave the table.
    bool leaves(bool next) const;
};

} // namespace quorvel::planner
