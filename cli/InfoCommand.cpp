// info: everything about one address in its block, for people (text) or scripts (csv, json).

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "AddressKindText.h"
#include "CliText.h"
#include "Commands.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "TextLayout.h"
#include "address/AddressInfo.h"

namespace quorvel::cli {

namespace {

constexpr std::array<std::string_view, 11> kInfoFields{
    "address",    "network",   "prefix", "netmask", "wildcard", "broadcast",
    "first_host", "last_host", "hosts",  "class",   "kind"};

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

void WriteText(FastOutput& out, const AddressInfo& info)
{
    const std::string none = "无";
    std::string kind(AddressKindName(info.kind->kind));
    if (!info.kind->rfc.empty())
        kind.append("（").append(info.kind->rfc).append("）");
    std::vector<LabelledLine> lines{
        {"地址", FormatAddress(info.address)},
        {"网络", FormatNetwork(info.network)},
        {"子网掩码", FormatAddress(info.netmask)},
        {"通配符掩码", FormatAddress(info.wildcard)},
        {"广播地址", info.hosts.broadcast ? FormatAddress(*info.hosts.broadcast) : none},
        {"第一个主机", FormatAddress(info.hosts.firstHost)},
        {"最后一个主机", FormatAddress(info.hosts.lastHost)},
        {"主机数", ToDecimal(info.hosts.hosts)},
        {"类别", info.addressClass ? std::string(1, *info.addressClass) + "类" : none},
        {"用途", kind},
        {"地址（二进制）", SplitBits(info.address, info.network.prefix)},
        {"掩码（二进制）", SplitBits(info.netmask, info.network.prefix)},
    };
    WriteLabelled(out, lines);
}

void WriteRecord(FastOutput& out, ListFormat format, const AddressInfo& info)
{
    RecordWriter record(out, format, kInfoFields);
    record.header();
    record.beginRecord();
    record.address(info.address);
    record.address(info.network.address);
    record.number(static_cast<uint128>(info.network.prefix));
    record.address(info.netmask);
    record.address(info.wildcard);
    record.address(info.hosts.broadcast);
    record.address(info.hosts.firstHost);
    record.address(info.hosts.lastHost);
    record.count(info.hosts.hosts);
    if (info.addressClass)
        record.text(std::string_view(&*info.addressClass, 1));
    else
        record.null();
    record.text(info.kind->key);
    record.endRecord();
    if (format == ListFormat::Json)
        out.put('\n');
}

} // namespace

int InfoCommand(Args args, const Console& console)
{
    std::vector<std::string_view> positional;
    ListFormat format = ListFormat::Text;
    if (const auto problem = TakeFormat(args, positional, format))
        return UsageError(console, *problem);
    if (positional.empty() || positional.size() > 2)
        return UsageError(console, "info takes ADDRESS[/PREFIX|/MASK] [MASK]");
    const NetworkOrError parsed = positional.size() == 1
                                      ? ParseNetwork(positional[0], true)
                                      : ParseAddressAndMask(positional[0], positional[1]);
    if (const auto* refused = std::get_if<Problem>(&parsed))
        return Refuse(console, CliText(*refused));
    const AddressInfo info = DescribeAddress(std::get<AddressInNetwork>(parsed));

    FastOutput out(console, format);
    if (format == ListFormat::Text)
        WriteText(out, info);
    else
        WriteRecord(out, format, info);
    return out.finish();
}

} // namespace quorvel::cli
