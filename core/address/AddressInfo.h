#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "address/IpNetwork.h"

namespace quorvel {

// What an address is for, as the registries say; each program words it itself.
enum class AddressKind : std::uint8_t {
    Global,
    ThisNetwork,
    Unspecified,
    Private,
    Shared,
    Loopback,
    LinkLocal,
    IetfProtocol,
    ServiceContinuity,
    Dummy,
    PcpAnycast,
    TurnAnycast,
    Nat64Discovery,
    Documentation,
    MulticastDocumentation,
    As112,
    As112Delegation,
    Amt,
    SixToFourRelay,
    Benchmarking,
    Multicast,
    Reserved,
    Broadcast,
    Ipv4Mapped,
    Nat64,
    Nat64Local,
    Discard,
    Teredo,
    SrpAnycast,
    Orchid,
    OrchidV2,
    DroneRemoteId,
    SixToFour,
    Srv6Sid,
    UniqueLocal,
};

// One entry of the IANA special-purpose registries (or the catch-all "global").
struct SpecialPurpose {
    std::string_view key; // stable, for scripts: "private", "shared", "loopback", "link-local",
                          // "multicast", "documentation", "benchmarking", "unique-local",
                          // "ipv4-mapped", "6to4", ..., "global"
    AddressKind kind;
    std::string_view rfc; // "RFC 1918", empty for "global"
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
