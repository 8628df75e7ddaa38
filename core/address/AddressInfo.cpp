/*
 * Classifies an address against a fixed table of special-purpose blocks and gathers everything
 * shown about an address in its block. The named SpecialPurpose constants are the entries, and the
 * table rows point at them, so several blocks share one entry. Because the constants have static
 * storage, the reference ClassifyAddress returns and the pointer DescribeAddress stores outlive
 * the call. DescribeAddress combines that entry with the block's mask, wildcard and host range
 * and, for IPv4, the classful letter.
 */
#include "address/AddressInfo.h"

#include <array>
#include <cstdint>

namespace quorvel {
namespace {

// The answer for an address that no table row holds; ClassifyAddress starts from it, so every
// address gets some entry.
constexpr SpecialPurpose kGlobal{"global", AddressKind::Global, ""};

// The kinds, shared by the registry rows below so that every block of one kind yields the same
// entry (three private blocks, several documentation blocks, two AS112 blocks ...).
constexpr SpecialPurpose kThisNetwork{"this-network", AddressKind::ThisNetwork, "RFC 791"};
constexpr SpecialPurpose kUnspecified4{"unspecified", AddressKind::Unspecified, "RFC 1122"};
constexpr SpecialPurpose kPrivate{"private", AddressKind::Private, "RFC 1918"};
constexpr SpecialPurpose kShared{"shared", AddressKind::Shared, "RFC 6598"};
constexpr SpecialPurpose kLoopback4{"loopback", AddressKind::Loopback, "RFC 1122"};
constexpr SpecialPurpose kLinkLocal4{"link-local", AddressKind::LinkLocal, "RFC 3927"};
constexpr SpecialPurpose kIetf4{"ietf-protocol", AddressKind::IetfProtocol, "RFC 6890"};
constexpr SpecialPurpose kServiceContinuity{"ipv4-service-continuity",
                                            AddressKind::ServiceContinuity, "RFC 7335"};
constexpr SpecialPurpose kDummy4{"dummy", AddressKind::Dummy, "RFC 7600"};
constexpr SpecialPurpose kPcpAnycast{"pcp-anycast", AddressKind::PcpAnycast, "RFC 7723"};
constexpr SpecialPurpose kTurnAnycast{"turn-anycast", AddressKind::TurnAnycast, "RFC 8155"};
constexpr SpecialPurpose kNat64Discovery{"nat64-discovery", AddressKind::Nat64Discovery,
                                         "RFC 8880"};
constexpr SpecialPurpose kDocumentation4{"documentation", AddressKind::Documentation, "RFC 5737"};
constexpr SpecialPurpose kMulticastDocumentation{"documentation",
                                                 AddressKind::MulticastDocumentation, "RFC 5771"};
constexpr SpecialPurpose kAs112v4{"as112", AddressKind::As112, "RFC 7535"};
constexpr SpecialPurpose kAs112Delegation{"as112", AddressKind::As112Delegation, "RFC 7534"};
constexpr SpecialPurpose kAmt{"amt", AddressKind::Amt, "RFC 7450"};
constexpr SpecialPurpose k6to4Relay{"6to4-relay", AddressKind::SixToFourRelay, "RFC 7526"};
constexpr SpecialPurpose kBenchmarking4{"benchmarking", AddressKind::Benchmarking, "RFC 2544"};
constexpr SpecialPurpose kMulticast4{"multicast", AddressKind::Multicast, "RFC 5771"};
constexpr SpecialPurpose kReserved{"reserved", AddressKind::Reserved, "RFC 1112"};
constexpr SpecialPurpose kBroadcast{"broadcast", AddressKind::Broadcast, "RFC 919"};

// The IPv6-only entries follow. IPv6 rows also point at some constants above (PCP and TURN
// anycast, AMT, AS112 delegation) where both families share one entry.
constexpr SpecialPurpose kUnspecified6{"unspecified", AddressKind::Unspecified, "RFC 4291"};
constexpr SpecialPurpose kLoopback6{"loopback", AddressKind::Loopback, "RFC 4291"};
constexpr SpecialPurpose kMapped{"ipv4-mapped", AddressKind::Ipv4Mapped, "RFC 4291"};
constexpr SpecialPurpose kNat64{"nat64", AddressKind::Nat64, "RFC 6052"};
constexpr SpecialPurpose kNat64Local{"nat64-local", AddressKind::Nat64Local, "RFC 8215"};
constexpr SpecialPurpose kDiscard{"discard", AddressKind::Discard, "RFC 6666"};
constexpr SpecialPurpose kIetf6{"ietf-protocol", AddressKind::IetfProtocol, "RFC 2928"};
constexpr SpecialPurpose kTeredo{"teredo", AddressKind::Teredo, "RFC 4380"};
constexpr SpecialPurpose kSrpAnycast{"dns-sd-srp-anycast", AddressKind::SrpAnycast, "RFC 9665"};
constexpr SpecialPurpose kBenchmarking6{"benchmarking", AddressKind::Benchmarking, "RFC 5180"};
constexpr SpecialPurpose kAs112v6{"as112", AddressKind::As112, "RFC 7535"};
constexpr SpecialPurpose kOrchid{"orchid", AddressKind::Orchid, "RFC 4843"};
constexpr SpecialPurpose kOrchid2{"orchid-v2", AddressKind::OrchidV2, "RFC 7343"};
constexpr SpecialPurpose kDroneId{"drone-remote-id", AddressKind::DroneRemoteId, "RFC 9374"};
constexpr SpecialPurpose kDocumentation6{"documentation", AddressKind::Documentation, "RFC 3849"};
constexpr SpecialPurpose kDocumentation6b{"documentation", AddressKind::Documentation, "RFC 9637"};
constexpr SpecialPurpose k6to4{"6to4", AddressKind::SixToFour, "RFC 3056"};
constexpr SpecialPurpose kSrv6{"srv6-sid", AddressKind::Srv6Sid, "RFC 9602"};
constexpr SpecialPurpose kUniqueLocal{"unique-local", AddressKind::UniqueLocal, "RFC 4193"};
constexpr SpecialPurpose kLinkLocal6{"link-local", AddressKind::LinkLocal, "RFC 4291"};
constexpr SpecialPurpose kMulticast6{"multicast", AddressKind::Multicast, "RFC 4291"};

// One block of the table: the network as family, value and prefix length, and the entry it stands
// for. The pointer targets the constants above, so the whole table can be built at compile time.
struct RegistryRow {
    Family family;
    uint128 value;
    int prefix;
    const SpecialPurpose* kind;
};

// Packs four octets, most significant first. Each octet must be in 0..255, since a larger one
// would spill into the octet above. V4(192, 0, 0, 8) is 192 << 24 | 8.
constexpr uint128 V4(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return uint128{a << 24 | b << 16 | c << 8 | d};
}

// Builds an IPv6 value from up to eight 16-bit groups, leftmost first. Omitted trailing groups are
// zero, so V6(0x2001, 0xdb8) is 2001:db8:: with six zero groups after it. Each pass shifts the
// value up 16 bits, so after the eighth group the first sits in the top bits.
constexpr uint128 V6(std::uint16_t g0, std::uint16_t g1 = 0, std::uint16_t g2 = 0,
                     std::uint16_t g3 = 0, std::uint16_t g4 = 0, std::uint16_t g5 = 0,
                     std::uint16_t g6 = 0, std::uint16_t g7 = 0)
{
    uint128 value = 0;
    for (const std::uint16_t group : {g0, g1, g2, g3, g4, g5, g6, g7})
        value = value << 16 | group;
    return value;
}

// The IANA IPv4 and IPv6 Special-Purpose Address Registries, with the multicast blocks of the
// address architectures added. Blocks nest (192.0.0.0/24 holds 192.0.0.8/32): the longest
// prefix that holds an address is its kind.
constexpr auto kRegistry = std::to_array<RegistryRow>({
    {Family::V4, V4(0, 0, 0, 0), 8, &kThisNetwork},
    {Family::V4, V4(0, 0, 0, 0), 32, &kUnspecified4},
    {Family::V4, V4(10, 0, 0, 0), 8, &kPrivate},
    {Family::V4, V4(100, 64, 0, 0), 10, &kShared},
    {Family::V4, V4(127, 0, 0, 0), 8, &kLoopback4},
    {Family::V4, V4(169, 254, 0, 0), 16, &kLinkLocal4},
    {Family::V4, V4(172, 16, 0, 0), 12, &kPrivate},
    {Family::V4, V4(192, 0, 0, 0), 24, &kIetf4},
    {Family::V4, V4(192, 0, 0, 0), 29, &kServiceContinuity},
    {Family::V4, V4(192, 0, 0, 8), 32, &kDummy4},
    {Family::V4, V4(192, 0, 0, 9), 32, &kPcpAnycast},
    {Family::V4, V4(192, 0, 0, 10), 32, &kTurnAnycast},
    {Family::V4, V4(192, 0, 0, 170), 32, &kNat64Discovery},
    {Family::V4, V4(192, 0, 0, 171), 32, &kNat64Discovery},
    {Family::V4, V4(192, 0, 2, 0), 24, &kDocumentation4},
    {Family::V4, V4(192, 31, 196, 0), 24, &kAs112v4},
    {Family::V4, V4(192, 52, 193, 0), 24, &kAmt},
    {Family::V4, V4(192, 88, 99, 0), 24, &k6to4Relay},
    {Family::V4, V4(192, 168, 0, 0), 16, &kPrivate},
    {Family::V4, V4(192, 175, 48, 0), 24, &kAs112Delegation},
    {Family::V4, V4(198, 18, 0, 0), 15, &kBenchmarking4},
    {Family::V4, V4(198, 51, 100, 0), 24, &kDocumentation4},
    {Family::V4, V4(203, 0, 113, 0), 24, &kDocumentation4},
    {Family::V4, V4(224, 0, 0, 0), 4, &kMulticast4},
    {Family::V4, V4(233, 252, 0, 0), 24, &kMulticastDocumentation},
    {Family::V4, V4(240, 0, 0, 0), 4, &kReserved},
    {Family::V4, V4(255, 255, 255, 255), 32, &kBroadcast},

    {Family::V6, V6(0), 128, &kUnspecified6},
    {Family::V6, V6(0, 0, 0, 0, 0, 0, 0, 1), 128, &kLoopback6},
    {Family::V6, V6(0, 0, 0, 0, 0, 0xffff), 96, &kMapped},
    {Family::V6, V6(0x64, 0xff9b), 96, &kNat64},
    {Family::V6, V6(0x64, 0xff9b, 1), 48, &kNat64Local},
    {Family::V6, V6(0x100), 64, &kDiscard},
    {Family::V6, V6(0x2001), 23, &kIetf6},
    {Family::V6, V6(0x2001), 32, &kTeredo},
    {Family::V6, V6(0x2001, 1, 0, 0, 0, 0, 0, 1), 128, &kPcpAnycast},
    {Family::V6, V6(0x2001, 1, 0, 0, 0, 0, 0, 2), 128, &kTurnAnycast},
    {Family::V6, V6(0x2001, 1, 0, 0, 0, 0, 0, 3), 128, &kSrpAnycast},
    {Family::V6, V6(0x2001, 2), 48, &kBenchmarking6},
    {Family::V6, V6(0x2001, 3), 32, &kAmt},
    {Family::V6, V6(0x2001, 4, 0x112), 48, &kAs112v6},
    {Family::V6, V6(0x2001, 0x10), 28, &kOrchid},
    {Family::V6, V6(0x2001, 0x20), 28, &kOrchid2},
    {Family::V6, V6(0x2001, 0x30), 28, &kDroneId},
    {Family::V6, V6(0x2001, 0xdb8), 32, &kDocumentation6},
    {Family::V6, V6(0x2002), 16, &k6to4},
    {Family::V6, V6(0x2620, 0x4f, 0x8000), 48, &kAs112Delegation},
    {Family::V6, V6(0x3fff), 20, &kDocumentation6b},
    {Family::V6, V6(0x5f00), 16, &kSrv6},
    {Family::V6, V6(0xfc00), 7, &kUniqueLocal},
    {Family::V6, V6(0xfe80), 10, &kLinkLocal6},
    {Family::V6, V6(0xff00), 8, &kMulticast6},
});

std::optional<char> ClassOf(const IpAddress& address)
{
    if (address.family != Family::V4)
        return std::nullopt;
    const auto first = static_cast<unsigned>(address.value >> 24);
    if (first < 128)
        return 'A';
    if (first < 192)
        return 'B';
    if (first < 224)
        return 'C';
    if (first < 240)
        return 'D';
    return 'E';
}

} // namespace

const SpecialPurpose& ClassifyAddress(const IpAddress& address)
{
    // bestPrefix starts at -1, so a matching row of any length, even /0, beats the catch-all.
    const SpecialPurpose* best = &kGlobal;
    int bestPrefix = -1;
    // Every row is scanned rather than stopping at the first hit, because rows are not sorted by
    // prefix length and blocks nest.
    for (const RegistryRow& row : kRegistry) {
        if (row.prefix > bestPrefix && Contains({{row.family, row.value}, row.prefix}, address)) {
            best = row.kind;
            bestPrefix = row.prefix;
        }
    }
    return *best;
}

AddressInfo DescribeAddress(const AddressInNetwork& input)
{
    const Family family = input.network.address.family;
    return {input.address,
            input.network,
            Netmask(family, input.network.prefix),
            Wildcard(family, input.network.prefix),
            DescribeHosts(input.network),
            ClassOf(input.address),
            &ClassifyAddress(input.address)};
}

} // namespace quorvel
