// Address plans at the size people keep: a /8 cut into a million /28s, every fourth one named.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>

#include "PlanExport.h"
#include "PlanWorkbook.h"
#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"

namespace {

using namespace quorvel;

// A root cut into equal leaves, every fourth one named.
Plan CutAndNamed(const char* root, int prefix)
{
    Plan plan;
    AddRoot(plan, std::get<AddressInNetwork>(ParseNetwork(root)).network);
    SplitBlockTo(plan, plan.roots().front(), prefix);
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

Plan MillionBlocks()
{
    return CutAndNamed("10.0.0.0/8", 28);
}

// The heap in use, mapped chunks included.
std::size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
    // The memory an opened plan keeps, per leaf (the blocks a person counts; the tree has
    // about as many blocks again above them).
    const std::size_t before = HeapBytes();
    const auto opened = ReadPlan(text);
    const std::size_t kept = HeapBytes() - before;
    std::size_t leaves = 0;
    const Plan& plan = std::get<Plan>(opened);
    plan.visit(plan.roots().front(), [&](BlockId id) { leaves += plan.isLeaf(id) ? 1 : 0; });
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["bytes_per_leaf"] = static_cast<double>(kept) / static_cast<double>(leaves);
}
BENCHMARK(OpenMillionBlocks)->Unit(benchmark::kMillisecond);

// The workbook export of 131,072 blocks (a /11 cut to /28s), every eighth one coloured.
void ExportWorkbookOf131072Blocks(benchmark::State& state)
{
    Plan plan = CutAndNamed("10.0.0.0/11", 28);
    std::size_t leaf = 0;
    std::vector<BlockId> coloured;
    plan.visit(plan.roots().front(), [&](BlockId id) {
        if (plan.isLeaf(id) && leaf++ % 8 == 0) {
            coloured.push_back(id);
        }
    });
    constexpr std::uint32_t kPalette[] = {0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2, 0x59A14F};
    for (std::size_t k = 0; k < coloured.size(); ++k) {
        BlockTags tags = plan.tags(coloured[k]);
        tags.colour = kPalette[k % std::size(kPalette)];
        plan.setTags(coloured[k], std::move(tags));
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "bench_plan_export.xlsx").string();
    for (auto _ : state) {
        if (const auto failure = ExportPlanWorkbook(plan, kNoBlock, path, WritePlanWorkbook)) {
            state.SkipWithError(failure->reason.c_str());
            break;
        }
    }
    state.counters["blocks"] = static_cast<double>(leaf);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(ExportWorkbookOf131072Blocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
