// exclude and intersect: the fewest CIDR blocks of one address list minus, or within, another;
// overlaps: which lines of one list overlap which lines of another.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "FastOutput.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "SetInput.h"
#include "SetOutput.h"
#include "address/WideBits.h"
#include "classless/FieldNames.h"
#include "sets/Overlaps.h"

namespace quorvel::cli {

namespace {

// The second list of a command: given as arguments after its option, or read from files.
struct OtherList {
    // The option whose values are the items of the second list.
    std::string_view listOption;
    // The option that names files holding more items, one per line.
    std::string_view fileOption;
};

std::optional<std::string> ReadOther(const CommandLine& line, const Console& console,
                                     const SetFilter& filter, const OtherList& other,
                                     const SetItemHandler& handle)
{
    // Values given on the command line are read first, then each file in the order given. The
    // first problem stops all reading and is returned.
    const std::vector<std::string_view> listed = line.values(other.listOption);
    if (!listed.empty()) {
        if (auto problem = ReadSet(listed, console, filter, handle)) {
            return problem;
        }
    }
    for (const std::string_view file : line.values(other.fileOption)) {
        if (auto problem = ReadSetFile(file, console, filter, handle)) {
            return problem;
        }
    }
    return std::nullopt;
}

// The first list gave nothing. When it came from standard input while the list option took
// several arguments, the likely slip is "--except A B" meant as "B --except A": say so.
std::string FirstListEmpty(const CommandLine& line, const SetFilter& filter, const OtherList& other)
{
    const std::vector<std::string_view> listed = line.values(other.listOption);
    if (line.operands.empty() && listed.size() > 1) {
        std::string all;
        for (const std::string_view value : listed) {
            all += (all.empty() ? "" : " ") + std::string(value);
        }
        return Fill(Tr("no networks given on standard input: %1 took all of %2; write the first "
                       "list before %1, or end its list with \"--\""),
                    {std::string(other.listOption), Escaped(all)});
    }
    // Otherwise the plain nothing-read message for this filter is used.
    return NothingReadText(filter);
}

enum class Operation { Difference, Intersection };

int SetOperation(const CommandLine& line, const Console& console, const OtherList& other,
                 Operation operation)
{
    // The output choice is checked first, so a bad format is a usage error before any input is
    // read.
    auto output = SetOutputOf(line);
    if (auto* problem = std::get_if<std::string>(&output)) {
        return UsageError(console, *problem);
    }
    // At least one of the two options must be present; both may be used together.
    if (!line.has(other.listOption) && !line.has(other.fileOption)) {
        return UsageError(console, Fill(Tr("%1 or %2 is needed"), {std::string(other.listOption),
                                                                   std::string(other.fileOption)}));
    }
    auto readFilter = SetFilter::From(line);
    if (auto* problem = std::get_if<std::string>(&readFilter)) {
        return UsageError(console, *problem);
    }
    const SetFilter& filter = std::get<SetFilter>(readFilter);
    SetGatherer first;
    // The operands form the first list. According to the command's help, an empty operand list
    // means standard input.
    if (auto problem = ReadSet(line.operands, console, filter, first.handler())) {
        return Refuse(console, *problem);
    }
    // An empty first list is refused, since a difference or an intersection taken from nothing is
    // nothing.
    if (first.size() == 0) {
        return Refuse(console, FirstListEmpty(line, filter, other));
    }
    SetGatherer second;
    // The second list may come out empty. Then exclude gives back the first list and intersect
    // gives nothing.
    if (auto problem = ReadOther(line, console, filter, other, second.handler())) {
        return Refuse(console, *problem);
    }
    // finish() turns each gatherer into one set with separate IPv4 and IPv6 halves.
    const DualAddressSet a = first.finish();
    const DualAddressSet b = second.finish();
    // The result is written as it is made: a million ranges minus others are never held twice.
    return WriteSet(console, std::get<SetOutput>(output),
                    [&](Family family, const RangeVisitor& visit) {
                        // WriteSet calls this for each family it writes, and only the matching
                        // halves of the two sets are combined, so IPv4 never meets IPv6.
                        const AddressSet& left = family == Family::V4 ? a.v4 : a.v6;
                        const AddressSet& right = family == Family::V4 ? b.v4 : b.v6;
                        if (operation == Operation::Difference) {
                            ForEachRangeOfDifference(left, right, visit);
                        } else {
                            ForEachRangeOfIntersection(left, right, visit);
                        }
                    });
}

// Each command's second list is named by this pair of options; overlaps reuses kWith.
constexpr OtherList kExcept{"--except", "--except-file"};
constexpr OtherList kWith{"--with", "--with-file"};

int Exclude(const CommandLine& line, const Console& console)
{
    return SetOperation(line, console, kExcept, Operation::Difference);
}

int Intersect(const CommandLine& line, const Console& console)
{
    return SetOperation(line, console, kWith, Operation::Intersection);
}

// overlaps' exit statuses, as diff and cmp give them, so that a script tells a finding from a
// failure.
constexpr int kNoneOverlap = 0;
constexpr int kSomeOverlap = 1;
constexpr int kOverlapsFailed = 2;

// Pairs are held to be sorted into the order of the input: a list that overlaps itself
// everywhere (a million copies of 0.0.0.0/0) would otherwise fill the memory.
constexpr std::size_t kMaxOverlaps = 20'000'000;

// The sources a list was read from, for the place of each line.
class Sources {
public:
    std::uint32_t index(std::string_view source)
    {
        // Consecutive lines usually share a source, so only a change from the last name adds an
        // entry. A name that comes back after another one is stored again under a new index.
        if (m_names.empty() || m_names.back() != source) {
            m_names.push_back(source);
        }
        // The index is the position of the last entry. For example, sources a, a, b, a get indexes
        // 0, 0, 1, 2.
        return static_cast<std::uint32_t>(m_names.size() - 1);
    }
    std::string_view name(std::uint32_t source) const { return m_names[source]; }

private:
    std::vector<std::string_view> m_names;
};

// The lines of a list as overlaps reports them: each range, and where it was read.
struct Lines {
    std::vector<FamilyRange> ranges;
    // places[k] belongs to ranges[k]; Collect pushes the two together.
    std::vector<std::pair<std::uint32_t, std::size_t>> places; // source, number
    Sources sources;

