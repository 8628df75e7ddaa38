/*
 * Turns a classful subnet list back into plain numbers (network base, class host bits, subnet
 * bits) and answers questions about the plan by arithmetic on them. DetailsOf gives one subnet's
 * addresses, ContainingSubnet finds the row that holds an address, and LookupSubnet reads the
 * user's query as an address or a 1-based number. LookupProblem maps a failed lookup to a problem
 * code.
 */
#include "classful/SubnetLookup.h"

#include "text/AsciiText.h"

namespace quorvel {

namespace {

std::optional<std::uint32_t> OctetValue(std::string_view text)
{
    const auto value = ParseNumber(text);
    if (!value || *value > 255)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

} // namespace

std::optional<PlannedNetwork> NetworkOf(const SubnetList& list)
{
    if (list.empty())
        return std::nullopt;
    const int h = list.classHostBits();
    const int b = list.subnetBits();
    // Fewer than two host bits would leave no usable host between the network and broadcast
    // addresses. Rejecting them keeps hostCount at 2 or more.
    if (h - b < 2)
        return std::nullopt;
    const std::string* typed[] = {&list.octet1(), &list.octet2(), &list.octet3()};
    std::uint32_t base = 0;
    for (int k = 0; k < (32 - h) / 8; ++k) {
        const auto octet = OctetValue(*typed[k]);
        if (!octet)
            return std::nullopt;
        // Only the octets the class types are read. They are placed from the top byte down: octet
        // 1 at bit 24, octet 2 at bit 16.
        base |= *octet << (24 - 8 * k);
    }
    return PlannedNetwork{base, h, b};
}

std::optional<PlannedNetwork> NetworkOf(const SubnetPlan& plan)
{
    return NetworkOf(SubnetList::FromPlan(plan));
}

std::optional<SubnetDetails> DetailsOf(const PlannedNetwork& network, std::size_t index)
{
    if (index >= network.subnetCount())
        return std::nullopt;
    const std::uint32_t size = network.blockSize();
    const std::uint32_t start = network.base | static_cast<std::uint32_t>(index) * size;
    SubnetDetails d;
    d.index = index;
    d.count = network.subnetCount();
    d.network = start;
    d.prefixLength = network.prefixLength();
    d.firstHost = start + 1;
    d.lastHost = start + size - 2;
    d.broadcast = start + size - 1;
    d.hostCount = size - 2;
    return d;
}

std::optional<SubnetDetails> DetailsOf(const SubnetList& list, std::size_t index)
{
    const auto network = NetworkOf(list);
    if (!network)
        return std::nullopt;
    return DetailsOf(*network, index);
}

std::string DottedAddress(std::uint32_t address)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xFF);
        if (shift > 0)
            out += '.';
    }
    return out;
}

std::optional<std::uint32_t> ParseDottedQuad(std::string_view text)
{
    text = TrimBlanks(text);
    std::uint32_t address = 0;
    for (int k = 0; k < 4; ++k) {
        const auto dot = text.find('.');
        // The first three octets each need a following dot, and the fourth must have none. So
        // "1.2.3" fails at the third octet and "1.2.3.4.5" fails at the fourth.
        if ((dot == std::string_view::npos) != (k == 3))
            return std::nullopt;
        const auto octet = OctetValue(text.substr(0, dot));
        if (!octet)
            return std::nullopt;
        address = address << 8 | *octet;
        if (k < 3)
            text.remove_prefix(dot + 1);
    }
    return address;
}

std::optional<std::size_t> ContainingSubnet(const PlannedNetwork& network, std::uint32_t address)
{
    const int h = network.classHostBits;
    // The bits above the host part must equal the network's. Otherwise the address belongs to
    // another classful network.
    if ((address >> h) != (network.base >> h))
        return std::nullopt;
    const std::uint32_t hostPart = address & ((std::uint32_t{1} << h) - 1);
    // Dropping the bits below the subnet bits gives the row. For example, .200 with h 8 and b 2
    // gives 200 >> 6, which is row 3.
    return hostPart >> (h - network.subnetBits);
}

LookupResult LookupSubnet(const SubnetList& list, std::string_view query)
{
    using Kind = LookupResult::Kind;
    const auto address = ParseDottedQuad(query);
    // ParseNumber saturates, so a huge number is simply past the last subnet.
    const auto number = address ? std::nullopt : ParseNumber(TrimBlanks(query));
    if (!address && !number)
        return {Kind::NotUnderstood};
    // Without a plan there is nothing to be inside of, whatever was typed.
    const auto network = NetworkOf(list);
    if (!network)
        return {Kind::Outside};
    if (address) {
        const auto row = ContainingSubnet(*network, *address);
        return row ? LookupResult{Kind::Found, *row} : LookupResult{Kind::Outside};
    }
    if (*number < 1 || static_cast<std::uint64_t>(*number) > network->subnetCount())
        return {Kind::NoSuchNumber};
    // The user counts from 1, so number 1 selects row 0.
    return {Kind::Found, static_cast<std::size_t>(*number - 1)};
}

Problem LookupProblem(const LookupResult& result, const SubnetList& list)
{
    switch (result.kind) {
    case LookupResult::Kind::Found:
        return {};
    case LookupResult::Kind::Outside:
        return {ProblemCode::AddressOutsidePlan};
    case LookupResult::Kind::NoSuchNumber:
        // The message is given the number of subnets, which is the largest valid number.
        return {ProblemCode::NoSuchSubnetNumber, {std::to_string(list.size())}};
    case LookupResult::Kind::NotUnderstood:
        break;
    }
    return {ProblemCode::NotAddressOrNumber};
}

} // namespace quorvel
