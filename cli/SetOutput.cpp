/*
 * Reads the output options into a SetOutput and writes an address set in one of six formats.
 * SetOutputOf either takes the per-family templates, refusing them alongside --format, or maps the
 * --format name to a SetFormat. WriteSet writes the format's opening, then walks the IPv4 and then
 * the IPv6 ranges given by a SetRanges callback, and closes the format. Each range is split into
 * CIDR blocks by ForEachBlock unless the format is ranges. The block count `written` decides the
 * separators in the WireGuard and JSON formats, and the DualAddressSet overload adapts a built set
 * to the callback form.
 */
#include "SetOutput.h"

#include "CliText.h"
#include "FastOutput.h"
#include "Fill.h"
#include "Output.h"
#include "RecordWriter.h"
#include "classless/FieldNames.h"

namespace quorvel::cli {

namespace {

void WriteRange(FastOutput& out, Family family, const AddressRange& range)
{
    // A single address too is written first-last, as iprange writes it: every line of the
    // format has the same two fields.
    out.address({family, range.first});
    out.put('-');
    out.address({family, range.last});
    out.put(kLineEnd);
}

// There are three outcomes: an absent option gives an empty optional rather than an error, a
// refused template gives a message prefixed with the option's name, and otherwise the template is
// returned.
std::variant<std::optional<RouteTemplate>, std::string> TemplateOf(const CommandLine& line,
                                                                   const Option& option)
{
    const auto text = line.value(option.name);
    if (!text) {
        return std::optional<RouteTemplate>();
    }
    auto read = RouteTemplate::Read(*text);
    if (auto* problem = std::get_if<Problem>(&read)) {
        return std::string(option.name) + ": " + CliText(*problem);
    }
    return std::optional<RouteTemplate>(std::get<RouteTemplate>(std::move(read)));
}

} // namespace

std::variant<SetOutput, std::string> SetOutputOf(const CommandLine& line)
{
    SetOutput output;
    // Either template option alone switches to the template format.
    const bool templated = line.has(kTemplateOption.name) || line.has(kTemplate6Option.name);
    if (templated) {
        if (line.has(kSetFormatOption.name)) {
            return std::string(Tr("--template and --format cannot be given together"));
        }
        // Both options are read; an absent one leaves that family's template empty.
        for (const Option* option : {&kTemplateOption, &kTemplate6Option}) {
            auto read = TemplateOf(line, *option);
            if (auto* problem = std::get_if<std::string>(&read)) {
                return std::move(*problem);
            }
            (option == &kTemplateOption ? output.lineTemplate : output.lineTemplate6) =
                std::get<std::optional<RouteTemplate>>(std::move(read));
        }
        output.format = SetFormat::Template;
        return output;
    }
    // Without --format the result is text, and a name not listed here also falls to text.
    const std::string_view name = line.value(kSetFormatOption.name).value_or("text");
    output.format = name == "csv"         ? SetFormat::Csv
                    : name == "json"      ? SetFormat::Json
                    : name == "ranges"    ? SetFormat::Ranges
                    : name == "wireguard" ? SetFormat::WireGuard
                                          : SetFormat::Text;
    return output;
}

int WriteSet(const Console& console, const SetOutput& output, const SetRanges& ranges)
{
    // Ranges, WireGuard and Template output use the text list mode.
    const ListFormat listFormat = output.format == SetFormat::Csv    ? ListFormat::Csv
                                  : output.format == SetFormat::Json ? ListFormat::Json
                                                                     : ListFormat::Text;
    FastOutput out(console, listFormat);
    const bool json = listFormat == ListFormat::Json;
    // The record writer serves the CSV rows and the JSON wrapper; the other formats do not use it.
    RecordWriter record(out, json ? ListFormat::Json : ListFormat::Csv,
                        json ? std::span<const std::string_view>(fields::kSetList)
                             : std::span<const std::string_view>(fields::kSetRow));
    std::string line; // a template's line
    std::size_t written = 0;
    // One block of the result in the chosen format; blocks are made from the ranges one at a
    // time, so the result is never held as a list.
    const auto writeNetwork = [&](const IpNetwork& network) {
        // Once the output has no room, a block is dropped and not counted in written.
        if (!out.room()) {
            return;
        }
        switch (output.format) {
        case SetFormat::Text:
            out.network(network);
            out.put(kLineEnd);
            break;
        case SetFormat::WireGuard:
            if (written > 0) {
                out.put(", ");
            }
            out.network(network);
            break;
        case SetFormat::Template:
            line.clear();
            (network.address.family == Family::V4 ? output.lineTemplate : output.lineTemplate6)
                ->AppendTo(line, network);
            line += kLineEnd;
            // A template may be long: written in pieces no larger than the output takes at once.
            for (std::size_t at = 0; at < line.size(); at += FastOutput::kMaxPiece) {
                if (!out.room()) {
                    break;
                }
                out.put(std::string_view(line).substr(at, FastOutput::kMaxPiece));
            }
            break;
        case SetFormat::Csv:
            record.beginRecord();
            record.network(network);
            record.endRecord();
            break;
        case SetFormat::Json:
            // Each block is a quoted string in the array; only the first has no leading comma.
            out.put(written > 0 ? ",\n\"" : "\n\"");
            out.network(network);
            out.put('"');
            break;
        // Ranges never reach here: they are written whole in the range loop.
        case SetFormat::Ranges:
            break;
        }
        ++written;
    };

    switch (output.format) {
    case SetFormat::WireGuard:
        out.put("AllowedIPs = ");
        break;
    case SetFormat::Csv:
        record.header();
        break;
    case SetFormat::Json:
        record.beginRecord();
        record.name();
        out.put("[");
        break;
    default:
        break;
    }
    for (const Family family : {Family::V4, Family::V6}) {
        const bool leftOut = output.format == SetFormat::Template &&
                             !(family == Family::V4 ? output.lineTemplate : output.lineTemplate6);
        bool any = false;
        // any is set even for a left-out family or after a failure, so the warning fires only for
        // a family that had ranges.
        ranges(family, [&](const AddressRange& range) {
            any = true;
            // After a failure, the remaining ranges are still visited, but nothing more is
            // written.
            if (out.failed() || leftOut) {
                return;
            }
            if (output.format == SetFormat::Ranges) {
                if (out.room()) {
                    WriteRange(out, family, range);
                }
                return;
            }
            ForEachBlock(family, range.first, range.last, writeNetwork);
        });
        if (leftOut && any) {
            Warn(console, family == Family::V4
                              ? Tr("the IPv4 networks are left out: --template gives their line")
                              : Tr("the IPv6 networks are left out: --template6 gives their line"));
        }
    }
    switch (output.format) {
    case SetFormat::WireGuard:
        out.put(kLineEnd);
        break;
    case SetFormat::Json:
        // An empty result prints "[]".
        out.put(written == 0 ? "]" : "\n]");
        record.endRecord();
        out.put('\n');
        break;
    default:
        break;
    }
    // The return value is whatever finish reports for the whole output.
    return out.finish();
}

int WriteSet(const Console& console, const SetOutput& output, const DualAddressSet& set)
{
    return WriteSet(console, output, [&set](Family family, const RangeVisitor& visit) {
        for (const AddressRange& range : (family == Family::V4 ? set.v4 : set.v6).ranges()) {
            visit(range);
        }
    });
}

} // namespace quorvel::cli
