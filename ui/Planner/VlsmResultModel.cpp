/*
 * Shows a shared, read-only VLSM plan as a Qt table: the allocations in plan order come first,
 * then the free blocks, and each cell is written from the plan only when asked. PartsOf maps a row
 * to its requirement, block and hosts, and Field writes one of nine fields. Cells gives all nine
 * for export. data gives one view column, joining network and prefix and showing a dash for a
 * missing broadcast. setResult swaps the plan inside a model reset.
 */
#include "VlsmResultModel.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "PlannerText.h"
#include "ReadableColours.h"

namespace quorvel::planner {

void VlsmResultModel::setResult(std::shared_ptr<const PlannedVlsm> result)
{
    // The reset makes attached views drop their cached rows and ask rowCount again.
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}

std::size_t VlsmResultModel::RowCount(const PlannedVlsm& result)
{
    // With 3 allocations and 2 free blocks there are 5 rows, and rows 3 and 4 are the free ones.
    return result.plan.allocations.size() + result.plan.free.size();
}

int VlsmResultModel::rowCount(const QModelIndex& parent) const
{
    // Child indexes and an empty model give no rows, which keeps the table flat.
    return parent.isValid() || !m_result ? 0 : static_cast<int>(RowCount(*m_result));
}

int VlsmResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// What a row shows, before any of it is written as text: the requirement (none for a free
// block), its block and the block's hosts.
struct RowParts {
    const Requirement* requirement = nullptr;
    IpNetwork network;
    BlockHosts hosts;
};

RowParts PartsOf(const PlannedVlsm& result, std::size_t row)
{
    const VlsmPlan& plan = result.plan;
    if (row < plan.allocations.size()) {
        const Allocation& allocation = plan.allocations[row];
        // allocation.requirement indexes result.requirements, and the allocation already carries
        // its hosts.
        return {&result.requirements[allocation.requirement], allocation.network, allocation.hosts};
    }
    // A free block's hosts are worked out from its network each time. Row 4 after 3 allocations
    // reads free[1].
    const IpNetwork& network = plan.free[row - plan.allocations.size()];
    return {nullptr, network, DescribeHosts(network)};
}

// Field k of VlsmResultModel::Cells.
QString Field(const RowParts& p, int k)
{
    switch (k) {
    case 0:
        // A free block has no requirement, so it is named "空闲" and its needed-hosts field is
        // empty.
        return p.requirement ? Qs(p.requirement->name) : QStringLiteral("空闲");
    case 1:
        return p.requirement ? Qs(ToDecimal(AddressCount{p.requirement->hosts})) : QString();
    case 2:
        return Qs(p.hosts.hosts);
    case 3:
        return Qs(p.network.address);
    case 4:
        return QString::number(p.network.prefix);
    case 5:
        return Qs(FormatMask(quorvel::Netmask(p.network.address.family, p.network.prefix)));
    case 6:
        return Qs(p.hosts.firstHost);
    case 7:
        return Qs(p.hosts.lastHost);
    case 8:
        // Empty when the block has no broadcast address; data shows a dash there instead.
        return p.hosts.broadcast ? Qs(*p.hosts.broadcast) : QString();
    default:
        return {};
    }
}

// This must match cases 0 to 8 of Field. ColumnCount is one less because network and prefix share
// one column.
constexpr int kFieldCount = 9;

} // namespace

QStringList VlsmResultModel::Cells(const PlannedVlsm& result, std::size_t row)
{
    const RowParts parts = PartsOf(result, row);
    QStringList cells;
    for (int k = 0; k < kFieldCount; ++k)
        cells.append(Field(parts, k));
    return cells;
}

QVariant VlsmResultModel::data(const QModelIndex& index, int role) const
{
    if (!m_result || !index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // Free rows get their colour in every column, and this is checked before the role filter
    // below.
    if (role == Qt::ForegroundRole && row >= m_result->plan.allocations.size())
        return FreeRowColour(QGuiApplication::palette());
    if (role != Qt::DisplayRole && role != PlainTextRole)
        return {};
    // Only the asked cell is written: a view asks cell by cell on every repaint and when it
    // measures its columns.
    const RowParts parts = PartsOf(*m_result, row);
    switch (index.column()) {
    case Name:
        return Field(parts, 0);
    case HostsNeeded:
        return Field(parts, 1);
    case Hosts:
        return Field(parts, 2);
    case Network:
        return Field(parts, 3) + QLatin1Char('/') + Field(parts, 4);
    case Netmask:
        return Field(parts, 5);
    case FirstHost:
        return Field(parts, 6);
    case LastHost:
        return Field(parts, 7);
    case Broadcast:
        // PlainTextRole keeps the dash out of copies and exports.
        if (role == PlainTextRole)
            return Field(parts, 8);
        return parts.hosts.broadcast ? Field(parts, 8) : QStringLiteral("—");
    default:
        return {};
    }
}

QVariant VlsmResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The titles follow the Column enum order; a section outside 0 to ColumnCount−1 gets an empty
    // QVariant.
    static const char* const Titles[] = {"名称",     "所需主机",   "可用主机",     "网络/前缀",
                                         "子网掩码", "第一个主机", "最后一个主机", "广播地址"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(Titles[section]) : QVariant();
}

} // namespace quorvel::planner
