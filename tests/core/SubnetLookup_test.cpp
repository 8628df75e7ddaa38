/*
 * Tests the lookups over a subnet list. DetailsOf gives one subnet's network, prefix, first and
 * last host, broadcast and usable host count. NetworkOf turns a list or a plan into a numeric
 * network. ContainingSubnet and LookupSubnet map an address, or a subnet number counted from 1,
 * back to a row, and LookupProblem explains a failed lookup. The numeric results are checked
 * against the list's own text on every row for many shapes. ParseDottedQuad reads decimal octets
 * only.
 */
#include <gtest/gtest.h>

#include <string>

#include "classful/Planner.h"
#include "classful/SubnetList.h"
#include "classful/SubnetLookup.h"

namespace quorvel {
namespace {

// One named row: the list, the index asked for, and the dotted values and host count expected. The
// name becomes the test's suffix.
struct DetailsCase {
    const char* name;
    SubnetList list;
    std::size_t index;
    const char* network;
    int prefix;
    const char* first;
    const char* last;
    const char* broadcast;
    std::uint32_t hosts;
};

class SubnetDetailsTest : public testing::TestWithParam<DetailsCase> {};

TEST_P(SubnetDetailsTest, GivesNetworkHostsAndBroadcast)
{
    const DetailsCase& c = GetParam();
    // d is empty when the list cannot be planned or when the index is past the end.
    const auto d = DetailsOf(c.list, c.index);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->index, c.index);
    EXPECT_EQ(d->count, c.list.size());
    EXPECT_EQ(DottedAddress(d->network), c.network);
    EXPECT_EQ(d->prefixLength, c.prefix);
    EXPECT_EQ(DottedAddress(d->firstHost), c.first);
    EXPECT_EQ(DottedAddress(d->lastHost), c.last);
    EXPECT_EQ(DottedAddress(d->broadcast), c.broadcast);
    EXPECT_EQ(d->hostCount, c.hosts);
}

// Three bits in class C give prefix 24 + 3 = 27, blocks of 32 and 30 usable hosts. Ten bits in
// class B give blocks of 64, so index 5 starts at 320, which is 1.64. A whole class A has 2^24 − 2
// = 16777214 hosts.
INSTANTIATE_TEST_SUITE_P(
    Edges, SubnetDetailsTest,
    testing::Values(
        DetailsCase{"FirstOfClassC", SubnetList("192", "168", "1", 8, 3), 0, "192.168.1.0", 27,
                    "192.168.1.1", "192.168.1.30", "192.168.1.31", 30},
        DetailsCase{"MiddleOfClassC", SubnetList("192", "168", "1", 8, 3), 2, "192.168.1.64", 27,
                    "192.168.1.65", "192.168.1.94", "192.168.1.95", 30},
        DetailsCase{"LastOfClassC", SubnetList("192", "168", "1", 8, 3), 7, "192.168.1.224", 27,
                    "192.168.1.225", "192.168.1.254", "192.168.1.255", 30},
        DetailsCase{"SmallestSubnets", SubnetList("223", "255", "255", 8, 6), 63, "223.255.255.252",
                    30, "223.255.255.253", "223.255.255.254", "223.255.255.255", 2},
        DetailsCase{"LastOfClassB", SubnetList("172", "16", "0", 16, 14), 16383, "172.16.255.252",
                    30, "172.16.255.253", "172.16.255.254", "172.16.255.255", 2},
        DetailsCase{"ClassBAcrossAnOctet", SubnetList("172", "16", "0", 16, 10), 5, "172.16.1.64",
                    26, "172.16.1.65", "172.16.1.126", "172.16.1.127", 62},
        DetailsCase{"FirstOfLargestPlan", SubnetList("10", "0", "0", 24, 22), 0, "10.0.0.0", 30,
                    "10.0.0.1", "10.0.0.2", "10.0.0.3", 2},
        DetailsCase{"LastOfLargestPlan", SubnetList("10", "0", "0", 24, 22), 4194303,
                    "10.255.255.252", 30, "10.255.255.253", "10.255.255.254", "10.255.255.255", 2},
        DetailsCase{"WholeClassA", SubnetList("10", "0", "0", 24, 0), 0, "10.0.0.0", 8, "10.0.0.1",
                    "10.255.255.254", "10.255.255.255", 16777214},
        // Typed leading zeros are read as decimal and shown without them.
        DetailsCase{"LeadingZeros", SubnetList("0192", "168", "001", 8, 2), 1, "192.168.1.64", 26,
                    "192.168.1.65", "192.168.1.126", "192.168.1.127", 62},
        // Class A uses only the first octet; whatever the other boxes hold is not looked at.
        DetailsCase{"ClassAIgnoresUnusedOctets", SubnetList("010", "999", "x", 24, 1), 1,
                    "10.128.0.0", 9, "10.128.0.1", "10.255.255.254", "10.255.255.255", 8388606}),
    [](const testing::TestParamInfo<DetailsCase>& info) { return std::string(info.param.name); });

// Details and lookups agree with the list line by line: the network is the line shown, and
// every address of the subnet, from network to broadcast, leads back to its row.
TEST(SubnetLookupTest, DetailsAndLookupAgreeWithTheListOnEveryRow)
{
    // Every shape leaves at least two host bits, so each subnet has a first host no later than its
    // last.
    const struct {
        int h;
        int b;
    } shapes[] = {{24, 0}, {24, 9}, {24, 14}, {16, 0}, {16, 7}, {16, 14}, {8, 0}, {8, 6}};
    for (const auto& s : shapes) {
        const SubnetList list("100", "200", "30", s.h, s.b);
        const auto network = NetworkOf(list);
        ASSERT_TRUE(network);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto d = DetailsOf(*network, i);
            ASSERT_TRUE(d);
            ASSERT_EQ(DottedAddress(d->network), list.line(i)) << "h=" << s.h << " b=" << s.b;
            ASSERT_LE(d->firstHost, d->lastHost);
            // Each of the four edge addresses of a subnet must lead back to that subnet's index.
            for (const std::uint32_t a : {d->network, d->firstHost, d->lastHost, d->broadcast})
                ASSERT_EQ(ContainingSubnet(*network, a), i) << DottedAddress(a);
        }
        // One past the last index gives no details.
        EXPECT_FALSE(DetailsOf(*network, list.size()));
    }
}

