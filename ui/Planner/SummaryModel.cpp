/*
 * Serves a shared, read-only list of summaries to a two-column table. The rows of all summaries
 * are laid end to end in list order, so a row number is mapped back to its summary and block by
 * walking the list. Column 0 shows the block, column 1 its address count; the text is made only
 * when a cell is asked for.
 */
#include "SummaryModel.h"

#include "PlannerText.h"

namespace quorvel::planner {

void SummaryModel::setSummaries(std::shared_ptr<const Summaries> summaries)
{
    beginResetModel();
    m_summaries = std::move(summaries);
    endResetModel();
}

// Subtracts each summary's block count from the row until the row falls inside one. For example,
// with 3 IPv4 blocks then 2 IPv6 blocks, row 4 gives the second summary and block 1. A row past
// the end gives a null summary.
std::pair<const Summary*, std::size_t> SummaryModel::At(const Summaries& summaries, std::size_t row)
{
    for (const Summary& summary : summaries) {
        if (row < summary.networks.size())
            return {&summary, row};
        row -= summary.networks.size();
    }
    return {nullptr, 0};
}

std::size_t SummaryModel::RowCount(const Summaries& summaries)
{
    std::size_t rows = 0;
    for (const Summary& summary : summaries)
        rows += summary.networks.size();
    return rows;
}

int SummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_summaries ? 0 : static_cast<int>(RowCount(*m_summaries));
}

int SummaryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const
{
    if (!m_summaries || !index.isValid() || role != Qt::DisplayRole)
        return {};
    const auto [summary, block] = At(*m_summaries, static_cast<std::size_t>(index.row()));
    if (!summary)
        return {};
    const IpNetwork& network = summary->networks[block];
    return index.column() == 0 ? Qs(FormatNetwork(network)) : Qs(AddressesIn(network));
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 across both families, not restarting at the IPv6 blocks.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QStringLiteral("网络/前缀") : QStringLiteral("地址数");
}

} // namespace quorvel::planner
