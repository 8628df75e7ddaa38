// split: a network cut into equal subnets, streamed one record at a time; nothing is kept per
// subnet, so a /8 into /32s or an IPv6 /32 into /64s runs in the memory of one.

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "CidrSplit.h"
#include "ClasslessInput.h"
#include "Commands.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "TextLayout.h"

namespace quorvel::cli {

namespace {

constexpr std::array<std::string_view, 7> kSplitFields{
    "number", "network", "prefix", "first_host", "last_host", "broadcast", "hosts"};

enum class SplitBy { Count, Prefix, Hosts };

struct SplitRequest {
    SplitBy by = SplitBy::Count;
    std::string_view value;
};

// Takes the one --count, --prefix or --hosts option (also written --count=N) out of the
// arguments. Returns the problem when there is none, more than one, or one without a value.
std::optional<std::string> TakeSplitOption(std::vector<std::string_view>& args,
                                           SplitRequest& request)
{
    static constexpr std::array<std::pair<std::string_view, SplitBy>, 3> kOptions{
        std::pair{"--count", SplitBy::Count}, std::pair{"--prefix", SplitBy::Prefix},
        std::pair{"--hosts", SplitBy::Hosts}};
    std::vector<std::string_view> rest;
    int seen = 0;
    for (std::size_t k = 0; k < args.size(); ++k) {
        bool matched = false;
        for (const auto& [name, by] : kOptions) {
            if (args[k] == name) {
                if (k + 1 == args.size())
                    return std::string(name) + " needs a value / " + std::string(name) +
                           " 后须给出数值";
                request = {by, args[++k]};
            } else if (args[k].starts_with(name) && args[k].size() > name.size() &&
                       args[k][name.size()] == '=') {
                request = {by, args[k].substr(name.size() + 1)};
            } else {
                continue;
            }
            matched = true;
            ++seen;
            break;
        }
        if (!matched)
            rest.push_back(args[k]);
    }
    if (seen != 1)
        return "split takes exactly one of --count, --prefix, --hosts / "
               "须给出 --count、--prefix、--hosts 之一";
    args = std::move(rest);
    return std::nullopt;
}

SplitOrError Plan(const IpNetwork& parent, const SplitRequest& request)
{
    const auto value = ParseCount(request.value);
    switch (request.by) {
    case SplitBy::Count:
        if (!value || *value == 0)
            return std::string("子网数须为正整数 / the count must be a whole number above 0: ") +
                   std::string(request.value);
        return SplitByCount(parent, *value);
    case SplitBy::Prefix:
        if (!value || *value > 128)
            return std::string("前缀长度不合法 / not a prefix length: ") +
                   std::string(request.value);
        return SplitByPrefix(parent, static_cast<int>(*value));
    case SplitBy::Hosts:
        if (!value || *value == 0)
            return std::string(
                       "主机数须为正整数 / the host count must be a whole number above 0: ") +
                   std::string(request.value);
        return SplitByHosts(parent, *value);
    }
    return std::string();
}

// Calls `each` with every subnet index in order while the output takes them.
template <typename Each> void ForEachSubnet(const SplitPlan& plan, FastOutput& out, Each each)
{
    const uint128 last = plan.count.twoTo128 ? ~uint128{0} : plan.count.low - 1;
    for (uint128 i = 0;; ++i) {
        if (!out.room())
            return;
        each(i);
        if (i == last)
            return;
    }
}

// The subnet's number, counted from 1: one more than the largest index would not fit in 128 bits.
char* PutOrdinal(char* out, uint128 index)
{
    if (index != ~uint128{0})
        return PutNumber(out, index + 1);
    constexpr std::string_view kTwoTo128 = "340282366920938463463374607431768211456";
    return std::copy(kTwoTo128.begin(), kTwoTo128.end(), out);
}

void WriteRecords(FastOutput& out, ListFormat format, const SplitPlan& plan)
{
    RecordWriter record(out, format, kSplitFields);
    record.beginList();
    ForEachSubnet(plan, out, [&](uint128 i) {
        const IpNetwork subnet = SplitSubnet(plan, i);
        const BlockHosts hosts = DescribeHosts(subnet);
        record.beginRecord();
        record.name();
        char number[48];
        out.put(std::string_view(number, static_cast<std::size_t>(PutOrdinal(number, i) - number)));
        record.address(subnet.address);
        record.number(static_cast<uint128>(subnet.prefix));
        record.address(hosts.firstHost);
        record.address(hosts.lastHost);
        record.address(hosts.broadcast);
        record.count(hosts.hosts);
        record.endRecord();
    });
    record.endList();
}

std::size_t DigitCount(const AddressCount& count)
{
    return count.twoTo128 ? 39 : ToDecimal(count).size();
}

void WriteText(FastOutput& out, const SplitPlan& plan)
{
    const IpNetwork first = SplitSubnet(plan, 0);
    const BlockHosts firstHosts = DescribeHosts(first);
    WriteLabelled(out, {{"父网络", FormatNetwork(plan.parent)},
                        {"子网前缀", std::string("/").append(std::to_string(plan.subnetPrefix))},
                        {"子网数", ToDecimal(plan.count)},
                        {"每个子网的主机数", ToDecimal(firstHosts.hosts)}});
    out.put(kLineEnd);

    // Columns as wide as the family's longest address, so that the table streams.
    const std::size_t addressWidth = plan.parent.address.family == Family::V4 ? 15 : 39;
    const bool broadcast = firstHosts.broadcast.has_value();
    const std::array<std::string_view, 5> labels{"序号", "子网", "第一个主机", "最后一个主机",
                                                 "广播地址"};
    const std::array<std::size_t, 5> widths{std::max<std::size_t>(DigitCount(plan.count), 4),
                                            addressWidth + 1 +
                                                std::to_string(plan.subnetPrefix).size(),
                                            addressWidth, addressWidth, addressWidth};
    const std::size_t columns = broadcast ? 5 : 4;
    for (std::size_t k = 0; k < columns; ++k) {
        if (k + 1 == columns)
            out.put(labels[k]);
        else
            PutPadded(out, labels[k], widths[k] + 2);
    }
    out.put(kLineEnd);

    const std::string prefixText = std::string("/").append(std::to_string(plan.subnetPrefix));
    // Pads from where a cell started to the column's width and the gap after it.
    static constexpr std::string_view kSpaces = "                                             ";
    auto pad = [&](std::size_t written, std::size_t width) {
        out.put(kSpaces.substr(0, width + 2 - std::min(written, width)));
    };
    ForEachSubnet(plan, out, [&](uint128 i) {
        const IpNetwork subnet = SplitSubnet(plan, i);
        const BlockHosts hosts = DescribeHosts(subnet);
        char cell[64];
        std::size_t n = static_cast<std::size_t>(PutOrdinal(cell, i) - cell);
        out.put(std::string_view(cell, n));
        pad(n, widths[0]);
        n = static_cast<std::size_t>(PutAddress(cell, subnet.address) - cell);
        out.put(std::string_view(cell, n));
        out.put(prefixText);
        pad(n + prefixText.size(), widths[1]);
        n = static_cast<std::size_t>(PutAddress(cell, hosts.firstHost) - cell);
        out.put(std::string_view(cell, n));
        pad(n, widths[2]);
        n = static_cast<std::size_t>(PutAddress(cell, hosts.lastHost) - cell);
        out.put(std::string_view(cell, n));
        if (broadcast) {
            pad(n, widths[3]);
            out.address(*hosts.broadcast);
        }
        out.put(kLineEnd);
    });
}

} // namespace

int SplitCommand(Args args, const Console& console)
{
    std::vector<std::string_view> positional;
    ListFormat format = ListFormat::Text;
    if (const auto problem = TakeFormat(args, positional, format))
        return UsageError(console, *problem);
    SplitRequest request;
    if (const auto problem = TakeSplitOption(positional, request))
        return UsageError(console, *problem);
    if (positional.size() != 1)
        return UsageError(console,
                          "split takes NETWORK/PREFIX (--count N | --prefix P | --hosts H)");
    const NetworkOrError parsed = ParseNetwork(positional[0]);
    if (const auto* refused = std::get_if<std::string>(&parsed))
        return RefuseWith(console, *refused);
    const SplitOrError planned = Plan(std::get<AddressInNetwork>(parsed).network, request);
    if (const auto* refused = std::get_if<std::string>(&planned))
        return RefuseWith(console, *refused);
    const SplitPlan& plan = std::get<SplitPlan>(planned);

    FastOutput out(console);
    if (format == ListFormat::Text)
        WriteText(out, plan);
    else
        WriteRecords(out, format, plan);
    return out.finish();
}

} // namespace quorvel::cli
