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
#include "SetInput.h"
#include "SetOutput.h"
#include "TextLayout.h"
#include "classless/FieldNames.h"
#include "classless/Summarize.h"

namespace quorvel::cli {

namespace {

// Bounds the memory a runaway input can take. At most this many blocks are kept, 8 bytes an IPv4
// block and 32 an IPv6 one, and merging them takes at most 16 bytes an IPv4 block and 32 an IPv6
// one: 640 MB at the most, for 20,000,000 IPv6 lines. The summary is written from its runs of
// addresses, never from a list of its networks.
constexpr std::size_t kMaxNetworks = 20'000'000;

// Each family is summarised on its own, kept compact as it is read: a million lines are 8 MB of
// keys, not 48 MB of networks.
struct Families {
    SummaryBuilder v4;
    SummaryBuilder v6;

    std::optional<Problem> add(const SetLine& line)
    {
        if (v4.Size() + v6.Size() >= kMaxNetworks)
            return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxNetworks)});
        // A range or a registry count is the fewest blocks that make it up.
        blocks.clear();
        AppendRangeAsNetworks(line.family, line.range.first, line.range.last, blocks);
        for (const IpNetwork& block : blocks)
            (line.family == Family::V4 ? v4 : v6).Add(block);
        return std::nullopt;
    }

    std::vector<IpNetwork> blocks;
};

std::vector<SummaryRanges> Finish(Families& families)
{
    std::vector<SummaryRanges> summaries;
    for (SummaryBuilder* builder : {&families.v4, &families.v6}) {
        if (builder->Size() == 0)
            continue;
        // One family per builder: nothing here can be refused.
        SummaryRangesOrError result = builder->FinishRanges();
        summaries.push_back(std::get<SummaryRanges>(std::move(result)));
    }
    return summaries;
}

void WriteText(FastOutput& out, const std::vector<SummaryRanges>& summaries, bool supernet)
{
    for (const SummaryRanges& summary : summaries) {
        bool room = true;
        summary.ForEachNetwork([&](const IpNetwork& network) {
            room = out.room();
            if (room) {
                out.network(network);
                out.put(kLineEnd);
            }
            return room;
        });
        if (!room)
            return;
    }
    if (!supernet)
        return;
    for (const SummaryRanges& summary : summaries) {
        out.put(kLineEnd);
        WriteLabelled(out, {{Tr("Supernet"), FormatNetwork(summary.supernet())},
                            {Tr("Addresses the supernet adds"), ToDecimal(summary.extra())}});
    }
}

void WriteRecords(FastOutput& out, ListFormat format, const std::vector<SummaryRanges>& summaries)
{
    RecordWriter record(out, format, fields::kSummary);
    if (format == ListFormat::Csv) {
        // One row per block of the list; the supernet of its family and its extra addresses on
        // every row.
        record.header();
        for (const SummaryRanges& summary : summaries) {
            bool room = true;
            summary.ForEachNetwork([&](const IpNetwork& network) {
                room = out.room();
                if (room) {
                    record.beginRecord();
                    record.network(network);
                    record.network(summary.supernet());
                    record.count(summary.extra());
                    record.endRecord();
                }
                return room;
            });
            if (!room)
                return;
        }
        return;
    }
    record.beginRecord();
    record.name();
    out.put("[\n");
    bool first = true;
    for (const SummaryRanges& summary : summaries) {
        summary.ForEachNetwork([&](const IpNetwork& network) {
            out.room();
            if (!first)
                out.put(",\n");
            first = false;
            out.put('"');
            out.network(network);
            out.put('"');
            return true;
        });
    }
    out.put("\n]");
    // No single block covers both families: with both, there is no supernet to give.
    if (summaries.size() == 1) {
        record.network(summaries.front().supernet());
        record.count(summaries.front().extra());
    } else {
        record.null();
        record.null();
    }
    record.endRecord();
    out.put('\n');
}

int Summarize(const CommandLine& line, const Console& console)
{
    auto output = SetOutputOf(line);
    if (auto* problem = std::get_if<std::string>(&output))
        return UsageError(console, *problem);
    const SetFormat format = std::get<SetOutput>(output).format;

    auto filter = SetFilter::From(line);
    if (auto* problem = std::get_if<std::string>(&filter))
        return UsageError(console, *problem);
    Families families;
    const std::optional<std::string> problem =
        ReadSet(line.operands, console, std::get<SetFilter>(filter),
                [&](const SetLine& read, const SetPlace&) { return families.add(read); });
    if (problem)
        return Refuse(console, *problem);
    if (families.v4.Size() + families.v6.Size() == 0)
        return Refuse(console, NothingReadText(std::get<SetFilter>(filter)));
    const std::vector<SummaryRanges> summaries = Finish(families);

    if (format == SetFormat::Ranges || format == SetFormat::WireGuard ||
        format == SetFormat::Template) {
        // The runs are the set's own ranges: no list of networks in between.
        DualAddressSet set;
        for (const SummaryRanges& summary : summaries) {
            std::vector<AddressRange> ranges(summary.runs());
            for (std::size_t k = 0; k < ranges.size(); ++k)
                ranges[k] = {summary.run(k).first, summary.run(k).last};
            (summary.family() == Family::V4 ? set.v4 : set.v6) =
                AddressSet::FromRanges(summary.family(), std::move(ranges));
        }
        return WriteSet(console, std::get<SetOutput>(output), set);
    }
    const ListFormat listFormat = format == SetFormat::Csv    ? ListFormat::Csv
                                  : format == SetFormat::Json ? ListFormat::Json
                                                              : ListFormat::Text;
    FastOutput out(console, listFormat);
    if (listFormat == ListFormat::Text)
        WriteText(out, summaries, line.has("--supernet"));
    else
        WriteRecords(out, listFormat, summaries);
    return out.finish();
}

constexpr std::array kOptions{
    kSetFormatOption,
    kTemplateOption,
    kTemplate6Option,
    Option{"--supernet", "",
           TrNoop("text: also the smallest block over each family and the addresses it adds")},
    kCountryOption,
    kFamilyOption,
    kStrictOption,
};

constexpr std::array<std::string_view, 1> kSynopsis{
    "summarize [NET|FILE ...] [--format F | --template TEXT] [--supernet] [--country CC] ..."};

} // namespace

extern const Command kSummarizeCommand{
    "summarize",
    kSynopsis,
    TrNoop("The fewest CIDR blocks that cover exactly the networks, addresses, ranges A-B and\n"
           "registry statistics lines given, each family on its own. An argument that is none\n"
           "of these but names a file is read as a list, one a line; - and an empty list are\n"
           "standard input. A network with host bits set stands for its block, with a warning\n"
           "on standard error. --template writes the IPv4 networks, --template6 the IPv6 ones.\n"
           "json: networks, supernet, extra (null with both families)."),
    kOptions,
    nullptr,
    Summarize};

} // namespace quorvel::cli
