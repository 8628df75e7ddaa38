#pragma once

#include <optional>
#include <string_view>

#include "address/IpNetwork.h"

namespace quorvel {

// One entry of the IANA special-purpose registries (or the catch-all "global").
struct SpecialPurpose {
    std::string_view key;   // stable, for scripts: "private", "shared", "loopback", "link-local",
                            // "multicast", "documentation", "benchmarking", "unique-local",
                            // "ipv4-mapped", "6to4", ..., "global"
    std::string_view label; // Chinese, for people
    std::string_view rfc;   // "RFC 1918", empty for "global"
};

// The most specific registry entry that holds the address.
const SpecialPurpose& ClassifyAddress(const IpAddress& address);

// Everything `info` shows about an address in its block.
struct AddressInfo {
    IpAddress address;
    IpNetwork network;
    IpAddress netmask;
    IpAddress wildcard;
    BlockHosts hosts;
    std::optional<char> addressClass; // 'A'..'E' for IPv4, nothing for IPv6
    const SpecialPurpose* kind = nullptr;
};

AddressInfo DescribeAddress(const AddressInNetwork& input);

} // namespace quorvel
