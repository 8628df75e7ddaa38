#include "address/CloudReserve.h"

#include <array>

#include "classless/Vlsm.h"

namespace quorvel {

namespace {

// AWS and Azure keep the network address, the router, DNS and one for future use at the start
// and the broadcast address at the end; Google Cloud the network address and the gateway at the
// start, one for future use and the broadcast address at the end; Oracle Cloud the network
// address and the gateway, and the broadcast address. Every provider hands out IPv6 subnets of
// exactly a /64.
constexpr std::array<CloudProvider, 5> kProviders{{
    {CloudReserve::None, "none", "", 0, 0, 32, 128},
    {CloudReserve::Aws, "aws", "AWS", 4, 1, 28, 64},
    {CloudReserve::Azure, "azure", "Azure", 4, 1, 29, 64},
    {CloudReserve::Gcp, "gcp", "Google Cloud", 2, 2, 29, 64},
    {CloudReserve::Oci, "oci", "Oracle Cloud", 2, 1, 30, 64},
}};

} // namespace

std::span<const CloudProvider> CloudProviders()
{
    return kProviders;
}

const CloudProvider& ProviderOf(CloudReserve reserve)
{
    for (const CloudProvider& provider : kProviders) {
        if (provider.reserve == reserve) {
            return provider;
        }
    }
    return kProviders[0];
}

std::optional<CloudReserve> CloudReserveFromKey(std::string_view key)
{
    for (const CloudProvider& provider : kProviders) {
        if (provider.key == key) {
            return provider.reserve;
        }
    }
    return std::nullopt;
}

BlockHosts DescribeHosts(const IpNetwork& network, CloudReserve reserve)
{
    BlockHosts hosts = DescribeHosts(network);
    if (reserve == CloudReserve::None) {
        return hosts;
    }
    const CloudProvider& provider = ProviderOf(reserve);
    const unsigned kept = provider.keptAtStart + provider.keptAtEnd;
    const AddressCount size = AddressesIn(network);
    const uint128 last = LastAddress(network).value;
    if (size < AddressCount{kept + 1, false}) {
        // Nothing left to hand out: an empty range at the network address.
        hosts.firstHost = network.address;
        hosts.lastHost = network.address;
        hosts.hosts = {};
        return hosts;
    }
    hosts.firstHost = {network.address.family, network.address.value + provider.keptAtStart};
    hosts.lastHost = {network.address.family, last - provider.keptAtEnd};
    hosts.hosts = size - AddressCount{kept, false};
    return hosts;
}

std::optional<Problem> CheckCloudSubnet(const IpNetwork& network, CloudReserve reserve)
{
    const CloudProvider& provider = ProviderOf(reserve);
    const int longest =
        network.address.family == Family::V4 ? provider.longestPrefixV4 : provider.longestPrefixV6;
    if (network.prefix > longest) {
        std::string limit(1, '/');
        limit += std::to_string(longest);
        return Problem(ProblemCode::CloudSubnetTooSmall,
                       {FormatNetwork(network), std::string(provider.name), limit});
    }
    return std::nullopt;
}

std::optional<int> CloudPrefixForHosts(Family family, AddressCount hosts, CloudReserve reserve)
{
    if (reserve == CloudReserve::None) {
        return BlockPrefixForHosts(family, hosts);
    }
    const CloudProvider& provider = ProviderOf(reserve);
    const int bits = FamilyBits(family);
    const int longest = family == Family::V4 ? provider.longestPrefixV4 : provider.longestPrefixV6;
    const AddressCount kept{provider.keptAtStart + provider.keptAtEnd, false};
    for (int prefix = longest; prefix >= 0; --prefix) {
        const AddressCount size = PowerOfTwo(bits - prefix);
        if (!(size - kept < hosts)) {
            return prefix;
        }
    }
    return std::nullopt;
}

} // namespace quorvel
