// Subnets computed once with Python's ipaddress (subnets(new_prefix=...), and the network at
// base + (i << host bits) for the indexes too far along to list); prefixes for counts and hosts
// worked by hand (2^b >= count; 2^h - 2 >= hosts for IPv4, 2^h >= hosts and at least /64 for
// IPv6).

#include <gtest/gtest.h>

#include "ParsedText.h"
#include "WindowText.h"
#include "classless/CidrSplit.h"

namespace quorvel {
namespace {

// Selects which of the three split functions Split calls, and so whether SplitCase::value is read
// as a subnet count, a subnet prefix or a host count.
enum class By { Count, Prefix, Hosts };

// One row of the request table. The value is a uint128, so counts up to 2^128 - 1 can be written
// directly. The count is compared as decimal text because a plan's count can reach 2^128. A
// subnetPrefix of -1 means the call must return a Problem whose window text equals message.
struct SplitCase {
    const char* parent;
    By by;
    uint128 value;
    int subnetPrefix; // -1: refused with `message`
    const char* count;
    const char* message;
};

// Dispatches on c.by. For By::Prefix the value is narrowed to int, which holds every prefix used
// here (0 to 128). The final return is reached only if by holds a value outside the three
// enumerators.
SplitOrError Split(const SplitCase& c)
{
    switch (c.by) {
    case By::Count:
        return SplitByCount(Net(c.parent), c.value);
    case By::Prefix:
        return SplitByPrefix(Net(c.parent), static_cast<int>(c.value));
    case By::Hosts:
        return SplitByHosts(Net(c.parent), c.value);
    }
    return Problem();
}

class Splits : public testing::TestWithParam<SplitCase> {};

// Refused rows check only the message and stop. Accepted rows check the chosen prefix, the subnet
// count as decimal text, and that the plan keeps the parent network as parsed.
TEST_P(Splits, ChooseTheSubnetPrefix)
{
    const SplitCase& c = GetParam();
    const SplitOrError result = Split(c);
    if (c.subnetPrefix < 0) {
        ASSERT_TRUE(std::holds_alternative<Problem>(result));
        EXPECT_EQ(WindowText(std::get<Problem>(result)), c.message);
        return;
    }
    // gtest builds the streamed message only when the assertion fails, so std::get<Problem> runs
    // only when result really holds a Problem.
    ASSERT_TRUE(std::holds_alternative<SplitPlan>(result)) << WindowText(std::get<Problem>(result));
    const SplitPlan& plan = std::get<SplitPlan>(result);
    EXPECT_EQ(plan.subnetPrefix, c.subnetPrefix);
    EXPECT_EQ(ToDecimal(plan.count), c.count);
    EXPECT_EQ(plan.parent, Net(c.parent));
}

// A /64 holds 2^64 addresses, and IPv6 host counts stop at /64. So 2^64 hosts still give a /64
// (2^16 = 65536 of them in a /48), while 2^64 + 1 needs a /63 (2^15 = 32768).
constexpr uint128 kTwoTo64 = uint128{1} << 64;

// Traces for the IPv4 rows: 5 subnets of a /24 need b = 3 (2^3 = 8 >= 5), giving /27 with 8
// subnets, and 257 exceeds 2^8. 30 hosts need h = 5 (32 - 2 = 30), giving /27, while 31 need h =
// 6, giving /26. 1 or 2 hosts give /30, the smallest host subnet, so a /31 parent is refused. For
// ::/0, a count of 2^127 + 1 needs all 128 bits, giving /128 and a count of 2^128.
INSTANTIATE_TEST_SUITE_P(
    Requests, Splits,
    testing::Values(
        SplitCase{"192.168.1.0/24", By::Count, 5, 27, "8", ""},
        SplitCase{"192.168.1.0/24", By::Count, 8, 27, "8", ""},
        SplitCase{"192.168.1.0/24", By::Count, 1, 24, "1", ""},
        SplitCase{"192.168.1.0/24", By::Count, 256, 32, "256", ""},
        SplitCase{"192.168.1.0/24", By::Count, 257, -1, "", "/24 最多只能划分 256 个子网"},
        SplitCase{"192.168.1.0/24", By::Count, 0, -1, "", "子网数应至少为 1"},
        SplitCase{"10.0.0.0/8", By::Count, 16777216, 32, "16777216", ""},
        SplitCase{"::/0", By::Count, (uint128{1} << 127) + 1, 128,
                  "340282366920938463463374607431768211456", ""},
        SplitCase{"::/0", By::Count, ~uint128{0}, 128, "340282366920938463463374607431768211456",
                  ""},
        SplitCase{"192.168.1.0/24", By::Prefix, 27, 27, "8", ""},
        SplitCase{"192.168.1.0/24", By::Prefix, 24, 24, "1", ""},
        SplitCase{"192.168.1.0/24", By::Prefix, 23, -1, "", "子网前缀应在 24 到 32 之间"},
        SplitCase{"192.168.1.0/24", By::Prefix, 33, -1, "", "子网前缀应在 24 到 32 之间"},
        SplitCase{"2001:db8::/32", By::Prefix, 64, 64, "4294967296", ""},
        SplitCase{"2001:db8::/44", By::Prefix, 64, 64, "1048576", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 30, 27, "8", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 31, 26, "4", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 1, 30, "64", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 2, 30, "64", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 3, 29, "32", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 254, 24, "1", ""},
        SplitCase{"192.168.1.0/24", By::Hosts, 255, -1, "",
                  "/24 网络最多容纳 254 台主机，不足 255 台"},
        SplitCase{"192.168.1.0/24", By::Hosts, 0, -1, "", "主机数应至少为 1"},
        SplitCase{"10.0.0.4/31", By::Hosts, 1, -1, "",
                  "按主机数划分的子网至少为 /30，大于该网络 /31"},
        SplitCase{"0.0.0.0/0", By::Hosts, 4294967294u, 0, "1", ""},
        SplitCase{"0.0.0.0/0", By::Hosts, 4294967295u, -1, "",
                  "/0 网络最多容纳 4294967294 台主机，不足 4294967295 台"},
        SplitCase{"2001:db8::/48", By::Hosts, 100, 64, "65536", ""},
        SplitCase{"2001:db8::/48", By::Hosts, kTwoTo64, 64, "65536", ""},
        SplitCase{"2001:db8::/48", By::Hosts, kTwoTo64 + 1, 63, "32768", ""},
        SplitCase{"2001:db8::/96", By::Hosts, 1, -1, "",
                  "按主机数划分的子网至少为 /64，大于该网络 /96"}));

// ::/0 holds 2^128 addresses, one more than a uint128: as a count of subnets it means /128s, as
// hosts the whole space; an IPv4 network holds neither.
TEST(SplitTest, CountsReachTwoTo128)
{
    // PowerOfTwo(128) gives 2^128 as an AddressCount, a value a plain uint128 cannot hold.
    const AddressCount all = PowerOfTwo(128);
    const auto bySubnets = SplitByCount(Net("::/0"), all);
    ASSERT_TRUE(std::holds_alternative<SplitPlan>(bySubnets));
    EXPECT_EQ(std::get<SplitPlan>(bySubnets).subnetPrefix, 128);
    EXPECT_EQ(std::get<SplitPlan>(bySubnets).count, all);
    // As a host count, 2^128 fills ::/0 exactly, so the subnet is the parent itself: prefix 0, one
    // subnet.
    const auto byHosts = SplitByHosts(Net("::/0"), all);
    ASSERT_TRUE(std::holds_alternative<SplitPlan>(byHosts));
    EXPECT_EQ(std::get<SplitPlan>(byHosts).subnetPrefix, 0);
    EXPECT_EQ(ToDecimal(std::get<SplitPlan>(byHosts).count), "1");

    // ::/1 has 127 bits left to split, so it yields at most 2^127 subnets; asking for 2^128 is
    // refused and the message names that limit.
    const auto tooMany = SplitByCount(Net("::/1"), all);
    ASSERT_TRUE(std::holds_alternative<Problem>(tooMany));
    EXPECT_EQ(WindowText(std::get<Problem>(tooMany)),
              "/1 最多只能划分 170141183460469231731687303715884105728 个子网");
    // An IPv4 /0 holds 2^32 - 2 = 4294967294 hosts under the 2^h - 2 rule, so 2^128 is refused and
    // the message carries both numbers.
    const auto v4 = SplitByHosts(Net("0.0.0.0/0"), all);
    ASSERT_TRUE(std::holds_alternative<Problem>(v4));
    EXPECT_EQ(WindowText(std::get<Problem>(v4)),
              "/0 网络最多容纳 4294967294 台主机，不足 340282366920938463463374607431768211456 台");
}

// One indexing row: a parent split at subnetPrefix, an index into that split, and the expected
// text of the subnet at that index.
struct SubnetCase {
    const char* parent;
    int subnetPrefix;
    uint128 index;
    const char* subnet;
};

class Subnets : public testing::TestWithParam<SubnetCase> {};

TEST_P(Subnets, AreComputedFromTheirIndexAndFoundBack)
{
    const SubnetCase& c = GetParam();
    const auto result = SplitByPrefix(Net(c.parent), c.subnetPrefix);
    ASSERT_TRUE(std::holds_alternative<SplitPlan>(result));
    const SplitPlan& plan = std::get<SplitPlan>(result);
    const IpNetwork subnet = SplitSubnet(plan, c.index);
    EXPECT_EQ(FormatNetwork(subnet), c.subnet);
    EXPECT_EQ(SplitIndexOf(plan, subnet.address), c.index);
    EXPECT_EQ(SplitIndexOf(plan, LastAddress(subnet)), c.index);
}

// Rows include each split's last index: 7 for /27 in a /24, 2^24 - 1 for /32 in a /8, 2^20 - 1 for
// /64 in a /44, and ~0 for /128 in ::/0. They also include index 0 at prefix 0, where the subnet
// is the parent. 12345 is 0x3039, hence 2001:db8:0:3039::/64.
INSTANTIATE_TEST_SUITE_P(
    Indexes, Subnets,
    testing::Values(SubnetCase{"192.168.1.0/24", 27, 0, "192.168.1.0/27"},
                    SubnetCase{"192.168.1.0/24", 27, 5, "192.168.1.160/27"},
                    SubnetCase{"192.168.1.0/24", 27, 7, "192.168.1.224/27"},
                    SubnetCase{"10.0.0.0/8", 32, 16777215, "10.255.255.255/32"},
                    SubnetCase{"0.0.0.0/0", 0, 0, "0.0.0.0/0"},
                    SubnetCase{"2001:db8::/44", 64, 2, "2001:db8:0:2::/64"},
                    SubnetCase{"2001:db8::/44", 64, 12345, "2001:db8:0:3039::/64"},
                    SubnetCase{"2001:db8::/44", 64, 1048575, "2001:db8:f:ffff::/64"},
                    SubnetCase{"::/0", 0, 0, "::/0"}, SubnetCase{"::/0", 1, 1, "8000::/1"},
                    SubnetCase{"::/0", 128, ~uint128{0},
                               "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"}));

// In 2001:db8::/44, bits 44 to 63 are the last nibble of the third group plus the fourth group.
// For 2001:db8:a:bcde:1:: that is 0xabcde = 703710. 2001:db8:10:: differs within the first 44
// bits, so it is outside, and an IPv4 address never matches an IPv6 plan.
TEST(SplitIndexOfTest, FindsTheSubnetOfAnyAddressInTheParentOnly)
{
    const auto plan = std::get<SplitPlan>(SplitByPrefix(Net("2001:db8::/44"), 64));
    auto inside = ParseAddress("2001:db8:a:bcde:1::");
    EXPECT_EQ(SplitIndexOf(plan, std::get<IpAddress>(inside)), uint128{703710});
    auto outside = ParseAddress("2001:db8:10::");
    EXPECT_EQ(SplitIndexOf(plan, std::get<IpAddress>(outside)), std::nullopt);
    auto otherFamily = ParseAddress("10.0.0.1");
    EXPECT_EQ(SplitIndexOf(plan, std::get<IpAddress>(otherFamily)), std::nullopt);
}

} // namespace
} // namespace quorvel
