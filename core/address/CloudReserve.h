#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "address/IpNetwork.h"
#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// What a cloud provider keeps in every subnet of a virtual network, and the smallest subnet it
// lets one create. The figures are the providers' own (their VPC or VNet documentation, cited in
// quorvel-cli(1)); they are kept here once, for the classless commands, VLSM and the plan window.
struct CloudProvider {
    CloudReserve reserve;
    std::string_view key;  // as typed on the command line and stored in a plan: "aws"
    std::string_view name; // as shown: "AWS"
    unsigned keptAtStart;  // the network address and the provider's own (router, DNS, ...)
    unsigned keptAtEnd;    // the broadcast address and any other the provider keeps
    int longestPrefixV4;   // the smallest IPv4 subnet allowed
    int longestPrefixV6;   // the smallest IPv6 subnet allowed
};

// Every provider, None ("none": nothing kept, any size) first.
std::span<const CloudProvider> CloudProviders();
const CloudProvider& ProviderOf(CloudReserve reserve);
std::optional<CloudReserve> CloudReserveFromKey(std::string_view key);

// The hosts a subnet offers in the provider's cloud: the addresses it keeps are left out at both
// ends. Without a provider, DescribeHosts. A block too small to hold any host has 0 hosts.
BlockHosts DescribeHosts(const IpNetwork& network, CloudReserve reserve);

// A subnet smaller than the provider allows: CloudSubnetTooSmall with the provider's limit.
std::optional<Problem> CheckCloudSubnet(const IpNetwork& network, CloudReserve reserve);

// The smallest block that holds `hosts` in the provider's cloud, never smaller than the provider
// allows; without a provider, BlockPrefixForHosts's rule. Nothing when no block of the family can.
std::optional<int> CloudPrefixForHosts(Family family, AddressCount hosts, CloudReserve reserve);

} // namespace quorvel
