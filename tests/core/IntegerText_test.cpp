/*
 * Tests two readers. ReadInteger reads decimal text into an int64 within an inclusive [min, max],
 * allowing blanks around it and a leading minus but no plus, and gives nullopt otherwise.
 * ParseAddressCount reads an unsigned decimal or "2^n" up to 2^128 into an AddressCount, compared
 * here through ToDecimal, with no blanks or sign allowed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "text/IntegerText.h"

namespace quorvel {
namespace {

// The int64 extremes. Rows one digit past each show overflow is refused rather than wrapped.
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();

// Both ends of every kind of range: wholly positive, wholly negative, across zero, the full int64
// range, and ranges that hold no value at all.
TEST(IntegerTextTest, KeepsToTheRangeAtBothEnds)
{
    // Rows cover both ends of positive, negative, zero-crossing and full int64 ranges. "-0" reads
    // as 0, so it fits [0, 0] but not [-20, -10]. Leading zeros are accepted, and when min > max
    // no value fits.
    const struct {
        const char* text;
        std::int64_t min, max;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"10", 10, 20, 10},
        {"20", 10, 20, 20},
        {"9", 10, 20, std::nullopt}, // below a positive min
        {"5", 10, 20, std::nullopt},
        {"21", 10, 20, std::nullopt},
        {"0", 10, 20, std::nullopt},
        {"-5", 10, 20, std::nullopt},
        {"-10", -20, -10, -10},
        {"-20", -20, -10, -20},
        {"-9", -20, -10, std::nullopt}, // above a negative max
        {"-5", -20, -10, std::nullopt},
        {"-21", -20, -10, std::nullopt},
        {"5", -20, -10, std::nullopt},
        {"0", -20, -10, std::nullopt},
        {"-0", -20, -10, std::nullopt},
        {"-0", 0, 0, 0},
        {"0", 0, 0, 0},
        {"-1", 0, 10, std::nullopt},
        {"1", -10, 0, std::nullopt},
        {"-32768", INT16_MIN, INT16_MAX, -32768},
        {"32767", INT16_MIN, INT16_MAX, 32767},
        {"-32769", INT16_MIN, INT16_MAX, std::nullopt},
        {"32768", INT16_MIN, INT16_MAX, std::nullopt},
        {"-9223372036854775808", Min64, Max64, Min64},
        {"9223372036854775807", Min64, Max64, Max64},
        {"-9223372036854775809", Min64, Max64, std::nullopt},
        {"9223372036854775808", Min64, Max64, std::nullopt},
        {"-9223372036854775808", Min64, Min64, Min64},
        {"-9223372036854775807", Min64, Min64, std::nullopt},
        {"9223372036854775807", Max64, Max64, Max64},
        {"99999999999999999999999999", Min64, Max64, std::nullopt},
        {"-99999999999999999999999999", Min64, Max64, std::nullopt},
        {"00000000000000000000000000042", 0, 100, 42},
        {"5", 9, 1, std::nullopt}, // an empty range holds nothing
        {"0", 1, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInteger(c.text, c.min, c.max), c.value)
            << '"' << c.text << "\" in [" << c.min << ", " << c.max << ']';
    }
}

TEST(IntegerTextTest, AcceptsOnlyBlanksSignAndDigits)
{
    // Spaces and tabs around the number are accepted, but a newline is not, and nothing may
    // separate the minus from the digits.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {" 7\t", 7},           {"\t-7 ", -7},         {"", std::nullopt},
        {" ", std::nullopt},   {"-", std::nullopt},   {"+3", std::nullopt},
        {"1 2", std::nullopt}, {"- 1", std::nullopt}, {"0x10", std::nullopt},
        {"1e3", std::nullopt}, {"--1", std::nullopt}, {"1\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadInteger(c.text, -100, 100), c.value) << '"' << c.text << '"';
}

// Counts up to 2^128, in digits or as a power of two; the first number past it is refused.
TEST(IntegerTextTest, ReadsCountsUpToTwoTo128)
{
    // 2^128 is one more than the largest uint128 and is still accepted; one more than that is
    // refused. The exponent may have leading zeros, as in 2^064. A base other than 2, a negative
    // exponent or an exponent above 128 is refused.
    const struct {
        const char* text;
        std::optional<std::string> value;
    } cases[] = {
        {"0", "0"},
        {"000", "0"},
        {"42", "42"},
        {"0000000000000000000000000000000000000000042", "42"},
        {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455"},
        {"340282366920938463463374607431768211456", "340282366920938463463374607431768211456"},
        {"00340282366920938463463374607431768211456", "340282366920938463463374607431768211456"},
        {"340282366920938463463374607431768211457", std::nullopt},
        {"999999999999999999999999999999999999999", std::nullopt},
        {"2^0", "1"},
        {"2^10", "1024"},
        {"2^064", "18446744073709551616"},
        {"2^127", "170141183460469231731687303715884105728"},
        {"2^128", "340282366920938463463374607431768211456"},
        {"2^129", std::nullopt},
        {"2^1000", std::nullopt},
        {"2^", std::nullopt},
        {"2^-1", std::nullopt},
        {"3^2", std::nullopt},
        {"2**8", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"-5", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto count = ParseAddressCount(c.text);
        EXPECT_EQ(count ? std::optional<std::string>(ToDecimal(*count)) : std::nullopt, c.value)
            << '"' << c.text << '"';
    }
}

} // namespace
} // namespace quorvel
