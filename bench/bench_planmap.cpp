// The plan map on a plan of a million leaves: what an edit costs it (counting the leaves under
// every block) and what a new width or a zoom costs it (the layout), beside the number of cells
// a paint then draws.
#include <benchmark/benchmark.h>

#include "PlanMapLayout.h"
#include "plan/PlanEdit.h"

namespace {

using namespace quorvel;
using namespace quorvel::planwindow;

// A /8 cut into a million /28s, every fourth one named.
Plan MillionLeaves()
{
    Plan plan;
    AddRoot(plan, std::get<AddressInNetwork>(ParseNetwork("10.0.0.0/8")).network);
    SplitBlockTo(plan, plan.roots().front(), 28);
    std::vector<BlockId> named;
    std::size_t leaf = 0;
    plan.visit(plan.roots().front(), [&](BlockId id) {
        if (plan.isLeaf(id) && leaf++ % 4 == 0)
            named.push_back(id);
    });
    for (const BlockId id : named) {
        BlockTags tags;
        tags.name = "vlan-" + std::to_string(id);
        plan.setTags(id, std::move(tags));
    }
    return plan;
}

const Plan& SharedPlan()
{
    static const Plan plan = MillionLeaves();
    return plan;
}

void CountMillionLeaves(benchmark::State& state)
{
    const Plan& plan = SharedPlan();
    for (auto _ : state) {
        PlanBlockCounts counts;
        counts.count(plan);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["blocks"] = static_cast<double>(plan.blockCount());
}
BENCHMARK(CountMillionLeaves)->Unit(benchmark::kMillisecond);

void LayOutMillionLeaves(benchmark::State& state)
{
    const Plan& plan = SharedPlan();
    PlanBlockCounts counts;
    counts.count(plan);
    const int width = static_cast<int>(state.range(0));
    std::size_t cells = 0;
    for (auto _ : state) {
        const MapLayout layout = LayOutPlanMap(plan, counts, kNoBlock, width);
        cells = layout.cells.size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(LayOutMillionLeaves)->Arg(800)->Arg(3840)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