TEST(SubnetLookupTest, NetworkOfNeedsAPlannableList)
{
    // NetworkOf fails for an empty list and for an octet above 255 or not a number. It also fails
    // when the subnet bits leave fewer than two host bits.
    EXPECT_FALSE(NetworkOf(SubnetList()));
    EXPECT_FALSE(NetworkOf(SubnetList("192", "168", "256", 8, 2)));
    EXPECT_FALSE(NetworkOf(SubnetList("172", "x", "0", 16, 2)));
    // Fewer than two host bits leave no usable host.
    EXPECT_FALSE(NetworkOf(SubnetList("192", "168", "1", 8, 7)));
    EXPECT_FALSE(NetworkOf(SubnetList("192", "168", "1", 8, 8)));

    // The base reads the typed 016 as 16. This plan gives 1024 subnets, 10 bits, so the prefix is
    // 16 + 10 = 26.
    const auto plan = std::get<SubnetPlan>(PlanSubnets("172", "016", "5", "0", "600"));
    const auto network = NetworkOf(plan);
    ASSERT_TRUE(network);
    EXPECT_EQ(DottedAddress(network->base), "172.16.0.0");
    EXPECT_EQ(network->subnetCount(), 1024u);
    EXPECT_EQ(network->prefixLength(), 26);
}

