/*
 * Checks the IPv6 helpers. UniqueLocalPrefix puts fd before a five-byte global ID to form a /48.
 * NibbleSteps lists the four-bit prefix boundaries below a block. UnitCounts says how many blocks
 * of each step fit, and GroupedDecimal prints those counts with thousands separators.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "address/Nibbles.h"
#include "address/UniqueLocal.h"

namespace quorvel {
namespace {

using test::Net;

TEST(UniqueLocal, FdThenTheFortyBitGlobalId)
{
    EXPECT_EQ(FormatNetwork(UniqueLocalPrefix({0x12, 0x34, 0x56, 0x78, 0x9a})),
              "fd12:3456:789a::/48");
    EXPECT_EQ(FormatNetwork(UniqueLocalPrefix({0, 0, 0, 0, 0})), "fd00::/48");
    EXPECT_EQ(FormatNetwork(UniqueLocalPrefix({0xff, 0xff, 0xff, 0xff, 0xff})),
              "fdff:ffff:ffff::/48");
}

TEST(Nibbles, StepsAndCountsOfIpv6Blocks)
{
    struct Case {
        const char* block;
        std::vector<int> steps;
    };
    // Steps start at the next multiple of four above the prefix, so /46 begins at 48. Blocks
    // shorter than /64 stop at 64, while /64 and longer go on to 128. A /128 and an IPv4 block
    // give none.
    const Case cases[] = {
        {"2001:db8::/48", {52, 56, 60, 64}},
        {"2001:db8::/46", {48, 52, 56, 60, 64}},
        {"2001:db8::/62", {64}},
        {"2001:db8::/64", {68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128}},
        {"2001:db8::/126", {128}},
        {"2001:db8::/128", {}},
        {"10.0.0.0/8", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NibbleSteps(Net(c.block)), c.steps) << c.block;
    }
    // For a /48, each step s holds 2^(s−48) blocks: /56 gives 2^8 = 256, and /64 gives 2^16 =
    // 65,536.
    const auto counts = UnitCounts(Net("2001:db8::/48"));
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[1].prefix, 56);
    EXPECT_EQ(GroupedDecimal(counts[1].count), "256");
    EXPECT_EQ(counts[3].prefix, 64);
    EXPECT_EQ(GroupedDecimal(counts[3].count), "65,536");
    // The last step of ::/0 is /64, so there are 2^64 blocks, and all of its digits must come out.
    EXPECT_EQ(GroupedDecimal(UnitCounts(Net("::/0")).back().count), "18,446,744,073,709,551,616");
    // Separators start at four digits: 999 stays bare, and 1000 becomes 1,000.
    EXPECT_EQ(GroupedDecimal(AddressCount{999, false}), "999");
    EXPECT_EQ(GroupedDecimal(AddressCount{1000, false}), "1,000");
}

} // namespace
} // namespace quorvel
