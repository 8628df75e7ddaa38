// Expected lists computed once with Python's ipaddress.collapse_addresses; supernets and extra
// counts worked from the common prefix of the lowest and highest address. A random case is
// checked against a bitmap of every address of a small parent.

#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "ParsedText.h"
#include "WindowText.h"
#include "address/WideBits.h"
#include "classless/Summarize.h"
#include "sets/AddressSet.h"

namespace quorvel {
namespace {

// A bare address stands for the block of that one address.
IpNetwork Block(std::string_view text)
{
    // Only the network part of the parsed result is kept, and the test text must parse.
    return ParsedNetwork(text, true).network;
}

// One row: the input texts, the merged blocks in ascending order, the smallest block holding them
// all, and how many addresses that block has beyond the union, written in decimal.
struct SummaryCase {
    std::vector<const char*> input;
    std::vector<std::string> networks;
    const char* supernet;
    const char* extra;
};

class Summaries : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, MergeIntoTheFewestBlocks)
{
    const SummaryCase& c = GetParam();
    std::vector<IpNetwork> input;
    for (const char* text : c.input)
        input.push_back(Block(text));
    const SummaryOrError result = Summarize(input);
    // Summarize gives either a Summary or a Problem. On failure, the Problem's window text is
    // shown.
    ASSERT_TRUE(std::holds_alternative<Summary>(result)) << WindowText(std::get<Problem>(result));
    const Summary& summary = std::get<Summary>(result);
    std::vector<std::string> networks;
    for (const IpNetwork& network : summary.networks)
        networks.push_back(FormatNetwork(network));
    EXPECT_EQ(networks, c.networks);
    EXPECT_EQ(FormatNetwork(summary.supernet), c.supernet);
    EXPECT_EQ(ToDecimal(summary.extra), c.extra);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Summaries,
    testing::Values(SummaryCase{{"192.168.3.128/25", "192.168.1.0/24", "192.168.0.0/24",
                                 "192.168.3.0/25", "192.168.2.0/24"},
                                {"192.168.0.0/22"},
                                "192.168.0.0/22",
                                "0"},
                    SummaryCase{{"10.0.0.0/24", "10.0.0.0/8", "10.1.2.3", "10.1.2.3/32"},
                                {"10.0.0.0/8"},
                                "10.0.0.0/8",
                                "0"},
                    // A host address with a prefix stands for its block.
                    SummaryCase{
                        {"10.0.0.1/32", "10.0.0.3/31", "10.0.0.0", "10.0.0.4/30", "10.0.0.9"},
                        {"10.0.0.0/29", "10.0.0.9/32"},
                        "10.0.0.0/28",
                        "7"},
                    SummaryCase{{"172.20.0.0/16", "172.16.0.0/16"},
                                {"172.16.0.0/16", "172.20.0.0/16"},
                                "172.16.0.0/13",
                                "393216"},
                    SummaryCase{{"128.0.0.0/1", "0.0.0.0/1"}, {"0.0.0.0/0"}, "0.0.0.0/0", "0"},
                    SummaryCase{{"255.255.255.255", "255.255.255.254"},
                                {"255.255.255.254/31"},
                                "255.255.255.254/31",
                                "0"},
                    SummaryCase{{"0.0.0.0", "255.255.255.255"},
                                {"0.0.0.0/32", "255.255.255.255/32"},
                                "0.0.0.0/0",
                                "4294967294"},
                    SummaryCase{{"5.5.5.5"}, {"5.5.5.5/32"}, "5.5.5.5/32", "0"},
                    SummaryCase{{"2001:db8::/33", "2001:db8:8000::/33", "2001:db8:1::1/128"},
                                {"2001:db8::/32"},
                                "2001:db8::/32",
                                "0"},
                    SummaryCase{{"8000::/1", "::/1"}, {"::/0"}, "::/0", "0"},
                    SummaryCase{{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::"},
                                {"::/128", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"},
                                "::/0",
                                "340282366920938463463374607431768211454"},
                    SummaryCase{{"2001:db8:0:2::/64", "2001:db8::/64"},
                                {"2001:db8::/64", "2001:db8:0:2::/64"},
                                "2001:db8::/62",
                                "36893488147419103232"}));

TEST(SummarizeTest, RefusesAnEmptyListAndMixedFamilies)
{
    // An empty list and a list of both families each give a Problem, not a Summary. The check
    // compares the text that WindowText shows.
    const auto empty = Summarize({});
    ASSERT_TRUE(std::holds_alternative<Problem>(empty));
    EXPECT_EQ(WindowText(std::get<Problem>(empty)), "没有可汇总的网络");
    const auto mixed = Summarize({Block("10.0.0.0/8"), Block("2001:db8::/32")});
    ASSERT_TRUE(std::holds_alternative<Problem>(mixed));
    EXPECT_EQ(WindowText(std::get<Problem>(mixed)), "IPv4 与 IPv6 网络不能一起汇总");
}

TEST(SummaryBuilderTest, SummarizesWhatItIsHandedAndRefusesAMix)
{
    // Add collects blocks, and Finish summarizes them and empties the builder, as Size returning 0
    // afterwards shows.
    SummaryBuilder builder;
    for (const char* text : {"10.0.0.4/30", "10.0.0.0/30", "10.0.0.9"})
        builder.Add(Block(text));
    EXPECT_EQ(builder.Size(), 3u);
    const auto summary = builder.Finish();
    ASSERT_TRUE(std::holds_alternative<Summary>(summary));
    EXPECT_EQ(std::get<Summary>(summary).networks,
              (std::vector<IpNetwork>{Block("10.0.0.0/29"), Block("10.0.0.9")}));
    EXPECT_EQ(builder.Size(), 0u);

    builder.Add(Block("2001:db8::/32"));
    builder.Add(Block("10.0.0.0/8"));
    // A mixed list gives the same Problem that Summarize gives.
    const auto mixed = builder.Finish();
    ASSERT_TRUE(std::holds_alternative<Problem>(mixed));
    EXPECT_EQ(WindowText(std::get<Problem>(mixed)), "IPv4 与 IPv6 网络不能一起汇总");
    // Finish leaves the builder ready for another list.
    builder.Add(Block("2001:db8::/33"));
    builder.Add(Block("2001:db8:8000::/33"));
    const auto again = builder.Finish();
    ASSERT_TRUE(std::holds_alternative<Summary>(again));
    EXPECT_EQ(std::get<Summary>(again).networks, (std::vector<IpNetwork>{Block("2001:db8::/32")}));
}

// Random blocks inside 10.0.0.0/20 against a bitmap of its 4096 addresses: the result covers
// exactly the marked addresses, ascending without overlap, and each block is as large as the
// union allows (which is what makes the list the shortest).
TEST(SummarizeTest, CoversExactlyTheUnionWithMaximalBlocks)
{
    // A fixed seed makes every run draw the same rounds.
    std::mt19937 random(20260213);
    for (int round = 0; round < 50; ++round) {
        std::bitset<4096> marked;
        std::vector<IpNetwork> input;
        // A few long lists too, that the builder keeps in several chunks.
        const int count = 1 + static_cast<int>(random() % (round % 10 == 0 ? 20000 : 200));
        for (int i = 0; i < count; ++i) {
            // Prefixes 22 to 32 give blocks of 1024 down to 1 address. NetworkOf aligns the offset
            // down to a block start, so a /22 drawn at offset 3000 starts at 2048 and stays inside
            // the /20.
            const int prefix = 22 + static_cast<int>(random() % 11);
            const std::uint32_t offset = random() % 4096;
            const IpNetwork block = NetworkOf({Family::V4, (10u << 24) + offset}, prefix);
            input.push_back(block);
            const auto first = static_cast<std::uint32_t>(block.address.value) & 4095;
            for (std::uint32_t a = first; a < first + (1u << (32 - prefix)); ++a)
                marked.set(a);
        }
        const auto result = Summarize(input);
        ASSERT_TRUE(std::holds_alternative<Summary>(result));
        const Summary& summary = std::get<Summary>(result);

        std::bitset<4096> covered;
        for (std::size_t i = 0; i < summary.networks.size(); ++i) {
            const IpNetwork& block = summary.networks[i];
            const auto first = static_cast<std::uint32_t>(block.address.value) & 4095;
            for (std::uint32_t a = first; a < first + (1u << (32 - block.prefix)); ++a) {
                EXPECT_FALSE(covered.test(a)) << "overlap at " << a;
                covered.set(a);
            }
            if (i > 0) {
                // Starts that rise strictly, together with no overlap, give ascending order.
                EXPECT_LT(summary.networks[i - 1].address.value, block.address.value);
            }
            // Maximal: the block twice the size that holds it is not wholly in the union.
            if (block.prefix > 20) {
                // At prefix 20 the block is the whole parent, so there is nothing larger to test.
                // The doubled block holds 2^(33 − prefix) addresses.
                const IpNetwork twice = NetworkOf(block.address, block.prefix - 1);
                const auto start = static_cast<std::uint32_t>(twice.address.value) & 4095;
                bool whole = true;
                for (std::uint32_t a = start; a < start + (1u << (33 - block.prefix)); ++a)
                    whole = whole && marked.test(a);
                EXPECT_FALSE(whole) << FormatNetwork(block) << " could be larger";
            }
        }
        EXPECT_EQ(covered, marked);
        // The supernet holds 2^(32 − prefix) addresses, and the extra is that count less the
        // marked ones.
        EXPECT_EQ(ToDecimal(summary.extra),
                  std::to_string((uint64_t{1} << (32 - summary.supernet.prefix)) - marked.count()));
    }
}

// Long lists of either family, kept in many chunks and merged in place, give the runs the address
// sets' own merge gives, and their networks are those runs cut into blocks.
TEST(SummaryBuilderTest, LongListsGiveTheRunsOfTheirUnion)
{
    // The seed is fixed, so the 300,000 blocks are the same on every run.
    std::mt19937_64 random(20261213);
    for (const Family family : {Family::V4, Family::V6}) {
        SummaryBuilder builder;
        std::vector<AddressRange> expected;
        // FamilyBits gives 32 for IPv4 and 128 for IPv6.
        const int bits = FamilyBits(family);
        // Past the eight growing chunks (261,120 entries) into the first of full size.
        for (int i = 0; i < 300'000; ++i) {
            // Prefixes run from bits − 12 to bits, so a block holds from 1 to 4096 addresses.
            const int prefix = bits - 12 + static_cast<int>(random() % 13);
            // A random 128-bit value is masked to its low bits − 8 bits. With 10 in the top byte,
            // every block falls inside that one /8 of its family.
            const uint128 inside = (uint128{random()} << 64 | random()) & LowBits(bits - 8);
            const IpNetwork block =
                NetworkOf({family, (uint128{10} << (bits - 8)) | inside}, prefix);
            builder.Add(block);
            // The expected runs come from AddressSet's own merge of the same inclusive ranges.
            expected.push_back({block.address.value, LastAddress(block).value});
        }
        const AddressSet reference = AddressSet::FromRanges(family, std::move(expected));
        // FinishRanges gives the merged runs before they are cut into blocks, and they must match
        // the reference one for one.
        auto finished = builder.FinishRanges();
        ASSERT_TRUE(std::holds_alternative<SummaryRanges>(finished));
        const SummaryRanges& ranges = std::get<SummaryRanges>(finished);
        ASSERT_EQ(ranges.runs(), reference.ranges().size());
        for (std::size_t k = 0; k < ranges.runs(); ++k) {
            ASSERT_EQ(ranges.run(k).first, reference.ranges()[k].first) << k;
            ASSERT_EQ(ranges.run(k).last, reference.ranges()[k].last) << k;
        }
        // ToSummary cuts the runs into the same blocks that Networks gives for the reference set.
        // The extra is the supernet's address count less the set's size.
        EXPECT_EQ(ranges.ToSummary().networks, Networks(reference));
        EXPECT_EQ(ranges.extra(), AddressesIn(ranges.supernet()) - reference.size());
    }
}

} // namespace
} // namespace quorvel