TEST(SubnetLookupTest, ParseAddressTakesFourDecimalOctets)
{
    // Whitespace is allowed around the address but not inside it. Leading zeros are read as
    // decimal, so 070 is 70, which is 0x46.
    const struct {
        const char* text;
        std::optional<std::uint32_t> address;
    } cases[] = {
        {"0.0.0.0", 0u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {" 192.168.1.70\t", 0xC0A80146u},
        {"010.001.000.070", 0x0A010046u}, // decimal, not octal
        {"192.168.1", std::nullopt},
        {"192.168.1.1.1", std::nullopt},
        {"192.168..1", std::nullopt},
        {"192.168.1.", std::nullopt},
        {"192.168.1.256", std::nullopt},
        {"192.168.1.-1", std::nullopt},
        {"192.168. 1.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDottedQuad(c.text), c.address) << "[" << c.text << "]";
}

struct LookupCase {
    SubnetList list;
    const char* query;
    LookupResult::Kind kind;
    std::size_t index;
};

TEST(SubnetLookupTest, FindsTheSubnetOfAnAddressOrNumber)
{
    using Kind = LookupResult::Kind;
    const SubnetList c("192", "168", "1", 8, 3);
    const SubnetList a("010", "0", "0", 24, 22);
    const SubnetList b("172", "016", "0", 16, 14);
    // A query with dots is an address, and a bare number is a subnet number counted from 1, so 1
    // is index 0 and 8 is index 7. Zero, a number past the count, or a number too large to hold
    // gives NoSuchNumber. A minus sign or any other text gives NotUnderstood. An empty list
    // answers Outside to anything that reads.
    const LookupCase cases[] = {
        {c, "192.168.1.70", Kind::Found, 2},
        {c, "192.168.1.0", Kind::Found, 0},
        {c, "192.168.1.254", Kind::Found, 7}, // the network's last host
        {c, "192.168.1.255", Kind::Found, 7},
        {c, "192.168.001.070", Kind::Found, 2}, // 070 is seventy, in subnet 3, not octal 56
        {c, "192.168.2.1", Kind::Outside, 0},
        {c, "192.168.0.255", Kind::Outside, 0},
        {c, "10.0.0.1", Kind::Outside, 0},
        {c, "1", Kind::Found, 0},
        {c, " 8 ", Kind::Found, 7},
        {c, "003", Kind::Found, 2},
        {c, "0", Kind::NoSuchNumber, 0},
        {c, "9", Kind::NoSuchNumber, 0},
        {c, "99999999999999999999999", Kind::NoSuchNumber, 0},
        {c, "192.168.1.256", Kind::NotUnderstood, 0},
        {c, "192.168.1", Kind::NotUnderstood, 0},
        {c, "-1", Kind::NotUnderstood, 0},
        {c, "第3个", Kind::NotUnderstood, 0},
        {c, "", Kind::NotUnderstood, 0},
        {a, "10.0.0.3", Kind::Found, 0},
        {a, "10.255.255.254", Kind::Found, 4194303},
        {a, "4194304", Kind::Found, 4194303},
        {a, "4194305", Kind::NoSuchNumber, 0},
        {a, "11.0.0.0", Kind::Outside, 0},
        {a, "9.255.255.255", Kind::Outside, 0},
        {b, "172.16.255.255", Kind::Found, 16383},
        {b, "172.16.0.4", Kind::Found, 1},
        {b, "172.17.0.0", Kind::Outside, 0},
        {SubnetList(), "1.2.3.4", Kind::Outside, 0},
        {SubnetList(), "1", Kind::Outside, 0},
        {SubnetList(), "x", Kind::NotUnderstood, 0},
    };
    for (const auto& k : cases) {
        const LookupResult r = LookupSubnet(k.list, k.query);
        // The index is compared only for Found, because it carries no meaning otherwise.
        EXPECT_EQ(r.kind, k.kind) << "[" << k.query << "] in " << k.list.line(0);
        if (r.kind == Kind::Found) {
            EXPECT_EQ(r.index, k.index) << "[" << k.query << "] in " << k.list.line(0);
        }
    }
}

TEST(SubnetLookupTest, ProblemsSayWhyNothingWasFound)
{
    using Kind = LookupResult::Kind;
    const SubnetList list("192", "168", "1", 8, 3);
    // A found result gives the empty Problem. NoSuchNumber names the list's size, 8, as the
    // highest number allowed.
    EXPECT_EQ(LookupProblem({Kind::Found, 2}, list), Problem{});
    EXPECT_EQ(LookupProblem({Kind::Outside}, list), Problem{ProblemCode::AddressOutsidePlan});
    EXPECT_EQ(LookupProblem({Kind::NoSuchNumber}, list),
              (Problem{ProblemCode::NoSuchSubnetNumber, {"8"}}));
    EXPECT_EQ(LookupProblem({Kind::NotUnderstood}, list), Problem{ProblemCode::NotAddressOrNumber});
}

} // namespace
} // namespace quorvel
