#include "classless/Summarize.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "address/WideBits.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorvel {
namespace {

// Fresh memory costs a page fault per 4 KiB page on first touch; for the tens of megabytes of
// keys a million-line summary holds, those faults cost more than the sorting. Arrays of 2 MiB
// and more are therefore aligned to 2 MiB and offered to the system for transparent huge pages,
// one fault per 2 MiB where the system agrees, plain pages where it does not.
void* AllocateMemory(std::size_t bytes)
{
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    bytes = std::max<std::size_t>(bytes, 1);
    void* memory = nullptr;
    if (bytes < kHugePage) {
        memory = std::malloc(bytes);
    } else {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (memory)
            madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    }
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

template <typename T> T* Allocate(std::size_t count)
{
    return static_cast<T*>(AllocateMemory(count * sizeof(T)));
}

struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};
using KeyArray = std::unique_ptr<std::uint64_t[], FreeMemory>;

// Sorts keys (start << 6 | host bits) on the start's bits below `bits` by counting passes of at
// most 11 bits; `scratch` holds as many keys. Ties may end in any order: the merge takes the
// largest end of blocks with one start.
void SortLowBits(std::uint64_t* keys, std::uint64_t* scratch, std::size_t size, int bits)
{
    if (size < 2 || bits <= 0)
        return;
    const int passes = (bits + 10) / 11;
    const int width = (bits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    std::array<std::size_t, 2048> count;
    std::uint64_t* from = keys;
    std::uint64_t* to = scratch;
    for (int shift = 6; shift < 6 + bits; shift += width) {
        std::fill_n(count.begin(), mask + 1, 0);
        for (std::size_t i = 0; i < size; ++i)
            ++count[(from[i] >> shift) & mask];
        std::size_t total = 0;
        for (std::size_t b = 0; b <= mask; ++b)
            total += std::exchange(count[b], total);
        for (std::size_t i = 0; i < size; ++i)
            to[count[(from[i] >> shift) & mask]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys)
        std::copy_n(from, size, keys);
}

struct KeySpan {
    std::uint64_t* keys;
    std::size_t size;
};

// A most-significant-digit radix sort: one pass spreads the keys over 2048 buckets by the top
// 11 of the bits in which the starts differ (all of a list inside 10.0.0.0/8 shares its top 8);
// each bucket, a few hundred keys for a million random blocks, is then sorted within the caches.
// One pass over main memory instead of three. Each chunk is freed (by `release`) as soon as its
// keys are spread, so the keys and their sorted copy together never take more than twice the
// keys' room.
template <typename Release>
KeyArray SortedKeys(const std::vector<KeySpan>& chunks, std::size_t size, Release&& release)
{
    std::uint64_t lowest = ~std::uint64_t{0};
    std::uint64_t highest = 0;
    for (const KeySpan& chunk : chunks) {
        for (std::size_t i = 0; i < chunk.size; ++i) {
            lowest = std::min(lowest, chunk.keys[i] >> 6);
            highest = std::max(highest, chunk.keys[i] >> 6);
        }
    }
    const int spread = BitWidth(lowest ^ highest);
    const int lowBits = std::max(0, spread - 11);
    const auto bucket = [lowBits](std::uint64_t key) { return (key >> (6 + lowBits)) & 2047; };

    std::array<std::size_t, 2048> count{};
    for (const KeySpan& chunk : chunks)
        for (std::size_t i = 0; i < chunk.size; ++i)
            ++count[bucket(chunk.keys[i])];
    std::array<std::size_t, 2049> start{};
    for (std::size_t b = 0; b < 2048; ++b)
        start[b + 1] = start[b] + count[b];
    std::array<std::size_t, 2048> next{};
    std::copy_n(start.begin(), 2048, next.begin());

    KeyArray sorted(Allocate<std::uint64_t>(size));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const KeySpan& chunk = chunks[c];
        for (std::size_t i = 0; i < chunk.size; ++i)
            sorted[next[bucket(chunk.keys[i])]++] = chunk.keys[i];
        release(c);
    }

    const std::size_t largest = *std::max_element(count.begin(), count.end());
    const KeyArray scratch(Allocate<std::uint64_t>(largest));
    for (std::size_t b = 0; b < 2048; ++b)
        SortLowBits(sorted.get() + start[b], scratch.get(), count[b], lowBits);
    return sorted;
}

// The sorted keys merged into runs, written over the keys themselves as first << 32 | last: a
// run is written only after the key it starts at has been read. Returns the number of runs.
std::size_t MergeIpv4InPlace(std::uint64_t* keys, std::size_t size)
{
    std::size_t runs = 0;
    std::uint64_t first = keys[0] >> 6;
    std::uint64_t end = first; // one past the last address of the current run
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t key = keys[i];
        const std::uint64_t start = key >> 6;
        if (start > end) {
            keys[runs++] = first << 32 | (end - 1);
            first = start;
        }
        end = std::max(end, start + (std::uint64_t{1} << (key & 63)));
    }
    keys[runs++] = first << 32 | (end - 1);
    return runs;
}

// The same for IPv6 blocks sorted in place.
template <typename Block> std::size_t MergeIpv6InPlace(Block* blocks, std::size_t size)
{
    std::sort(blocks, blocks + size,
              [](const Block& a, const Block& b) { return a.first < b.first; });
    std::size_t runs = 0;
    Block current = blocks[0];
    for (std::size_t i = 0; i < size; ++i) {
        const Block block = blocks[i];
        // Joined when overlapping or adjacent; the last address of the family has no successor.
        if (current.last != ~uint128{0} && block.first > current.last + 1) {
            blocks[runs++] = current;
            current = block;
        }
        current.last = std::max(current.last, block.last);
    }
    blocks[runs++] = current;
    return runs;
}

} // namespace

