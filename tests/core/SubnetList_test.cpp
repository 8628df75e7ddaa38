/*
 * Tests SubnetList, which lists the network address of each subnet when b subnet bits are taken
 * from a classful host part of h bits (24, 16 or 8). Each address is available as a single line or
 * as CRLF-ended text streamed through a chunk callback. The typed octet strings are kept as
 * written, and only those the class puts in the network part are used. ByteToBin serves as the
 * step-by-step reference that the fast text must match for every class and width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classful/Planner.h"
#include "classful/SubnetList.h"

namespace quorvel {
namespace {

// Joins every chunk that writeText emits and can also count the chunks and record the largest one,
// so one call checks both the content and the chunking.
std::string WholeText(const SubnetList& list, std::size_t* chunks = nullptr,
                      std::size_t* largestChunk = nullptr)
{
    std::string text;
    list.writeText([&](std::string_view chunk) {
        text.append(chunk);
        if (chunks)
            ++*chunks;
        if (largestChunk)
            *largestChunk = std::max(*largestChunk, chunk.size());
    });
    return text;
}

std::vector<std::string> Lines(const SubnetList& list)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.size(); ++i)
        lines.push_back(list.line(i));
    return lines;
}

TEST(SubnetListTest, ListsTheNetworkAddressOfEverySubnetInOrder)
{
    using Lines_ = std::vector<std::string>;
    // 16 host bits with 2 subnet bits step by 2^14 = 16384 addresses, which is 64 in the third
    // octet.
    EXPECT_EQ(Lines(SubnetList("172", "16", "0", 16, 2)),
              (Lines_{"172.16.0.0", "172.16.64.0", "172.16.128.0", "172.16.192.0"}));
    EXPECT_EQ(Lines(SubnetList("192", "168", "1", 8, 3)),
              (Lines_{"192.168.1.0", "192.168.1.32", "192.168.1.64", "192.168.1.96",
                      "192.168.1.128", "192.168.1.160", "192.168.1.192", "192.168.1.224"}));
    // No subnet bits: the classful network itself.
    EXPECT_EQ(Lines(SubnetList("10", "7", "7", 24, 0)), Lines_{"10.0.0.0"});
    EXPECT_EQ(Lines(SubnetList("172", "16", "9", 16, 0)), Lines_{"172.16.0.0"});
    EXPECT_EQ(Lines(SubnetList("192", "168", "1", 8, 0)), Lines_{"192.168.1.0"});

    const SubnetList classA("10", "0", "0", 24, 9);
    ASSERT_EQ(classA.size(), 512u);
    EXPECT_EQ(classA.line(1), "10.0.128.0");
    EXPECT_EQ(classA.line(2), "10.1.0.0");
    EXPECT_EQ(classA.line(511), "10.255.128.0");

    // Six bits in class C step by 4, so index 63 is 63 × 4 = 252.
    const SubnetList classC("192", "168", "1", 8, 6);
    ASSERT_EQ(classC.size(), 64u);
    EXPECT_EQ(classC.line(1), "192.168.1.4");
    EXPECT_EQ(classC.line(63), "192.168.1.252");
}

TEST(SubnetListTest, KeepsTypedOctetsAndIgnoresUnusedOnes)
{
    // Class B uses only the first two typed octets and keeps their leading zeros. The third string
    // is never read.
    const SubnetList list("010", "001", "junk", 16, 1);
    EXPECT_EQ(WholeText(list), "010.001.0.0\r\n010.001.128.0\r\n");
}

TEST(SubnetListTest, OutOfRangeLineIsEmptyAndAppendLineAppends)
{
    // Index 4 is one past the four subnets, so line gives an empty string.
    const SubnetList list("192", "168", "1", 8, 2);
    EXPECT_EQ(list.line(4), "");
    std::string out = "x:";
    list.appendLine(3, out);
    EXPECT_EQ(out, "x:192.168.1.192");
}

TEST(SubnetListTest, FromPlanSnapshotsTheTypedOctets)
{
    const auto plan = std::get<SubnetPlan>(PlanSubnets("172", "016", "5", "0", "3"));
    // FromPlan copies the octet strings as typed, so 016 stays in the line.
    const SubnetList list = SubnetList::FromPlan(plan);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.line(3), "172.016.192.0");
}

TEST(SubnetListTest, ParametersOutsideAClassfulHostPartMakeAnEmptyList)
{
    // A host width that is not a class's, more subnet bits than host bits, or a negative count
    // each give an empty list. An empty list's text is empty and its size is zero.
    EXPECT_TRUE(SubnetList().empty());
    EXPECT_TRUE(SubnetList("1", "2", "3", 12, 2).empty());
    EXPECT_TRUE(SubnetList("1", "2", "3", 8, 9).empty());
    EXPECT_TRUE(SubnetList("1", "2", "3", 8, -1).empty());
    EXPECT_EQ(WholeText(SubnetList()), "");
    EXPECT_EQ(SubnetList().textSize(), 0u);
}

// The fast text must be, line for line, the address the step-by-step bit construction gives.
TEST(SubnetListTest, TextMatchesByteToBinForEveryClassAndWidth)
{
    // The widths include steps that end on an octet boundary and steps that cross one, such as 8,
    // 9, 16 and 17 in class A.
    const struct {
        int h;
        int b;
    } shapes[] = {{24, 0}, {24, 1}, {24, 7}, {24, 8}, {24, 9},  {24, 13}, {24, 16}, {24, 17},
                  {16, 0}, {16, 3}, {16, 8}, {16, 9}, {16, 14}, {8, 0},   {8, 1},   {8, 6}};
    for (const auto& s : shapes) {
        const SubnetList list("010", "20", "300", s.h, s.b);
        const std::string pattern(static_cast<std::size_t>(s.h), '0');
        std::string expected;
        for (std::size_t i = 0; i < list.size(); ++i)
            expected += ByteToBin(i, s.b, pattern, "010", "20", "300") + "\r\n";
        const std::string text = WholeText(list);
        EXPECT_EQ(text, expected) << "h=" << s.h << " b=" << s.b;
        // textSize must agree with the number of bytes actually written.
        EXPECT_EQ(list.textSize(), text.size()) << "h=" << s.h << " b=" << s.b;
    }
}

TEST(SubnetListTest, ByteToBinGivesTheBitsForAnUnknownPatternLength)
{
    // Pattern lengths other than 24, 16 and 8 give the subnet bits written into the pattern. Index
    // 5 in 4 bits is 0101, and index 3 in 2 bits fills the first two places of ten. A pattern of
    // length 8 gives the dotted address.
    EXPECT_EQ(ByteToBin(5, 4, "0000", "1", "2", "3"), "0101");
    EXPECT_EQ(ByteToBin(3, 2, "0000000000", "1", "2", "3"), "1100000000");
    EXPECT_EQ(ByteToBin(0, 0, "00000000", "192", "168", "1"), "192.168.1.0");
}

TEST(SubnetListTest, LargestListIsStreamedInBoundedChunks)
{
    // 22 subnet bits in class A give 4,194,304 subnets of 4 addresses. The text must arrive in
    // more than 100 chunks of at most 64 KiB each, not as one string.
    const SubnetList list("10", "0", "0", 24, 22);
    ASSERT_EQ(list.size(), 4194304u);
    std::size_t chunks = 0;
    std::size_t largest = 0;
    const std::string text = WholeText(list, &chunks, &largest);
    EXPECT_EQ(text.size(), list.textSize());
    EXPECT_GT(chunks, 100u);
    EXPECT_LE(largest, 64u * 1024u);
    EXPECT_EQ(text.substr(0, 20), "10.0.0.0\r\n10.0.0.4\r\n");
    EXPECT_EQ(text.substr(text.size() - 32), "10.255.255.248\r\n10.255.255.252\r\n");
}

TEST(SubnetListTest, WriteLinesTakesARangeAndALineEnd)
{
    const SubnetList list("192", "168", "1", 8, 3);
    std::string text;
    const auto sink = [&](std::string_view chunk) { text.append(chunk); };
    // The range is half-open: 2 to 4 writes indexes 2 and 3. An end past the size stops at the
    // last line. An empty or reversed range writes nothing.
    list.writeLines(2, 4, sink, "\n");
    EXPECT_EQ(text, "192.168.1.64\n192.168.1.96\n");
    text.clear();
    list.writeLines(6, 100, sink, "|");
    EXPECT_EQ(text, "192.168.1.192|192.168.1.224|");
    text.clear();
    list.writeLines(5, 5, sink);
    list.writeLines(9, 3, sink);
    EXPECT_EQ(text, "");
}

TEST(SubnetListTest, VeryLongTypedOctetsStillFitTheBuffer)
{
    // A single line longer than the 64 KiB chunk bound must still come out whole.
    const std::string longOctet(100000, '7');
    const SubnetList list(longOctet, "1", "1", 24, 1);
    const std::string text = WholeText(list);
    EXPECT_EQ(text, longOctet + ".0.0.0\r\n" + longOctet + ".128.0.0\r\n");
}

} // namespace
} // namespace quorvel
