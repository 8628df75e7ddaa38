// free: the free space of a plan, block by block, and how many aligned /N still fit.

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "Commands.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "PlanFileInput.h"
#include "RecordWriter.h"
#include "plan/FreeSpace.h"
#include "text/IntegerText.h"

namespace quorvel::cli {

namespace {

// Fields of each free-block record in csv and json.
constexpr std::array<std::string_view, 3> kFreeBlockFields{"network", "addresses", "fits"};
// Fields of json's single top-level object; "blocks" holds the list of free-block records.
constexpr std::array<std::string_view, 3> kFreeFields{"prefix", "blocks", "fits"};

int Free(const CommandLine& line, const Console& console)
{
    // Holds either an exit status, whose message has already been reported, or the opened plan.
    auto opened = OpenPlanFile(line, console);
    if (auto* status = std::get_if<int>(&opened)) {
        return *status;
    }
    const Plan& plan = std::get<Plan>(opened);
    // All roots by default; --in narrows the search to the one block FindBlock names, and its
    // failure message arrives in `why`.
    std::vector<BlockId> searched = plan.roots();
    if (const auto in = line.value("--in")) {
        std::string why;
        const BlockId within = FindBlock(plan, *in, why);
        if (within == kNoBlock) {
            return Refuse(console, why);
        }
        searched = {within};
    }
    std::optional<int> prefix;
    if (const auto text = line.value("--prefix")) {
        // Any length from 0 to 128 is accepted here, whichever family the blocks are.
        const auto value = ReadInteger(*text, 0, 128);
        if (!value) {
            return Refuse(console,
                          Fill(Tr("--prefix takes a prefix length, not %1"), {Shown(*text)}));
        }
        prefix = static_cast<int>(*value);
    }
    // The free blocks of each searched block, appended in the order the roots come.
    std::vector<IpNetwork> free;
    for (const BlockId id : searched) {
        const auto blocks = FreeBlocks(plan, id);
        free.insert(free.end(), blocks.begin(), blocks.end());
    }
    // A /24 of IPv4 and a /24 of IPv6 are not the same size: a count over both would mean
    // nothing.
    const bool bothFamilies =
        std::any_of(free.begin(), free.end(),
                    [](const IpNetwork& b) { return b.address.family == Family::V4; }) &&
        std::any_of(free.begin(), free.end(),
                    [](const IpNetwork& b) { return b.address.family == Family::V6; });
    if (prefix && bothFamilies) {
        return Refuse(console, Tr("the free space holds IPv4 and IPv6; give --in to count "
                                  "blocks of one family"));
    }
    // Without --prefix the total stays at its default and is never shown.
    AddressCount total;
    for (const IpNetwork& block : free) {
        if (prefix) {
            total = total + AlignedFit(block, *prefix);
        }
    }

    const ListFormat format = FormatOf(line);
    FastOutput out(console, format);
    if (format == ListFormat::Text) {
        for (const IpNetwork& block : free) {
            out.room();
            const std::string network = FormatNetwork(block);
            out.put(network);
            if (prefix) {
                out.put(std::string(network.size() < 44 ? 44 - network.size() : 1, ' '));
                out.put(ToDecimal(AlignedFit(block, *prefix)));
            }
            out.put(kLineEnd);
        }
        // An empty plan or group prints "no free space"; with --prefix the total line follows with
        // a count of 0.
        if (free.empty()) {
            out.put(Tr("no free space"));
            out.put(kLineEnd);
        }
        if (prefix) {
            out.room();
            out.put(Fill(Tr("%1 x /%2 fit in all"), {ToDecimal(total), std::to_string(*prefix)}));
            out.put(kLineEnd);
        }
        return out.finish();
    }
    // Each free block gives a record of network, its address count, then the fit count or null
    // when --prefix is absent.
    RecordWriter blocks(out, format, kFreeBlockFields);
    auto writeBlocks = [&] {
        for (const IpNetwork& block : free) {
            // Stops at the first failed write; finish() reports it.
            if (!out.room()) {
                return;
            }
            blocks.beginRecord();
            blocks.network(block);
            blocks.count(AddressesIn(block));
            if (prefix) {
                blocks.count(AlignedFit(block, *prefix));
            } else {
                blocks.null();
            }
            blocks.endRecord();
        }
    };
    // Csv carries no total row: a reader adds up the "fits" column.
    if (format == ListFormat::Csv) {
        // One table: the free blocks; the total is their "fits" added up.
        blocks.header();
        writeBlocks();
        return out.finish();
    }
    // The json output is one object: prefix (or null), then the list of block records as "blocks",
    // then the total as "fits" (or null).
    RecordWriter top(out, format, kFreeFields);
    top.beginRecord();
    if (prefix) {
        top.number(static_cast<uint128>(*prefix));
    } else {
        top.null();
    }
    top.name();
    blocks.beginList();
    writeBlocks();
    blocks.endList(true);
    if (prefix) {
        top.count(total);
    } else {
        top.null();
    }
    top.endRecord();
    // Ends the json text with a line end after the object.
    out.put('\n');
    return out.finish();
}

// --format is shared with the other table commands, so its choices are checked by the parser.
constexpr std::array kOptions{
    Option{"--in", "NET|NAME", TrNoop("only the free space of this root or group")},
    Option{"--prefix", "N", TrNoop("count the aligned /N blocks that fit")}, kFormatOption};

constexpr std::array<std::string_view, 1> kSynopsis{
    "free FILE.qplan [--in NET|NAME] [--prefix N] [--format text|csv|json]"};

} // namespace

// No extra details text for this command's help.
extern const Command kFreeCommand{
    "free",
    kSynopsis,
    TrNoop("The free space of the plan, or of one root or group, as the fewest aligned blocks in\n"
           "address order; a group inside counts as used. With --prefix N, how many aligned /N\n"
           "blocks fit into each free block and in all (in a plan of both families, only with\n"
           "--in). csv: network, addresses, fits (empty without --prefix); json: prefix, blocks\n"
           "(the same records), fits (the total). Counts are json strings of decimal digits. A\n"
           "FILE of - is standard input."),
    kOptions,
    nullptr,
    Free};

} // namespace quorvel::cli
