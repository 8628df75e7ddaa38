#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/IpAddress.h"

namespace quorvel {

// A block of addresses: its first address and prefix length. The address never has host bits
// set; the parsers turn a host address with a prefix into the block that holds it.
struct IpNetwork {
    IpAddress address;
    int prefix = 0;

    friend bool operator==(const IpNetwork&, const IpNetwork&) = default;
};

// A host address as it was typed together with the block that holds it.
struct AddressInNetwork {
    IpAddress address;
    IpNetwork network;
};

using NetworkOrError = std::variant<AddressInNetwork, Problem>;

// "a.b.c.d/n", "a.b.c.d/m.m.m.m" (a netmask or a wildcard such as 0.0.0.255), "x::y/n"; with
// `defaultToHost` a bare address is the one-address block (/32 or /128), otherwise a prefix or mask
// is required. Non-contiguous masks, prefixes out of range and zone ids are refused.
NetworkOrError ParseNetwork(std::string_view text, bool defaultToHost = false);

// Address and mask as two texts: a dotted mask (IPv4 only), or "/n" / "n".
NetworkOrError ParseAddressAndMask(std::string_view address, std::string_view mask);

IpNetwork NetworkOf(const IpAddress& address, int prefix);
IpAddress Netmask(Family family, int prefix);
IpAddress Wildcard(Family family, int prefix);
IpAddress LastAddress(const IpNetwork& network);
bool Contains(const IpNetwork& network, const IpAddress& address);
AddressCount AddressesIn(const IpNetwork& network); // 2^(bits - prefix)

// "a/p" with the address formatted as FormatAddress does.
std::string FormatNetwork(const IpNetwork& network);

// FormatNetwork into a buffer of at least kNetworkRoom bytes, without allocating; as with
// WriteAddress, bytes after the text may be overwritten.
inline constexpr int kNetworkRoom = kAddressRoom + 4;
char* WriteNetwork(const IpNetwork& network, char* out);

// The fewest blocks that cover first..last (both included) exactly, ascending, appended to `out`.
void AppendRangeAsNetworks(Family family, uint128 first, uint128 last, std::vector<IpNetwork>& out);

// What a block offers hosts. IPv4 up to /30: network+1 .. broadcast-1, 2^h - 2 hosts; /31: both
// addresses, no broadcast (RFC 3021); /32: the one address, no broadcast. IPv6: every address.
struct BlockHosts {
    IpAddress firstHost;
    IpAddress lastHost;
    std::optional<IpAddress> broadcast;
    AddressCount hosts;
};
BlockHosts DescribeHosts(const IpNetwork& network);

} // namespace quorvel
