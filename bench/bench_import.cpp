// Importing a table of a million networks, as an IPAM's export of a large provider holds: the
// rows shuffled, so that the hierarchy is rebuilt from scratch, and the plan written out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "plan/PlanFile.h"
#include "plan/PlanImport.h"

namespace {

using namespace quorvel;

// A /8 cut into a million /28s (every one a row, named, every tenth with a VLAN), with a /16
// group row above each 4096 of them, in random order.
std::string MillionRowTable()
{
    std::vector<std::string> rows;
    rows.reserve((1u << 20) + 256);
    for (std::uint32_t block = 0; block < (1u << 20); ++block) {
        const std::uint32_t address = (10u << 24) | (block << 4);
        std::string row = std::to_string(address >> 24) + "." +
                          std::to_string((address >> 16) & 255) + "." +
                          std::to_string((address >> 8) & 255) + "." +
                          std::to_string(address & 255) + "/28,host-" + std::to_string(block) + ",";
        if (block % 10 == 0) {
            row += std::to_string(1 + block % 4094);
        }
        rows.push_back(std::move(row));
    }
    for (std::uint32_t site = 0; site < 256; ++site) {
        rows.push_back("10." + std::to_string(site) + ".0.0/16,site-" + std::to_string(site) + ",");
    }
    std::shuffle(rows.begin(), rows.end(), std::mt19937(35));
    std::string text = "network,name,vlan\n";
    for (const std::string& row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

void BM_ImportMillionRows(benchmark::State& state)
{
    const std::string table = MillionRowTable();
    std::size_t blocks = 0;
    for (auto _ : state) {
        PlanImporter importer({});
        std::size_t number = 0;
        std::size_t at = 0;
        // Line by line, as the command-line tool feeds a stream.
        while (at < table.size()) {
            const std::size_t end = table.find('\n', at);
            importer.feed(std::string_view(table).substr(at, end - at), ++number);
            at = end + 1;
        }
        ImportResult result = importer.finish();
        blocks = std::get<ImportedPlan>(result).plan.blockCount();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["rows"] = static_cast<double>((1u << 20) + 256);
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_ImportMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAndWriteMillionRows(benchmark::State& state)
{
    const std::string table = MillionRowTable();
    for (auto _ : state) {
        ImportResult result = ImportPlan(table, {});
        const std::string file = WritePlan(std::get<ImportedPlan>(result).plan);
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_ImportAndWriteMillionRows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
