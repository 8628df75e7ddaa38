/*
 * Presents a plan to Qt item views as a tree whose rows are the blocks IsRow accepts, with
 * untagged halves in between skipped. m_children caches each row's child rows, built on first use
 * by childRows and kept in address order so that rowOf can binary-search them. A wholesale change
 * is bracketed by beginChange and endChange, which reset the model; a change confined to one
 * network is bracketed by beginReplace and endReplace, which remove the affected rows first and
 * insert their replacements afterwards. Edits build new tags and pass them to m_editor, which may
 * refuse with a reason.
 */
#include "PlanTreeModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <climits>

#include "PlannerText.h"
#include "ReadableColours.h"
#include "plan/PlanRows.h"

namespace quorvel::planwindow {

using planner::Qs;

namespace {

// Roots hold IPv4 before IPv6; under one root every block is of the root's family.
bool Before(const Plan& plan, BlockId a, const IpNetwork& b)
{
    // IPv4 sorts before IPv6; this is the order lower_bound relies on in the cached row lists.
    const IpNetwork n = plan.network(a);
    if (n.address.family != b.address.family)
        return n.address.family == Family::V4;
    return n.address.value < b.address.value;
}

bool Within(const IpNetwork& network, const IpNetwork& at)
{
    // Same family, a prefix at least as long, and the address inside `at`: `network` lies within
    // `at`, equal included.
    return network.address.family == at.address.family && network.prefix >= at.prefix &&
           Contains(at, network.address);
}

// The rows at and under `id` that are not under another of them: `id` itself when it is a row,
// otherwise the nearest rows below it, in address order.
void AppendTopRows(const Plan& plan, BlockId id, std::vector<BlockId>& rows)
{
    std::vector<BlockId> stack{id};
    while (!stack.empty()) {
        const BlockId at = stack.back();
        stack.pop_back();
        // A block that is not a row is replaced by its halves, until rows are reached.
        if (IsRow(plan, at)) {
            rows.push_back(at);
        } else {
            // Lower half first, to keep address order.
            stack.push_back(plan.child(at, 1));
            stack.push_back(plan.child(at, 0));
        }
    }
}

// A VLAN cell as typed: empty for none, otherwise a whole number the core then checks.
std::optional<std::uint32_t> ReadVlan(const QString& text)
{
    const std::string typed = planner::Typed(text);
    // Empty means no VLAN, held as 0.
    if (typed.empty())
        return 0;
    // At most five digits, so stoul cannot throw or overflow: "4095" gives 4095, "12a" gives
    // nothing.
    if (typed.size() > 5 ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(typed));
}

} // namespace

PlanTreeModel::PlanTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void PlanTreeModel::setPlan(const Plan* plan)
{
    // The cache is cleared inside the reset, so no view sees lists from another plan.
    beginResetModel();
    m_plan = plan;
    m_children.clear();
    endResetModel();
}

void PlanTreeModel::beginChange()
{
    beginResetModel();
}

void PlanTreeModel::endChange()
{
    // Cleared before endResetModel, so the view's fresh queries rebuild the lists from the changed
    // plan.
    m_children.clear();
    endResetModel();
}

QModelIndex PlanTreeModel::parentIndex(BlockId row) const
{
    return row == kNoBlock ? QModelIndex() : createIndex(rowOf(row), 0, static_cast<quintptr>(row));
}

void PlanTreeModel::beginReplace(const IpNetwork& at)
{
    Replacing replacing{at};
    // Looked up before the change, while the block still exists under its present id.
    const BlockId block = m_plan->findByNetwork(at);
    // A block not in the plan yet is a root to come.
    replacing.above = block == kNoBlock ? kNoBlock : rowParent(block);
    // Lists of blocks within `at` go while their ids still name them: the change may give the
    // ids to other blocks.
    std::erase_if(m_children, [&](const auto& entry) {
        return entry.first != kNoBlock && entry.first != replacing.above &&
               Within(m_plan->network(entry.first), at);
    });
    // When the parent's list was never built there is nothing to remove now or to insert later; it
    // will be built from the new plan when asked for.
    const auto listed = m_children.find(replacing.above);
    replacing.listed = listed != m_children.end();
    if (replacing.listed) {
        std::vector<BlockId>& rows = listed->second;
        // The rows within `at` form a run in address order, starting at the first row not before
        // `at`.
        const auto first = std::lower_bound(
            rows.begin(), rows.end(), at,
            [this](BlockId a, const IpNetwork& b) { return Before(*m_plan, a, b); });
        auto last = first;
        while (last != rows.end() && Within(m_plan->network(*last), at))
            ++last;
        replacing.first = static_cast<int>(first - rows.begin());
        if (first != last) {
            // The removal is announced against the list the view already has, while the ids still
            // name the old blocks.
            beginRemoveRows(parentIndex(replacing.above), replacing.first,
                            static_cast<int>(last - rows.begin()) - 1);
            rows.erase(first, last);
            endRemoveRows();
        }
    }
    m_replacing = replacing;
}

void PlanTreeModel::endReplace()
{
    // Taken out of m_replacing, so a second call without beginReplace does nothing.
    const std::optional<Replacing> replacing = std::exchange(m_replacing, std::nullopt);
    if (!replacing || !replacing->listed)
        return;
    std::vector<BlockId> fresh;
    // Found again by network after the change; when it is gone, nothing is inserted.
    const BlockId block = m_plan->findByNetwork(replacing->at);
    if (block != kNoBlock)
        AppendTopRows(*m_plan, block, fresh);
    if (fresh.empty())
        return;
    std::vector<BlockId>& rows = m_children[replacing->above];
    // The new rows go where the old ones were removed, keeping address order.
    beginInsertRows(parentIndex(replacing->above), replacing->first,
                    replacing->first + static_cast<int>(fresh.size()) - 1);
    rows.insert(rows.begin() + replacing->first, fresh.begin(), fresh.end());
    endInsertRows();
}

void PlanTreeModel::tagsChanged(BlockId id)
{
    // indexOf climbs to the row holding `id`, and the whole row is announced.
    const QModelIndex first = indexOf(id, 0);
    if (first.isValid())
        emit dataChanged(first, first.siblingAtColumn(ColumnCount - 1));
}

BlockId PlanTreeModel::blockAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<BlockId>(index.internalId()) : kNoBlock;
}

