#include "Summarize.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "WideBits.h"

namespace quorvel {
namespace {

struct Range {
    uint128 first;
    uint128 last;
};

// One counting pass of a radix sort: `from` into `to` by the 11 bits at `shift`, stable.
void SortPass(const std::uint64_t* from, std::uint64_t* to, std::size_t size, int shift)
{
    constexpr std::size_t kBuckets = 2048;
    std::array<std::size_t, kBuckets> count{};
    for (std::size_t i = 0; i < size; ++i)
        ++count[(from[i] >> shift) & (kBuckets - 1)];
    std::size_t total = 0;
    for (std::size_t& c : count)
        total += std::exchange(c, total);
    for (std::size_t i = 0; i < size; ++i)
        to[count[(from[i] >> shift) & (kBuckets - 1)]++] = from[i];
}

// IPv4 blocks as one 64-bit key each, the start above six bits of block size, sorted on the
// start's 32 bits by three 11-bit counting passes: a million blocks sort several times faster
// than by comparison, and 2048 buckets keep each pass's writes within the caches. Blocks with
// one start may come in any order: the merge takes the largest end.
std::vector<Range> MergedIpv4(std::vector<std::uint64_t> keys)
{
    const std::size_t size = keys.size();
    // Every element is written before it is read, so the scratch space is not zeroed.
    const auto sorted = std::make_unique_for_overwrite<std::uint64_t[]>(size);
    SortPass(keys.data(), sorted.get(), size, 6);
    SortPass(sorted.get(), keys.data(), size, 17);
    SortPass(keys.data(), sorted.get(), size, 28);
    keys = {};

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

void SummaryBuilder::Reserve(Family family, std::size_t count)
{
    if (family == Family::V6)
        m_ipv6.reserve(count);
    else
        m_ipv4.reserve(count);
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
    const IpNetwork block = NetworkOf(network.address, network.prefix);
    if (family == Family::V4)
        m_ipv4.push_back(static_cast<std::uint64_t>(block.address.value) << 6 |
                         static_cast<std::uint64_t>(32 - block.prefix));
    else
        m_ipv6.push_back({block.address.value, LastAddress(block).value});
}

SummaryOrError SummaryBuilder::Finish()
{
    const std::optional<Family> family = std::exchange(m_family, std::nullopt);
    auto ipv4 = std::move(m_ipv4);
    auto ipv6 = std::move(m_ipv6);
    m_ipv4.clear();
    m_ipv6.clear();
    if (std::exchange(m_mixed, false))
        return std::string("IPv4 与 IPv6 网络不能一起汇总");
    if (!family)
        return std::string("没有可汇总的网络");
    if (*family == Family::V4)
        return FromRanges(*family, MergedIpv4(std::move(ipv4)));
    return FromRanges(*family, MergedIpv6(std::move(ipv6)));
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
