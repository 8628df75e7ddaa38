#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "classful/SubnetList.h"

class QAction;

namespace quorvel {

class IClipboard;
class IDialogs;

// The subnet list box: a read-only, left-aligned list of lines with a vertical scroll bar.
// It keeps the core's SubnetList and draws only the rows in sight, building each row's text
// when it is painted, so four million subnets cost no more memory or time than four.
// Rows are selected with the mouse and the keyboard as in an extended-selection list;
// Ctrl+C copies the selected rows, Ctrl+A selects them all.
// Ctrl+F and the context menu's "查找地址…" jump to the subnet holding an address or with a
// number; hovering over a row or the menu's "子网详情" tells that subnet's details. Both are
// worked out from the plan, so they are as quick on the last of four million rows as on the first.
class SubnetListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Without dialogs there is nobody to ask: finding and the details box do nothing.
    explicit SubnetListView(IClipboard* clipboard, IDialogs* dialogs = nullptr,
                            QWidget* parent = nullptr);

    void setList(SubnetList list);
    const SubnetList& list() const { return m_list; }
    void clear();

    // The whole list, CR LF after every line; empty for an empty list.
    QString text() const;
    // The selected lines in list order, CR LF after each.
    QString selectedText() const;

    void selectAll();
    void clearSelection();
    // Puts the selected lines on the clipboard; nothing happens when no line is selected.
    void copy() const;
    // Shows the last rows and keeps showing them when the box changes size, as a text box
    // with its caret at the end of the text does.
    void scrollToEnd();

    std::size_t rowCount() const { return m_list.size(); }
    // One row's line, without its line end; empty past the last row.
    QString rowText(std::size_t row) const;
    bool isSelected(std::size_t row) const;
    std::size_t selectedCount() const;
    // The row with the keyboard focus; nothing when the list is empty.
    std::optional<std::size_t> currentRow() const;
    std::size_t firstVisibleRow() const;
    // Makes row the only selected and the current row and scrolls it into sight.
    void selectRow(std::size_t row);
    // Brings a row into sight, in the middle of the box when it has to scroll; a row already in
    // sight stays where it is.
    void scrollTo(std::size_t row);

    // Asks for an address or a subnet number and selects the subnet it names; the empty list has
    // nothing to find in and asks nothing.
    void find();
    // Selects the subnet the text names and tells true, or says in a box why there is none.
    bool findSubnet(const QString& query);
    // The details of a row's subnet as one short text; empty past the last row.
    QString detailsText(std::size_t row) const;
    // The details of a row in a box of their own.
    void showDetails(std::size_t row);

    // The context menu's items, kept so that their state can be read and they can be triggered.
    QAction* findAction() const { return m_findAction; }
    QAction* detailsAction() const { return m_detailsAction; }

    // Rows that fit in the viewport entirely.
    std::size_t visibleRowCount() const;
    int rowHeight() const;
    // A row's rectangle in viewport coordinates (it may lie outside the viewport).
    QRect visualRect(std::size_t row) const;
    // The row under a viewport point; nothing below the last row.
    std::optional<std::size_t> rowAt(QPoint viewportPos) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Inclusive row ranges, sorted and never overlapping or touching.
    struct Range {
        std::size_t first;
        std::size_t last;
        bool operator==(const Range&) const = default;
    };

    void updateScrollBar();
    void updateActions();
    void ensureVisible(std::size_t row);
    std::size_t rowAtClamped(int y) const;
    void selectRange(std::size_t from, std::size_t to);
    void addRange(std::size_t from, std::size_t to);
    void toggleRow(std::size_t row);
    // Tells accessibility tools of a new current row or selection since they were last told.
    void announceChanges();

    IClipboard* m_clipboard;
    IDialogs* m_dialogs;
    QAction* m_findAction;
    QAction* m_detailsAction;
    // The row the context menu was opened on while it is open; otherwise the current row counts.
    std::optional<std::size_t> m_menuRow;
    SubnetList m_list;
    std::vector<Range> m_selection;
    // Selection as it stood when a Ctrl-drag started; the dragged range is added to it.
    std::vector<Range> m_dragBase;
    std::size_t m_current = 0;
    std::size_t m_anchor = 0;
    bool m_dragging = false;
    bool m_followEnd = false;
    // The current row and selection as accessibility tools were last told them.
    std::optional<std::size_t> m_announcedCurrent;
    std::vector<Range> m_announcedSelection;
    // Reused for painting so drawing a row allocates nothing once warmed up.
    mutable std::string m_lineBuffer;
};

} // namespace quorvel
