// Address plans at the size people keep: a /8 cut into a million /28s, every fourth one named.
#include <benchmark/benchmark.h>

#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"

namespace {

using namespace quorvel;

Plan MillionBlocks()
{
    Plan plan;
    AddRoot(plan, std::get<AddressInNetwork>(ParseNetwork("10.0.0.0/8")).network);
    SplitBlockTo(plan, plan.roots().front(), 28);
    std::size_t leaf = 0;
    std::vector<BlockId> leaves;
    plan.visit(plan.roots().front(), [&](BlockId id) {
        if (plan.isLeaf(id) && leaf++ % 4 == 0) {
            leaves.push_back(id);
        }
    });
    for (const BlockId id : leaves) {
        BlockTags tags;
        tags.name = "vlan-" + std::to_string(id);
        plan.setTags(id, std::move(tags));
    }
    return plan;
}

void SplitSlashEightToSlash24(benchmark::State& state)
{
    for (auto _ : state) {
        Plan plan;
        AddRoot(plan, std::get<AddressInNetwork>(ParseNetwork("10.0.0.0/8")).network);
        auto edit = SplitBlockTo(plan, plan.roots().front(), 24); // with its undo step
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(SplitSlashEightToSlash24)->Unit(benchmark::kMillisecond);

void SaveMillionBlocks(benchmark::State& state)
{
    const Plan plan = MillionBlocks();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WritePlan(plan));
    }
    state.counters["blocks"] = static_cast<double>(plan.blockCount());
}
BENCHMARK(SaveMillionBlocks)->Unit(benchmark::kMillisecond);

void OpenMillionBlocks(benchmark::State& state)
{
    const std::string text = WritePlan(MillionBlocks());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPlan(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(OpenMillionBlocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
