// split: a network cut into equal subnets, streamed one record at a time; nothing is kept per
// subnet, so a /8 into /32s or an IPv6 /32 into /64s runs in the memory of one.

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "FieldText.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "ReserveOption.h"
#include "TextLayout.h"
#include "address/CloudReserve.h"
#include "classless/CidrSplit.h"
#include "classless/FieldNames.h"
#include "text/IntegerText.h"

namespace quorvel::cli {

namespace {

enum class SplitBy { Count, Prefix, Hosts };

struct SplitRequest {
    SplitBy by = SplitBy::Count;
    std::string_view value;
};

constexpr std::array<std::pair<std::string_view, SplitBy>, 3> kSplitOptions{
    std::pair{"--count", SplitBy::Count}, std::pair{"--prefix", SplitBy::Prefix},
    std::pair{"--hosts", SplitBy::Hosts}};

// The one --count, --prefix or --hosts of the command line; nothing when there is none or more
// than one.
std::optional<SplitRequest> RequestOf(const CommandLine& line)
{
    std::optional<SplitRequest> request;
    for (const auto& [name, by] : kSplitOptions) {
        if (const auto value = line.value(name)) {
            if (request)
                return std::nullopt;
            request = SplitRequest{by, *value};
        }
    }
    return request;
}

SplitOrError Plan(const IpNetwork& parent, const SplitRequest& request, CloudReserve reserve)
{
    // Counts reach 2^128 (the /128s of ::/0) and may be written as powers of two.
    const auto count = ParseAddressCount(request.value);
    switch (request.by) {
    case SplitBy::Count:
        if (!count || *count == AddressCount{})
            return Problem(ProblemCode::SplitCountNotPositive, {Escaped(request.value)});
        return SplitByCount(parent, *count);
    case SplitBy::Prefix: {
        // "/64" as mask takes "/26": the slash a prefix is written with is read past.
        std::string_view length = request.value;
        if (length.starts_with('/'))
            length.remove_prefix(1);
        const auto value = ParseCount(length);
        if (!value || *value > 128)
            return Problem(ProblemCode::SplitPrefixNotLength, {Escaped(request.value)});
        return SplitByPrefix(parent, static_cast<int>(*value));
    }
    case SplitBy::Hosts:
        if (!count || *count == AddressCount{})
            return Problem(ProblemCode::SplitHostsNotPositive, {Escaped(request.value)});
        return SplitByHosts(parent, *count, reserve);
    }
    return Problem();
}

// What every subnet of a plan shares: where its hosts lie relative to its first address (taken
// from the first subnet, as the block rules make them the same for all) and its host count. With
// these a subnet is an addition, and the loops below write each record straight into the output
// buffer: a million IPv6 records take a few tens of milliseconds.
struct SubnetShape {
    Family family = Family::V4;
    uint128 step = 0;
    uint128 firstOffset = 0;
    uint128 lastOffset = 0;
    std::optional<uint128> broadcastOffset;
    AddressCount hosts;
};

SubnetShape ShapeOf(const SplitPlan& plan, CloudReserve reserve)
{
    const IpNetwork first = SplitSubnet(plan, 0);
    const BlockHosts hosts = DescribeHosts(first, reserve);
    SubnetShape shape;
    shape.family = first.address.family;
    shape.step = AddressesIn(first).low; // 0 only for ::/0 itself, which is one subnet
    shape.firstOffset = hosts.firstHost.value - first.address.value;
    shape.lastOffset = hosts.lastHost.value - first.address.value;
    if (hosts.broadcast)
        shape.broadcastOffset = hosts.broadcast->value - first.address.value;
    shape.hosts = hosts.hosts;
    return shape;
}

// The subnet's number, counted from 1, as text that is incremented in place: no division per
// record, and the number after 2^128 - 1 subnets is still right.
class Ordinal {
public:
    // Starts at 1.
    Ordinal() { m_digits[kEnd - 1] = '1'; }
    // Writes the digits with one copy of constant size; the bytes after them are overwritten by
    // what follows.
    char* put(char* out) const
    {
        std::memcpy(out, m_digits + kEnd - m_length, kEnd);
        return out + m_length;
    }
    void next()
    {
        char* d = m_digits + kEnd - 1;
        while (*d == '9')
            *d-- = '0';
        if (*d == 0)
            ++m_length;
        *d = *d == 0 ? '1' : static_cast<char>(*d + 1);
    }

private:
    // The digits end at kEnd; 2^128 has 39 of them. The zeros after kEnd are what put() copies
    // past the digits.
    static constexpr std::size_t kEnd = 40;
    char m_digits[2 * kEnd] = {};
    std::size_t m_length = 1;
};

char* Copy(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A constant text between fields, kept in a fixed block so that it is written with one copy of
// constant size; the bytes after it are overwritten by what follows. Records are far shorter
// than the room claimed for each, so the excess always fits.
class Piece {
public:
    Piece() = default;
    Piece(const char* text) : Piece(std::string_view(text)) {}
    Piece(const std::string& text) : Piece(std::string_view(text)) {}
    Piece(std::string_view text) : m_length(text.size())
    {
        if (text.size() > sizeof m_text)
            throw std::length_error("record piece too long");
        std::memcpy(m_text, text.data(), text.size());
    }
    char* put(char* out) const
    {
        // Most pieces are short: copying the whole block every time doubled the bytes stored.
        if (m_length <= 32)
            std::memcpy(out, m_text, 32);
        else
            std::memcpy(out, m_text, sizeof m_text);
        return out + m_length;
    }

private:
    char m_text[96] = {}; // the longest: a json null broadcast and a 39-digit host count
    std::size_t m_length = 0;
};

// Pads a cell of `written` columns to `width` (at most 48 more: the widest column is 45); spaces
// are set in a fixed block, as a call per cell showed in the profile.
char* Spaces(char* out, std::size_t written, std::size_t width)
{
    std::memset(out, ' ', 48);
    return out + (width > written ? width - written : 0);
}

// The index of the last subnet (0-based).
uint128 LastIndex(const SplitPlan& plan)
{
    return plan.count.twoTo128 ? ~uint128{0} : plan.count.low - 1;
}

// Calls `write(out, index, address, number)` for every subnet in order while the output takes
// them; each call writes one record at `out` (at most FastOutput::kMaxPiece bytes) and returns
// its end.
template <typename Write>
void ForEachSubnet(const SplitPlan& plan, const SubnetShape& shape, FastOutput& out, Write write)
{
    const uint128 last = LastIndex(plan);
    Ordinal number;
    uint128 address = SplitSubnet(plan, 0).address.value;
    for (uint128 i = 0;; ++i, address += shape.step) {
        char* const at = out.claim();
        if (out.failed())
            return;
        out.commit(write(at, i, address, number));
        number.next();
        if (i == last)
            return;
    }
}

// Writes the network, first and last address of each subnet in turn: network() first, then
// first() and last() for the same subnet. IPv6 subnets of /64 or shorter are written from their
// upper halves; in a /64 the network and the last address share theirs.
class SubnetAddresses {
public:
    explicit SubnetAddresses(const SubnetShape& shape, int subnetPrefix)
        : m_shape(shape), m_upperHalf(shape.family == Family::V6 && subnetPrefix <= 64),
          m_lastHighBits(m_upperHalf ? static_cast<std::uint64_t>(shape.lastOffset >> 64) : 0)
    {
    }
    char* network(char* out, uint128 address)
    {
        if (!m_upperHalf)
            return WriteAddress({m_shape.family, address}, out);
        m_high = static_cast<std::uint64_t>(address >> 64);
        m_network.set(m_high);
        return m_network.putNetwork(out);
    }
    // The first host: in IPv6 and in a /31 or /32 it is the network address. Its text is written
    // again from the upper half or copied from `network`, where it was just written.
    char* first(char* out, std::string_view network, uint128 address) const
    {
        if (m_shape.firstOffset != 0)
            return WriteAddress({m_shape.family, address + m_shape.firstOffset}, out);
        if (m_upperHalf)
            return m_network.putNetwork(out);
        char copy[48]; // an address text is at most 45 bytes; a fixed copy is an instruction or two
        std::memcpy(copy, network.data(), sizeof copy);
        std::memcpy(out, copy, sizeof copy);
        return out + network.size();
    }
    char* last(char* out, uint128 address)
    {
        if (!m_upperHalf)
            return WriteAddress({m_shape.family, address + m_shape.lastOffset}, out);
        if (m_lastHighBits == 0)
            return m_network.putLast(out);
        m_last.set(m_high | m_lastHighBits);
        return m_last.putLast(out);
    }

private:
    const SubnetShape& m_shape;
    const bool m_upperHalf;
    // Bits set in the last address's upper half beyond the network's: none in a /64.
    const std::uint64_t m_lastHighBits;
    std::uint64_t m_high = 0;
    UpperHalfText m_network;
    UpperHalfText m_last;
};

// The constant texts between the fields of a record; the prefix and the host count are the
// same on every record and are baked in.
struct Pieces {
    Piece open, afterNumber, afterNetwork, afterFirst, afterLast, close, between, end;
};

Pieces CsvPieces(const SplitPlan& plan, const SubnetShape& shape)
{
    const std::string hosts = ToDecimal(shape.hosts);
    const std::string prefix = std::to_string(plan.subnetPrefix);
    return {"", ",", "/" + prefix + "," + prefix + ",", ",", ",", "," + hosts + "\r\n", "", ""};
}

Pieces JsonPieces(const SplitPlan& plan, const SubnetShape& shape)
{
    const std::string hosts = ToDecimal(shape.hosts);
    constexpr auto& f = fields::kSplitSubnet;
    Pieces p;
    const std::string prefix = std::to_string(plan.subnetPrefix);
    // The number counts subnets and, like the host count, can pass 2^53: both are strings.
    p.open = JsonKey("{", f[0], "\"");
    p.afterNumber = JsonKey("\",", f[1], "\"");
    p.afterNetwork =
        ("/" + prefix).append(JsonKey("\",", f[2], prefix)).append(JsonKey(",", f[3], "\""));
    p.afterFirst = JsonKey("\",", f[4], "\"");
    const std::string close = JsonKey(",", f[6], "\"" + hosts + "\"").append("}");
    if (shape.broadcastOffset) {
        p.afterLast = JsonKey("\",", f[5], "\"");
        p.close = "\"" + close;
    } else {
        p.afterLast = JsonKey("\",", f[5], "null").append(close);
    }
    p.between = std::string_view(",\n");
    p.end = std::string_view("\n]\n");
    return p;
}

void WriteRecords(FastOutput& out, ListFormat format, const SplitPlan& plan, CloudReserve reserve)
{
    const SubnetShape shape = ShapeOf(plan, reserve);
    const Pieces p = format == ListFormat::Json ? JsonPieces(plan, shape) : CsvPieces(plan, shape);
    if (format == ListFormat::Json)
        out.put("[\n");
    else
        out.put(CsvHeaderLine(fields::kSplitSubnet));
    const uint128 lastIndex = LastIndex(plan);
    SubnetAddresses addresses(shape, plan.subnetPrefix);
    ForEachSubnet(plan, shape, out,
                  [&](char* at, uint128 i, uint128 address, const Ordinal& number) {
                      at = p.open.put(at);
                      at = number.put(at);
                      at = p.afterNumber.put(at);
                      char* const network = at;
                      at = addresses.network(at, address);
                      const std::size_t networkLength = static_cast<std::size_t>(at - network);
                      at = p.afterNetwork.put(at);
                      at = addresses.first(at, std::string_view(network, networkLength), address);
                      at = p.afterFirst.put(at);
                      at = addresses.last(at, address);
                      at = p.afterLast.put(at);
                      if (shape.broadcastOffset)
                          at = WriteAddress({shape.family, address + *shape.broadcastOffset}, at);
                      at = p.close.put(at);
                      return (i == lastIndex ? p.end : p.between).put(at);
                  });
}

void WriteText(FastOutput& out, const SplitPlan& plan, CloudReserve reserve)
{
    const SubnetShape shape = ShapeOf(plan, reserve);
    const std::string prefixText = std::string("/").append(std::to_string(plan.subnetPrefix));
    const std::string countText = ToDecimal(plan.count);
    WriteLabelled(out, {{Tr("Parent network"), FormatNetwork(plan.parent)},
                        {Tr("Subnet prefix"), prefixText},
                        {Tr("Subnets"), countText},
                        {Tr("Hosts per subnet"), ToDecimal(shape.hosts)}});
    out.put(kLineEnd);

    // Columns as wide as the family's longest address, so that the table streams.
    const std::size_t addressWidth = shape.family == Family::V4 ? 15 : 39;
    const bool broadcast = shape.broadcastOffset.has_value();
    const std::array<std::string_view, 5> labels{Tr("No."), Tr("Subnet"), Tr("First host"),
                                                 Tr("Last host"), Tr("Broadcast")};
    constexpr std::size_t kGap = 2;
    const std::array<std::size_t, 5> widths{std::max(countText.size(), DisplayWidth(labels[0])) +
                                                kGap,
                                            addressWidth + prefixText.size() + kGap,
                                            addressWidth + kGap, addressWidth + kGap, addressWidth};
    const std::size_t columns = broadcast ? 5 : 4;
    for (std::size_t k = 0; k < columns; ++k) {
        if (k + 1 == columns)
            out.put(labels[k]);
        else
            PutPadded(out, labels[k], widths[k]);
    }
    out.put(kLineEnd);

    SubnetAddresses addresses(shape, plan.subnetPrefix);
    ForEachSubnet(plan, shape, out, [&](char* at, uint128, uint128 address, const Ordinal& number) {
        char* cell = at;
        at = number.put(at);
        at = Spaces(at, static_cast<std::size_t>(at - cell), widths[0]);
        cell = at;
        at = addresses.network(at, address);
        const std::size_t networkLength = static_cast<std::size_t>(at - cell);
        at = Copy(at, prefixText);
        at = Spaces(at, static_cast<std::size_t>(at - cell), widths[1]);
        char* const first = at;
        at = addresses.first(at, std::string_view(cell, networkLength), address);
        at = Spaces(at, static_cast<std::size_t>(at - first), widths[2]);
        cell = at;
        at = addresses.last(at, address);
        if (broadcast) {
            at = Spaces(at, static_cast<std::size_t>(at - cell), widths[3]);
            at = WriteAddress({shape.family, address + *shape.broadcastOffset}, at);
        }
        return Copy(at, kLineEnd);
    });
}

int Split(const CommandLine& line, const Console& console)
{
    const ListFormat format = FormatOf(line);
    const auto& positional = line.operands;
    const std::optional<SplitRequest> request = RequestOf(line);
    if (!request)
        return UsageError(console, Tr("split takes exactly one of --count, --prefix, --hosts"));
    if (positional.size() != 1)
        return UsageError(console,
                          Tr("split takes NETWORK/PREFIX (--count N | --prefix P | --hosts H)"));
    const NetworkOrError parsed = ParseNetwork(positional[0]);
    if (const auto* refused = std::get_if<Problem>(&parsed))
        return Refuse(console, CliText(*refused));
    const CloudReserve reserve = ReserveOf(line);
    const SplitOrError planned =
        Plan(std::get<AddressInNetwork>(parsed).network, *request, reserve);
    if (const auto* refused = std::get_if<Problem>(&planned))
        return Refuse(console, CliText(*refused));
    const SplitPlan& plan = std::get<SplitPlan>(planned);
    if (const auto refused = CheckCloudSubnet(SplitSubnet(plan, 0), reserve))
        return Refuse(console, CliText(*refused));

    FastOutput out(console, format);
    if (format == ListFormat::Text)
        WriteText(out, plan, reserve);
    else
        WriteRecords(out, format, plan, reserve);
    return out.finish();
}

constexpr std::array kOptions{
    Option{"--count", "N", TrNoop("at least N equal subnets")},
    Option{"--prefix", "P", TrNoop("subnets with prefix length P")},
    Option{"--hosts", "H", TrNoop("the smallest subnets that hold H hosts each")}, kFormatOption,
    kReserveOption};

constexpr std::array<std::string_view, 1> kSynopsis{
    "split NETWORK/PREFIX (--count N | --prefix P | --hosts H) [--format text|csv|json] "
    "[--reserve aws|azure|gcp|oci|none]"};

} // namespace

extern const Command kSplitCommand{
    "split",
    kSynopsis,
    TrNoop("Cuts the network into at least N equal subnets, into /P subnets, or into the\n"
           "smallest blocks that hold H hosts. Streams any number of subnets. json is an array\n"
           "of objects: number, network, prefix, first_host, last_host, broadcast, hosts."),
    kOptions,
    nullptr,
    Split};

} // namespace quorvel::cli
