/*
 * Checks three pieces of the classful mask table. MaskBits turns four mask octets into a prefix
 * length from 1 to 32, or 0 for anything else. MaskFromBits writes a prefix as four 8-character
 * binary octets. CountFromMask reads an address and a mask given as texts and returns either the
 * number of subnets or a Refusal. Its cases also fix the order of its checks, since several rows
 * would fail more than one.
 */
#include <gtest/gtest.h>

#include "classful/MaskTable.h"

namespace quorvel {
namespace {

TEST(MaskTableTest, MaskBitsKnowsExactlyThe32StandardMasks)
{
    for (int k = 1; k <= 32; ++k) {
        // Shifting a 32-bit value by 32 is undefined in C++, so /32 is written out; for k = 20,
        // ~(0xFFFFFFFF >> 20) is 0xFFFFF000, that is 255.255.240.0.
        const std::uint32_t mask = k == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> k);
        EXPECT_EQ(MaskBits(mask >> 24, (mask >> 16) & 255, (mask >> 8) & 255, mask & 255), k) << k;
    }
    // The octets are 64-bit so that values outside a byte, such as -1, 256 and 300, can be passed;
    // these must give 0, as must holes in the run of ones and inverted masks such as
    // 0.255.255.255.
    const struct {
        std::int64_t a, b, c, d;
    } nonStandard[] = {
        {0, 0, 0, 0},   {255, 0, 255, 0},   {255, 255, 255, 253}, {192, 168, 1, 1},
        {255, 1, 0, 0}, {0, 255, 255, 255}, {256, 0, 0, 0},       {255, 255, 255, 256},
        {-1, 0, 0, 0},  {255, -1, 0, 0},    {300, 0, 0, 0},       {127, 255, 255, 255},
    };
    for (const auto& m : nonStandard)
        EXPECT_EQ(MaskBits(m.a, m.b, m.c, m.d), 0) << m.a << '.' << m.b << '.' << m.c << '.' << m.d;
}

TEST(MaskTableTest, MaskFromBitsCutsTheOnesIntoOctets)
{
    using Octets = std::array<std::string, 4>;
    EXPECT_EQ(MaskFromBits(0), (Octets{"00000000", "00000000", "00000000", "00000000"}));
    EXPECT_EQ(MaskFromBits(7), (Octets{"11111110", "00000000", "00000000", "00000000"}));
    EXPECT_EQ(MaskFromBits(8), (Octets{"11111111", "00000000", "00000000", "00000000"}));
    EXPECT_EQ(MaskFromBits(20), (Octets{"11111111", "11111111", "11110000", "00000000"}));
    EXPECT_EQ(MaskFromBits(31), (Octets{"11111111", "11111111", "11111111", "11111110"}));
    EXPECT_EQ(MaskFromBits(32), (Octets{"11111111", "11111111", "11111111", "11111111"}));
}

struct ReverseCase {
    std::array<std::string, 4> address;
    std::array<std::string, 4> mask;
    std::variant<Refusal, std::uint32_t> expected;
};

// Builds an expected Refusal from a problem code, its inserted values, the box to focus and the
// boxes to empty.
Refusal R(ProblemCode code, std::vector<std::string> values = {}, Field focus = Field::None,
          std::vector<Field> emptied = {})
{
    Problem problem{code, {}, focus};
    problem.values = std::move(values);
    return Refusal{std::move(problem), std::move(emptied)};
}

TEST(MaskTableTest, CountFromMaskRefusesInOrderOrCountsTheSubnets)
{
    using P = ProblemCode;
    const std::vector<Field> addressBoxes = {Field::ReverseOctet1, Field::ReverseOctet2,
                                             Field::ReverseOctet3, Field::ReverseOctet4};
    const ReverseCase cases[] = {
        {{"192", "168", "1", "0"}, {"255", "255", "255", "192"}, 4u},
        {{"192", "168", "1", ""}, {"255", "255", "255", "192"}, 4u}, // the fourth is never read
        {{"192", "168", "1", "x"}, {"255", "255", "255", "252"}, 64u},
        {{"192", "168", "1", "0"}, {"255", "255", "255", "128"}, 2u},
        {{"192", "168", "1", "0"}, {"255", "255", "255", "254"}, 128u}, // the planner refuses it
        {{"172", "16", "0", "0"}, {"255", "255", "255", "0"}, 256u},
        {{"10", "0", "0", "0"}, {"255", "255", "255", "0"}, 65536u},
        {{"10", "0", "0", "0"}, {"255", "255", "255", "255"}, 16777216u},
        {{"010", "0", "0", "0"}, {"0255", "0", "0", "0"}, R(P::MaskMakesNoSubnets, {"8", "8"})},
        {{"", "168", "1", "0"}, {"255", "255", "255", "0"}, R(P::ReverseIncomplete)},
        {{"300", "", "1", "0"}, {"255", "255", "255", "0"}, R(P::ReverseIncomplete)},
        {{"192", "168", "1", "0"}, {"255", "255", "255", ""}, R(P::ReverseIncomplete)},
        {{"224", "1", "1", "0"}, {"", "0", "0", "0"}, R(P::ReverseIncomplete)},
        {{"224", "999", "1", "0"},
         {"1", "0", "0", "0"},
         R(P::ClassDNotSubnetted, {"224"}, Field::ReverseOctet1, addressBoxes)},
        {{"240", "1", "1", "0"},
         {"1", "0", "0", "0"},
         R(P::ClassENotSubnetted, {"240"}, Field::ReverseOctet1, addressBoxes)},
        {{"256", "1", "1", "0"},
         {"1", "0", "0", "0"},
         R(P::FirstOctetInvalid, {"256"}, Field::ReverseOctet1, addressBoxes)},
        {{"1a", "1", "1", "0"},
         {"1", "0", "0", "0"},
         R(P::FirstOctetInvalid, {"1a"}, Field::ReverseOctet1, addressBoxes)},
        {{"10", "256", "999", "0"},
         {"1", "0", "0", "0"},
         R(P::OctetInvalid, {"256"}, Field::ReverseOctet2)},
        {{"10", "25", "256", "0"},
         {"1", "0", "0", "0"},
         R(P::OctetInvalid, {"256"}, Field::ReverseOctet3)},
        {{"10", "25", "x", "0"},
         {"1", "0", "0", "0"},
         R(P::OctetInvalid, {"x"}, Field::ReverseOctet3)},
        {{"192", "168", "1", "0"}, {"0", "0", "0", "0"}, R(P::MaskNotStandard, {"0.0.0.0"})},
        {{"192", "168", "1", "0"},
         {"255", "255", "0", "255"},
         R(P::MaskNotStandard, {"255.255.0.255"})},
        {{"192", "168", "1", "0"},
         {"255", "255", "255", "a"},
         R(P::MaskNotStandard, {"255.255.255.a"})},
        {{"192", "168", "1", "0"},
         {"99999999999999999999", "0", "0", "0"},
         R(P::MaskNotStandard, {"99999999999999999999.0.0.0"})},
        {{"192", "168", "1", "0"},
         {"255", "255", "255", "0"},
         R(P::MaskMakesNoSubnets, {"24", "24"})},
        {{"192", "168", "1", "0"},
         {"255", "255", "0", "0"},
         R(P::MaskMakesNoSubnets, {"16", "24"})},
        {{"10", "0", "0", "0"}, {"255", "0", "0", "0"}, R(P::MaskMakesNoSubnets, {"8", "8"})},
        {{"10", "0", "0", "0"}, {"255", "128", "0", "0"}, 2u},
    };
    for (const auto& c : cases) {
        const auto result = CountFromMask(ReverseInput{c.address, c.mask});
        const std::string where = c.address[0] + "/" + c.mask[0] + "." + c.mask[3];
        // Comparing the alternatives first, with ASSERT, stops the loop before std::get is called
        // on the wrong alternative.
        ASSERT_EQ(result.index(), c.expected.index()) << where;
        if (const auto* count = std::get_if<std::uint32_t>(&c.expected)) {
            EXPECT_EQ(std::get<std::uint32_t>(result), *count) << where;
        } else {
            const auto& got = std::get<Refusal>(result);
            const auto& want = std::get<Refusal>(c.expected);
            EXPECT_EQ(got.problem.code, want.problem.code) << where;
            EXPECT_EQ(got.problem.values, want.problem.values) << where;
            EXPECT_EQ(got.problem.field, want.problem.field) << where;
            EXPECT_EQ(got.emptied, want.emptied) << where;
        }
    }
}

} // namespace
} // namespace quorvel
