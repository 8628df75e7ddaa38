#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "address/IpNetwork.h"
#include "problem/Problem.h"

namespace quorvel {

struct Summary {
    std::vector<IpNetwork> networks; // minimal CIDR list of the union, ascending
    IpNetwork supernet;              // the smallest single block that covers them all
    AddressCount extra;              // addresses the supernet adds beyond the union
};

using SummaryOrError = std::variant<Summary, Problem>;

// Overlaps and duplicates merged, adjacent blocks joined. One family per call: a mix, or an empty
// list, is refused.
SummaryOrError Summarize(std::vector<IpNetwork> networks);

// A summary kept as the runs of addresses it covers instead of as its networks: 8 bytes a run for
// IPv4, 32 for IPv6, against 48 an IpNetwork. A list of millions of lines is written from it one
// network at a time.
class SummaryRanges {
public:
    struct Range {
        uint128 first;
        uint128 last;
    };

    Family family() const { return m_family; }
    const IpNetwork& supernet() const { return m_supernet; }
    const AddressCount& extra() const { return m_extra; }
    std::size_t runs() const { return m_count; }
    Range run(std::size_t index) const;
    // Hands `visit` every network of the minimal CIDR list, ascending, until it returns false.
    void ForEachNetwork(const std::function<bool(const IpNetwork&)>& visit) const;
    // The networks in one vector, as Summarize gives them.
    Summary ToSummary() const;

private:
    friend class SummaryBuilder;
    struct FreeMemory {
        void operator()(void* memory) const;
    };
    Family m_family = Family::V4;
    // IPv4: first << 32 | last in each 64-bit word; IPv6: a Range.
    std::unique_ptr<std::uint64_t[], FreeMemory> m_ipv4;
    std::unique_ptr<Range[], FreeMemory> m_ipv6;
    std::size_t m_count = 0;
    IpNetwork m_supernet;
    AddressCount m_extra;
};

using SummaryRangesOrError = std::variant<SummaryRanges, Problem>;

// The same summary of networks handed over one at a time, kept compact (8 bytes per IPv4 block
// and 32 per IPv6 one instead of an IpNetwork's 48, in chunks that are filled and never moved):
// for lists of millions of lines read straight from a file, where a vector of IpNetwork would
// cost more to fill than the summary itself and twice its size while it grows.
class SummaryBuilder {
public:
    void Add(const IpNetwork& network);
    std::size_t Size() const { return m_ipv4Count + m_ipv6Count; }
    // Summarize of everything added; the builder is empty afterwards. While it works it holds at
    // most 16 bytes per IPv4 block (the blocks and their sorted copy) and 32 per IPv6 block.
    SummaryRangesOrError FinishRanges();
    SummaryOrError Finish();

private:
    struct Block {
        uint128 first;
        uint128 last;
    };
    // Chunks live in memory the system may back with 2 MiB pages: see Summarize.cpp.
    struct FreeChunk {
        void operator()(void* chunk) const;
    };
    using Keys = std::unique_ptr<std::uint64_t[], FreeChunk>;
    using Blocks = std::unique_ptr<Block[], FreeChunk>;
    // Chunk c holds ChunkEntries(c) entries: small lists stay small, long ones are not copied.
    static std::size_t ChunkEntries(std::size_t chunk);
    std::optional<Family> m_family;
    bool m_mixed = false;
    // IPv4 blocks as start << 6 | host bits.
    std::vector<Keys> m_ipv4;
    std::size_t m_ipv4Count = 0;
    std::size_t m_ipv4LastUsed = 0; // entries in the last chunk
    std::vector<Blocks> m_ipv6;
    std::size_t m_ipv6Count = 0;
    std::size_t m_ipv6LastUsed = 0;
};

} // namespace quorvel
