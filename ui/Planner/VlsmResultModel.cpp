#include "VlsmResultModel.h"

#include <QColor>

#include "PlannerText.h"

namespace quorvel::planner {

void VlsmResultModel::setResult(std::shared_ptr<const PlannedVlsm> result)
{
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}

std::size_t VlsmResultModel::RowCount(const PlannedVlsm& result)
{
    return result.plan.allocations.size() + result.plan.free.size();
}

int VlsmResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_result ? 0 : static_cast<int>(RowCount(*m_result));
}

int VlsmResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList VlsmResultModel::Cells(const PlannedVlsm& result, std::size_t row)
{
    const VlsmPlan& plan = result.plan;
    QString name;
    QString needed;
    IpNetwork network;
    BlockHosts hosts;
    if (row < plan.allocations.size()) {
        const Allocation& allocation = plan.allocations[row];
        const Requirement& requirement = result.requirements[allocation.requirement];
        name = Qs(requirement.name);
        needed = Qs(ToDecimal(AddressCount{requirement.hosts}));
        network = allocation.network;
        hosts = allocation.hosts;
    } else {
        name = QStringLiteral("空闲");
        network = plan.free[row - plan.allocations.size()];
        hosts = DescribeHosts(network);
    }
    return {name,
            needed,
            Qs(hosts.hosts),
            Qs(network.address),
            QString::number(network.prefix),
            Qs(quorvel::Netmask(network.address.family, network.prefix)),
            Qs(hosts.firstHost),
            Qs(hosts.lastHost),
            hosts.broadcast ? Qs(*hosts.broadcast) : QString()};
}

QVariant VlsmResultModel::data(const QModelIndex& index, int role) const
{
    if (!m_result || !index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::ForegroundRole && row >= m_result->plan.allocations.size())
        return QColor(Qt::gray);
    if (role != Qt::DisplayRole)
        return {};
    const QStringList cells = Cells(*m_result, row);
    switch (index.column()) {
    case Name:
        return cells[0];
    case HostsNeeded:
        return cells[1];
    case Hosts:
        return cells[2];
    case Network:
        return cells[3] + QLatin1Char('/') + cells[4];
    case Netmask:
        return cells[5];
    case FirstHost:
        return cells[6];
    case LastHost:
        return cells[7];
    case Broadcast:
        return cells[8].isEmpty() ? QStringLiteral("—") : cells[8];
    default:
        return {};
    }
}

QVariant VlsmResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const Titles[] = {"名称",     "所需主机",   "可用主机",     "网络/前缀",
                                         "子网掩码", "第一个主机", "最后一个主机", "广播地址"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(Titles[section]) : QVariant();
}

} // namespace quorvel::planner
