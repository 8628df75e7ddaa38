#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// Where a table of networks comes from. `Auto` tells NetBox's prefix export and phpIPAM's
// subnet export from their headers, and reads anything else as a plain table.
enum class ImportSource : std::uint8_t { Auto, Csv, NetBox, PhpIpam };

struct ImportOptions {
    ImportSource source = ImportSource::Auto;
    // The roots the rows go under; every row must lie in one. Empty: the rows contained in no
    // other row become the roots.
    std::vector<IpNetwork> roots;
};

// No engineer's table is this long; a longer one is refused before it costs more memory.
inline constexpr std::size_t kMaxImportRows = 4'000'000;
// The blocks a plan built from rows may hold: each row costs its block and the free halves
// beside the way down from its root.
inline constexpr std::size_t kMaxImportBlocks = 16'000'000;
// A row with the lines its quoted fields run over: a name and a note at their limits, with
// room for the other columns.
inline constexpr std::size_t kMaxImportRowBytes = 64 * 1024;

struct ImportedPlan {
    Plan plan;
    ImportSource source = ImportSource::Csv; // as read from the header when Auto was asked
    // The header's columns the importer does not read, in their order, each once.
    std::vector<std::string> ignoredColumns;
};

using ImportResult = std::variant<ImportedPlan, Problem>;

// Reads a table of networks into a plan, line by line, so that a large file is never held
// whole. The text is CSV (RFC 4180: quoted fields may hold separators, quotes and line breaks),
// tab- or semicolon-separated, told from the header row; a header names its columns in English
// or Chinese, in any case. The rows may come in any order: the hierarchy is rebuilt by
// containment once every row is in. Every refusal carries the line it was found on.
class PlanImporter {
public:
    explicit PlanImporter(ImportOptions options);
    ~PlanImporter();
    PlanImporter(const PlanImporter&) = delete;
    PlanImporter& operator=(const PlanImporter&) = delete;

    // One line of text in UTF-8, without its line end, numbered from 1. False once the table is
    // refused; the problem comes from finish().
    bool feed(std::string_view line, std::size_t number);
    // The plan, or the first refusal.
    ImportResult finish();

    // Known once the header is read, for a preview.
    const std::vector<std::string>& ignoredColumns() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A whole text at once: a pasted range, a file already in memory, a fuzzer's input.
ImportResult ImportPlan(std::string_view text, const ImportOptions& options);

// The checks a row's tags must pass to stand on its block: the VLAN range, the name's and
// note's length, a gateway among the block's hosts, a pool inside the block clear of its
// network, broadcast and gateway addresses.
std::optional<Problem> CheckImportedTags(const IpNetwork& network, const BlockTags& tags);

} // namespace quorvel