const std::vector<BlockId>& PlanTreeModel::childRows(BlockId parent) const
{
    // Built once per parent and kept until a reset or beginReplace removes it.
    auto found = m_children.find(parent);
    if (found != m_children.end())
        return found->second;
    std::vector<BlockId> rows;
    if (parent == kNoBlock) {
        // Kept as the other levels are, so that a root added or removed is announced against
        // the list the view was given.
        rows = m_plan->roots();
    } else if (!m_plan->isLeaf(parent)) {
        // The parent's own halves are skipped to their nearest rows.
        AppendTopRows(*m_plan, m_plan->child(parent, 0), rows);
        AppendTopRows(*m_plan, m_plan->child(parent, 1), rows);
    }
    return m_children.emplace(parent, std::move(rows)).first->second;
}

BlockId PlanTreeModel::rowParent(BlockId id) const
{
    // The nearest ancestor that is a row; kNoBlock for a block with no row above it.
    BlockId at = m_plan->parent(id);
    while (at != kNoBlock && !IsRow(*m_plan, at))
        at = m_plan->parent(at);
    return at;
}

int PlanTreeModel::rowOf(BlockId id) const
{
    const std::vector<BlockId>& siblings = childRows(rowParent(id));
    const IpNetwork network = m_plan->network(id);
    const auto at =
        std::lower_bound(siblings.begin(), siblings.end(), network,
                         [this](BlockId a, const IpNetwork& b) { return Before(*m_plan, a, b); });
    // -1 when the binary search does not land on `id` itself.
    return at != siblings.end() && *at == id ? static_cast<int>(at - siblings.begin()) : -1;
}

QModelIndex PlanTreeModel::indexOf(BlockId id, int column) const
{
    if (!m_plan || id == kNoBlock)
        return {};
    // A block that is not a row is shown by the row above it.
    while (id != kNoBlock && !IsRow(*m_plan, id))
        id = m_plan->parent(id);
    if (id == kNoBlock)
        return {};
    const int row = rowOf(id);
    return row < 0 ? QModelIndex() : createIndex(row, column, static_cast<quintptr>(id));
}

QModelIndex PlanTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_plan || row < 0 || column < 0 || column >= ColumnCount)
        return {};
    const std::vector<BlockId>& rows = childRows(blockAt(parent));
    if (static_cast<std::size_t>(row) >= rows.size())
        return {};
    return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]));
}

