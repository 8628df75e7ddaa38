/*
 * Runs FindPlanWarnings on small plans built by the shared fixture and compares its warnings in
 * the order they are returned. The cases cover IPv6 blocks that are not /64 and groups off a
 * hexadecimal-digit boundary, VLANs and names reused within one site, and a DHCP pool that covers
 * the gateway. ExpectWarnings checks only each warning's block and code. Message values are
 * checked separately.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "plan/PlanWarnings.h"

namespace quorvel {
namespace {

using test::Addr;
using test::Build;
using test::Net;

// The block is given as formatted network text, so it can be compared with FormatNetwork of the
// warning's block.
struct Expected {
    const char* block;
    ProblemCode code;
};

void ExpectWarnings(const Plan& plan, const std::vector<Expected>& expected)
{
    const auto warnings = FindPlanWarnings(plan);
    // The count is asserted first so that the loop never indexes past the end of the warnings.
    ASSERT_EQ(warnings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(FormatNetwork(warnings[k].block), expected[k].block) << k;
        EXPECT_EQ(warnings[k].problem.code, expected[k].code) << k;
    }
}

TEST(PlanWarnings, Ipv6BlocksAndGroups)
{
    using enum ProblemCode;
    // /64 LANs and a /127 link are fine; a named /80 and an allocated /62 are not; a group of a
    // /50 splits a hexadecimal digit, one of a /52 does not.
    const Plan plan = Build({{"2001:db8::/48", "campus"},
                             {"2001:db8::/50", "odd"},
                             {"2001:db8::/64", "lan"},
                             {"2001:db8:0:1::/80", "slice"},
                             {"2001:db8:4000::/52", "even"},
                             {"2001:db8:4000::/127", "link"},
                             {"2001:db8:5000::/62", "wide"}});
    // Prefix 50 is not a multiple of 4 but 52 is, so only the /50 group warns. The /80 and the
    // allocated /62 get the not-/64 warning, while the /64 and the /127 link get none.
    ExpectWarnings(plan, {{"2001:db8::/50", WarnIpv6GroupOffNibble},
                          {"2001:db8:0:1::/80", WarnIpv6NotSlash64},
                          {"2001:db8:5000::/62", WarnIpv6NotSlash64}});
}

TEST(PlanWarnings, VlansAndNamesPerRootOrGroup)
{
    using enum ProblemCode;
    // VLAN 10 with two names in one site is a mistake; the same VLAN 10 in another site is not,
    // nor is one name in two sites. "users" twice in the north site is.
    const Plan plan = Build({{"10.0.0.0/16", "campus"},
                             {"10.0.0.0/20", "north"},
                             {"10.0.0.0/24", "users", 10},
                             {"10.0.1.0/24", "voice", 10},
                             {"10.0.2.0/24", "users", 20},
                             {"10.0.16.0/20", "south"},
                             {"10.0.16.0/24", "users", 10},
                             {"10.0.17.0/24", "printers", 10},
                             {"10.0.18.0/24", "printers", 10}});
    ExpectWarnings(plan, {{"10.0.1.0/24", WarnVlanTwoNames},
                          {"10.0.2.0/24", WarnNameTwice},
                          {"10.0.17.0/24", WarnVlanTwoNames},
                          {"10.0.18.0/24", WarnNameTwice},
                          {"10.0.18.0/24", WarnVlanTwoNames}});
    const auto warnings = FindPlanWarnings(plan);
    // The VLAN warning's values are the VLAN, the later block and its name, then the earlier block
    // and its name.
    EXPECT_EQ(warnings[0].problem.values,
              (std::vector<std::string>{"10", "10.0.1.0/24", "voice", "10.0.0.0/24", "users"}));
    // The name warning's values are the name, the later block, then the earlier block that has the
    // same name.
    EXPECT_EQ(warnings[1].problem.values,
              (std::vector<std::string>{"users", "10.0.2.0/24", "10.0.0.0/24"}));
}

TEST(PlanWarnings, DhcpPoolOverTheGateway)
{
    struct Case {
        const char* block;
        std::optional<const char*> gateway;
        std::optional<std::pair<const char*, const char*>> range; // nothing: automatic
        bool warned;
    };
    // With no range the pool is automatic. A gateway at .9 lies below the automatic /24 pool and
    // gives no warning; .99 is the last address of the explicit range .1 to .99 and warns.
    const Case cases[] = {
        {"10.0.0.0/24", std::nullopt, std::nullopt, false},
        {"10.0.0.0/24", "10.0.0.20", std::nullopt, true}, // the automatic pool is .10 to .254
        {"10.0.0.0/24", "10.0.0.9", std::nullopt, false},
        {"10.0.0.0/24", std::nullopt, std::pair{"10.0.0.1", "10.0.0.99"}, true},
        {"10.0.0.0/24", "10.0.0.254", std::pair{"10.0.0.1", "10.0.0.99"}, false},
        {"10.0.0.0/24", "10.0.0.99", std::pair{"10.0.0.1", "10.0.0.99"}, true},
        {"2001:db8::/64", "2001:db8::8000:0:0:1", std::nullopt, true},
        {"2001:db8::/64", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Plan plan;
        BlockTags tags;
        tags.name = "lan";
        if (c.gateway) {
            tags.gateway = Addr(*c.gateway);
        }
        DhcpPool pool;
        // A pool is automatic exactly when the case gives no range; first and last are set only
        // for an explicit range.
        pool.automatic = !c.range;
        if (c.range) {
            pool.first = Addr(c.range->first);
            pool.last = Addr(c.range->second);
        }
        tags.dhcp = pool;
        // Each case builds a fresh plan holding only this block, so any warning comes from its own
        // tags.
        test::Put(plan, Net(c.block), tags);
        const auto warnings = FindPlanWarnings(plan);
        // A single block can give at most one warning here; the gateway, or "-", is printed to
        // tell the cases apart.
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.block << " " << c.gateway.value_or("-");
        if (c.warned && !warnings.empty()) {
            EXPECT_EQ(warnings[0].problem.code, ProblemCode::WarnDhcpHoldsGateway);
        }
    }
}

} // namespace
} // namespace quorvel
