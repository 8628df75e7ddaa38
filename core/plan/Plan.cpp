/*
 * Stores the plan as a flat node array. A split writes its two halves at consecutive ids, and tags
 * live in a side table reached by a 1-based index. Freed pairs, singles and tag slots go onto free
 * lists that allocate and setTags reuse, so both ids and tag slots are recycled. Lookups descend
 * from a root by testing the lower half first. Mutations do no checks of their own.
 */
#include "plan/Plan.h"

#include <algorithm>

namespace quorvel {

namespace {

// The shared empty tags returned for every bare block, so tags() can hand out a reference without
// using a slot.
const BlockTags kBare;

// Aligned networks either nest or are disjoint, so it is enough to test whether either one holds
// the other's first address.
bool Overlap(const IpNetwork& a, const IpNetwork& b)
{
    return a.address.family == b.address.family &&
           (Contains(a, b.address) || Contains(b, a.address));
}

} // namespace

IpNetwork Plan::network(BlockId id) const
{
    const Node& node = m_nodes[id];
    return {{node.v6 ? Family::V6 : Family::V4, node.value}, node.prefix};
}

const BlockTags& Plan::tags(BlockId id) const
{
    const std::uint32_t index = m_nodes[id].tags;
    // Index 0 means bare; any other value names slot index - 1.
    return index == 0 ? kBare : m_tags[index - 1];
}

BlockId Plan::findByAddress(const IpAddress& address) const
{
    for (const BlockId root : m_roots) {
        if (!Contains(network(root), address)) {
            continue;
        }
        BlockId at = root;
        while (!isLeaf(at)) {
            // The halves partition their parent, so the upper half is taken whenever the lower one
            // does not hold the address.
            at = Contains(network(child(at, 0)), address) ? child(at, 0) : child(at, 1);
        }
        return at;
    }
    return kNoBlock;
}

BlockId Plan::findByNetwork(const IpNetwork& wanted) const
{
    for (const BlockId root : m_roots) {
        if (!Contains(network(root), wanted.address)) {
            continue;
        }
        BlockId at = root;
        // Stops at the wanted prefix or at a shallower leaf. The equality below then rejects a
        // leaf that only contains the wanted network, such as a /24 leaf when a /26 is asked for.
        while (m_nodes[at].prefix < wanted.prefix && !isLeaf(at)) {
            at = Contains(network(child(at, 0)), wanted.address) ? child(at, 0) : child(at, 1);
        }
        return network(at) == wanted ? at : kNoBlock;
    }
    return kNoBlock;
}

std::vector<BlockId> Plan::findByName(std::string_view name) const
{
    std::vector<BlockId> found;
    for (const BlockId root : m_roots) {
        visit(root, [&](BlockId id) {
            // Bare blocks are skipped, so an empty name finds only tagged blocks that have no
            // name.
            if (m_nodes[id].tags != 0 && tags(id).name == name) {
                found.push_back(id);
            }
        });
    }
    return found;
}

BlockId Plan::overlappingRoot(const IpNetwork& candidate) const
{
    // Roots are in order and disjoint: only the last one starting at or before the candidate
    // (which may hold its start) and the first one after it (which may start inside it) can
    // overlap it, so a file of a million roots is read without comparing each to all others.
    const auto after = std::upper_bound(
        m_roots.begin(), m_roots.end(), candidate,
        [this](const IpNetwork& n, BlockId r) { return NetworkBefore(n, network(r)); });
    if (after != m_roots.begin() && Overlap(network(*std::prev(after)), candidate)) {
        return *std::prev(after);
    }
    if (after != m_roots.end() && Overlap(network(*after), candidate)) {
        return *after;
    }
    return kNoBlock;
}

BlockId Plan::allocate(std::size_t count)
{
    // Pairs and singles keep separate free lists, so a reused id always has room for its count.
    // The calls here pass 1 or 2.
    std::vector<BlockId>& pool = count == 2 ? m_freePairs : m_freeSingles;
    m_live += count;
    if (!pool.empty()) {
        const BlockId id = pool.back();
        pool.pop_back();
        return id;
    }
    const auto id = static_cast<BlockId>(m_nodes.size());
    // New ids come from the end of the array. A pair takes two consecutive slots, so child(id, 1)
    // is children + 1.
    m_nodes.resize(m_nodes.size() + count);
    return id;
}

void Plan::release(BlockId first, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        dropTags(first + static_cast<BlockId>(i));
        // A reset node is a bare leaf with no parent, ready to be reused.
        m_nodes[first + i] = Node{};
    }
    (count == 2 ? m_freePairs : m_freeSingles).push_back(first);
    m_live -= count;
}

