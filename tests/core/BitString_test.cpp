#include <gtest/gtest.h>

#include "classful/BitString.h"

namespace quorvel {
namespace {

TEST(BitStringTest, D2BHasNoLeadingZerosAndNothingForZero)
{
    const struct {
        std::int64_t n;
        const char* bits;
    } cases[] = {
        {0, ""},
        {-7, ""},
        {1, "1"},
        {2, "10"},
        {6, "110"},
        {255, "11111111"},
        {300, "100101100"},
        {999999999, "111011100110101100100111111111"},
        {2147483647, "1111111111111111111111111111111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D2B(c.n), c.bits) << c.n;
}

TEST(BitStringTest, B2DCountsFaceValuesAndRefusesWhatDoesNotFit32Bits)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"", 0},
        {"00000000", 0},
        {"11111111", 255},
        {"1010", 10},
        {"12", 4},   // a 2 counts as 2
        {"1a", 2},   // any other character as 0
        {"1中0", 4}, // a character of several bytes is one place
        {"中1", 1},
        {"1😀0", 4}, // so is one outside the 16-bit range
        {"  101  ", 5},
        {"111011100110101100100111111111", 999999999},
        {"111111111111111111111111111111", 1073741823},
        {"1111111111111111111111111111111", 2147483647},
        {"0000000000000000000000000000000000000000011", 3}, // zeros weigh nothing at any place
        {"11111111111111111111111111111111", std::nullopt}, // 2^32 - 1
        {"10000000000000000000000000000000", std::nullopt}, // 2^31
        {"2111111111111111111111111111111", std::nullopt},  // faces push it past 2^31 - 1
        {"1000000000000000000000000000000000000000000000000000000000000000000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(B2D(c.text), c.value) << '"' << c.text << '"';
}

TEST(BitStringTest, BinToByteReadsEightBits)
{
    const struct {
        const char* bits;
        int value;
    } cases[] = {
        {"00000000", 0},
        {"11111111", 255},
        {"11111110", 254},
        {"10000000", 128},
        {"00000001", 1},
        {"1100000011", 192}, // beyond the eighth character is ignored
        {"11", 192},         // missing characters count 0
        {"1中111111", 191},  // one place per character, not per byte
        {"中中中中中中中1", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinToByte(c.bits), c.value) << c.bits;
}

} // namespace
} // namespace quorvel
