#pragma once

#include <optional>
#include <vector>

#include "plan/Plan.h"

namespace quorvel {

// A leaf a new block may take: no name and no other tag (a root's cloud setting aside). A leaf
// with only a note or a VLAN is something a person wrote down and is not handed out.
bool IsFreeBlock(const Plan& plan, BlockId id);

// The free space of a root or group as the fewest aligned blocks, in address order. Free leaves
// next to each other count as one run (a block split and left unnamed is still free), and a
// group inside is taken as used, as an IPAM takes a child prefix: its free space is its own.
std::vector<IpNetwork> FreeBlocks(const Plan& plan, BlockId within);

// The addresses of the free blocks; the rest of the block searched is allocated.
AddressCount FreeAddresses(const std::vector<IpNetwork>& free);

// How many aligned /prefix blocks fit in a free block: 2^(prefix - block's prefix), or 0.
AddressCount AlignedFit(const IpNetwork& freeBlock, int prefix);

// The free block with the shortest prefix (the lowest of equals); nothing without free space.
std::optional<IpNetwork> LargestFreeBlock(const std::vector<IpNetwork>& free);

// The first `count` aligned /prefix blocks of the free space, lowest first (first fit); fewer
// when they do not fit.
std::vector<IpNetwork> FirstFit(const std::vector<IpNetwork>& free, int prefix, std::size_t count);

// What is still free in a block, largest aligned sizes first: "3 × /24, 1 × /25" as pairs of a
// prefix and how many free blocks of it the free space is made of.
struct FreeSize {
    int prefix = 0;
    std::size_t blocks = 0;
};
std::vector<FreeSize> FreeSizes(const std::vector<IpNetwork>& free);

} // namespace quorvel
