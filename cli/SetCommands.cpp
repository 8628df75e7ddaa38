// exclude and intersect: the fewest CIDR blocks of one address list minus, or within, another;
// overlaps: which lines of one list overlap which lines of another.

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "SetInput.h"
#include "SetOutput.h"
#include "address/WideBits.h"
#include "classless/FieldNames.h"

namespace quorvel::cli {

namespace {

constexpr std::array<std::string_view, 2> kFamilies{"4", "6"};
constexpr Option kCountryOption{
    "--country",
    "CC",
    TrNoop("keep only the registry records of this country (repeatable)"),
    {},
    true};
constexpr Option kFamilyOption{"--family", "4|6", TrNoop("keep only IPv4 or only IPv6"), kFamilies};
constexpr Option kStrictOption{"--strict", "",
                               TrNoop("refuse a network with host bits set instead of warning")};

// The second list of a command: given as arguments after its option, or read from files.
struct OtherList {
    std::string_view listOption;
    std::string_view fileOption;
};

std::optional<std::string> ReadOther(const CommandLine& line, const Console& console,
                                     const SetFilter& filter, const OtherList& other,
                                     const SetItemHandler& handle)
{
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

enum class Operation { Difference, Intersection };

int SetOperation(const CommandLine& line, const Console& console, const OtherList& other,
                 Operation operation)
{
    auto output = SetOutputOf(line);
    if (auto* problem = std::get_if<std::string>(&output)) {
        return UsageError(console, *problem);
    }
    if (!line.has(other.listOption) && !line.has(other.fileOption)) {
        return UsageError(console, Fill(Tr("%1 or %2 is needed"), {std::string(other.listOption),
                                                                   std::string(other.fileOption)}));
    }
    const SetFilter filter = SetFilter::From(line);
    SetGatherer first;
    if (auto problem = ReadSet(line.operands, console, filter, first.handler())) {
        return Refuse(console, *problem);
    }
    if (first.size() == 0) {
        return Refuse(console, CliText(Problem(ProblemCode::NoNetworksGiven)));
    }
    SetGatherer second;
    if (auto problem = ReadOther(line, console, filter, other, second.handler())) {
        return Refuse(console, *problem);
    }
    const DualAddressSet a = first.finish();
    const DualAddressSet b = second.finish();
    // The result is written as it is made: a million ranges minus others are never held twice.
    return WriteSet(console, std::get<SetOutput>(output),
                    [&](Family family, const RangeVisitor& visit) {
                        const AddressSet& left = family == Family::V4 ? a.v4 : a.v6;
                        const AddressSet& right = family == Family::V4 ? b.v4 : b.v6;
                        if (operation == Operation::Difference) {
                            ForEachRangeOfDifference(left, right, visit);
                        } else {
                            ForEachRangeOfIntersection(left, right, visit);
                        }
                    });
}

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

// One line of a list, as overlaps reports it.
struct Item {
    Family family;
    AddressRange range;
    std::size_t place;
};

std::string ItemText(const Item& item)
{
    const uint128 span = item.range.last - item.range.first;
    const bool block = (span & (span + 1)) == 0 && (item.range.first & span) == 0;
    if (block) {
        const int hostBits = BitWidth(span);
        return FormatNetwork({{item.family, item.range.first}, FamilyBits(item.family) - hostBits});
    }
    return FormatAddress({item.family, item.range.first}) + "-" +
           FormatAddress({item.family, item.range.last});
}

struct Overlap {
    std::size_t first;  // index into the first list
    std::size_t second; // index into the second
};

// Every pair of overlapping items, by one sweep over both lists in address order.
std::vector<Overlap> Overlaps(const std::vector<Item>& a, const std::vector<Item>& b)
{
    struct Entry {
        const Item* item;
        std::size_t index;
        bool fromFirst;
    };
    std::vector<Entry> all;
    all.reserve(a.size() + b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        all.push_back({&a[k], k, true});
    }
    for (std::size_t k = 0; k < b.size(); ++k) {
        all.push_back({&b[k], k, false});
    }
    std::sort(all.begin(), all.end(), [](const Entry& x, const Entry& y) {
        if (x.item->family != y.item->family) {
            return x.item->family == Family::V4;
        }
        return x.item->range.first < y.item->range.first;
    });
    std::vector<Overlap> found;
    std::vector<const Entry*> openFirst;
    std::vector<const Entry*> openSecond;
    for (const Entry& entry : all) {
        const auto closed = [&](const Entry* open) {
            return open->item->family != entry.item->family ||
                   open->item->range.last < entry.item->range.first;
        };
        std::erase_if(openFirst, closed);
        std::erase_if(openSecond, closed);
        for (const Entry* open : entry.fromFirst ? openSecond : openFirst) {
            found.push_back(entry.fromFirst ? Overlap{entry.index, open->index}
                                            : Overlap{open->index, entry.index});
        }
        (entry.fromFirst ? openFirst : openSecond).push_back(&entry);
    }
    std::sort(found.begin(), found.end(), [&](const Overlap& x, const Overlap& y) {
        return std::pair(a[x.first].place, b[x.second].place) <
               std::pair(a[y.first].place, b[y.second].place);
    });
    return found;
}

SetItemHandler Collect(std::vector<Item>& items)
{
    return [&items](const SetLine& line, std::size_t place) -> std::optional<Problem> {
        if (items.size() == kMaxSetLines) {
            return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxSetLines)});
        }
        items.push_back({line.family, line.range, place});
        return std::nullopt;
    };
}

