// Networks, masks and counts computed once with Python's ipaddress (ip_network(strict=False),
// netmask, hostmask, broadcast_address, num_addresses, summarize_address_range); the host
// ranges of /31, /32 and IPv6 blocks worked by hand from RFC 3021 and RFC 4291.

#include <gtest/gtest.h>

#include "ParsedText.h"
#include "WindowText.h"
#include "address/IpNetwork.h"

namespace quorvel {
namespace {

// Each row names one input text and the expected address, block, netmask, wildcard and address
// count, all as formatted text; the count is decimal text because an IPv6 /0 holds 2^128
// addresses, more than any built-in integer.
struct NetworkCase {
    const char* input;
    const char* address;
    const char* network;
    const char* netmask;
    const char* wildcard;
    const char* addresses;
};

class NetworkTexts : public testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkTexts, ReadTheBlockThatHoldsTheAddress)
{
    const NetworkCase& c = GetParam();
    const AddressInNetwork parsed = ParsedNetwork(c.input);
    EXPECT_EQ(FormatAddress(parsed.address), c.address);
    EXPECT_EQ(FormatNetwork(parsed.network), c.network);
    const Family family = parsed.network.address.family;
    EXPECT_EQ(FormatMask(Netmask(family, parsed.network.prefix)), c.netmask);
    EXPECT_EQ(FormatMask(Wildcard(family, parsed.network.prefix)), c.wildcard);
    // The count is 2 to the power of the host bits: a /20 leaves 12, so 4096; an IPv4 /0 gives
    // 4294967296, one past the 32-bit range.
    EXPECT_EQ(ToDecimal(AddressesIn(parsed.network)), c.addresses);
    // Holds in every row since the block is derived from the address itself.
    EXPECT_TRUE(Contains(parsed.network, parsed.address));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NetworkTexts,
    testing::Values(
        NetworkCase{"192.168.1.77/26", "192.168.1.77", "192.168.1.64/26", "255.255.255.192",
                    "0.0.0.63", "64"},
        NetworkCase{"172.16.5.4/255.255.240.0", "172.16.5.4", "172.16.0.0/20", "255.255.240.0",
                    "0.0.15.255", "4096"},
        NetworkCase{"10.1.2.3/08", "10.1.2.3", "10.0.0.0/8", "255.0.0.0", "0.255.255.255",
                    "16777216"},
        NetworkCase{" 0.0.0.0/0 ", "0.0.0.0", "0.0.0.0/0", "0.0.0.0", "255.255.255.255",
                    "4294967296"},
        NetworkCase{"1.2.3.4/0.0.0.0", "1.2.3.4", "0.0.0.0/0", "0.0.0.0", "255.255.255.255",
                    "4294967296"},
        NetworkCase{"255.255.255.255/32", "255.255.255.255", "255.255.255.255/32",
                    "255.255.255.255", "0.0.0.0", "1"},
        // Wildcards stand for the netmask they invert; the all-zero and all-one masks keep
        // their netmask meaning.
        NetworkCase{"10.0.0.1/0.0.0.255", "10.0.0.1", "10.0.0.0/24", "255.255.255.0", "0.0.0.255",
                    "256"},
        NetworkCase{"1.2.3.4/0.255.255.255", "1.2.3.4", "1.0.0.0/8", "255.0.0.0", "0.255.255.255",
                    "16777216"},
        NetworkCase{"1.2.3.4/127.255.255.255", "1.2.3.4", "0.0.0.0/1", "128.0.0.0",
                    "127.255.255.255", "2147483648"},
        NetworkCase{"1.2.3.4/255.255.255.255", "1.2.3.4", "1.2.3.4/32", "255.255.255.255",
                    "0.0.0.0", "1"},
        NetworkCase{"1.2.3.5/255.255.255.254", "1.2.3.5", "1.2.3.4/31", "255.255.255.254",
                    "0.0.0.1", "2"},
        NetworkCase{"2001:db8::1/127", "2001:db8::1", "2001:db8::/127",
                    "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe", "::1", "2"},
        NetworkCase{"2001:db8:abcd:12::77/64", "2001:db8:abcd:12::77", "2001:db8:abcd:12::/64",
                    "ffff:ffff:ffff:ffff::", "::ffff:ffff:ffff:ffff", "18446744073709551616"},
        // Masks are no addresses: a wildcard whose bits look IPv4-mapped stays hexadecimal.
        NetworkCase{"2001:db8::1/80", "2001:db8::1", "2001:db8::/80",
                    "ffff:ffff:ffff:ffff:ffff::", "::ffff:ffff:ffff", "281474976710656"},
        NetworkCase{"::ffff:10.0.0.1/96", "::ffff:10.0.0.1", "::ffff:0.0.0.0/96",
                    "ffff:ffff:ffff:ffff:ffff:ffff::", "::ffff:ffff", "4294967296"},
        NetworkCase{"::/0", "::", "::/0", "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                    "340282366920938463463374607431768211456"},
        NetworkCase{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/1",
                    "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "8000::/1",
                    "8000::", "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                    "170141183460469231731687303715884105728"},
        NetworkCase{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128",
                    "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                    "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128",
                    "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::", "1"}));

TEST(ParseNetworkTest, ABareAddressIsItsOwnBlockOnlyWhenAsked)
{
    // The second argument lets a bare address stand as a single-address block, /32 for IPv4 and
    // /128 for IPv6; blanks, tabs, CR and LF around a network are dropped before reading.
    EXPECT_EQ(FormatNetwork(ParsedNetwork("10.1.2.3", true).network), "10.1.2.3/32");
    EXPECT_EQ(FormatNetwork(ParsedNetwork(" \t10.1.2.3/8\r\n").network), "10.0.0.0/8");
    EXPECT_EQ(FormatNetwork(ParsedNetwork("\n2001:db8::1/32 ").network), "2001:db8::/32");
    EXPECT_EQ(FormatNetwork(ParsedNetwork("2001:db8::1", true).network), "2001:db8::1/128");
    // Without that argument a text with no prefix or mask is refused, and ParseNetwork returns the
    // Problem alternative instead of a block.
    auto refused = ParseNetwork("10.1.2.3");
    ASSERT_TRUE(std::holds_alternative<Problem>(refused));
    EXPECT_EQ(WindowText(std::get<Problem>(refused)), "缺少前缀长度或子网掩码，如 192.168.1.0/24");
}

TEST(ParseNetworkTest, TakesAddressAndMaskAsTwoTexts)
{
    // The mask text given apart may be a dotted netmask or a prefix length with or without its
    // slash, with blanks around it; every form must give the same /26 block.
    for (const char* mask : {"255.255.255.192", "/26", "26", " 26 ", "\t/26\n"}) {
        auto result = ParseAddressAndMask("192.168.1.77", mask);
        ASSERT_TRUE(std::holds_alternative<AddressInNetwork>(result)) << mask;
        const auto& parsed = std::get<AddressInNetwork>(result);
        EXPECT_EQ(FormatAddress(parsed.address), "192.168.1.77");
        EXPECT_EQ(FormatNetwork(parsed.network), "192.168.1.64/26") << mask;
    }
    auto wildcard = ParseAddressAndMask("10.0.0.1", "0.0.0.255");
    ASSERT_TRUE(std::holds_alternative<AddressInNetwork>(wildcard));
    EXPECT_EQ(FormatNetwork(std::get<AddressInNetwork>(wildcard).network), "10.0.0.0/24");
    auto v6 = ParseAddressAndMask("2001:db8::1", "/48");
    ASSERT_TRUE(std::holds_alternative<AddressInNetwork>(v6));
    EXPECT_EQ(FormatNetwork(std::get<AddressInNetwork>(v6).network), "2001:db8::/48");
}

struct NetworkRefusal {
    const char* network;
    const char* mask; // nullptr: one text
    const char* message;
};

class NetworkRefusals : public testing::TestWithParam<NetworkRefusal> {};

TEST_P(NetworkRefusals, SayWhy)
{
    const NetworkRefusal& c = GetParam();
    // A row with a mask goes through the two-text parser and one without through the single-text
    // parser, so both paths are checked against the same messages.
    auto result = c.mask ? ParseAddressAndMask(c.network, c.mask) : ParseNetwork(c.network);
    ASSERT_TRUE(std::holds_alternative<Problem>(result)) << c.network;
    EXPECT_EQ(WindowText(std::get<Problem>(result)), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    BadNetworks, NetworkRefusals,
    testing::Values(
        NetworkRefusal{"1.2.3.4/255.0.255.0", nullptr, "子网掩码 255.0.255.0 不连续"},
        NetworkRefusal{"1.2.3.4/0.255.0.255", nullptr, "子网掩码 0.255.0.255 不连续"},
        NetworkRefusal{"1.2.3.4/0.0.0.254", nullptr, "子网掩码 0.0.0.254 不连续"},
        NetworkRefusal{"1.2.3.4", "0.0.1.255.", "子网掩码多于 4 段"},
        NetworkRefusal{"1.2.3.4", "255.255.255.1", "子网掩码 255.255.255.1 不连续"},
        NetworkRefusal{"1.2.3.4/255.255.256.0", nullptr, "子网掩码第 3 段“256”超出 0 到 255"},
        NetworkRefusal{"1.2.3.4/255.255.0", nullptr, "子网掩码应为 4 段，如 255.255.255.0"},
        NetworkRefusal{"1.2.3.4/33", nullptr, "前缀长度应在 0 到 32 之间"},
        NetworkRefusal{"1.2.3.4", "/33", "前缀长度应在 0 到 32 之间"},
        NetworkRefusal{"1.2.3.4/99999999999999999999", nullptr, "前缀长度应在 0 到 32 之间"},
        NetworkRefusal{"2001:db8::/129", nullptr, "前缀长度应在 0 到 128 之间"},
        NetworkRefusal{"1.2.3.4/", nullptr, "缺少前缀长度（0 到 32）"},
        NetworkRefusal{"1.2.3.4/-1", nullptr, "前缀长度应为 0 到 32 的数，或点分子网掩码"},
        NetworkRefusal{"1.2.3.4/24/8", nullptr, "网络中只能有一个“/”"},
        NetworkRefusal{"2001:db8::/ffff::", nullptr, "IPv6 前缀长度应为 0 到 128 的数"},
        NetworkRefusal{"2001:db8::1", "255.255.0.0", "IPv6 前缀长度应为 0 到 128 的数"},
        NetworkRefusal{"fe80::1%eth0/64", nullptr, "不支持带区域标识（%）的地址"},
        NetworkRefusal{"300.1.1.1/8", nullptr, "IPv4 地址第 1 段“300”超出 0 到 255"},
        NetworkRefusal{"", nullptr, "请输入网络，如 192.168.1.0/24"},
        NetworkRefusal{"1.2.3.4/24", "24", "此处只填地址，不带“/”前缀"},
        // Blanks go around a network or between address and mask given apart, never inside.
        NetworkRefusal{"1.2.3.4/ 1 ", nullptr, "网络中间不能有空白，“1.2.3.4/”之后有空白"},
        NetworkRefusal{"1.2.3.4 /24", nullptr, "网络中间不能有空白，“1.2.3.4”之后有空白"},
        NetworkRefusal{"1.2.3.4\n/24", nullptr, "网络中间不能有空白，“1.2.3.4”之后有空白"},
        NetworkRefusal{"2001:db8::\t/32", nullptr, "网络中间不能有空白，“2001:db8::”之后有空白"},
        NetworkRefusal{"1.2.3.4", "/ 24", "网络中间不能有空白，“/”之后有空白"},
        NetworkRefusal{"1.2. 3.4/24", nullptr, "IPv4 地址第 3 段“ 3”不是 0 到 255 的数"},
        NetworkRefusal{"1.2.3.4", "255.255. 0.0", "网络中间不能有空白，“255.255.”之后有空白"},
        // More text after a whole network is named as such, not as a blank inside it or as a
        // prefix where none belongs.
        NetworkRefusal{"192.168.1.0/24 extra", nullptr,
                       "“192.168.1.0/24”之后还有多余的文字“extra”"},
        NetworkRefusal{"2001:db8::/32\tfoo bar", nullptr,
                       "“2001:db8::/32”之后还有多余的文字“foo bar”"},
        NetworkRefusal{"10.0.0.0/8 10.0.0.0/8", nullptr,
                       "“10.0.0.0/8”之后还有多余的文字“10.0.0.0/8”"},
        NetworkRefusal{"1.2.3.4 x", nullptr, "“1.2.3.4”之后还有多余的文字“x”"},
        NetworkRefusal{"192.168.1.0/24", "extra", "“192.168.1.0/24”之后还有多余的文字“extra”"},
        NetworkRefusal{"this is garbage", nullptr,
                       "“this is garbage”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        NetworkRefusal{"abc/24", nullptr, "“abc”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        // A leading zero means octal to inet_aton and decimal elsewhere.
        NetworkRefusal{"010.0.0.0/8", nullptr,
                       "IPv4 地址第 1 段“010”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        NetworkRefusal{"10.0.0.0/255.255.255.000", nullptr,
                       "子网掩码第 4 段“000”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        NetworkRefusal{"10.0.0.1", "255.255.0255.0", "子网掩码第 3 段“0255”多于 3 位"},
        NetworkRefusal{"10.0.0.1", "255.255.255.00",
                       "子网掩码第 4 段“00”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        NetworkRefusal{
            "::ffff:10.0.0.01/120", nullptr,
            "内嵌的 IPv4 地址第 4 段“01”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"}));

// Each row gives a block and its expected first and last usable host, broadcast and host count.
struct HostsCase {
    const char* network;
    const char* firstHost;
    const char* lastHost;
    const char* broadcast; // "" when the block has none
    const char* hosts;
};

class Hosts : public testing::TestWithParam<HostsCase> {};

TEST_P(Hosts, FollowTheBlockRules)
{
    const HostsCase& c = GetParam();
    // For IPv4 blocks of /30 and shorter, the network and broadcast addresses are left out: the
    // /26 at .64 spans 64 addresses, so hosts run .65 to .126 and number 62. A /31 or /32 and
    // every IPv6 row count all their addresses and have no broadcast.
    const BlockHosts hosts = DescribeHosts(Net(c.network));
    EXPECT_EQ(FormatAddress(hosts.firstHost), c.firstHost);
    EXPECT_EQ(FormatAddress(hosts.lastHost), c.lastHost);
    // The broadcast is optional; an absent one is compared as empty text, matching the rows' "".
    EXPECT_EQ(hosts.broadcast ? FormatAddress(*hosts.broadcast) : "", c.broadcast);
    EXPECT_EQ(ToDecimal(hosts.hosts), c.hosts);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Hosts,
    testing::Values(
        HostsCase{"192.168.1.64/26", "192.168.1.65", "192.168.1.126", "192.168.1.127", "62"},
        HostsCase{"10.0.0.0/30", "10.0.0.1", "10.0.0.2", "10.0.0.3", "2"},
        HostsCase{"10.0.0.4/31", "10.0.0.4", "10.0.0.5", "", "2"},
        HostsCase{"10.0.0.7/32", "10.0.0.7", "10.0.0.7", "", "1"},
        HostsCase{"0.0.0.0/0", "0.0.0.1", "255.255.255.254", "255.255.255.255", "4294967294"},
        HostsCase{"2001:db8::/127", "2001:db8::", "2001:db8::1", "", "2"},
        HostsCase{"2001:db8::5/128", "2001:db8::5", "2001:db8::5", "", "1"},
        HostsCase{"2001:db8::/64", "2001:db8::", "2001:db8::ffff:ffff:ffff:ffff", "",
                  "18446744073709551616"},
        HostsCase{"::/0", "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "",
                  "340282366920938463463374607431768211456"}));

// Reads both ends as bare addresses, covers the range with blocks in ascending order and returns
// their texts; the family comes from the first end only.
std::vector<std::string> RangeTexts(const char* first, const char* last)
{
    const IpAddress a = ParsedNetwork(first, true).address;
    const IpAddress b = ParsedNetwork(last, true).address;
    std::vector<IpNetwork> blocks;
    AppendRangeAsNetworks(a.family, a.value, b.value, blocks);
    std::vector<std::string> texts;
    for (const IpNetwork& block : blocks)
        texts.push_back(FormatNetwork(block));
    return texts;
}

TEST(AppendRangeAsNetworksTest, CoversARangeWithTheFewestBlocks)
{
    EXPECT_EQ(
        RangeTexts("10.0.0.1", "10.0.1.6"),
        (std::vector<std::string>{"10.0.0.1/32", "10.0.0.2/31", "10.0.0.4/30", "10.0.0.8/29",
                                  "10.0.0.16/28", "10.0.0.32/27", "10.0.0.64/26", "10.0.0.128/25",
                                  "10.0.1.0/30", "10.0.1.4/31", "10.0.1.6/32"}));
    EXPECT_EQ(RangeTexts("0.0.0.0", "255.255.255.255"), (std::vector<std::string>{"0.0.0.0/0"}));
    EXPECT_EQ(RangeTexts("::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"),
              (std::vector<std::string>{"::/0"}));
    // The two ends are adjacent but lie on either side of a 2^16 boundary, so no block larger than
    // one address fits either of them.
    EXPECT_EQ(RangeTexts("2001:db8::ffff", "2001:db8::1:0"),
              (std::vector<std::string>{"2001:db8::ffff/128", "2001:db8::1:0/128"}));
    EXPECT_EQ(RangeTexts("5.5.5.5", "5.5.5.5"), (std::vector<std::string>{"5.5.5.5/32"}));

    const auto allButEnds = RangeTexts("0.0.0.1", "255.255.255.254");
    ASSERT_EQ(allButEnds.size(), 62u);
    EXPECT_EQ(allButEnds.front(), "0.0.0.1/32");
    EXPECT_EQ(allButEnds[30], "64.0.0.0/2");
    EXPECT_EQ(allButEnds[31], "128.0.0.0/2");
    EXPECT_EQ(allButEnds.back(), "255.255.255.254/32");

    // Sizes run from 2^0 to 2^127, once each, giving 128 blocks; index 64 is the 2^64 block
    // starting at 2^64, and the last is the upper half, 8000::/1.
    const auto allButZero = RangeTexts("::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    ASSERT_EQ(allButZero.size(), 128u);
    EXPECT_EQ(allButZero[64], "0:0:0:1::/64");
    EXPECT_EQ(allButZero.back(), "8000::/1");
}

} // namespace
} // namespace quorvel
