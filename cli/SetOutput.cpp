#include "SetOutput.h"

#include "CliText.h"
#include "FastOutput.h"
#include "Fill.h"
#include "RecordWriter.h"
#include "planning/FieldNames.h"

namespace quorvel::cli {

namespace {

void WriteRanges(FastOutput& out, const AddressSet& set)
{
    for (const AddressRange& range : set.ranges()) {
        if (!out.room()) {
            return;
        }
        out.address({set.family(), range.first});
        // A single address stands alone, as iprange writes it.
        if (range.last != range.first) {
            out.put('-');
            out.address({set.family(), range.last});
        }
        out.put(kLineEnd);
    }
}

} // namespace

std::variant<SetOutput, std::string> SetOutputOf(const CommandLine& line)
{
    SetOutput output;
    if (const auto text = line.value(kTemplateOption.name)) {
        if (line.has(kSetFormatOption.name)) {
            return std::string(Tr("--template and --format cannot be given together"));
        }
        auto read = RouteTemplate::Read(*text);
        if (auto* problem = std::get_if<Problem>(&read)) {
            return CliText(*problem);
        }
        output.format = SetFormat::Template;
        output.lineTemplate = std::get<RouteTemplate>(std::move(read));
        return output;
    }
    const std::string_view name = line.value(kSetFormatOption.name).value_or("text");
    output.format = name == "csv"         ? SetFormat::Csv
                    : name == "json"      ? SetFormat::Json
                    : name == "ranges"    ? SetFormat::Ranges
                    : name == "wireguard" ? SetFormat::WireGuard
                                          : SetFormat::Text;
    return output;
}

int WriteSet(const Console& console, const SetOutput& output, const DualAddressSet& set)
{
    const ListFormat listFormat = output.format == SetFormat::Csv    ? ListFormat::Csv
                                  : output.format == SetFormat::Json ? ListFormat::Json
                                                                     : ListFormat::Text;
    FastOutput out(console, listFormat);
    const std::vector<IpNetwork> networks =
        output.format == SetFormat::Ranges ? std::vector<IpNetwork>{} : Networks(set);
    switch (output.format) {
    case SetFormat::Text:
        for (const IpNetwork& network : networks) {
            if (!out.room()) {
                break;
            }
            out.network(network);
            out.put(kLineEnd);
        }
        break;
    case SetFormat::Ranges:
        WriteRanges(out, set.v4);
        WriteRanges(out, set.v6);
        break;
    case SetFormat::WireGuard:
        out.put("AllowedIPs = ");
        for (std::size_t k = 0; k < networks.size(); ++k) {
            if (!out.room()) {
                break;
            }
            if (k > 0) {
                out.put(", ");
            }
            out.network(networks[k]);
        }
        out.put(kLineEnd);
        break;
    case SetFormat::Template: {
        std::string line;
        for (const IpNetwork& network : networks) {
            line.clear();
            output.lineTemplate->AppendTo(line, network);
            line += kLineEnd;
            // A template may be long: written in pieces no larger than the output takes at once.
            for (std::size_t at = 0; at < line.size(); at += FastOutput::kMaxPiece) {
                if (!out.room()) {
                    break;
                }
                out.put(std::string_view(line).substr(at, FastOutput::kMaxPiece));
            }
        }
        break;
    }
    case SetFormat::Csv: {
        RecordWriter record(out, ListFormat::Csv, fields::kSetRow);
        record.header();
        for (const IpNetwork& network : networks) {
            if (!out.room()) {
                break;
            }
            record.beginRecord();
            record.network(network);
            record.endRecord();
        }
        break;
    }
    case SetFormat::Json: {
        RecordWriter record(out, ListFormat::Json, fields::kSetList);
        record.beginRecord();
        record.name();
        out.put("[");
        for (std::size_t k = 0; k < networks.size(); ++k) {
            if (!out.room()) {
                break;
            }
            out.put(k > 0 ? ",\n\"" : "\n\"");
            out.network(networks[k]);
            out.put('"');
        }
        out.put(networks.empty() ? "]" : "\n]");
        record.endRecord();
        out.put('\n');
        break;
    }
    }
    return out.finish();
}

} // namespace quorvel::cli