    SetPlace place(std::size_t k) const
    {
        return {sources.name(places[k].first), places[k].second};
    }
};

std::string RangeText(const FamilyRange& item)
{
    const uint128 span = item.range.last - item.range.first;
    const bool block = (span & (span + 1)) == 0 && (item.range.first & span) == 0;
    if (block) {
        // The host bits are the width of span; 255 gives 8, which is prefix 24 in IPv4.
        const int hostBits = BitWidth(span);
        return FormatNetwork({{item.family, item.range.first}, FamilyBits(item.family) - hostBits});
    }
    return FormatAddress({item.family, item.range.first}) + "-" +
           FormatAddress({item.family, item.range.last});
}

SetItemHandler Collect(Lines& lines)
{
    return [&lines](const SetLine& line, const SetPlace& place) -> std::optional<Problem> {
        // The limit is checked before pushing, so a list stops at exactly kMaxSetLines lines with
        // a TooManyNetworks problem.
        if (lines.ranges.size() == kMaxSetLines) {
            return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxSetLines)});
        }
        lines.ranges.push_back({line.family, line.range});
        lines.places.emplace_back(lines.sources.index(place.source), place.number);
        return std::nullopt;
    };
}

void WriteOverlaps(FastOutput& out, ListFormat format, const std::vector<OverlapPair>& overlaps,
                   const Lines& first, const Lines& second)
{
    if (format == ListFormat::Text) {
        for (const OverlapPair& o : overlaps) {
            // Writing stops at the first pair for which room() reports false, and no later pair is
            // formatted.
            if (!out.room()) {
                break;
            }
            out.put(Fill(Tr("%1 (%2) overlaps %3 (%4)"),
                         {RangeText(first.ranges[o.first]), PlaceText(first.place(o.first)),
                          RangeText(second.ranges[o.second]), PlaceText(second.place(o.second))}));
            out.put(kLineEnd);
        }
        return;
    }
    // csv and json share one writer. Each record holds the first line's source, line number and
    // range, then the same three for the other line, six values in all.
    RecordWriter record(out, format, fields::kOverlap);
    record.beginList();
    for (const OverlapPair& o : overlaps) {
        if (!out.room()) {
            break;
        }
        record.beginRecord();
        // Pairs of a list pointer and an index let one loop body write both sides of the pair.
        for (const auto& [lines, k] : {std::pair(&first, o.first), std::pair(&second, o.second)}) {
            const SetPlace place = lines->place(k);
            // "argument", "-" for standard input, or the file's name.
            record.text(place.source == kArgumentSource ? std::string_view("argument")
                                                        : place.source);
            record.number(place.number);
            record.text(RangeText(lines->ranges[k]));
        }
        record.endRecord();
    }
    record.endList();
}

