// info: everything about one address in its block, for people (text) or scripts (csv, json).

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "AddressKindText.h"
#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "ColourOption.h"
#include "Commands.h"
#include "Fill.h"
#include "FormatOption.h"
#include "KindNames.h"
#include "Output.h"
#include "RecordWriter.h"
#include "ReserveOption.h"
#include "TextLayout.h"
#include "address/AddressInfo.h"
#include "address/CloudReserve.h"
#include "address/ReverseDns.h"
#include "classless/FieldNames.h"
#include "sets/SetLines.h"

namespace quorvel::cli {

namespace {

// The bits in groups (octets for IPv4, 16-bit groups for IPv6) with "|" where the network part
// ends and the host part begins.
std::string SplitBits(const IpAddress& address, int prefix)
{
    const std::string bits = AddressBits(address);
    const std::size_t group = address.family == Family::V4 ? 8 : 16;
    const char separator = address.family == Family::V4 ? '.' : ':';
    std::string text;
    for (std::size_t k = 0; k < bits.size(); ++k) {
        if (k == static_cast<std::size_t>(prefix) && k != 0)
            text += '|';
        else if (k != 0 && k % group == 0)
            text += separator;
        text += bits[k];
    }
    if (static_cast<std::size_t>(prefix) == bits.size())
        text += '|';
    else if (prefix == 0)
        text.insert(text.begin(), '|');
    return text;
}

// The bits with the network part and the host part in their colours; the "|" between them
// stays, so that the line reads the same when the colours are lost.
std::string ColouredBits(const IpAddress& address, int prefix)
{
    // SplitBits always writes exactly one bar, so bar is its position. An empty network part
    // (prefix 0) or an empty host part (full prefix) gets no colour codes.
    const std::string bits = SplitBits(address, prefix);
    const std::size_t bar = bits.find('|');
    std::string text;
    if (bar > 0)
        text.append(escape::kNetworkBits).append(bits, 0, bar).append(escape::kReset);
    text += '|';
    if (bar + 1 < bits.size())
        text.append(escape::kHostBits).append(bits, bar + 1).append(escape::kReset);
    return text;
}

// Builds label and value rows and leaves their alignment to WriteLabelled. colour selects the
// coloured bit strings and bold labels.
void WriteText(FastOutput& out, const AddressInfo& info, bool colour)
{
    // Both renderers share one signature, so a single function pointer picks which one the two
    // binary rows use.
    const auto bitsOf = colour ? ColouredBits : SplitBits;
    const std::string none = Tr("none");
    std::string kind = KindName(*info.kind);
    if (!info.kind->rfc.empty())
        kind = Fill(Tr("%1 (%2)"), {kind, std::string(info.kind->rfc)});
    // Broadcast and Class show the translated "none" when the description has no value, for
    // example for IPv6.
    std::vector<LabelledLine> lines{
        {Tr("Address"), FormatAddress(info.address)},
        {Tr("Network"), FormatNetwork(info.network)},
        {Tr("Netmask"), FormatMask(info.netmask)},
        {Tr("Wildcard mask"), FormatMask(info.wildcard)},
        {Tr("Broadcast"), info.hosts.broadcast ? FormatAddress(*info.hosts.broadcast) : none},
        {Tr("First host"), FormatAddress(info.hosts.firstHost)},
        {Tr("Last host"), FormatAddress(info.hosts.lastHost)},
        {Tr("Hosts"), ToDecimal(info.hosts.hosts)},
        {Tr("Class"),
         // The letter alone, as the windows' 类别 column shows it: "Class  C".
         info.addressClass ? std::string(1, *info.addressClass) : none},
        {Tr("Use"), kind},
        {Tr("Address (binary)"), bitsOf(info.address, info.network.prefix)},
        {Tr("Netmask (binary)"), bitsOf(info.netmask, info.network.prefix)},
        {Tr("Address (decimal)"), ToDecimal(AddressCount{info.address.value, false})},
        {Tr("Address (hexadecimal)"), AddressHex(info.address)},
    };
    if (info.address.family == Family::V6)
        lines.push_back({Tr("Expanded"), ExpandedIpv6(info.address)});
    // One zone a line: a /9 is delegated as 128 zones.
    const std::vector<std::string> zones = ReverseZones(info.network);
    // Only the first zone carries the label. The others get an empty label, so they read as
    // continuation lines.
    for (std::size_t k = 0; k < zones.size(); ++k)
        lines.push_back(
            {k == 0 ? std::string_view(Tr("Reverse DNS zone")) : std::string_view(), zones[k]});
    WriteLabelled(out, lines, colour ? escape::kBold : std::string_view());
}

// The values are written in the order of fields::kAddressInfoMore, which the help text lists as
// the json fields. Each call fills the next field, so moving or adding a field means changing both
// together.
void WriteRecord(FastOutput& out, ListFormat format, const AddressInfo& info)
{
    RecordWriter record(out, format, fields::kAddressInfoMore);
    record.header();
    record.beginRecord();
    record.address(info.address);
    record.network(info.network);
    record.number(static_cast<uint128>(info.network.prefix));
    record.text(FormatMask(info.netmask));
    record.text(FormatMask(info.wildcard));
    record.address(info.hosts.broadcast);
    record.address(info.hosts.firstHost);
    record.address(info.hosts.lastHost);
    record.count(info.hosts.hosts);
    // The class is written as a one-character string, or as null when there is none.
    if (info.addressClass)
        record.text(std::string_view(&*info.addressClass, 1));
    else
        record.null();
    record.text(info.kind->key);
    record.count(AddressCount{info.address.value, false});
    record.text(AddressHex(info.address));
    if (info.address.family == Family::V6)
        record.text(ExpandedIpv6(info.address));
    else
        record.null();
    const std::vector<std::string> zones = ReverseZones(info.network);
    // JSON gets reverse_zones as an array, written straight to out after record.name() opens the
    // field. CSV gets a single text field with the zones separated by spaces.
    if (format == ListFormat::Json) {
        record.name();
        out.put('[');
        for (std::size_t k = 0; k < zones.size(); ++k) {
            out.room();
            if (k > 0)
                out.put(',');
            PutJsonString(out, zones[k]);
        }
        out.put(']');
    } else {
        std::string joined;
        for (const std::string& zone : zones)
            joined += (joined.empty() ? "" : " ") + zone;
        record.text(joined);
    }
    record.endRecord();
    // Each JSON record ends with its own newline.
    if (format == ListFormat::Json)
        out.put('\n');
}

// Accepts ADDRESS[/PREFIX|/MASK] or ADDRESS MASK and describes the address. It can recompute the
// host range for a cloud reserve, then prints text or a record.
int Info(const CommandLine& line, const Console& console)
{
    const ListFormat format = FormatOf(line);
    const auto& positional = line.operands;
    if (positional.empty() || positional.size() > 2)
        return UsageError(console, Tr("info takes ADDRESS[/PREFIX|/MASK] [MASK]"));
    const NetworkOrError parsed = positional.size() == 1
                                      ? ParseNetwork(positional[0], true)
                                      : ParseAddressAndMask(positional[0], positional[1]);
    if (const auto* refused = std::get_if<Problem>(&parsed)) {
        // A range is a set of addresses, not one network: the set commands take it.
        if (positional.size() == 1 && positional[0].find('-') != std::string_view::npos &&
            std::holds_alternative<SetLine>(ReadSetLine(positional[0]).value_or(Problem())))
            return Refuse(console,
                          Fill(Tr("%1 is a range of addresses: info describes one address or "
                                  "network; summarize, exclude and intersect take ranges"),
                               {Shown(positional[0])}));
        return Refuse(console, CliText(*refused));
    }
    AddressInfo info = DescribeAddress(std::get<AddressInNetwork>(parsed));
    // With a --reserve other than none, the network must first pass CheckCloudSubnet for that
    // provider. Only then is the host range described again for the reserve.
    if (const CloudReserve reserve = ReserveOf(line); reserve != CloudReserve::None) {
        if (const auto refused = CheckCloudSubnet(info.network, reserve))
            return Refuse(console, CliText(*refused));
        info.hosts = DescribeHosts(info.network, reserve);
    }

    FastOutput out(console, format);
    if (format == ListFormat::Text)
        WriteText(out, info, ColourWanted(line, console));
    else
        WriteRecord(out, format, info);
    return out.finish();
}

// The options shared with other commands: output format, colour and cloud reserve.
constexpr std::array kOptions{kFormatOption, kColourOption, kReserveOption};

constexpr std::array<std::string_view, 1> kSynopsis{
    "info ADDRESS[/PREFIX|/MASK] [MASK] [--format text|csv|json] [--color auto|always|never] "
    "[--reserve aws|azure|gcp|oci|none]"};

} // namespace

// The command record; info has no extra note.
extern const Command kInfoCommand{
    "info",
    kSynopsis,
    TrNoop("Everything about the address in its network: network, masks, broadcast, host range\n"
           "and count, class, use (RFC 1918 private and so on) and the bits. json fields:\n"
           "address, network, prefix, netmask, wildcard, broadcast (null for IPv6, /31 and /32),\n"
           "first_host, last_host, hosts, class (null for IPv6), kind, decimal, hexadecimal,\n"
           "expanded (null for IPv4), reverse_zones (an array). A first argument that is an\n"
           "address rather than a command means info: quorvel-cli 192.168.10.77/26."),
    kOptions,
    nullptr,
    Info};

} // namespace quorvel::cli
