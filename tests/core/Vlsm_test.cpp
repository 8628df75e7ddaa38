// Plans worked by hand: each block is the smallest power of two that holds the hosts (plus
// network and broadcast in IPv4, never below /64 in IPv6), placed largest first from the
// parent's start; the free lists checked with Python's ipaddress.summarize_address_range.

#include <gtest/gtest.h>

#include "ParsedText.h"
#include "WindowText.h"
#include "classless/Vlsm.h"

namespace quorvel {
namespace {

// One allocation rendered as text, so that a whole plan compares against a table written out by
// hand. The defaulted == compares every field, and operator<< lets gtest print a row that differs.
struct Row {
    std::string name;
    std::string network;
    std::string firstHost;
    std::string lastHost;
    std::string broadcast;
    std::string hosts;

    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row)
    {
        return out << row.name << ' ' << row.network << ' ' << row.firstHost << '-' << row.lastHost
                   << ' ' << row.broadcast << ' ' << row.hosts;
    }
};

// Rows follow plan.allocations in placement order and take each name through the allocation's
// index into requirements. The vector given to PlanVlsm must therefore be the one passed here.
std::vector<Row> Rows(const VlsmPlan& plan, const std::vector<Requirement>& requirements)
{
    std::vector<Row> rows;
    for (const Allocation& a : plan.allocations)
        rows.push_back({requirements[a.requirement].name, FormatNetwork(a.network),
                        FormatAddress(a.hosts.firstHost), FormatAddress(a.hosts.lastHost),
                        a.hosts.broadcast ? FormatAddress(*a.hosts.broadcast) : "",
                        ToDecimal(a.hosts.hosts)});
    return rows;
}

std::vector<std::string> Texts(const std::vector<IpNetwork>& networks)
{
    std::vector<std::string> texts;
    for (const IpNetwork& network : networks)
        texts.push_back(FormatNetwork(network));
    return texts;
}

// On a shortfall or a Problem this records a non-fatal failure and returns an empty plan. The
// checks that follow then fail on the empty plan rather than std::get throwing.
VlsmPlan PlanOf(const VlsmResult& result)
{
    if (!std::holds_alternative<VlsmPlan>(result)) {
        ADD_FAILURE() << "no plan";
        return {};
    }
    return std::get<VlsmPlan>(result);
}

TEST(BlockPrefixForHostsTest, GivesTheSmallestBlockThatHoldsTheHosts)
{
    // IPv4 needs hosts + 2 addresses, rounded up to a power of two. So 3 hosts need 5, giving 8
    // and /29; 62 hosts need 64, giving /26; 63 hosts need 65, giving 128 and /25. 4294967294
    // hosts plus 2 is 2^32, which is /0, and one more host fits nowhere. IPv6 adds nothing and
    // never goes below /64, so 2^64 + 1 hosts need 2^65, which is /63.
    const std::tuple<Family, uint128, std::optional<int>> cases[] = {
        {Family::V4, 1, 30},
        {Family::V4, 2, 30},
        {Family::V4, 3, 29},
        {Family::V4, 6, 29},
        {Family::V4, 7, 28},
        {Family::V4, 62, 26},
        {Family::V4, 63, 25},
        {Family::V4, 4294967294u, 0},
        {Family::V4, 4294967295u, std::nullopt},
        {Family::V6, 1, 64},
        {Family::V6, uint128{1} << 64, 64},
        {Family::V6, (uint128{1} << 64) + 1, 63},
        {Family::V6, ~uint128{0}, 0}};
    for (const auto& [family, hosts, prefix] : cases)
        EXPECT_EQ(BlockPrefixForHosts(family, hosts), prefix)
            << static_cast<unsigned long long>(hosts);
}

TEST(PlanVlsmTest, PlacesLargestFirstAtTheLowestFreeAddress)
{
    // Sorted by size: IT needs 102 addresses, a /25 at .0. 销售部 takes a /26 at .128, 人事部 a /27 at
    // .192, 实验室 a /28 at .224 and 管理 a /30 at .240.
    const std::vector<Requirement> requirements = {
        {"销售部", 50}, {"人事部", 20}, {"IT", 100}, {"管理", 2}, {"实验室", 10}};
    const VlsmPlan plan = PlanOf(PlanVlsm(Net("192.168.10.0/24"), requirements));
    EXPECT_EQ(Rows(plan, requirements),
              (std::vector<Row>{{"IT", "192.168.10.0/25", "192.168.10.1", "192.168.10.126",
                                 "192.168.10.127", "126"},
                                {"销售部", "192.168.10.128/26", "192.168.10.129", "192.168.10.190",
                                 "192.168.10.191", "62"},
                                {"人事部", "192.168.10.192/27", "192.168.10.193", "192.168.10.222",
                                 "192.168.10.223", "30"},
                                {"实验室", "192.168.10.224/28", "192.168.10.225", "192.168.10.238",
                                 "192.168.10.239", "14"},
                                {"管理", "192.168.10.240/30", "192.168.10.241", "192.168.10.242",
                                 "192.168.10.243", "2"}}));
    // Used is 128 + 64 + 32 + 16 + 4 = 244 and unused is 12. The rest of the /24 is listed as the
    // aligned blocks .244/30 (4 addresses) and .248/29 (8 addresses).
    EXPECT_EQ(Texts(plan.free),
              (std::vector<std::string>{"192.168.10.244/30", "192.168.10.248/29"}));
    EXPECT_EQ(ToDecimal(plan.used), "244");
    EXPECT_EQ(ToDecimal(plan.unused), "12");
    EXPECT_EQ(plan.parent, Net("192.168.10.0/24"));
}

TEST(PlanVlsmTest, KeepsTiesInInputOrderAndCanFillTheParentExactly)
{
    // Both requirements need a /27, so input order breaks the tie: B, index 0, goes at .0 and A at
    // .32. Together they fill the /26, so nothing is free.
    const std::vector<Requirement> requirements = {{"B", 20}, {"A", 30}};
    const VlsmPlan plan = PlanOf(PlanVlsm(Net("10.0.0.0/26"), requirements));
    ASSERT_EQ(plan.allocations.size(), 2u);
    EXPECT_EQ(plan.allocations[0].requirement, 0u);
    EXPECT_EQ(FormatNetwork(plan.allocations[0].network), "10.0.0.0/27");
    EXPECT_EQ(plan.allocations[1].requirement, 1u);
    EXPECT_EQ(FormatNetwork(plan.allocations[1].network), "10.0.0.32/27");
    EXPECT_TRUE(plan.free.empty());
    EXPECT_EQ(ToDecimal(plan.used), "64");
    EXPECT_EQ(ToDecimal(plan.unused), "0");
}

// A row gives the parent, the requirements, the input index of the first one that finds no room,
// and how many addresses are missing. The missing count is every block's size added up, less the
// parent's size. In the third row the /22 and the /30 make 1024 + 4, less 256, which is 772. In
// the last row two /0 blocks make 2^129 − 2^128 = 2^128.
struct ShortfallCase {
    const char* parent;
    std::vector<Requirement> requirements;
    std::size_t requirement;
    const char* missing;
};

class Shortfalls : public testing::TestWithParam<ShortfallCase> {};

// The index is in input order, not placement order: in the fourth row, 管理 is index 3.
TEST_P(Shortfalls, NameTheFirstRequirementWithoutRoomAndTheMissingAddresses)
{
    const ShortfallCase& c = GetParam();
    const VlsmResult result = PlanVlsm(Net(c.parent), c.requirements);
    ASSERT_TRUE(std::holds_alternative<VlsmShortfall>(result));
    const auto& shortfall = std::get<VlsmShortfall>(result);
    EXPECT_EQ(shortfall.requirement, c.requirement);
    EXPECT_EQ(ToDecimal(shortfall.missing), c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    TooMuch, Shortfalls,
    testing::Values(
        // One host more than a /24 holds.
        ShortfallCase{"192.168.1.0/24", {{"all", 255}}, 0, "256"},
        // 64 + 64 fill the /25; the /30 finds no room.
        ShortfallCase{"10.0.0.0/25", {{"a", 60}, {"b", 2}, {"c", 60}}, 1, "4"},
        // Placed first, the /22 is the one without room, though the /30 would have fitted.
        ShortfallCase{"192.168.1.0/24", {{"small", 2}, {"huge", 1000}}, 1, "772"},
        ShortfallCase{"192.168.10.0/24",
                      {{"销售部", 50}, {"人事部", 20}, {"IT", 100}, {"管理", 2}, {"实验室", 20}},
                      3,
                      "4"},
        ShortfallCase{"2001:db8::/64", {{"a", 1}, {"b", 1}}, 1, "18446744073709551616"},
        // Two ::/0 blocks: the sum passes 2^128 and must not wrap round to "fits".
        ShortfallCase{"::/0",
                      {{"a", (uint128{1} << 127) + 1}, {"b", (uint128{1} << 127) + 1}},
                      1,
                      "340282366920938463463374607431768211456"}));

TEST(PlanVlsmTest, PlansIpv6InLanSizedBlocks)
{
    // c needs 2^64 + 1 addresses, so it takes a /63 first. a and b each take a whole /64 though
    // they need far less. Together they use 2^65 + 2^64 + 2^64 = 2^66, which is all of the /62.
    const std::vector<Requirement> requirements = {
        {"a", 10}, {"b", 300}, {"c", (uint128{1} << 64) + 1}};
    const VlsmPlan plan = PlanOf(PlanVlsm(Net("2001:db8::/62"), requirements));
    ASSERT_EQ(plan.allocations.size(), 3u);
    EXPECT_EQ(FormatNetwork(plan.allocations[0].network), "2001:db8::/63");
    EXPECT_EQ(plan.allocations[0].requirement, 2u);
    EXPECT_EQ(FormatNetwork(plan.allocations[1].network), "2001:db8:0:2::/64");
    EXPECT_EQ(FormatNetwork(plan.allocations[2].network), "2001:db8:0:3::/64");
    EXPECT_FALSE(plan.allocations[2].hosts.broadcast);
    EXPECT_TRUE(plan.free.empty());
    EXPECT_EQ(ToDecimal(plan.used), "73786976294838206464");

    const std::vector<Requirement> one = {{"a", 10}};
    // One /64 taken from a /60 leaves 15 /64s' worth of space. It is listed in address order as
    // aligned blocks of 1, 2, 4 and 8 /64s.
    const VlsmPlan spare = PlanOf(PlanVlsm(Net("2001:db8::/60"), one));
    EXPECT_EQ(Texts(spare.free),
              (std::vector<std::string>{"2001:db8:0:1::/64", "2001:db8:0:2::/63",
                                        "2001:db8:0:4::/62", "2001:db8:0:8::/61"}));

    // 2^128 − 1 hosts need all of ::/0, and used must come to exactly 2^128, one more than the
    // host count.
    const std::vector<Requirement> everything = {{"all", ~uint128{0}}};
    const VlsmPlan whole = PlanOf(PlanVlsm(Net("::/0"), everything));
    EXPECT_EQ(FormatNetwork(whole.allocations.at(0).network), "::/0");
    EXPECT_EQ(whole.used, PowerOfTwo(128));
    EXPECT_EQ(ToDecimal(whole.unused), "0");

    // Every address of ::/0 as hosts: exactly the whole space; a host more than half of it
    // and another block do not fit.
    const std::vector<Requirement> allOfIt = {{"all", PowerOfTwo(128)}};
    EXPECT_EQ(FormatNetwork(PlanOf(PlanVlsm(Net("::/0"), allOfIt)).allocations.at(0).network),
              "::/0");
    // 2^128 hosts already fill ::/0, so the second requirement, even with one host, is the
    // shortfall.
    const std::vector<Requirement> tooMuch = {{"all", PowerOfTwo(128)}, {"one", 1}};
    const VlsmResult over = PlanVlsm(Net("::/0"), tooMuch);
    ASSERT_TRUE(std::holds_alternative<VlsmShortfall>(over));
    EXPECT_EQ(std::get<VlsmShortfall>(over).requirement, 1u);
    // For IPv6, 2^128 hosts fit a /0. For IPv4 no prefix holds them, which gives nullopt.
    EXPECT_EQ(BlockPrefixForHosts(Family::V6, PowerOfTwo(128)), 0);
    EXPECT_EQ(BlockPrefixForHosts(Family::V4, PowerOfTwo(128)), std::nullopt);
}

TEST(PlanVlsmTest, RefusesRequirementsThatCannotBePlanned)
{
    // Each of these is refused as a Problem: an empty list, a zero host count named with its
    // requirement, and 2^32 hosts, more than IPv4 has even before network and broadcast are added.
    const std::pair<std::vector<Requirement>, const char*> cases[] = {
        {{}, "请至少填写一项需求"},
        {{{"a", 5}, {"b", 0}}, "“b”的主机数应至少为 1"},
        {{{"big", uint128{1} << 32}}, "“big”的主机数超出 IPv4 地址总数"}};
    for (const auto& [requirements, message] : cases) {
        const VlsmResult result = PlanVlsm(Net("10.0.0.0/8"), requirements);
        ASSERT_TRUE(std::holds_alternative<Problem>(result)) << message;
        EXPECT_EQ(WindowText(std::get<Problem>(result)), message);
    }
}

} // namespace
} // namespace quorvel
