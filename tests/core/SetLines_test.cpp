/*
 * Tests ReadSetLine, which turns one line of an address-set file into a family and an inclusive
 * address range. Blank lines, comments and registry header lines give no value. A bad line gives a
 * Problem that says why. The notations covered are CIDR with a prefix or a mask, a single address,
 * a dash range with optional spaces, and pipe-separated registry records. Registry records are
 * also marked as such and carry a country.
 */
#include <gtest/gtest.h>

#include "sets/SetLines.h"

namespace quorvel {
namespace {

// Packs four octets into the low 32 bits, first octet highest. V4(10, 0, 0, 7) gives 0x0A000007.
uint128 V4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return uint128{a << 24 | b << 16 | c << 8 | d};
}

// One row: the line, plus the family, range and host-bits flag expected from it.
struct Read {
    const char* line;
    Family family;
    AddressRange range;
    bool hostBits;
};

class SetLineNotations : public testing::TestWithParam<Read> {};

TEST_P(SetLineNotations, GiveTheRangeTheyStandFor)
{
    const auto read = ReadSetLine(GetParam().line);
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(std::holds_alternative<SetLine>(*read))
        << static_cast<int>(std::get<Problem>(*read).code);
    const SetLine& line = std::get<SetLine>(*read);
    EXPECT_EQ(line.family, GetParam().family);
    EXPECT_EQ(line.range, GetParam().range);
    EXPECT_EQ(line.hostBitsSet.has_value(), GetParam().hostBits);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SetLineNotations,
    testing::Values(
        Read{"10.0.0.0/8", Family::V4, {V4(10, 0, 0, 0), V4(10, 255, 255, 255)}, false},
        Read{"  192.168.1.0/255.255.255.0  # office",
             Family::V4,
             {V4(192, 168, 1, 0), V4(192, 168, 1, 255)},
             false},
        Read{"10.1.2.3/8", Family::V4, {V4(10, 0, 0, 0), V4(10, 255, 255, 255)}, true},
        Read{"10.0.0.7", Family::V4, {V4(10, 0, 0, 7), V4(10, 0, 0, 7)}, false},
        Read{"10.0.0.5-10.0.0.99", Family::V4, {V4(10, 0, 0, 5), V4(10, 0, 0, 99)}, false},
        Read{"10.0.0.5 - 10.0.0.5", Family::V4, {V4(10, 0, 0, 5), V4(10, 0, 0, 5)}, false},
        Read{"2001:db8::1 - 2001:db8::ff",
             Family::V6,
             {(uint128{0x20010db8} << 96) | 1, (uint128{0x20010db8} << 96) | 0xff},
             false},
        Read{"apnic|CN|ipv4|1.0.1.0|256|20110414|allocated",
             Family::V4,
             {V4(1, 0, 1, 0), V4(1, 0, 1, 255)},
             false}));

TEST(SetLines, SkipsWhatHoldsNoAddressesAndRefusesWithAReason)
{
    // The registry header has a different field count from a record, and it reads as nothing. A
    // bar inside a comment does not make the comment a record.
    for (const char* line :
         {"", "   ", "# routed elsewhere", "2|apnic|20261212|1|19830613|20261211|+1000",
          "# see a|b", "   # registry|CN|ipv4|1.0.0.0|x"}) {
        EXPECT_FALSE(ReadSetLine(line).has_value()) << line;
    }
    struct Case {
        const char* line;
        Problem problem;
    };
    // A reversed range, a range mixing IPv4 and IPv6, and a registry value that is not a number
    // each come back with the texts at fault.
    const Case cases[] = {
        {"10.0.0.99 - 10.0.0.5", Problem(ProblemCode::RangeReversed, {"10.0.0.99", "10.0.0.5"})},
        {"10.0.0.1-::1", Problem(ProblemCode::RangeMixedFamilies, {"10.0.0.1", "::1"})},
        {"apnic|CN|ipv4|1.0.1.0|x|20110414|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"value", "x"})},
    };
    for (const Case& c : cases) {
        const auto read = ReadSetLine(c.line);
        ASSERT_TRUE(read.has_value()) << c.line;
        EXPECT_EQ(std::get<Problem>(*read), c.problem) << c.line;
    }
    // The address readers' own reasons come through.
    const auto bad = ReadSetLine("10.0.0.256 - 10.0.1.0");
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(std::get<Problem>(*bad).code, ProblemCode::Ipv4OctetAbove255);
    // 4097 spaces pass the 4096-character limit and are refused, even though they would otherwise
    // be blank. Exactly 4096 spaces still read as nothing.
    const auto long_line = ReadSetLine(std::string(4097, ' '));
    EXPECT_EQ(std::get<Problem>(*long_line), Problem(ProblemCode::LineTooLong, {"4096"}));
    EXPECT_TRUE(!ReadSetLine(std::string(4096, ' ')).has_value());
}

TEST(SetLines, ACommentHoldingABarIsACommentAndOnlyRegistryRecordsAreMarked)
{
    struct Case {
        const char* line;
        AddressRange range;
        bool registry;
        const char* country;
    };
    // Text after # is comment even when it holds bars, so the first two lines read as plain
    // notations with registry false and no country. An empty country field stays empty.
    const Case cases[] = {
        {"10.0.0.0/8 # registry|x", {V4(10, 0, 0, 0), V4(10, 255, 255, 255)}, false, ""},
        {"10.0.0.1-10.0.0.2#a|b|c", {V4(10, 0, 0, 1), V4(10, 0, 0, 2)}, false, ""},
        {"apnic|CN|ipv4|1.0.1.0|256|20110414|allocated # from apnic|latest",
         {V4(1, 0, 1, 0), V4(1, 0, 1, 255)},
         true,
         "CN"},
        {"apnic||ipv4|1.0.1.0|256|20110414|available",
         {V4(1, 0, 1, 0), V4(1, 0, 1, 255)},
         true,
         ""},
    };
    for (const Case& c : cases) {
        const auto read = ReadSetLine(c.line);
        ASSERT_TRUE(read.has_value()) << c.line;
        ASSERT_TRUE(std::holds_alternative<SetLine>(*read)) << c.line;
        const SetLine& line = std::get<SetLine>(*read);
        EXPECT_EQ(line.range, c.range) << c.line;
        EXPECT_EQ(line.registry, c.registry) << c.line;
        EXPECT_EQ(line.country, c.country) << c.line;
    }
    // A registry IPv6 start with host bits set is flagged as a typed network is.
    const auto v6 = ReadSetLine("apnic|CN|ipv6|2001:250::1|32|20000426|allocated");
    // For an IPv6 record the value field serves as the prefix, as the /32 in the flagged text
    // shows.
    EXPECT_EQ(std::get<SetLine>(*v6).hostBitsSet, std::optional<std::string>("2001:250::1/32"));
}

} // namespace
} // namespace quorvel
