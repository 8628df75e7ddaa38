#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/IpNetwork.h"
#include "memory/LargeArray.h"

namespace quorvel {

// Where a block stands in its life, in NetBox's and phpIPAM's words. A named leaf without a
// status is active.
enum class BlockStatus : std::uint8_t { None, Active, Reserved, Deprecated };

// The addresses a DHCP server hands out in a block: a range inside it, or `automatic`, which
// follows the block (IPv4: the 10th usable host to the last; IPv6: the upper half of the /64).
struct DhcpPool {
    bool automatic = false;
    IpAddress first; // when not automatic
    IpAddress last;

    friend bool operator==(const DhcpPool&, const DhcpPool&) = default;
};

// The address space a cloud provider keeps in every subnet of a root.
enum class CloudReserve : std::uint8_t { None, Aws, Azure, Gcp, Oci };

// What a person wrote on a block. A named leaf is an allocated subnet, an unnamed one free
// space, a named block with children a group (a site, a building).
struct BlockTags {
    std::string name;
    std::string note;
    std::optional<std::uint32_t> colour; // 0xRRGGBB
    std::uint16_t vlan = 0;              // 1..4094; 0 when none
    BlockStatus status = BlockStatus::None;
    std::optional<IpAddress> gateway; // unset: the block's default gateway
    std::optional<DhcpPool> dhcp;
    CloudReserve reserve = CloudReserve::None; // a root's only

    bool empty() const
    {
        return name.empty() && note.empty() && !colour && vlan == 0 &&
               status == BlockStatus::None && !gateway && !dhcp &&
               reserve == CloudReserve::None;
    }
    friend bool operator==(const BlockTags&, const BlockTags&) = default;
};

// The one order of a plan's networks: IPv4 before IPv6, then by address, and at one address the
// shorter prefix (the parent) first. Roots, the file's blocks and the rows all follow it.
inline bool NetworkBefore(const IpNetwork& a, const IpNetwork& b)
{
    if (a.address.family != b.address.family) {
        return a.address.family == Family::V4;
    }
    return a.address.value < b.address.value ||
           (a.address.value == b.address.value && a.prefix < b.prefix);
}

using BlockId = std::uint32_t;
inline constexpr BlockId kNoBlock = 0xFFFFFFFFu;

// An address plan: root networks that never overlap, each a binary tree of aligned blocks in
// which a block is either a leaf or split into its two halves, so that every tree is always an
// exact partition of its root. Blocks live in one array (32 bytes each, tags kept apart for the
// blocks that have any) so that a plan of a million blocks stays small; ids are reused after a
// join or a clear, so callers keep a block's network, not its id, across edits.
class Plan {
public:
    // Roots in address order, IPv4 before IPv6.
    const std::vector<BlockId>& roots() const { return m_roots; }
    IpNetwork network(BlockId id) const;
    bool isLeaf(BlockId id) const { return m_nodes[id].children == kNoBlock; }
    // side 0 is the lower half, 1 the upper.
    BlockId child(BlockId id, int side) const
    {
        return m_nodes[id].children + static_cast<BlockId>(side);
    }
    BlockId parent(BlockId id) const { return m_nodes[id].parent; }
    const BlockTags& tags(BlockId id) const;
    bool isGroup(BlockId id) const { return !isLeaf(id) && !tags(id).empty(); }
    std::size_t blockCount() const { return m_live; }

    // The deepest block that holds the address; kNoBlock when no root does.
    BlockId findByAddress(const IpAddress& address) const;
    // The block of exactly this network; kNoBlock when the plan has no such block.
    BlockId findByNetwork(const IpNetwork& network) const;
    // Blocks with this name, in address order.
    std::vector<BlockId> findByName(std::string_view name) const;
    // The root that overlaps `network`, if any.
    BlockId overlappingRoot(const IpNetwork& network) const;

    // Visits the blocks under and including `id` in address order, parents before children.
    template <typename Visit> void visit(BlockId id, Visit&& visit) const;

    // Room for this many blocks in all, so that a plan read from a file grows without copying.
    void reserve(std::size_t blocks) { m_nodes.reserve(blocks); }
    // Room for this many tagged blocks, for an import that knows how many rows carry tags.
    void reserveTags(std::size_t blocks) { m_tags.reserve(blocks); }

    // Mutations without checks: the edits in PlanEdit check first and keep them undoable.
    BlockId addRoot(const IpNetwork& network);
    void removeRoot(BlockId id);
    void split(BlockId leaf);
    // The block of `network`, splitting the leaves on the way down from `from`, which holds
    // it: how a reader, an importer or an allocation places a block into a tree.
    BlockId splitDownTo(BlockId from, const IpNetwork& network);
    // Removes everything under `id`, leaving it a leaf with its own tags.
    void prune(BlockId id);
    void setTags(BlockId id, BlockTags tags);

    friend bool operator==(const Plan& a, const Plan& b);

private:
    struct Node {
        uint128 value = 0;
        std::uint8_t prefix = 0;
        std::uint8_t v6 = 0; // the family, in a byte to keep a block at 32 bytes
        BlockId parent = kNoBlock;
        BlockId children = kNoBlock; // the lower half; the upper half is the next id
        std::uint32_t tags = 0;      // 1 + index into m_tags; 0 when bare
    };
    static_assert(sizeof(Node) <= 32);

    BlockId allocate(std::size_t count);
    void release(BlockId first, std::size_t count);
    void dropTags(BlockId id);

    std::vector<Node, LargeArrayAllocator<Node>> m_nodes;
    std::vector<BlockId> m_roots;
    std::vector<BlockId> m_freePairs;
    std::vector<BlockId> m_freeSingles;
    std::vector<BlockTags> m_tags;
    std::vector<std::uint32_t> m_freeTags;
    std::size_t m_live = 0;
};

template <typename Visit> void Plan::visit(BlockId id, Visit&& visit) const
{
    // Explicit stack: a /128 tree is 128 levels deep, and callers visit millions of blocks.
    std::vector<BlockId> stack{id};
    while (!stack.empty()) {
        const BlockId at = stack.back();
        stack.pop_back();
        visit(at);
        if (!isLeaf(at)) {
            stack.push_back(child(at, 1));
            stack.push_back(child(at, 0));
        }
    }
}

} // namespace quorvel