int OverlapsCommand(const CommandLine& line, const Console& console)
{
    // Every failure is 2, as diff's and cmp's are, so that 1 always means "some overlap".
    const auto failed = [&](std::string_view message) {
        Refuse(console, message);
        return kOverlapsFailed;
    };
    auto readFilter = SetFilter::From(line);
    if (auto* problem = std::get_if<std::string>(&readFilter)) {
        return UsageError(console, *problem);
    }
    const SetFilter& filter = std::get<SetFilter>(readFilter);
    Lines first;
    Lines second;
    if (auto problem = ReadSet(line.operands, console, filter, Collect(first))) {
        return failed(*problem);
    }
    // An empty first list fails here too, with the same hint about --with taking the operands.
    if (first.ranges.empty()) {
        return failed(FirstListEmpty(line, filter, kWith));
    }
    // Without a second list, the first is checked against itself.
    const bool self = !line.has(kWith.listOption) && !line.has(kWith.fileOption);
    if (!self) {
        if (auto problem = ReadOther(line, console, filter, kWith, Collect(second))) {
            return failed(*problem);
        }
    }
    // Passing nullopt as the second list requests the self check. kMaxOverlaps bounds the pairs
    // collected, and an empty result means the bound was passed.
    const auto overlaps = FindOverlaps(
        first.ranges,
        self ? std::nullopt : std::optional<std::span<const FamilyRange>>(second.ranges),
        kMaxOverlaps);
    if (!overlaps) {
        return failed(
            Fill(Tr("more than %1 pairs of lines overlap"), {std::to_string(kMaxOverlaps)}));
    }
    const ListFormat format = FormatOf(line);
    FastOutput out(console, format);
    // In the self check, the first list's lines name both sides of each pair.
    WriteOverlaps(out, format, *overlaps, first, self ? first : second);
    // A write failure returns 2 even when overlaps were found.
    if (out.finish() != 0) {
        return kOverlapsFailed;
    }
    // The status depends only on whether any pair was found: 0 for none, 1 for some.
    return overlaps->empty() ? kNoneOverlap : kSomeOverlap;
}

constexpr std::array kExcludeOptions{
    kSetFormatOption,
    kTemplateOption,
    kTemplate6Option,
    kCountryOption,
    kFamilyOption,
    kStrictOption,
    Option{"--except",
           "NET...",
           TrNoop("the networks, addresses, ranges or files to take away"),
           {},
           true,
           true},
    Option{"--except-file",
           "FILE",
           TrNoop("read more of them from a file, one a line; - is standard input (repeatable)"),
           {},
           true},
};
constexpr std::array kIntersectOptions{
    kSetFormatOption,
    kTemplateOption,
    kTemplate6Option,
    kCountryOption,
    kFamilyOption,
    kStrictOption,
    Option{"--with",
           "NET...",
           TrNoop("the networks, addresses, ranges or files to keep the common part of"),
           {},
           true,
           true},
    Option{"--with-file",
           "FILE",
           TrNoop("read more of them from a file, one a line; - is standard input (repeatable)"),
           {},
           true},
};
constexpr std::array kOverlapsOptions{
    kFormatOption,
    kCountryOption,
    kFamilyOption,
    kStrictOption,
    Option{"--with",
           "NET...",
           TrNoop("the networks, addresses, ranges or files to check against"),
           {},
           true,
           true},
    Option{"--with-file",
           "FILE",
           TrNoop("read more of them from a file, one a line; - is standard input (repeatable)"),
           {},
           true},
};

constexpr std::array<std::string_view, 1> kExcludeSynopsis{
    "exclude [NET|FILE ...] --except NET|FILE ... [--except-file FILE] [--format F | "
    "--template TEXT]"};
constexpr std::array<std::string_view, 1> kIntersectSynopsis{
    "intersect [NET|FILE ...] --with NET|FILE ... [--with-file FILE] [--format F | "
    "--template TEXT]"};
constexpr std::array<std::string_view, 1> kOverlapsSynopsis{
    "overlaps [NET|FILE ...] [--with NET|FILE ... | --with-file FILE] [--format text|csv|json]"};

} // namespace

// Run finds this command by its name through AllCommands and calls Exclude with the parsed line.
extern const Command kExcludeCommand{
    "exclude",
    kExcludeSynopsis,
    TrNoop("The fewest CIDR blocks of the first list minus the second: 0.0.0.0/0 ::/0 --except\n"
           "10.0.0.0/8 gives what a VPN's AllowedIPs need. Each list holds networks, addresses,\n"
           "ranges A-B or registry statistics lines, or names files that hold them one a line;\n"
           "- is standard input, and so is an empty first list. IPv4 and IPv6 are kept apart;\n"
           "--template writes the IPv4 networks, --template6 the IPv6 ones. json: networks."),
    kExcludeOptions,
    nullptr,
    Exclude};

extern const Command kIntersectCommand{
    "intersect",
    kIntersectSynopsis,
    TrNoop("The fewest CIDR blocks common to both lists. The lists are read as for exclude."),
    kIntersectOptions,
    nullptr,
    Intersect};

// A list that overlaps nothing ends with status 0, so a script can test the command directly.
extern const Command kOverlapsCommand{
    "overlaps",
    kOverlapsSynopsis,
    TrNoop("Which lines of the first list overlap which lines of the second, each named by its\n"
           "place: argument N, FILE:LINE, or line N of standard input. Without --with or\n"
           "--with-file the list is checked against itself, each pair once. Exit status 0 when\n"
           "none overlap, 1 when some do, 2 on any error. json: source, line, network,\n"
           "other_source, other_line, other_network (source is \"argument\", \"-\" or the file)."),
    kOverlapsOptions,
    nullptr,
    OverlapsCommand};

} // namespace quorvel::cli
