/*
 * Exercises the cloud-provider reservation rules. CloudReserveFromKey turns a key into a
 * CloudReserve, and DescribeHosts reports a block's first and last usable host and the host count
 * under that reserve. CheckCloudSubnet refuses blocks below the provider's smallest allowed
 * prefix, and CloudPrefixForHosts picks the prefix for a host count. PlanVlsm takes an optional
 * reserve, so its allocations are sized and described with the provider's counts rather than the
 * plain 2^h - 2 rule.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "address/CloudReserve.h"
#include "classless/Vlsm.h"

namespace quorvel {
namespace {

using test::Net;

// Each provider on a /24 and on its smallest subnet: the hosts left after what it keeps, where
// they start and end, and the next longer prefix refused with the provider's limit.
TEST(CloudReserve, EachProviderOnASlash24AndOnItsSmallestSubnet)
{
    struct Case {
        const char* key;
        CloudReserve reserve;
        const char* first;
        const char* last;
        std::uint64_t hosts;
        const char* smallest;
        std::uint64_t smallestHosts;
        const char* tooSmall;
        const char* limit;
    };
    // Worked counts on a /24: AWS starts at .4 and ends at .254, giving 256 - 5 = 251, and a /28
    // leaves 16 - 5 = 11. GCP runs .2 to .253, giving 256 - 4 = 252, and a /29 leaves 4. OCI gives
    // 253 and a /30 leaves 1. With no reserve there are 254 hosts, and no block is refused, so
    // tooSmall is null.
    const Case cases[] = {
        {"aws", CloudReserve::Aws, "10.0.0.4", "10.0.0.254", 251, "10.0.0.0/28", 11, "10.0.0.0/29",
         "/28"},
        {"azure", CloudReserve::Azure, "10.0.0.4", "10.0.0.254", 251, "10.0.0.0/29", 3,
         "10.0.0.0/30", "/29"},
        {"gcp", CloudReserve::Gcp, "10.0.0.2", "10.0.0.253", 252, "10.0.0.0/29", 4, "10.0.0.0/30",
         "/29"},
        {"oci", CloudReserve::Oci, "10.0.0.2", "10.0.0.254", 253, "10.0.0.0/30", 1, "10.0.0.0/31",
         "/30"},
        {"none", CloudReserve::None, "10.0.0.1", "10.0.0.254", 254, "10.0.0.0/32", 1, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(CloudReserveFromKey(c.key), c.reserve);
        const BlockHosts hosts = DescribeHosts(Net("10.0.0.0/24"), c.reserve);
        EXPECT_EQ(FormatAddress(hosts.firstHost), c.first);
        EXPECT_EQ(FormatAddress(hosts.lastHost), c.last);
        EXPECT_EQ(hosts.hosts, (AddressCount{c.hosts, false}));
        EXPECT_EQ(DescribeHosts(Net(c.smallest), c.reserve).hosts,
                  (AddressCount{c.smallestHosts, false}));
        // CheckCloudSubnet gives an empty optional for an allowed block. values.at(2) throws,
        // failing the test, if a refusal carries fewer than three values.
        EXPECT_FALSE(CheckCloudSubnet(Net(c.smallest), c.reserve));
        if (c.tooSmall) {
            const auto refused = CheckCloudSubnet(Net(c.tooSmall), c.reserve);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->code, ProblemCode::CloudSubnetTooSmall);
            EXPECT_EQ(refused->values.at(2), c.limit);
        }
    }
    // Keys match exactly: the upper-case "AWS" and an unknown provider both give no reserve.
    EXPECT_FALSE(CloudReserveFromKey("AWS"));
    EXPECT_FALSE(CloudReserveFromKey("ibm"));
}

TEST(CloudReserve, HostsGiveTheSmallestBlockTheProviderAllows)
{
    struct Case {
        CloudReserve reserve;
        std::uint64_t hosts;
        int prefix;
    };
    // AWS keeps 5 addresses, so 11 hosts fit a /28 but 12 need a /27, and 251 fit a /24 but 252
    // need a /23. Even 1 host gets a /28, the smallest AWS allows. GCP keeps 4, so 4 fit a /29 and
    // 5 need a /28. With no reserve the 2^h - 2 rule holds: 2 hosts give /30, 3 give /29.
    const Case cases[] = {
        {CloudReserve::Aws, 1, 28},   {CloudReserve::Aws, 11, 28},  {CloudReserve::Aws, 12, 27},
        {CloudReserve::Aws, 251, 24}, {CloudReserve::Aws, 252, 23}, {CloudReserve::Gcp, 4, 29},
        {CloudReserve::Gcp, 5, 28},   {CloudReserve::Oci, 1, 30},   {CloudReserve::Oci, 2, 29},
        {CloudReserve::None, 2, 30},  {CloudReserve::None, 3, 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloudPrefixForHosts(Family::V4, {c.hosts, false}, c.reserve), c.prefix)
            << ProviderOf(c.reserve).key << " " << c.hosts;
    }
    // For IPv6 the prefix chosen here is /64 for 10 hosts under Azure.
    EXPECT_EQ(CloudPrefixForHosts(Family::V6, {10, false}, CloudReserve::Azure), 64);
}

// VLSM counts hosts as the provider leaves them: 12 hosts need a /27 in AWS where a /28 would do
// on premises.
TEST(CloudReserve, VlsmPlacesRequirementsWithTheProvidersCounts)
{
    // Without a reserve, web (12 hosts) fits a /28 of 14 and db a /30 right after it at .16. Under
    // AWS, web needs a /27 (32 - 5 = 27 hosts, first at .4), and db needs AWS's minimum /28 (11
    // hosts), placed at .32 after the /27.
    const std::vector<Requirement> needs{{"web", {12, false}}, {"db", {2, false}}};
    const VlsmResult plain = PlanVlsm(Net("10.0.0.0/24"), needs);
    const VlsmResult aws = PlanVlsm(Net("10.0.0.0/24"), needs, CloudReserve::Aws);
    ASSERT_TRUE(std::holds_alternative<VlsmPlan>(plain));
    ASSERT_TRUE(std::holds_alternative<VlsmPlan>(aws));
    const auto& p = std::get<VlsmPlan>(plain).allocations;
    const auto& a = std::get<VlsmPlan>(aws).allocations;
    EXPECT_EQ(FormatNetwork(p[0].network), "10.0.0.0/28");
    EXPECT_EQ(FormatNetwork(p[1].network), "10.0.0.16/30");
    EXPECT_EQ(FormatNetwork(a[0].network), "10.0.0.0/27");
    EXPECT_EQ(a[0].hosts.hosts, (AddressCount{27, false}));
    EXPECT_EQ(FormatAddress(a[0].hosts.firstHost), "10.0.0.4");
    EXPECT_EQ(FormatNetwork(a[1].network), "10.0.0.32/28");
    EXPECT_EQ(a[1].hosts.hosts, (AddressCount{11, false}));
}

} // namespace
} // namespace quorvel
