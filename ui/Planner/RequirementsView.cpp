/*
 * Overrides cursor movement and editor closing so that Tab past the last cell, or Shift+Tab before
 * the first, hands focus to the next control. Both overrides ask leaves whether the move would
 * leave the table.
 */
#include "RequirementsView.h"

namespace quorvel::planner {

bool RequirementsView::leaves(bool next) const
{
    const QModelIndex current = currentIndex();
    const QAbstractItemModel* table = model();
    // An empty table has no cell to move to, so Tab always leaves.
    if (!table || table->rowCount() == 0)
        return true;
    if (!current.isValid())
        return false;
    return next ? current.row() == table->rowCount() - 1 &&
                      current.column() == table->columnCount() - 1
                : current.row() == 0 && current.column() == 0;
}

QModelIndex RequirementsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if ((action == MoveNext && leaves(true)) || (action == MovePrevious && leaves(false)))
        return QModelIndex();
    return QTableView::moveCursor(action, modifiers);
}

void RequirementsView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && leaves(next)) {
        // The edit is kept; the focus goes on as Tab from the table itself would take it.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

} // namespace quorvel::planner
