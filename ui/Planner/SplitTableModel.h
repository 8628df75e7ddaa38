#pragma once

#include <QAbstractTableModel>

#include <optional>

#include "classless/CidrSplit.h"

namespace quorvel::planner {

// A split's subnets as a table, one page at a time. A view's row count is an int, and a split
// may have 2^64 subnets, so the model shows `pageRows` subnets from `top` on; the view that owns
// it moves the page. Each cell is computed from the plan when drawn; nothing is kept per subnet.
class SplitTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { Number, Network, FirstHost, LastHost, Broadcast, Hosts, ColumnCount };

    void setPlan(std::optional<SplitPlan> plan);
    const std::optional<SplitPlan>& plan() const { return m_plan; }
    // Subnets in the whole split (not only the page).
    uint128 total() const { return m_total; }

    void setPage(uint128 top, int pageRows);
    uint128 top() const { return m_top; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Subnet `index` (0-based) in the command-line tool's columns: number (from 1), network,
    // prefix, first host, last host, broadcast (empty where there is none), hosts.
    static QStringList Cells(const SplitPlan& plan, uint128 index);
    // Subnet `index` as the table shows it: the text of one column, or of every column.
    static QString DisplayCell(const SplitPlan& plan, uint128 index, int column);
    static QStringList DisplayCells(const SplitPlan& plan, uint128 index);

private:
    int pageSize() const;
    int pageSizeAt(uint128 top, int pageRows) const;

    std::optional<SplitPlan> m_plan;
    uint128 m_total = 0;
    uint128 m_top = 0;
    int m_pageRows = 0;
};

} // namespace quorvel::planner