int OverlapsCommand(const CommandLine& line, const Console& console)
{
    if (!line.has(kWith.listOption) && !line.has(kWith.fileOption)) {
        return UsageError(console, Fill(Tr("%1 or %2 is needed"), {std::string(kWith.listOption),
                                                                   std::string(kWith.fileOption)}));
    }
    const SetFilter filter = SetFilter::From(line);
    std::vector<Item> first;
    std::vector<Item> second;
    if (auto problem = ReadSet(line.operands, console, filter, Collect(first))) {
        return Refuse(console, *problem);
    }
    if (first.empty()) {
        return Refuse(console, CliText(Problem(ProblemCode::NoNetworksGiven)));
    }
    if (auto problem = ReadOther(line, console, filter, kWith, Collect(second))) {
        return Refuse(console, *problem);
    }
    const std::vector<Overlap> overlaps = Overlaps(first, second);
    const ListFormat format = FormatOf(line);
    FastOutput out(console, format);
    if (format == ListFormat::Text) {
        for (const Overlap& o : overlaps) {
            if (!out.room()) {
                break;
            }
            out.put(Fill(Tr("%1 (line %2) overlaps %3 (line %4)"),
                         {ItemText(first[o.first]), std::to_string(first[o.first].place),
                          ItemText(second[o.second]), std::to_string(second[o.second].place)}));
            out.put(kLineEnd);
        }
    } else {
        RecordWriter record(out, format, fields::kOverlap);
        record.beginList();
        for (const Overlap& o : overlaps) {
            if (!out.room()) {
                break;
            }
            record.beginRecord();
            record.number(first[o.first].place);
            record.text(ItemText(first[o.first]));
            record.number(second[o.second].place);
            record.text(ItemText(second[o.second]));
            record.endRecord();
        }
        record.endList();
    }
    const int status = out.finish();
    // As grep and diff do: 1 tells a script that something overlaps, 0 that nothing does.
    return status != 0 ? status : (overlaps.empty() ? 0 : 1);
}

constexpr std::array kExcludeOptions{
    kSetFormatOption,
    kTemplateOption,
    kCountryOption,
    kFamilyOption,
    kStrictOption,
    Option{"--except",
           "NET...",
           TrNoop("the networks, addresses or ranges to take away"),
           {},
           true,
           true},
    Option{"--except-file",
           "FILE",
           TrNoop("read more of them from a file, one a line (repeatable)"),
           {},
           true},
};
constexpr std::array kIntersectOptions{
    kSetFormatOption,
    kTemplateOption,
    kCountryOption,
    kFamilyOption,
    kStrictOption,
    Option{"--with",
           "NET...",
           TrNoop("the networks, addresses or ranges to keep the common part of"),
           {},
           true,
           true},
    Option{"--with-file",
           "FILE",
           TrNoop("read more of them from a file, one a line (repeatable)"),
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
           TrNoop("the networks, addresses or ranges to check against"),
           {},
           true,
           true},
    Option{"--with-file",
           "FILE",
           TrNoop("read more of them from a file, one a line (repeatable)"),
           {},
           true},
};

constexpr std::array<std::string_view, 1> kExcludeSynopsis{
    "exclude [NET ...] --except NET ... [--except-file FILE] [--format F | --template TEXT]"};
constexpr std::array<std::string_view, 1> kIntersectSynopsis{
    "intersect [NET ...] --with NET ... [--with-file FILE] [--format F | --template TEXT]"};
constexpr std::array<std::string_view, 1> kOverlapsSynopsis{
    "overlaps [NET ...] --with NET ... [--with-file FILE] [--format text|csv|json]"};

} // namespace

extern const Command kExcludeCommand{
    "exclude",
    kExcludeSynopsis,
    TrNoop("The fewest CIDR blocks of the first list minus the second: 0.0.0.0/0 ::/0 --except\n"
           "10.0.0.0/8 gives what a VPN's AllowedIPs need. Each list holds networks, addresses,\n"
           "ranges A-B or registry statistics lines; without NET the first is read from standard\n"
           "input. IPv4 and IPv6 are kept apart."),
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

extern const Command kOverlapsCommand{
    "overlaps",
    kOverlapsSynopsis,
    TrNoop("Which lines of the first list overlap which lines of the second, with their line\n"
           "numbers (argument numbers for arguments). Exit status 0 when none overlap, 1 when\n"
           "some do. json: line, network, other_line, other_network."),
    kOverlapsOptions,
    nullptr,
    OverlapsCommand};

} // namespace quorvel::cli
