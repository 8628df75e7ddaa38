// summarize: the fewest CIDR blocks that cover exactly the union of the networks given, and the
// one block that covers them all.

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "ClasslessInput.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "TextLayout.h"
#include "planning/FieldNames.h"
#include "planning/PlanLines.h"
#include "planning/Summarize.h"

namespace quorvel::cli {

namespace {

// Bounds the memory a runaway input can take (under 1 GB); routing tables are far smaller.
constexpr std::size_t kMaxNetworks = 20'000'000;

// Reads one network; the problem comes back without the place it was found in.
std::optional<Problem> AddNetwork(std::string_view text, SummaryBuilder& list)
{
    const auto read = ReadNetworkLine(text);
    if (!read)
        return std::nullopt;
    if (const auto* refused = std::get_if<Problem>(&*read))
        return *refused;
    if (list.Size() == kMaxNetworks)
        return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxNetworks)});
    list.Add(std::get<IpNetwork>(*read));
    return std::nullopt;
}

void WriteText(FastOutput& out, const Summary& summary)
{
    for (const IpNetwork& network : summary.networks) {
        out.network(network);
        out.put(kLineEnd);
    }
    out.put(kLineEnd);
    WriteLabelled(out, {{Tr("Supernet"), FormatNetwork(summary.supernet)},
                        {Tr("Addresses the supernet adds"), ToDecimal(summary.extra)}});
}

void WriteRecords(FastOutput& out, ListFormat format, const Summary& summary)
{
    RecordWriter record(out, format, fields::kSummary);
    if (format == ListFormat::Csv) {
        // One row per block of the list; the supernet and its extra addresses on every row.
        record.header();
        for (const IpNetwork& network : summary.networks) {
            record.beginRecord();
            record.network(network);
            record.network(summary.supernet);
            record.count(summary.extra);
            record.endRecord();
        }
        return;
    }
    record.beginRecord();
    record.name();
    out.put("[\n");
    for (std::size_t k = 0; k < summary.networks.size(); ++k) {
        out.room();
        if (k > 0)
            out.put(",\n");
        out.put('"');
        out.network(summary.networks[k]);
        out.put('"');
    }
    out.put("\n]");
    record.network(summary.supernet);
    record.count(summary.extra);
    record.endRecord();
    out.put('\n');
}

int Summarize(const CommandLine& line, const Console& console)
{
    const ListFormat format = FormatOf(line);
    const auto& positional = line.operands;

    // Compact as they are read: a million lines are 8 MB of keys, not 48 MB of networks.
    SummaryBuilder networks;
    const std::optional<std::string> problem = ReadItems(
        positional, console.in, [&](std::string_view text) { return AddNetwork(text, networks); });
    if (problem)
        return Refuse(console, *problem);
    if (networks.Size() == 0)
        return Refuse(console, CliText(Problem(ProblemCode::NoNetworksGiven)));

    const SummaryOrError result = networks.Finish();
    if (const auto* refused = std::get_if<Problem>(&result))
        return Refuse(console, CliText(*refused));
    const Summary& summary = std::get<Summary>(result);

    FastOutput out(console, format);
    if (format == ListFormat::Text)
        WriteText(out, summary);
    else
        WriteRecords(out, format, summary);
    return out.finish();
}

constexpr std::array kOptions{kFormatOption};

constexpr std::array<std::string_view, 1> kSynopsis{
    "summarize [NETWORK ...] [--format text|csv|json]"};

} // namespace

extern const Command kSummarizeCommand{
    "summarize",
    kSynopsis,
    TrNoop("The fewest CIDR blocks that cover exactly the networks given (one family per call),\n"
           "and the smallest single block over all of them. Without arguments it reads one\n"
           "network or address per line from standard input. json: networks, supernet, extra."),
    kOptions,
    nullptr,
    Summarize};

} // namespace quorvel::cli
