#include "planning/Summarize.h"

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

struct Range {
    uint128 first;
    uint128 last;
};

// Fresh memory costs a page fault per 4 KiB page on first touch; for the tens of megabytes of
// keys a million-line summary holds, those faults cost more than the sorting. Arrays of 2 MiB
// and more are therefore aligned to 2 MiB and offered to the system for transparent huge pages,
// one fault per 2 MiB where the system agrees, plain pages where it does not.
struct FreeMemory {
    void operator()(std::uint64_t* keys) const { std::free(keys); }
};
using KeyArray = std::unique_ptr<std::uint64_t[], FreeMemory>;

KeyArray AllocateKeys(std::size_t count)
{
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(std::uint64_t);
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
    return KeyArray(static_cast<std::uint64_t*>(memory));
}

struct KeySpan {
    std::uint64_t* keys;
    std::size_t size;
};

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

// A most-significant-digit radix sort: one pass spreads the keys over 2048 buckets by the top
// 11 of the bits in which the starts differ (all of a list inside 10.0.0.0/8 shares its top 8);
// each bucket, a few hundred keys for a million random blocks, is then sorted within the caches.
// One pass over main memory instead of three.
KeyArray SortedKeys(const std::vector<KeySpan>& chunks, std::size_t size)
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

    KeyArray sorted = AllocateKeys(size);
    for (const KeySpan& chunk : chunks)
        for (std::size_t i = 0; i < chunk.size; ++i)
            sorted[next[bucket(chunk.keys[i])]++] = chunk.keys[i];

    const std::size_t largest = *std::max_element(count.begin(), count.end());
    const KeyArray scratch = AllocateKeys(largest);
    for (std::size_t b = 0; b < 2048; ++b)
        SortLowBits(sorted.get() + start[b], scratch.get(), count[b], lowBits);
    return sorted;
}

std::vector<Range> MergedIpv4(const std::uint64_t* sorted, std::size_t size)
{
    std::vector<Range> ranges;
    std::uint64_t first = sorted[0] >> 6;
    std::uint64_t end = first; // one past the last address of the current run
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t start = sorted[i] >> 6;
        if (start > end) {
            ranges.push_back({first, end - 1});
            first = start;
        }
        end = std::max(end, start + (std::uint64_t{1} << (sorted[i] & 63)));
    }
    ranges.push_back({first, end - 1});
    return ranges;
}

template <typename Block> std::vector<Range> MergedIpv6(std::vector<Block> blocks)
{
    std::sort(blocks.begin(), blocks.end(),
              [](const Block& a, const Block& b) { return a.first < b.first; });
    std::vector<Range> ranges;
    Range current{blocks.front().first, blocks.front().last};
    for (const Block& block : blocks) {
        // Joined when overlapping or adjacent; the last address of the family has no successor.
        if (current.last != ~uint128{0} && block.first > current.last + 1) {
            ranges.push_back(current);
            current = {block.first, block.last};
        }
        current.last = std::max(current.last, block.last);
    }
    ranges.push_back(current);
    return ranges;
}

Summary FromRanges(Family family, const std::vector<Range>& ranges)
{
    Summary summary;
    AddressCount covered;
    for (const Range& range : ranges) {
        AppendRangeAsNetworks(family, range.first, range.last, summary.networks);
        covered = covered + AddressCount{range.last - range.first, false} + AddressCount{1, false};
    }
    const uint128 first = ranges.front().first;
    const uint128 last = ranges.back().last;
    summary.supernet = NetworkOf({family, first}, FamilyBits(family) - BitWidth(first ^ last));
    summary.extra = AddressesIn(summary.supernet) - covered;
    return summary;
}

} // namespace

void SummaryBuilder::FreeKeys::operator()(std::uint64_t* keys) const
{
    FreeMemory{}(keys);
}

// Small lists stay small: chunks start at a thousand keys and double up to 2 MiB each.
std::size_t SummaryBuilder::ChunkKeys(std::size_t chunk)
{
    constexpr std::size_t kFirst = 1024;
    constexpr std::size_t kLargest = std::size_t{1} << 18;
    return chunk >= 8 ? kLargest : kFirst << chunk;
}

void SummaryBuilder::Reserve(Family family, std::size_t count)
{
    if (family == Family::V6)
        m_ipv6.reserve(count);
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
        m_ipv6.push_back({block.address.value, LastAddress(block).value});
        return;
    }
    const auto hostBits = static_cast<unsigned>(32 - network.prefix);
    const auto address = static_cast<std::uint64_t>(network.address.value);
    const std::uint64_t start = address >> hostBits << hostBits;
    if (m_ipv4.empty() || m_lastChunkUsed == ChunkKeys(m_ipv4.size() - 1)) {
        m_ipv4.push_back(Keys(AllocateKeys(ChunkKeys(m_ipv4.size())).release()));
        m_lastChunkUsed = 0;
    }
    m_ipv4.back()[m_lastChunkUsed++] = start << 6 | hostBits;
    ++m_ipv4Count;
}

SummaryOrError SummaryBuilder::Finish()
{
    const std::optional<Family> family = std::exchange(m_family, std::nullopt);
    const std::vector<Keys> ipv4 = std::move(m_ipv4);
    const std::size_t ipv4Count = std::exchange(m_ipv4Count, 0);
    const std::size_t lastChunkUsed = std::exchange(m_lastChunkUsed, 0);
    auto ipv6 = std::move(m_ipv6);
    m_ipv4.clear();
    m_ipv6.clear();
    if (std::exchange(m_mixed, false))
        return Problem(ProblemCode::SummaryMixesFamilies);
    if (!family)
        return Problem(ProblemCode::SummaryEmpty);
    if (*family == Family::V6)
        return FromRanges(*family, MergedIpv6(std::move(ipv6)));

    std::vector<KeySpan> chunks;
    for (std::size_t c = 0; c < ipv4.size(); ++c)
        chunks.push_back({ipv4[c].get(), c + 1 == ipv4.size() ? lastChunkUsed : ChunkKeys(c)});
    const KeyArray sorted = SortedKeys(chunks, ipv4Count);
    return FromRanges(*family, MergedIpv4(sorted.get(), ipv4Count));
}

SummaryOrError Summarize(std::vector<IpNetwork> networks)
{
    SummaryBuilder builder;
    if (!networks.empty())
        builder.Reserve(networks.front().address.family, networks.size());
    for (const IpNetwork& network : networks)
        builder.Add(network);
    networks = {};
    return builder.Finish();
}

} // namespace quorvel
