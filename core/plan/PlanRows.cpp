/*
 * Lists a plan's rows (roots, leaves and tagged inner blocks) in the order Plan::visit reaches
 * them, each with its depth and the path of named rows above it, and turns a row's columns into
 * cell text. VisitFrom seeds an Ancestors stack with the rows above the starting block. For each
 * row it then pops the ancestors that no longer hold the row, reports the row, and pushes it if it
 * has children. Untagged inner blocks are skipped, so they count toward neither the depth nor the
 * path.
 */
#include "plan/PlanRows.h"

#include <vector>

namespace quorvel {

namespace {

// The rows above a block: each with its name, and the path text they make, rebuilt only when
// they change (groups are few beside their leaves).
class Ancestors {
public:
    std::size_t size() const { return m_blocks.size(); }
    const std::string& text() const { return m_text; }

    // The name is held by pointer, so the plan's tags must not change while the stack is in use.
    // Only a non-empty name adds to the path text.
    void push(BlockId id, const std::string& name)
    {
        m_blocks.push_back({id, &name});
        if (!name.empty()) {
            if (!m_text.empty()) {
                m_text += kPathSeparator;
            }
            m_text += name;
        }
    }

    // Leaves the rows that hold `network`.
    void leave(const Plan& plan, const IpNetwork& network)
    {
        bool changed = false;
        // Pops ancestors until the top one holds the block's address. This needs visit to reach
        // each block's descendants before any block outside it.
        while (!m_blocks.empty() && !Contains(plan.network(m_blocks.back().id), network.address)) {
            changed = changed || !m_blocks.back().name->empty();
            m_blocks.pop_back();
        }
        // The text is rebuilt only when a popped entry had a name; popping nameless groups leaves
        // the path as it was.
        if (changed) {
            m_text.clear();
            for (const Entry& entry : m_blocks) {
                if (!entry.name->empty()) {
                    if (!m_text.empty()) {
                        m_text += kPathSeparator;
                    }
                    m_text += *entry.name;
                }
            }
        }
    }

private:
    struct Entry {
        BlockId id;
        const std::string* name;
    };
    std::vector<Entry> m_blocks;
    std::string m_text;
};

void VisitFrom(const Plan& plan, BlockId top, const std::function<void(const PlanRow&)>& visit)
{
    Ancestors above;
    // A block inside a plan keeps the path of the rows above it.
    std::vector<BlockId> chain;
    // Only ancestors that are rows go into the chain, matching how the visit below pushes only
    // groups that are rows.
    for (BlockId at = plan.parent(top); at != kNoBlock; at = plan.parent(at)) {
        if (IsRow(plan, at)) {
            chain.push_back(at);
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        above.push(*it, plan.tags(*it).name);
    }
    // These outer entries hold every block under top, so leave would never pop them. The check
    // below skips leave while nothing else is on the stack.
    const std::size_t outer = above.size();

    plan.visit(top, [&](BlockId id) {
        if (!IsRow(plan, id)) {
            return;
        }
        PlanRow row;
        row.id = id;
        row.network = plan.network(id);
        if (above.size() > outer) {
            above.leave(plan, row.network);
        }
        row.path = above.text();
        row.depth = above.size();
        row.tags = &plan.tags(id);
        row.hosts = PlanHosts(row.network);
        // A split row is a Group, an unnamed leaf is Free, and a named leaf is Allocated.
        row.kind = !plan.isLeaf(id)         ? RowKind::Group
                   : row.tags->name.empty() ? RowKind::Free
                                            : RowKind::Allocated;
        visit(row);
        // Only groups are pushed, so depth counts the row groups above a row.
        if (!plan.isLeaf(id)) {
            above.push(id, plan.tags(id).name);
        }
    });
}

} // namespace

// A block is a row if it is a root, a leaf, or a split block that carries tags.
bool IsRow(const Plan& plan, BlockId id)
{
    return plan.parent(id) == kNoBlock || plan.isLeaf(id) || !plan.tags(id).empty();
}

void ForEachPlanRow(const Plan& plan, BlockId top, const std::function<void(const PlanRow&)>& visit)
{
    // kNoBlock means every root, in the order plan.roots() gives.
    if (top != kNoBlock) {
        VisitFrom(plan, top, visit);
        return;
    }
    for (const BlockId root : plan.roots()) {
        VisitFrom(plan, root, visit);
    }
}

void AppendCell(std::string& out, const PlanRow& row, const PlanColumn& column)
{
    // Each Write function fills the buffer and returns the length it wrote.
    char buffer[kNetworkRoom];
    const auto address = [&](const IpAddress& at) {
        out.append(buffer, WriteAddress(at, buffer));
    };
    switch (column.kind) {
    case PlanColumnKind::Path:
        out += row.path;
        return;
    case PlanColumnKind::Network:
        out.append(buffer, WriteNetwork(row.network, buffer));
        return;
    case PlanColumnKind::Member:
        // A member the row does not have leaves the cell empty.
        if (HasMember(*row.tags, column.member)) {
            out += MemberText(*row.tags, column.member);
        }
        return;
    case PlanColumnKind::Gateway:
        address(GatewayOf(*row.tags, row.network));
        return;
    case PlanColumnKind::FirstHost:
        address(row.hosts.firstHost);
        return;
    case PlanColumnKind::LastHost:
        address(row.hosts.lastHost);
        return;
    case PlanColumnKind::Broadcast:
        // A network without a broadcast address leaves the cell empty.
        if (row.hosts.broadcast) {
            address(*row.hosts.broadcast);
        }
        return;
    case PlanColumnKind::Hosts:
        out.append(buffer, WriteDecimal(row.hosts.hosts, buffer));
        return;
    }
}

std::string CellText(const PlanRow& row, const PlanColumn& column)
{
    std::string text;
    AppendCell(text, row, column);
    return text;
}

// Writes the low 24 bits as six lowercase hex digits and ignores the top 8 bits. Example:
// 0x12ABCDEF gives "#abcdef".
std::string ColourText(std::uint32_t colour)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kHex[(colour >> shift) & 0xF];
    }
    return text;
}

} // namespace quorvel
