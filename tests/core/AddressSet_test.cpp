/*
 * Checks AddressSet's union, intersection, difference and block listing against a bitmap of a
 * 512-address window placed at four bases, two of them at the top of a family where computing last
 * + 1 would wrap. The fixture keeps the two sides in step: RandomSet sets each drawn range in a
 * Bitmap and hands the same ranges to FromRanges, while BitsOf and BitsOfNetworks read a set or
 * its blocks back into a Bitmap for comparison. Fixed cases then cover DualAddressSet keeping IPv4
 * and IPv6 apart, the exact size of a whole family, FromPackedIpv4 matching FromRanges, and
 * ForEachBlock at the family ends.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "sets/AddressSet.h"

namespace quorvel {
namespace {

// Sets drawn at random inside a window of 512 addresses, checked against a bitmap of the same
// window: the operations must agree with the bitmap address by address, and their results must
// be in normal form (sorted, disjoint, never touching).
constexpr int kWindow = 512;
using Bitmap = std::bitset<kWindow>;

// One window: name becomes the test-name suffix and the printed parameter, and every window offset
// from 0 to 511 is added to base.
struct Universe {
    const char* name;
    Family family;
    uint128 base;
};

// Lets gtest print the parameter by its name in failure messages rather than as raw bytes.
void PrintTo(const Universe& universe, std::ostream* os)
{
    *os << universe.name;
}

class AddressSetOracle : public testing::TestWithParam<Universe> {
protected:
    // A fixed seed makes every run draw the same sets, so a failing round can be reproduced.
    std::mt19937 random{20261213};

    // Draws zero to six ranges, possibly overlapping or out of order, and passes them unmerged so
    // that FromRanges has to normalise them; a draw of zero must give an empty set.
    AddressSet RandomSet(Bitmap& bits)
    {
        std::vector<AddressRange> ranges;
        const int count = std::uniform_int_distribution<int>(0, 6)(random);
        std::uniform_int_distribution<int> offset(0, kWindow - 1);
        for (int i = 0; i < count; ++i) {
            int a = offset(random);
            int b = offset(random);
            if (a > b) {
                std::swap(a, b);
            }
            // Mostly short ranges, so that sets have gaps, touching ranges and overlaps.
            b = std::min(b, a + std::uniform_int_distribution<int>(0, 80)(random));
            for (int k = a; k <= b; ++k) {
                bits.set(k);
            }
            // Offsets stay within 0..511, so at Ipv4Top, where base is 0xFFFFFE00, an offset of
            // 511 reaches 0xFFFFFFFF, the last IPv4 address.
            ranges.push_back({GetParam().base + a, GetParam().base + b});
        }
        return AddressSet::FromRanges(GetParam().family, ranges);
    }

    // Reads membership back through contains for each window address; this is enough because every
    // drawn range lies inside the window.
    Bitmap BitsOf(const AddressSet& set)
    {
        Bitmap bits;
        for (int k = 0; k < kWindow; ++k) {
            bits[k] = set.contains(GetParam().base + k);
        }
        return bits;
    }

    // Normal form requires at least one missing address between neighbours: [0,4] followed by
    // [5,9] fails because the two should have been merged into [0,9].
    static void ExpectNormal(const AddressSet& set)
    {
        const auto& r = set.ranges();
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_LE(r[i].first, r[i].last);
            if (i > 0) {
                EXPECT_GT(r[i].first, r[i - 1].last + 1) << "ranges " << i - 1 << " and " << i;
            }
        }
    }

    // Walks each block from its network address to LastAddress and stops on equality rather than a
    // <= bound, so a block ending at ~0 in IPv6 does not wrap; any address set twice shows that
    // blocks overlap.
    Bitmap BitsOfNetworks(const std::vector<IpNetwork>& networks)
    {
        Bitmap bits;
        for (const IpNetwork& n : networks) {
            for (uint128 a = n.address.value;; ++a) {
                // Assumes every block lies inside the window; an address outside it would give an
                // out-of-range bitset index.
                const auto k = static_cast<int>(a - GetParam().base);
                EXPECT_FALSE(bits[k]) << "blocks overlap";
                bits.set(k);
                if (a == LastAddress(n).value) {
                    break;
                }
            }
        }
        return bits;
    }
};

TEST_P(AddressSetOracle, OperationsAgreeWithABitmap)
{
    for (int round = 0; round < 400; ++round) {
        Bitmap bitsA, bitsB;
        const AddressSet a = RandomSet(bitsA);
        const AddressSet b = RandomSet(bitsB);
        ExpectNormal(a);
        ASSERT_EQ(BitsOf(a), bitsA);

        const AddressSet u = Union(a, b);
        const AddressSet i = Intersection(a, b);
        const AddressSet d = Difference(a, b);
        ExpectNormal(u);
        ExpectNormal(i);
        ExpectNormal(d);
        ASSERT_EQ(BitsOf(u), bitsA | bitsB) << "round " << round;
        ASSERT_EQ(BitsOf(i), bitsA & bitsB) << "round " << round;
        ASSERT_EQ(BitsOf(d), bitsA & ~bitsB) << "round " << round;
        // Inclusion-exclusion, |A ∪ B| = |A| + |B| - |A ∩ B|; reading only .low is enough because
        // no set here exceeds 512 addresses.
        EXPECT_EQ(u.size(), (AddressCount{bitsA.count() + bitsB.count() - i.size().low, false}));
    }
}

TEST_P(AddressSetOracle, NetworksAreTheFewestAlignedBlocksOfTheSet)
{
    for (int round = 0; round < 200; ++round) {
        Bitmap bits;
        const AddressSet set = RandomSet(bits);
        // Networks must cover exactly the set's addresses, which BitsOfNetworks checks, with no
        // overlap between blocks.
        const std::vector<IpNetwork> blocks = Networks(set);
        EXPECT_EQ(BitsOfNetworks(blocks), bits);
        // Minimal: no two neighbouring blocks could be joined into their parent.
        for (std::size_t k = 1; k < blocks.size(); ++k) {
            const IpNetwork& x = blocks[k - 1];
            const IpNetwork& y = blocks[k];
            const bool siblings =
                x.prefix == y.prefix && x.prefix > 0 &&
                NetworkOf(x.address, x.prefix - 1) == NetworkOf(y.address, y.prefix - 1);
            EXPECT_FALSE(siblings) << FormatNetwork(x) << " and " << FormatNetwork(y);
        }
    }
}

// The name lambda gives the test names the suffixes Ipv4, Ipv4Top, Ipv6 and Ipv6Top.
INSTANTIATE_TEST_SUITE_P(
    Windows, AddressSetOracle,
    testing::Values(Universe{"Ipv4", Family::V4, 0x0A000000u},
                    // The last 512 addresses of each family: a merge or a subtraction that
                    // computes last + 1 would wrap there.
                    Universe{"Ipv4Top", Family::V4, uint128{0xFFFFFFFFu} - (kWindow - 1)},
                    Universe{"Ipv6", Family::V6, uint128{0x20010DB8u} << 96},
                    Universe{"Ipv6Top", Family::V6, ~uint128{0} - (kWindow - 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Parses CIDR text; a failed parse records a test failure and returns a default IpNetwork so the
// test can continue.
IpNetwork Net(const char* text)
{
    const auto parsed = ParseNetwork(text);
    const auto* in = std::get_if<AddressInNetwork>(&parsed);
    EXPECT_NE(in, nullptr) << text;
    return in ? in->network : IpNetwork{};
}

// Formats blocks as text so that a mismatch prints readable networks.
std::vector<std::string> Texts(const std::vector<IpNetwork>& networks)
{
    std::vector<std::string> out;
    for (const IpNetwork& n : networks) {
        out.push_back(FormatNetwork(n));
    }
    return out;
}

TEST(AddressSet, EverythingExceptPrivateNetworksIsTheUsualAllowedIps)
{
    const DualAddressSet all = DualAddressSet::FromNetworks({Net("0.0.0.0/0"), Net("::/0")});
    const DualAddressSet except =
        DualAddressSet::FromNetworks({Net("10.0.0.0/8"), Net("192.168.0.0/16")});
    const std::vector<std::string> expected = {"0.0.0.0/5",
                                               "8.0.0.0/7",
                                               "11.0.0.0/8",
                                               "12.0.0.0/6",
                                               "16.0.0.0/4",
                                               "32.0.0.0/3",
                                               "64.0.0.0/2",
                                               "128.0.0.0/2",
                                               "192.0.0.0/9",
                                               "192.128.0.0/11",
                                               "192.160.0.0/13",
                                               "192.169.0.0/16",
                                               "192.170.0.0/15",
                                               "192.172.0.0/14",
                                               "192.176.0.0/12",
                                               "192.192.0.0/10",
                                               "193.0.0.0/8",
                                               "194.0.0.0/7",
                                               "196.0.0.0/6",
                                               "200.0.0.0/5",
                                               "208.0.0.0/4",
                                               "224.0.0.0/3",
                                               "::/0"};
    // The IPv4 blocks come before the IPv6 ones in the output of Networks.
    EXPECT_EQ(Texts(Networks(Difference(all, except))), expected);
}

TEST(AddressSet, OperationsKeepTheFamiliesApart)
{
    const DualAddressSet a =
        DualAddressSet::FromNetworks({Net("10.0.0.0/24"), Net("2001:db8::/64")});
    const DualAddressSet b = DualAddressSet::FromNetworks({Net("10.0.0.128/25"), Net("::/0")});
    EXPECT_EQ(Texts(Networks(Intersection(a, b))),
              (std::vector<std::string>{"10.0.0.128/25", "2001:db8::/64"}));
    EXPECT_EQ(Texts(Networks(Difference(a, b))), (std::vector<std::string>{"10.0.0.0/25"}));
    // A set of one family never takes addresses from the other.
    EXPECT_EQ(Union(a.v4, b.v6), a.v4);
    EXPECT_TRUE(Intersection(a.v4, b.v6).empty());
}

TEST(AddressSet, TheWholeFamilyHasItsExactSize)
{
    // 2^128 does not fit in 128 bits, so the size of the whole IPv6 family is compared with
    // PowerOfTwo(128) rather than an integer literal.
    EXPECT_EQ(AddressSet::FromNetworks(Family::V6, {Net("::/0")}).size(), PowerOfTwo(128));
    EXPECT_EQ(AddressSet::FromNetworks(Family::V4, {Net("0.0.0.0/0")}).size(), PowerOfTwo(32));
    // Reversed or out-of-family ranges are not addresses of the set.
    EXPECT_TRUE(AddressSet::FromRanges(Family::V4, {{5, 4}, {0, uint128{1} << 32}}).empty());
}

// Long IPv4 lists are gathered packed and sorted by a radix sort past a few thousand ranges: the
// set must be the one the general constructor makes, on both sides of that size and at the
// family's ends.
TEST(AddressSet, PackedIpv4ListsMakeTheSameSet)
{
    // Counts of 0, 7 and 50,000 fall on both sides of the size at which sorting switches methods.
    std::mt19937 random{13};
    for (const std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{50'000}}) {
        std::vector<AddressRange> ranges;
        PackedRanges packed;
        for (std::size_t k = 0; k < count; ++k) {
            // Shifting by a random amount spreads starts across all magnitudes, with many small
            // values, so that ranges overlap.
            const std::uint32_t first = random() >> (random() % 32);
            // About one range in three is a single address; the 32-bit sum can wrap past
            // 0xFFFFFFFF.
            const std::uint32_t last = first + (random() % 3 == 0 ? 0u : random() % 5000);
            ranges.push_back({first, last}); // a wrapped `last` is a reversed range, dropped
            // The packed form puts first in the high 32 bits and last in the low 32 bits.
            packed.push_back(std::uint64_t{first} << 32 | last);
        }
        // Each list also gets the top /24 and address 0, the two ends of the family.
        ranges.push_back({0xFFFFFF00u, 0xFFFFFFFFu});
        packed.push_back(std::uint64_t{0xFFFFFF00u} << 32 | 0xFFFFFFFFu);
        ranges.push_back({0, 0});
        packed.push_back(0);
        EXPECT_EQ(AddressSet::FromPackedIpv4(packed), AddressSet::FromRanges(Family::V4, ranges))
            << count << " ranges";
        // FromPackedIpv4 leaves the vector passed to it empty.
        EXPECT_TRUE(packed.empty());
    }
}

// The blocks are made one at a time at the ends of both families, where a block's size or its
// end address no longer fits the arithmetic of a smaller range.
TEST(AddressSet, BlocksOfRangesReachTheEndsOfTheFamilies)
{
    // Collects the blocks that ForEachBlock reports, in the order it reports them, as text.
    const auto blocks = [](Family family, uint128 first, uint128 last) {
        std::vector<IpNetwork> out;
        ForEachBlock(family, first, last, [&](const IpNetwork& n) { out.push_back(n); });
        return Texts(out);
    };
    EXPECT_EQ(blocks(Family::V4, 0, 0xFFFFFFFFu), (std::vector<std::string>{"0.0.0.0/0"}));
    EXPECT_EQ(blocks(Family::V4, 0xFFFFFFFFu, 0xFFFFFFFFu),
              (std::vector<std::string>{"255.255.255.255/32"}));
    // Trimming both ends forces 31 rising blocks from 1 (1/32, 2/31, … 2^30/2) and 31 falling
    // blocks ending at 0xFFFFFFFE/32, 62 in all; the IPv6 case gives 127 + 127 = 254 the same way.
    EXPECT_EQ(blocks(Family::V4, 1, 0xFFFFFFFEu).size(), 62u);
    EXPECT_EQ(blocks(Family::V6, 0, ~uint128{0}), (std::vector<std::string>{"::/0"}));
    EXPECT_EQ(blocks(Family::V6, ~uint128{0}, ~uint128{0}),
              (std::vector<std::string>{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"}));
    EXPECT_EQ(blocks(Family::V6, 1, ~uint128{0} - 1).size(), 254u);
    // The upper half of IPv6, from 2^127 to ~0, is one aligned /1.
    EXPECT_EQ(blocks(Family::V6, uint128{1} << 127, ~uint128{0}),
              (std::vector<std::string>{"8000::/1"}));
}

} // namespace
} // namespace quorvel
