/*
 * Builds the reverse-DNS zone names that cover a block, and the full 32-digit and 0x-prefixed
 * hexadecimal texts of an address. Labels run lowest first, so each zone helper reads the leading
 * octets or nibbles from the low end. When a prefix falls between label boundaries, ReverseZones
 * varies the spare bits and lists one zone per value.
 */
#include "address/ReverseDns.h"

namespace quorvel {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The zone of an IPv4 block on an octet boundary: its leading octets, lowest first.
std::string Ipv4Zone(std::uint32_t value, int octets)
{
    std::string zone;
    for (int i = octets - 1; i >= 0; --i) {
        zone += std::to_string((value >> (24 - 8 * i)) & 0xFF);
        zone += '.';
    }
    return zone + "in-addr.arpa.";
}

std::string Ipv6Zone(uint128 value, int nibbles)
{
    std::string zone;
    for (int i = nibbles - 1; i >= 0; --i) {
        zone += kHex[static_cast<unsigned>(value >> (124 - 4 * i)) & 0xF];
        zone += '.';
    }
    return zone + "ip6.arpa.";
}

} // namespace

std::vector<std::string> ReverseZones(const IpNetwork& network)
{
    std::vector<std::string> zones;
    const uint128 value = network.address.value;
    if (network.address.family == Family::V4) {
        const auto v4 = static_cast<std::uint32_t>(value);
        if (network.prefix > 24 && network.prefix < 32) {
            const std::uint32_t first = v4 & 0xFF;
            const std::uint32_t last = first + (1u << (32 - network.prefix)) - 1;
            zones.push_back(std::to_string(first) + '-' + std::to_string(last) + '.' +
                            Ipv4Zone(v4, 3));
            return zones;
        }
        const int octets = (network.prefix + 7) / 8;
        const int spare = octets * 8 - network.prefix; // bits between the prefix and the boundary
        for (std::uint32_t i = 0; i < (1u << spare); ++i) {
            // Shifting by the whole width is undefined: /0 has no octet to vary.
            const std::uint32_t varied = octets == 0 ? 0 : i << (32 - octets * 8);
            zones.push_back(Ipv4Zone(v4 | varied, octets));
        }
        return zones;
    }
    // Same expansion in nibbles: at most three spare bits, so at most eight zones; /50 gives
    // thirteen nibbles and four zones.
    const int nibbles = (network.prefix + 3) / 4;
    const int spare = nibbles * 4 - network.prefix;
    for (unsigned i = 0; i < (1u << spare); ++i) {
        const uint128 varied = nibbles == 0 ? 0 : uint128{i} << (128 - nibbles * 4);
        zones.push_back(Ipv6Zone(value | varied, nibbles));
    }
    return zones;
}

std::string ExpandedIpv6(const IpAddress& address)
{
    std::string text;
    for (int group = 0; group < 8; ++group) {
        for (int digit = 0; digit < 4; ++digit) {
            text +=
                kHex[static_cast<unsigned>(address.value >> (124 - 16 * group - 4 * digit)) & 0xF];
        }
        if (group < 7) {
            text += ':';
        }
    }
    return text;
}

std::string AddressHex(const IpAddress& address)
{
    // Every digit is written, leading zeros included: eight for IPv4, thirty-two for IPv6.
    const int digits = address.family == Family::V4 ? 8 : 32;
    std::string text = "0x";
    for (int i = digits - 1; i >= 0; --i) {
        text += kHex[static_cast<unsigned>(address.value >> (4 * i)) & 0xF];
    }
    return text;
}

} // namespace quorvel
