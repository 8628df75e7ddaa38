#include "SplitTableModel.h"

#include <algorithm>

#include "PlannerText.h"

namespace quorvel::planner {

void SplitTableModel::setPlan(std::optional<SplitPlan> plan)
{
    beginResetModel();
    m_plan = std::move(plan);
    m_total = m_plan ? m_plan->count.low : 0;
    m_top = 0;
    endResetModel();
}

// Scrolling shows another page of the same result: rows come and go at the end of the page and
// the rest change their text, but it is not a new result, so the model is never reset for it
// (a reset would tell the window its result was replaced, and wipe what it said of it).
void SplitTableModel::setPage(uint128 top, int pageRows)
{
    const int before = pageSize();
    const int after = pageSizeAt(top, pageRows);
    if (after < before)
        beginRemoveRows({}, after, before - 1);
    else if (after > before)
        beginInsertRows({}, before, after - 1);
    m_top = top;
    m_pageRows = pageRows;
    if (after < before)
        endRemoveRows();
    else if (after > before)
        endInsertRows();
    if (const int kept = std::min(before, after); kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, ColumnCount - 1));
}

int SplitTableModel::pageSize() const
{
    return pageSizeAt(m_top, m_pageRows);
}

int SplitTableModel::pageSizeAt(uint128 top, int pageRows) const
{
    if (!m_plan || top >= m_total)
        return 0;
    const uint128 left = m_total - top;
    return left < static_cast<uint128>(pageRows) ? static_cast<int>(left) : pageRows;
}

int SplitTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pageSize();
}

int SplitTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList SplitTableModel::Cells(const SplitPlan& plan, uint128 index)
{
    const IpNetwork subnet = SplitSubnet(plan, index);
    const BlockHosts hosts = DescribeHosts(subnet);
    return {Qs(ToDecimal(AddressCount{index + 1})),
            Qs(subnet.address),
            QString::number(subnet.prefix),
            Qs(hosts.firstHost),
            Qs(hosts.lastHost),
            hosts.broadcast ? Qs(*hosts.broadcast) : QString(),
            Qs(hosts.hosts)};
}

QVariant SplitTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_plan || !index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return (index.column() == Number || index.column() == Hosts)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    // The whole text where a narrow column shows it elided.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() < 0 || index.column() >= ColumnCount)
        return {};
    return DisplayCell(*m_plan, m_top + static_cast<uint128>(index.row()), index.column());
}

QString SplitTableModel::DisplayCell(const SplitPlan& plan, uint128 index, int column)
{
    // Only the asked cell is formatted: a view asks cell by cell on every repaint.
    const IpNetwork network = SplitSubnet(plan, index);
    if (column == Number)
        return Qs(ToDecimal(AddressCount{index + 1}));
    if (column == Network)
        return Qs(FormatNetwork(network));
    const BlockHosts hosts = DescribeHosts(network);
    switch (column) {
    case FirstHost:
        return Qs(hosts.firstHost);
    case LastHost:
        return Qs(hosts.lastHost);
    case Broadcast:
        return hosts.broadcast ? Qs(*hosts.broadcast) : QStringLiteral("—");
    case Hosts:
        return Qs(hosts.hosts);
    default:
        return {};
    }
}

QStringList SplitTableModel::DisplayCells(const SplitPlan& plan, uint128 index)
{
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells.append(DisplayCell(plan, index, column));
    return cells;
}

QVariant SplitTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const Titles[] = {"序号",         "网络/前缀", "第一个主机",
                                         "最后一个主机", "广播地址",  "主机数"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(Titles[section]) : QVariant();
}

} // namespace quorvel::planner