void SummaryRanges::FreeMemory::operator()(void* memory) const
{
    std::free(memory);
}

SummaryRanges::Range SummaryRanges::run(std::size_t index) const
{
    if (m_family == Family::V6)
        return m_ipv6[index];
    const std::uint64_t packed = m_ipv4[index];
    return {packed >> 32, packed & 0xFFFFFFFFu};
}

void SummaryRanges::ForEachNetwork(const std::function<bool(const IpNetwork&)>& visit) const
{
    std::vector<IpNetwork> networks; // the blocks of one run: at most 2 per address bit
    for (std::size_t k = 0; k < m_count; ++k) {
        const Range range = run(k);
        networks.clear();
        AppendRangeAsNetworks(m_family, range.first, range.last, networks);
        for (const IpNetwork& network : networks)
            if (!visit(network))
                return;
    }
}

Summary SummaryRanges::ToSummary() const
{
    Summary summary;
    summary.supernet = m_supernet;
    summary.extra = m_extra;
    ForEachNetwork([&](const IpNetwork& network) {
        summary.networks.push_back(network);
        return true;
    });
    return summary;
}

void SummaryBuilder::FreeChunk::operator()(void* chunk) const
{
    std::free(chunk);
}

// Small lists stay small: chunks start at a thousand entries and double up to 2^18 (2 MiB of
// IPv4 keys, 8 MiB of IPv6 blocks).
std::size_t SummaryBuilder::ChunkEntries(std::size_t chunk)
{
    constexpr std::size_t kFirst = 1024;
    constexpr std::size_t kLargest = std::size_t{1} << 18;
    return chunk >= 8 ? kLargest : kFirst << chunk;
}

