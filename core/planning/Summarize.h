#pragma once

#include <cstdint>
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

// The same summary of networks handed over one at a time, kept compact (8 bytes per IPv4 block
// instead of an IpNetwork's 48): for lists of millions of lines read straight from a file, where
// a vector of IpNetwork would cost more to fill than the summary itself.
class SummaryBuilder {
public:
    void Reserve(Family family, std::size_t count);
    void Add(const IpNetwork& network);
    std::size_t Size() const { return m_ipv4Count + m_ipv6.size(); }
    // Summarize of everything added; the builder is empty afterwards.
    SummaryOrError Finish();

private:
    struct Block {
        uint128 first;
        uint128 last;
    };
    // Keys live in memory the system may back with 2 MiB pages: see Summarize.cpp.
    struct FreeKeys {
        void operator()(std::uint64_t* keys) const;
    };
    using Keys = std::unique_ptr<std::uint64_t[], FreeKeys>;
    // IPv4 blocks as start << 6 | host bits, in chunks that are filled and never moved (growing
    // one vector would copy and touch twice the memory); chunk c holds ChunkKeys(c) keys.
    static std::size_t ChunkKeys(std::size_t chunk);
    std::optional<Family> m_family;
    bool m_mixed = false;
    std::vector<Keys> m_ipv4;
    std::size_t m_ipv4Count = 0;
    std::size_t m_lastChunkUsed = 0;
    std::vector<Block> m_ipv6;
};

} // namespace quorvel
