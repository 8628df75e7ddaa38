// The classless core's three heavy requests, at the sizes people compare tools with:
// summarising a million prefixes read from text, listing the 2^20 /64s of an IPv6 /44, and a
// VLSM plan of a hundred thousand requirements in a /8. Inputs come from fixed seeds so that
// runs compare.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "classless/CidrSplit.h"
#include "classless/PlanLines.h"
#include "classless/Summarize.h"
#include "classless/Vlsm.h"
#include "sets/Overlaps.h"

namespace {

using namespace quorvel;

// One prefix per line, /24 to /32, anywhere inside 10.0.0.0/8, as a file would hold them.
const std::string& MillionPrefixLines()
{
    static const std::string text = [] {
        std::mt19937_64 random(14);
        std::string lines;
        lines.reserve(20'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            const auto host = static_cast<std::uint32_t>(random() & 0xffffff);
            const int prefix = 24 + static_cast<int>(random() % 9);
            lines += "10." + std::to_string(host >> 16) + "." + std::to_string(host >> 8 & 255) +
                     "." + std::to_string(host & 255) + "/" + std::to_string(prefix) + "\n";
        }
        return lines;
    }();
    return text;
}

template <typename Line> void ForEachLine(std::string_view text, Line&& line)
{
    while (!text.empty()) {
        const auto* end = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
        const std::size_t length = end ? static_cast<std::size_t>(end - text.data()) : text.size();
        line(text.substr(0, length));
        text.remove_prefix(end ? length + 1 : length);
    }
}

// Reading the lines is part of the work: it is what a summary of a file costs. The lines go
// straight into the compact builder, as a reader of a file would hand them over.
void BM_SummarizeMillionPrefixes(benchmark::State& state)
{
    const std::string& text = MillionPrefixLines();
    std::size_t blocks = 0;
    for (auto _ : state) {
        SummaryBuilder builder;
        ForEachLine(text, [&](std::string_view line) {
            auto read = ReadNetworkLine(line);
            if (read && std::holds_alternative<IpNetwork>(*read))
                builder.Add(std::get<IpNetwork>(*read));
        });
        auto summary = builder.Finish();
        blocks = std::get<Summary>(summary).networks.size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1'000'000);
}
BENCHMARK(BM_SummarizeMillionPrefixes)->Unit(benchmark::kMillisecond);

// The same through a vector of IpNetwork and Summarize, the simple way to call it: filling
// 48 MB of IpNetwork costs more than the summary.
void BM_SummarizeMillionPrefixesViaVector(benchmark::State& state)
{
    const std::string& text = MillionPrefixLines();
    for (auto _ : state) {
        std::vector<IpNetwork> networks;
        networks.reserve(1'000'000);
        ForEachLine(text, [&](std::string_view line) {
            auto read = ReadNetworkLine(line);
            if (read && std::holds_alternative<IpNetwork>(*read))
                networks.push_back(std::get<IpNetwork>(*read));
        });
        auto summary = Summarize(std::move(networks));
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1'000'000);
}
BENCHMARK(BM_SummarizeMillionPrefixesViaVector)->Unit(benchmark::kMillisecond);

// The summary alone, on networks already read.
void BM_SummarizeMillionParsed(benchmark::State& state)
{
    std::vector<IpNetwork> networks;
    ForEachLine(MillionPrefixLines(), [&](std::string_view line) {
        networks.push_back(std::get<IpNetwork>(*ReadNetworkLine(line)));
    });
    for (auto _ : state) {
        SummaryBuilder builder;
        for (const IpNetwork& network : networks)
            builder.Add(network);
        auto summary = builder.Finish();
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1'000'000);
}
BENCHMARK(BM_SummarizeMillionParsed)->Unit(benchmark::kMillisecond);

// Every subnet computed from its index and written as "network first-host last-host" lines into
// a 64 KiB buffer, as a list written to a file or a pipe would be.
void BM_SplitIpv6Slash44IntoSlash64(benchmark::State& state)
{
    const auto parent = std::get<AddressInNetwork>(ParseNetwork("2001:db8::/44")).network;
    const auto plan = std::get<SplitPlan>(SplitByPrefix(parent, 64));
    const auto count = plan.count.low;
    std::vector<char> buffer(64 * 1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        char* out = buffer.data();
        char* const flushAt = buffer.data() + buffer.size() - 3 * kNetworkRoom;
        for (uint128 i = 0; i < count; ++i) {
            const IpNetwork subnet = SplitSubnet(plan, i);
            const BlockHosts hosts = DescribeHosts(subnet);
            out = WriteNetwork(subnet, out);
            *out++ = ' ';
            out = WriteAddress(hosts.firstHost, out);
            *out++ = ' ';
            out = WriteAddress(hosts.lastHost, out);
            *out++ = '\n';
            if (out >= flushAt) {
                benchmark::DoNotOptimize(buffer.data());
                bytes += static_cast<std::size_t>(out - buffer.data());
                out = buffer.data();
            }
        }
        bytes += static_cast<std::size_t>(out - buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_SplitIpv6Slash44IntoSlash64)->Unit(benchmark::kMillisecond);

std::vector<Requirement> HundredThousandRequirements()
{
    std::mt19937_64 random(14);
    std::vector<Requirement> requirements;
    requirements.reserve(100'000);
    for (int i = 0; i < 100'000; ++i)
        requirements.push_back({"net" + std::to_string(i), 1 + random() % 200});
    return requirements;
}

void BM_VlsmHundredThousand(benchmark::State& state)
{
    const auto parent = std::get<AddressInNetwork>(ParseNetwork("10.0.0.0/8")).network;
    const auto requirements = HundredThousandRequirements();
    for (auto _ : state) {
        auto plan = PlanVlsm(parent, requirements);
        if (!std::holds_alternative<VlsmPlan>(plan))
            state.SkipWithError("the requirements did not fit");
        benchmark::DoNotOptimize(plan);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100'000);
}
BENCHMARK(BM_VlsmHundredThousand)->Unit(benchmark::kMillisecond);

// The same plan from "NAME HOSTS" lines, as standard input would give them.
void BM_VlsmHundredThousandFromLines(benchmark::State& state)
{
    const auto parent = std::get<AddressInNetwork>(ParseNetwork("10.0.0.0/8")).network;
    std::string text;
    for (const Requirement& requirement : HundredThousandRequirements())
        text += requirement.name + " " + ToDecimal(requirement.hosts) + "\n";
    for (auto _ : state) {
        std::vector<Requirement> requirements;
        requirements.reserve(100'000);
        ForEachLine(text, [&](std::string_view line) {
            auto read = ReadRequirementLine(line);
            if (read && std::holds_alternative<Requirement>(*read))
                requirements.push_back(std::move(std::get<Requirement>(*read)));
        });
        auto plan = PlanVlsm(parent, requirements);
        benchmark::DoNotOptimize(plan);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100'000);
}
BENCHMARK(BM_VlsmHundredThousandFromLines)->Unit(benchmark::kMillisecond);

} // namespace

// overlaps on lists that nest: each list's lines lie in a few wide blocks that stay open while
// the others are read, the case a list that scans its open lines at every step is quadratic on.
// 80,000 lines against a second list of 1,000, both in 10.0.0.0/8.
void BM_OverlapsNestedLists(benchmark::State& state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(30);
    std::vector<FamilyRange> first;
    for (std::size_t k = 0; k < lines; ++k) {
        // Every 8th line is a wide block, the others /24s under it.
        const std::uint32_t start = 0x0A000000u | static_cast<std::uint32_t>(random() & 0xFFFF00u);
        const std::uint32_t span = k % 8 == 0 ? 0xFFFFFu : 0xFFu;
        first.push_back({Family::V4, {start & ~span, (start & ~span) | span}});
    }
    std::vector<FamilyRange> second;
    for (int k = 0; k < 1000; ++k) {
        const auto at = 0xC0000000u | static_cast<std::uint32_t>(random() & 0xFFFFFFu);
        second.push_back({Family::V4, {at, at}});
    }
    std::size_t pairs = 0;
    for (auto _ : state) {
        const auto found = FindOverlaps(first, std::span<const FamilyRange>(second), 20'000'000);
        pairs = found ? found->size() : 0;
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_OverlapsNestedLists)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