void SummaryBuilder::Add(const IpNetwork& network)
{
    const Family family = network.address.family;
    if (!m_family)
        m_family = family;
    if (family != *m_family) {
        m_mixed = true;
        return;
    }
    if (family == Family::V6) {
        const IpNetwork block = NetworkOf(network.address, network.prefix);
        if (m_ipv6.empty() || m_ipv6LastUsed == ChunkEntries(m_ipv6.size() - 1)) {
            m_ipv6.emplace_back(Allocate<Block>(ChunkEntries(m_ipv6.size())));
            m_ipv6LastUsed = 0;
        }
        m_ipv6.back()[m_ipv6LastUsed++] = {block.address.value, LastAddress(block).value};
        ++m_ipv6Count;
        return;
    }
    const auto hostBits = static_cast<unsigned>(32 - network.prefix);
    const auto address = static_cast<std::uint64_t>(network.address.value);
    const std::uint64_t start = address >> hostBits << hostBits;
    if (m_ipv4.empty() || m_ipv4LastUsed == ChunkEntries(m_ipv4.size() - 1)) {
        m_ipv4.emplace_back(Allocate<std::uint64_t>(ChunkEntries(m_ipv4.size())));
        m_ipv4LastUsed = 0;
    }
    m_ipv4.back()[m_ipv4LastUsed++] = start << 6 | hostBits;
    ++m_ipv4Count;
}

SummaryRangesOrError SummaryBuilder::FinishRanges()
{
    const std::optional<Family> family = std::exchange(m_family, std::nullopt);
    std::vector<Keys> ipv4 = std::exchange(m_ipv4, {});
    const std::size_t ipv4Count = std::exchange(m_ipv4Count, 0);
    std::vector<Blocks> ipv6 = std::exchange(m_ipv6, {});
    const std::size_t ipv6Count = std::exchange(m_ipv6Count, 0);
    m_ipv4LastUsed = 0;
    m_ipv6LastUsed = 0;
    if (std::exchange(m_mixed, false))
        return Problem(ProblemCode::SummaryMixesFamilies);
    if (!family)
        return Problem(ProblemCode::SummaryEmpty);

    SummaryRanges ranges;
    ranges.m_family = *family;
    if (*family == Family::V6) {
        // The chunks into one array for the sort, each freed as soon as it is copied.
        ranges.m_ipv6.reset(Allocate<SummaryRanges::Range>(ipv6Count));
        std::size_t at = 0;
        for (std::size_t c = 0; c < ipv6.size(); ++c) {
            const std::size_t size = std::min(ipv6Count - at, ChunkEntries(c));
            for (std::size_t i = 0; i < size; ++i)
                ranges.m_ipv6[at + i] = {ipv6[c][i].first, ipv6[c][i].last};
            at += size;
            ipv6[c].reset();
        }
        ranges.m_count = MergeIpv6InPlace(ranges.m_ipv6.get(), ipv6Count);
    } else {
        std::vector<KeySpan> chunks;
        std::size_t left = ipv4Count;
        for (std::size_t c = 0; c < ipv4.size(); ++c) {
            const std::size_t size = std::min(left, ChunkEntries(c));
            chunks.push_back({ipv4[c].get(), size});
            left -= size;
        }
        KeyArray sorted = SortedKeys(chunks, ipv4Count, [&](std::size_t c) { ipv4[c].reset(); });
        ranges.m_count = MergeIpv4InPlace(sorted.get(), ipv4Count);
        ranges.m_ipv4.reset(sorted.release());
    }

    AddressCount covered;
    for (std::size_t k = 0; k < ranges.m_count; ++k) {
        const SummaryRanges::Range range = ranges.run(k);
        covered = covered + AddressCount{range.last - range.first, false} + AddressCount{1, false};
    }
    const uint128 first = ranges.run(0).first;
    const uint128 last = ranges.run(ranges.m_count - 1).last;
    ranges.m_supernet = NetworkOf({*family, first}, FamilyBits(*family) - BitWidth(first ^ last));
    ranges.m_extra = AddressesIn(ranges.m_supernet) - covered;
    return ranges;
}

SummaryOrError SummaryBuilder::Finish()
{
    SummaryRangesOrError ranges = FinishRanges();
    if (auto* problem = std::get_if<Problem>(&ranges))
        return std::move(*problem);
    return std::get<SummaryRanges>(ranges).ToSummary();
}

SummaryOrError Summarize(std::vector<IpNetwork> networks)
{
    SummaryBuilder builder;
    for (const IpNetwork& network : networks)
        builder.Add(network);
    networks = {};
    return builder.Finish();
}

} // namespace quorvel
