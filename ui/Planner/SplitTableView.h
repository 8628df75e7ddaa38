#pragma once

#include <QWidget>

#include "address/IpAddress.h"

class QScrollBar;
class QTableView;

namespace quorvel::planner {

class SplitTableModel;

// A table over any number of subnets, 2^64 included. The table shows one page of the model;
// the scroll bar beside it stands for the whole range, its value mapped linearly onto the top
// row when there are more rows than a scroll bar counts. Arrow keys, page keys, Home/End, the
// wheel and the bar's arrows move by rows, so the last subnet is as reachable as the first.
class SplitTableView : public QWidget {
    Q_OBJECT
public:
    explicit SplitTableView(SplitTableModel* model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    QScrollBar* scrollBar() const { return m_bar; }

    // The split has changed: back to the first row.
    void reset();
    uint128 topRow() const { return m_top; }
    // The selected subnet (0-based); nothing before a row has been chosen.
    std::optional<uint128> currentRow() const { return m_current; }
    // Makes `row` the current subnet and scrolls it into the middle when it is out of sight.
    void selectRow(uint128 row);
    void scrollToRow(uint128 row);
    // Rows that fit in the table entirely (at least one).
    int visibleRows() const;
    // The widths the columns' texts need, and the least each may shrink to. While the table is
    // narrower than their sum, the columns shrink toward their least width, their texts elided
    // in the middle, so that every column stays in sight.
    void setColumnWidths(QList<int> natural, QList<int> least);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    uint128 total() const;
    uint128 maxTop() const;
    void setTop(uint128 top);
    void updateBar();
    int barValueFor(uint128 top) const;
    uint128 topForBarValue(int value) const;
    void barAction(int action);
    void moveCurrent(uint128 row);
    void keepCurrentInSight();
    void showCurrent();
    bool handleKey(int key);
    void applyColumnWidths();

    SplitTableModel* m_model;
    QTableView* m_table;
    QScrollBar* m_bar;
    uint128 m_top = 0;
    std::optional<uint128> m_current;
    bool m_showingCurrent = false;
    QList<int> m_naturalWidths;
    QList<int> m_leastWidths;
};

} // namespace quorvel::planner