QModelIndex PlanTreeModel::parent(const QModelIndex& child) const
{
    if (!m_plan || !child.isValid())
        return {};
    const BlockId above = rowParent(blockAt(child));
    if (above == kNoBlock)
        return {};
    return createIndex(rowOf(above), 0, static_cast<quintptr>(above));
}

int PlanTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children; the count is clamped to what an int holds.
    if (!m_plan || (parent.isValid() && parent.column() != 0))
        return 0;
    const std::size_t count = childRows(blockAt(parent)).size();
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

int PlanTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool PlanTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (!m_plan)
        return false;
    if (!parent.isValid())
        return !m_plan->roots().empty();
    // Every block with halves has rows below it: its leaves at least.
    return parent.column() == 0 && !m_plan->isLeaf(blockAt(parent));
}

QVariant PlanTreeModel::data(const QModelIndex& index, int role) const
{
    if (!m_plan || !index.isValid())
        return {};
    const BlockId id = blockAt(index);
    const BlockTags& tags = m_plan->tags(id);
    const bool group = !m_plan->isLeaf(id);
    // A free row is an unnamed leaf, shown in FreeRowColour.
    const bool free = !group && tags.name.empty();
    switch (role) {
    case Qt::FontRole:
        if (group) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (free)
            return planner::FreeRowColour(QGuiApplication::palette());
        return {};
    case Qt::DecorationRole:
        // The tag colour shows as a swatch in the network column only.
        if (index.column() == Network && tags.colour)
            return QColor::fromRgb(static_cast<QRgb>(*tags.colour));
        return {};
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case Name:
        return Qs(tags.name);
    case Vlan:
        // 0 shows as empty, the same way ReadVlan reads an empty cell.
        return tags.vlan == 0 ? QString() : QString::number(tags.vlan);
    case Note:
        // One line in the table; the whole note in the editor.
        if (role == Qt::DisplayRole)
            return Qs(tags.note).section(QLatin1Char('\n'), 0, 0);
        return Qs(tags.note);
    default:
        break;
    }
    const IpNetwork network = m_plan->network(id);
    if (index.column() == Network)
        return Qs(FormatNetwork(network));
    // Host figures are computed only for the columns that need them.
    const BlockHosts hosts = PlanHosts(network);
    switch (index.column()) {
    case Gateway:
        return Qs(GatewayOf(tags, network));
    case FirstHost:
        return Qs(hosts.firstHost);
    case LastHost:
        return Qs(hosts.lastHost);
    case Broadcast:
        // A network with no broadcast address shows a dash.
        return hosts.broadcast ? Qs(*hosts.broadcast) : QStringLiteral("—");
    case Hosts:
        return Qs(hosts.hosts);
    default:
        return {};
    }
}

bool PlanTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits need the editor callback; without one nothing is changed.
    if (!m_plan || !index.isValid() || role != Qt::EditRole || !m_editor)
        return false;
    const BlockId id = blockAt(index);
    BlockTags tags = m_plan->tags(id);
    const QString text = value.toString();
    switch (index.column()) {
    case Name:
        // Names are trimmed; notes are kept as typed.
        tags.name = text.trimmed().toStdString();
        break;
    case Note:
        tags.note = text.toStdString();
        break;
    case Vlan: {
        const std::optional<std::uint32_t> vlan = ReadVlan(text);
        // Only what the tags can hold here: the range is the editor's check (CheckBlockTags).
        if (!vlan || *vlan > 0xFFFF) {
            emit editRefused(Qs(Problem(ProblemCode::PlanVlanOutOfRange, {planner::Typed(text)})));
            return false;
        }
        tags.vlan = static_cast<std::uint16_t>(*vlan);
        break;
    }
    default:
        return false;
    }
    // Unchanged tags never reach the editor.
    if (tags == m_plan->tags(id))
        return false;
    // The editor returns a reason when it refuses, which is passed on through editRefused.
    if (const std::optional<QString> refusal = m_editor(id, tags)) {
        emit editRefused(*refusal);
        return false;
    }
    return true;
}

Qt::ItemFlags PlanTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // Only the name, VLAN and note columns are editable, and only while m_editable is set.
    if (m_editable && (column == Name || column == Vlan || column == Note))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PlanTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Titles in column order, one per column; out-of-range sections get no title.
    static const char* const Titles[] = {"网络/前缀", "名称",       "VLAN",
                                         "网关",      "第一个主机", "最后一个主机",
                                         "广播地址",  "可用主机数", "备注"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(Titles[section]) : QVariant();
}

} // namespace quorvel::planwindow
