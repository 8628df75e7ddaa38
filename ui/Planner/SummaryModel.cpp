#include "SummaryModel.h"

#include "PlannerText.h"

namespace quorvel::planner {

void SummaryModel::setSummary(std::shared_ptr<const Summary> summary)
{
    beginResetModel();
    m_summary = std::move(summary);
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_summary ? 0 : static_cast<int>(m_summary->networks.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const
{
    if (!m_summary || !index.isValid() || role != Qt::DisplayRole)
        return {};
    const IpNetwork& network = m_summary->networks[static_cast<std::size_t>(index.row())];
    return index.column() == 0 ? Qs(FormatNetwork(network)) : Qs(AddressesIn(network));
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QStringLiteral("网络/前缀") : QStringLiteral("地址数");
}

} // namespace quorvel::planner
