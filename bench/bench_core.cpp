// The subnet list is the program's hot path: the largest plan (class A, 22 subnet bits) lists
// 4,194,304 addresses. These figures compare the list's text against a plain loop that formats
// the same addresses into a buffer, the floor any implementation can hope for.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "PlanReportFields.h"
#include "classful/Planner.h"
#include "classful/Report.h"
#include "classful/SubnetList.h"

namespace {

using namespace quorvel;

constexpr int kSubnetBits = 22;
constexpr std::size_t kLines = std::size_t{1} << kSubnetBits;

// Consumes a chunk the way a writer would, without the cost of an actual write.
struct CountingSink {
    std::size_t bytes = 0;
    void operator()(std::string_view chunk)
    {
        benchmark::DoNotOptimize(chunk.data());
        bytes += chunk.size();
    }
};

void BM_SubnetListText(benchmark::State& state)
{
    const SubnetList list("10", "0", "0", 24, kSubnetBits);
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingSink sink;
        list.writeText([&](std::string_view chunk) { sink(chunk); });
        bytes = sink.bytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_SubnetListText)->Unit(benchmark::kMillisecond);

char* PutOctet(char* out, unsigned v)
{
    if (v >= 100) {
        *out++ = static_cast<char>('0' + v / 100);
        *out++ = static_cast<char>('0' + v / 10 % 10);
    } else if (v >= 10) {
        *out++ = static_cast<char>('0' + v / 10);
    }
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

// The baseline: "10." and three computed octets per line, CR LF, into a 64 KiB buffer.
void BM_HandWrittenLoop(benchmark::State& state)
{
    std::vector<char> buffer(64 * 1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingSink sink;
        char* const begin = buffer.data();
        char* const flushAt = begin + buffer.size() - 32;
        char* out = begin;
        for (std::uint32_t i = 0; i < kLines; ++i) {
            if (out > flushAt) {
                sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
                out = begin;
            }
            const std::uint32_t host = i << (24 - kSubnetBits);
            std::memcpy(out, "10.", 3);
            out = PutOctet(out + 3, host >> 16);
            *out++ = '.';
            out = PutOctet(out, (host >> 8) & 0xFF);
            *out++ = '.';
            out = PutOctet(out, host & 0xFF);
            *out++ = '\r';
            *out++ = '\n';
        }
        sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
        bytes = sink.bytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMillisecond);

// The whole results report of the largest plan, as the save command and the CLI produce it.
void BM_LargestReport(benchmark::State& state)
{
    const auto plan = std::get<SubnetPlan>(PlanSubnets("10", "0", "0", "0", "4194304"));
    const SubnetList list = SubnetList::FromPlan(plan);
    const ReportFields fields = DefaultReportFields(plan);
    for (auto _ : state) {
        CountingSink sink;
        WriteReport(
            fields, [&](const TextSink& s) { list.writeText(s); },
            [&](std::string_view chunk) { sink(chunk); });
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_LargestReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