void Plan::dropTags(BlockId id)
{
    if (m_nodes[id].tags != 0) {
        // The slot is reset and queued in m_freeTags for setTags to reuse.
        m_tags[m_nodes[id].tags - 1] = BlockTags{};
        m_freeTags.push_back(m_nodes[id].tags - 1);
        m_nodes[id].tags = 0;
    }
}

BlockId Plan::addRoot(const IpNetwork& root)
{
    const BlockId id = allocate(1);
    Node& node = m_nodes[id];
    node.value = root.address.value;
    node.prefix = static_cast<std::uint8_t>(root.prefix);
    node.v6 = root.address.family == Family::V6;
    // upper_bound places the new root after every root not after it, which keeps m_roots in
    // NetworkBefore order for overlappingRoot's binary search.
    const auto at = std::upper_bound(
        m_roots.begin(), m_roots.end(), root,
        [this](const IpNetwork& n, BlockId r) { return NetworkBefore(n, network(r)); });
    m_roots.insert(at, id);
    return id;
}

void Plan::removeRoot(BlockId id)
{
    // Descendants are released first, then the root's own slot; release also drops its tags.
    prune(id);
    std::erase(m_roots, id);
    release(id, 1);
}

void Plan::split(BlockId leaf)
{
    const BlockId pair = allocate(2);
    const Node parent = m_nodes[leaf];
    const int bits = parent.v6 ? 128 : 32;
    for (int side = 0; side < 2; ++side) {
        Node& half = m_nodes[pair + static_cast<BlockId>(side)];
        half = Node{};
        half.v6 = parent.v6;
        half.prefix = static_cast<std::uint8_t>(parent.prefix + 1);
        half.value = parent.value | (side == 0 ? 0 : uint128{1} << (bits - parent.prefix - 1));
        half.parent = leaf;
    }
    m_nodes[leaf].children = pair;
}

BlockId Plan::splitDownTo(BlockId from, const IpNetwork& target)
{
    BlockId at = from;
    // Splits only where a leaf blocks the descent, so splits already in place, and their tags, are
    // kept.
    while (m_nodes[at].prefix < target.prefix) {
        if (isLeaf(at)) {
            split(at);
        }
        at = Contains(network(child(at, 0)), target.address) ? child(at, 0) : child(at, 1);
    }
    return at;
}

void Plan::prune(BlockId id)
{
    if (isLeaf(id)) {
        return;
    }
    // All pairs are collected before any is released, so no node is read after it has been reset.
    std::vector<BlockId> pairs;
    std::vector<BlockId> stack{child(id, 0), child(id, 1)};
    pairs.push_back(m_nodes[id].children);
    while (!stack.empty()) {
        const BlockId at = stack.back();
        stack.pop_back();
        if (!isLeaf(at)) {
            pairs.push_back(m_nodes[at].children);
            stack.push_back(child(at, 0));
            stack.push_back(child(at, 1));
        }
    }
    for (const BlockId pair : pairs) {
        release(pair, 2);
    }
    m_nodes[id].children = kNoBlock;
}

void Plan::setTags(BlockId id, BlockTags tags)
{
    // Empty tags free the slot instead of storing an empty record, so tags() falls back to the
    // shared bare value.
    if (tags.empty()) {
        dropTags(id);
        return;
    }
    if (m_nodes[id].tags == 0) {
        if (!m_freeTags.empty()) {
            m_nodes[id].tags = m_freeTags.back() + 1;
            m_freeTags.pop_back();
        } else {
            m_tags.emplace_back();
            m_nodes[id].tags = static_cast<std::uint32_t>(m_tags.size());
        }
    }
    m_tags[m_nodes[id].tags - 1] = std::move(tags);
}

bool operator==(const Plan& a, const Plan& b)
{
    if (a.m_roots.size() != b.m_roots.size()) {
        return false;
    }
    for (std::size_t r = 0; r < a.m_roots.size(); ++r) {
        // Same shape and tags in the same order; ids may differ.
        std::vector<BlockId> left{a.m_roots[r]};
        std::vector<BlockId> right{b.m_roots[r]};
        while (!left.empty()) {
            const BlockId x = left.back();
            const BlockId y = right.back();
            left.pop_back();
            right.pop_back();
            // Both stacks push the same sides in the same order, so x and y are always
            // corresponding blocks. Any difference in network, shape or tags ends the comparison.
            if (a.network(x) != b.network(y) || a.isLeaf(x) != b.isLeaf(y) ||
                a.tags(x) != b.tags(y)) {
                return false;
            }
            if (!a.isLeaf(x)) {
                left.insert(left.end(), {a.child(x, 0), a.child(x, 1)});
                right.insert(right.end(), {b.child(y, 0), b.child(y, 1)});
            }
        }
    }
    return true;
}

} // namespace quorvel
