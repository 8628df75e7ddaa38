// Expected texts computed once with Python's ipaddress module (str() of IPv6Address gives the
// RFC 5952 form); the IPv4-mapped forms, which that Python writes in hexadecimal, worked by hand
// from RFC 5952, section 5.

#include <gtest/gtest.h>

#include "ParsedText.h"
#include "WindowText.h"
#include "address/IpAddress.h"

namespace quorvel {
namespace {

// An input text, the family it must parse as, and the canonical text FormatAddress must write for
// it.
struct TextCase {
    const char* input;
    Family family;
    const char* canonical;
};

class ParseAndFormat : public testing::TestWithParam<TextCase> {};

// Checks the family and canonical text, then that the canonical text parses back to the same
// address.
TEST_P(ParseAndFormat, WritesTheCanonicalForm)
{
    const TextCase& c = GetParam();
    const IpAddress address = ParsedAddress(c.input);
    EXPECT_EQ(address.family, c.family);
    EXPECT_EQ(FormatAddress(address), c.canonical);
    // The canonical text reads back as the same address.
    EXPECT_EQ(ParsedAddress(FormatAddress(address)), address);
}

INSTANTIATE_TEST_SUITE_P(
    AddressTexts, ParseAndFormat,
    testing::Values(
        TextCase{"192.168.1.1", Family::V4, "192.168.1.1"},
        TextCase{"10.1.0.99", Family::V4, "10.1.0.99"},
        TextCase{" 0.0.0.0\t", Family::V4, "0.0.0.0"},
        TextCase{"255.255.255.255", Family::V4, "255.255.255.255"},
        TextCase{"2001:0DB8:0000:0000:0000:0000:0002:0001", Family::V6, "2001:db8::2:1"},
        TextCase{"2001:db8:0:0:1:0:0:1", Family::V6, "2001:db8::1:0:0:1"}, // first of two runs
        TextCase{"2001:db8::0:1", Family::V6, "2001:db8::1"},
        TextCase{"1:0:0:2:0:0:0:3", Family::V6, "1:0:0:2::3"}, // the longer run
        TextCase{"1:0:0:2:0:0:3:4", Family::V6, "1::2:0:0:3:4"},
        TextCase{"0:0:1:0:0:1:0:0", Family::V6, "::1:0:0:1:0:0"},
        TextCase{"2001:db8:0:1:1:1:1:1", Family::V6, "2001:db8:0:1:1:1:1:1"}, // one 0 stays
        TextCase{"1:2:3:4:5:6:7::", Family::V6, "1:2:3:4:5:6:7:0"},
        TextCase{"::2:3:4:5:6:7:8", Family::V6, "0:2:3:4:5:6:7:8"},
        TextCase{"::", Family::V6, "::"}, TextCase{"0::0:0", Family::V6, "::"},
        TextCase{"::1", Family::V6, "::1"}, TextCase{"1::", Family::V6, "1::"},
        TextCase{"FFFF:ffff:ffff:ffff:ffff:ffff:ffff:ffff", Family::V6,
                 "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
        TextCase{"fe80::0:0:0:1", Family::V6, "fe80::1"},
        TextCase{"::1.2.3.4", Family::V6, "::102:304"},
        TextCase{"1:2:3:4:5:6:1.2.3.4", Family::V6, "1:2:3:4:5:6:102:304"},
        TextCase{"64:ff9b::192.0.2.33", Family::V6, "64:ff9b::c000:221"},
        TextCase{"::ffff:192.0.2.1", Family::V6, "::ffff:192.0.2.1"},
        TextCase{"0:0:0:0:0:FFFF:C000:0201", Family::V6, "::ffff:192.0.2.1"},
        TextCase{"::ffff:0:0", Family::V6, "::ffff:0.0.0.0"}));

// An input text and the exact window message its refusal must produce.
struct RefusalCase {
    const char* input;
    const char* message;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhy)
{
    auto result = ParseAddress(GetParam().input);
    ASSERT_TRUE(std::holds_alternative<Problem>(result)) << GetParam().input;
    EXPECT_EQ(WindowText(std::get<Problem>(result)), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    BadTexts, Refusal,
    testing::Values(
        RefusalCase{"", "请输入 IP 地址"}, RefusalCase{"  ", "请输入 IP 地址"},
        RefusalCase{"192.168.1", "IPv4 地址应为 4 段，如 192.168.1.1"},
        RefusalCase{"192", "IPv4 地址应为 4 段，如 192.168.1.1"},
        RefusalCase{"hello", "“hello”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        RefusalCase{"this is garbage",
                    "“this is garbage”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        RefusalCase{"beef", "“beef”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        RefusalCase{"1.2.3.x", "IPv4 地址第 4 段“x”不是 0 到 255 的数"},
        RefusalCase{"1.2.3.4.5", "IPv4 地址多于 4 段"},
        RefusalCase{"1..3.4", "IPv4 地址第 2 段为空"},
        RefusalCase{"1.2.3.", "IPv4 地址第 4 段为空"},
        RefusalCase{"1.2.3.256", "IPv4 地址第 4 段“256”超出 0 到 255"},
        RefusalCase{"1.2.3.0009", "IPv4 地址第 4 段“0009”多于 3 位"},
        RefusalCase{"010.1.1.1",
                    "IPv4 地址第 1 段“010”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        RefusalCase{"1.2.3.00",
                    "IPv4 地址第 4 段“00”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        RefusalCase{"::ffff:01.2.3.4",
                    "内嵌的 IPv4 地址第 1 段“01”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        RefusalCase{"1.2.-3.4", "IPv4 地址第 3 段“-3”不是 0 到 255 的数"},
        RefusalCase{"１.2.3.4", "IPv4 地址第 1 段“１”不是 0 到 255 的数"},
        RefusalCase{"1.2.3.4/24", "此处只填地址，不带“/”前缀"},
        RefusalCase{"fe80::1%eth0", "不支持带区域标识（%）的地址"},
        RefusalCase{"1::2::3", "IPv6 地址中只能有一处“::”"},
        RefusalCase{":::", "IPv6 地址中只能有一处“::”"},
        RefusalCase{":1:2:3:4:5:6:7", "IPv6 地址中有多余的冒号"},
        RefusalCase{"1:2:3:4:5:6:7:", "IPv6 地址中有多余的冒号"},
        RefusalCase{"1:2:3:4:5:6:7", "IPv6 地址应为 8 段，或用“::”省略连续的 0"},
        RefusalCase{"1:2:3:4:5:6:7:8:9", "IPv6 地址多于 8 段"},
        RefusalCase{"1:2:3:4::5:6:7:8", "IPv6 地址用了“::”却已有 8 段"},
        RefusalCase{"12345::", "IPv6 地址段“12345”超过 4 位十六进制数"},
        RefusalCase{"2001:db8::g", "IPv6 地址段“g”不是十六进制数"},
        RefusalCase{"1.2.3.4::", "内嵌的 IPv4 地址只能写在 IPv6 地址末尾"},
        RefusalCase{"::1.2.3.4:5", "内嵌的 IPv4 地址只能写在 IPv6 地址末尾"},
        RefusalCase{"::1.2.3.999", "内嵌的 IPv4 地址第 4 段“999”超出 0 到 255"},
        RefusalCase{"1:2:3:4:5:6:7:1.2.3.4", "IPv6 地址多于 8 段"},
        RefusalCase{"1111:2222:3333:4444:5555:6666:7777:8888:9999:aaaa:bbbb:cccc:dddd:eeee",
                    "地址过长"}));

// AddressCount holds exact counts from 0 to 2^128, and subtraction down to 0 is exact. Sums past
// 2^128 saturate there: (2^128 - 1) + 2 gives 2^128. 10^19 and 10^19 - 1 mark the step from 19 to
// 20 decimal digits, and 2^32 - 2 is the host count of an IPv4 /0.
TEST(AddressCountTest, IsExactUpToTwoToThe128)
{
    const AddressCount all = PowerOfTwo(128);
    const AddressCount one{1, false};
    EXPECT_EQ(ToDecimal(all), "340282366920938463463374607431768211456");
    EXPECT_EQ(ToDecimal(all - one), "340282366920938463463374607431768211455");
    EXPECT_EQ(ToDecimal(PowerOfTwo(127) + PowerOfTwo(127)), ToDecimal(all));
    EXPECT_EQ(ToDecimal(PowerOfTwo(64)), "18446744073709551616");
    EXPECT_EQ(ToDecimal({10'000'000'000'000'000'000ULL, false}), "10000000000000000000");
    EXPECT_EQ(ToDecimal({9'999'999'999'999'999'999ULL, false}), "9999999999999999999");
    EXPECT_EQ(ToDecimal(PowerOfTwo(0) - one), "0");
    EXPECT_EQ(ToDecimal(PowerOfTwo(32) - AddressCount{2, false}), "4294967294");
    EXPECT_EQ(ToDecimal(all - all), "0");
    EXPECT_EQ(all - PowerOfTwo(0), (AddressCount{~uint128{0}, false}));
    EXPECT_EQ(all - AddressCount{}, all);
    // Past 2^128 the sum stays at 2^128 rather than wrapping round to a small number.
    EXPECT_EQ(all + one, all);
    EXPECT_EQ((AddressCount{~uint128{0}, false} + AddressCount{2, false}), all);
    EXPECT_TRUE(PowerOfTwo(127) < all);
    EXPECT_FALSE(all < PowerOfTwo(127));
    EXPECT_FALSE(all < all);
    EXPECT_TRUE(PowerOfTwo(3) < PowerOfTwo(4));
}

TEST(AddressBitsTest, WritesEveryBitMostSignificantFirst)
{
    EXPECT_EQ(AddressBits(ParsedAddress("192.168.1.77")), "11000000101010000000000101001101");
    EXPECT_EQ(AddressBits(ParsedAddress("0.0.0.1")), std::string(31, '0') + "1");
    EXPECT_EQ(AddressBits(ParsedAddress("8000::1")), "1" + std::string(126, '0') + "1");
}

} // namespace
} // namespace quorvel
