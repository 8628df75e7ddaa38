// Every problem of addresses, networks, classless planning and list lines in the planning
// window's words, character for character, and the command-line tool's sentences before any
// catalogue translates them.

#include <gtest/gtest.h>

#include <clocale>
#include <set>

#include "AddressKindText.h"
#include "CliText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// Pairs a problem, with its values, with the exact sentence the planning window must show for it.
struct Worded {
    Problem problem;
    const char* window;
};

// Values fill the sentence in order: for Ipv4OctetNotNumber, "2" is the octet number and "300" is
// the text typed there. For RequirementFindsNoRoom, the five values are the name, the host count,
// the network, the number of missing addresses and the line number shown as "第 2 行".
const Worded kWindowTexts[] = {
    {Problem(ProblemCode::AddressEmpty, {}), "请输入 IP 地址"},
    {Problem(ProblemCode::AddressTooLong, {}), "地址过长"},
    {Problem(ProblemCode::AddressHasZone, {}), "不支持带区域标识（%）的地址"},
    {Problem(ProblemCode::AddressHasPrefix, {}), "此处只填地址，不带“/”前缀"},
    {Problem(ProblemCode::Ipv6EmptyGroup, {}), "IPv6 地址中有多余的冒号"},
    {Problem(ProblemCode::Ipv6EmbeddedNotLast, {}), "内嵌的 IPv4 地址只能写在 IPv6 地址末尾"},
    {Problem(ProblemCode::Ipv6GroupNotHex, {"12g4"}), "IPv6 地址段“12g4”不是十六进制数"},
    {Problem(ProblemCode::Ipv6GroupTooLong, {"12345"}), "IPv6 地址段“12345”超过 4 位十六进制数"},
    {Problem(ProblemCode::Ipv6MoreThanEightGroups, {}), "IPv6 地址多于 8 段"},
    {Problem(ProblemCode::Ipv6TwoGaps, {}), "IPv6 地址中只能有一处“::”"},
    {Problem(ProblemCode::Ipv6GapWithEightGroups, {}), "IPv6 地址用了“::”却已有 8 段"},
    {Problem(ProblemCode::Ipv6NotEightGroups, {}), "IPv6 地址应为 8 段，或用“::”省略连续的 0"},
    {Problem(ProblemCode::Ipv4MoreThanFourOctets, {}), "IPv4 地址多于 4 段"},
    {Problem(ProblemCode::Ipv4NotFourOctets, {}), "IPv4 地址应为 4 段，如 192.168.1.1"},
    {Problem(ProblemCode::Ipv4OctetEmpty, {"2"}), "IPv4 地址第 2 段为空"},
    {Problem(ProblemCode::Ipv4OctetNotNumber, {"2", "300"}),
     "IPv4 地址第 2 段“300”不是 0 到 255 的数"},
    {Problem(ProblemCode::Ipv4OctetTooManyDigits, {"2", "300"}), "IPv4 地址第 2 段“300”多于 3 位"},
    {Problem(ProblemCode::Ipv4OctetLeadingZero, {"1", "010"}),
     "IPv4 地址第 1 段“010”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {Problem(ProblemCode::EmbeddedOctetLeadingZero, {"1", "01"}),
     "内嵌的 IPv4 地址第 1 段“01”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {Problem(ProblemCode::MaskOctetLeadingZero, {"4", "000"}),
     "子网掩码第 4 段“000”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {Problem(ProblemCode::Ipv4OctetAbove255, {"2", "300"}), "IPv4 地址第 2 段“300”超出 0 到 255"},
    {Problem(ProblemCode::EmbeddedMoreThanFourOctets, {}), "内嵌的 IPv4 地址多于 4 段"},
    {Problem(ProblemCode::EmbeddedNotFourOctets, {}),
     "内嵌的 IPv4 地址应为 4 段，如 ::ffff:192.0.2.1"},
    {Problem(ProblemCode::EmbeddedOctetEmpty, {"3"}), "内嵌的 IPv4 地址第 3 段为空"},
    {Problem(ProblemCode::EmbeddedOctetNotNumber, {"2", "300"}),
     "内嵌的 IPv4 地址第 2 段“300”不是 0 到 255 的数"},
    {Problem(ProblemCode::EmbeddedOctetTooManyDigits, {"2", "300"}),
     "内嵌的 IPv4 地址第 2 段“300”多于 3 位"},
    {Problem(ProblemCode::EmbeddedOctetAbove255, {"2", "300"}),
     "内嵌的 IPv4 地址第 2 段“300”超出 0 到 255"},
    {Problem(ProblemCode::MaskMoreThanFourOctets, {}), "子网掩码多于 4 段"},
    {Problem(ProblemCode::MaskNotFourOctets, {}), "子网掩码应为 4 段，如 255.255.255.0"},
    {Problem(ProblemCode::MaskOctetEmpty, {"4"}), "子网掩码第 4 段为空"},
    {Problem(ProblemCode::MaskOctetNotNumber, {"2", "300"}),
     "子网掩码第 2 段“300”不是 0 到 255 的数"},
    {Problem(ProblemCode::MaskOctetTooManyDigits, {"2", "300"}), "子网掩码第 2 段“300”多于 3 位"},
    {Problem(ProblemCode::MaskOctetAbove255, {"2", "300"}), "子网掩码第 2 段“300”超出 0 到 255"},
    {Problem(ProblemCode::MaskNotContiguous, {"255.0.255.0"}), "子网掩码 255.0.255.0 不连续"},
    {Problem(ProblemCode::MaskTooLong, {}), "子网掩码过长"},
    {Problem(ProblemCode::NetworkEmpty, {}), "请输入网络，如 192.168.1.0/24"},
    {Problem(ProblemCode::NetworkTooLong, {}), "网络地址过长"},
    {Problem(ProblemCode::NetworkTwoSlashes, {}), "网络中只能有一个“/”"},
    {Problem(ProblemCode::NetworkHasBlank, {"1.2.3.4/"}),
     "网络中间不能有空白，“1.2.3.4/”之后有空白"},
    {Problem(ProblemCode::Ipv4NetworkWithoutPrefix, {}),
     "缺少前缀长度或子网掩码，如 192.168.1.0/24"},
    {Problem(ProblemCode::Ipv6NetworkWithoutPrefix, {}), "缺少前缀长度，如 2001:db8::/32"},
    {Problem(ProblemCode::NetworkPrefixMissing, {"32"}), "缺少前缀长度（0 到 32）"},
    {Problem(ProblemCode::PrefixOutOfRange, {"128"}), "前缀长度应在 0 到 128 之间"},
    {Problem(ProblemCode::Ipv6PrefixNotNumber, {}), "IPv6 前缀长度应为 0 到 128 的数"},
    {Problem(ProblemCode::Ipv4PrefixNotNumberOrMask, {}),
     "前缀长度应为 0 到 32 的数，或点分子网掩码"},
    {Problem(ProblemCode::SplitCountZero, {}), "子网数应至少为 1"},
    {Problem(ProblemCode::SplitTooManySubnets, {"30", "4"}), "/30 最多只能划分 4 个子网"},
    {Problem(ProblemCode::SubnetPrefixOutOfRange, {"24", "32"}), "子网前缀应在 24 到 32 之间"},
    {Problem(ProblemCode::HostCountZero, {}), "主机数应至少为 1"},
    {Problem(ProblemCode::HostBlockLongerThanParent, {"30", "31"}),
     "按主机数划分的子网至少为 /30，大于该网络 /31"},
    {Problem(ProblemCode::TooManyHostsForParent, {"24", "254", "300"}),
     "/24 网络最多容纳 254 台主机，不足 300 台"},
    {Problem(ProblemCode::SplitCountNotPositive, {"abc"}), "子网数须为正整数：abc"},
    {Problem(ProblemCode::SplitPrefixNotLength, {"x"}), "前缀长度不合法：x"},
    {Problem(ProblemCode::SplitHostsNotPositive, {"0"}), "主机数须为正整数：0"},
    {Problem(ProblemCode::SummaryMixesFamilies, {}), "IPv4 与 IPv6 网络不能一起汇总"},
    {Problem(ProblemCode::SummaryEmpty, {}), "没有可汇总的网络"},
    {Problem(ProblemCode::NoRequirements, {}), "请至少填写一项需求"},
    {Problem(ProblemCode::RequirementHostsZero, {"b"}), "“b”的主机数应至少为 1"},
    {Problem(ProblemCode::RequirementHostsBeyondIpv4, {"big"}), "“big”的主机数超出 IPv4 地址总数"},
    {Problem(ProblemCode::RequirementFindsNoRoom, {"B", "100", "192.168.1.0/25", "192", "2"}),
     "放不下：需求“B”（第 2 行，100 个主机）找不到空间，192.168.1.0/25 还缺 192 个地址。"},
    {Problem(ProblemCode::RequirementHostsNotPositive, {"abc"}), "主机数应为正整数，现在是“abc”。"},
    {Problem(ProblemCode::NetworkTrailingText, {"10.0.0.0/8", "x"}),
     "“10.0.0.0/8”之后还有多余的文字“x”"},
    {Problem(ProblemCode::NotAnAddress, {"abc"}),
     "“abc”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
    {Problem(ProblemCode::LineTooLong, {"1000"}), "这一行过长"},
    {Problem(ProblemCode::LineHoldsNul, {}), "含有 NUL 字节"},
    {Problem(ProblemCode::InputUnreadable, {}), "读取标准输入出错"},
    {Problem(ProblemCode::RequirementLineMalformed, {}), "应为“名称 主机数”，如 销售部 50"},
    {Problem(ProblemCode::RequirementNameMissing, {}), "缺少名称，应为“名称 主机数”"},
    {Problem(ProblemCode::RequirementHostsTooLarge, {}), "主机数过大"},
    {Problem(ProblemCode::RequirementNameTooLong, {}), "名称过长"},
    {Problem(ProblemCode::RequirementNameNotPrintable, {}), "名称含有控制字符或无效的 UTF-8"},
    {Problem(ProblemCode::TooManyNetworks, {"20000000"}), "网络过多，最多 20000000 个"},
    {Problem(ProblemCode::TooManyRequirements, {"1000000"}), "需求过多，最多 1000000 个"},
    {Problem(ProblemCode::NoNetworksGiven, {}), "没有给出网络"},
    {Problem(ProblemCode::NoRequirementsGiven, {}), "没有给出需求"},
    {Problem(ProblemCode::LineNotInCharset, {"GBK"}), "这一行不是有效的 GBK 文本"},
};

TEST(AddressWordsTest, EachProblemInTheWindowsWords)
{
    // Holds the codes already met, so a code listed twice in the table fails the test.
    std::set<ProblemCode> seen;
    for (const Worded& c : kWindowTexts) {
        // The window sentence must match character for character, including the full-width
        // quotation marks.
        EXPECT_EQ(WindowText(c.problem), c.window) << static_cast<int>(c.problem.code);
        EXPECT_TRUE(seen.insert(c.problem.code).second) << static_cast<int>(c.problem.code);
        // Every code has a sentence of the command-line tool too, with its values in it.
        const std::string cli = CliText(c.problem);
        EXPECT_FALSE(cli.empty()) << static_cast<int>(c.problem.code);
        for (const std::string& value : c.problem.values) {
            // For RequirementFindsNoRoom only, the command-line sentence is not required to
            // contain the line-number value "2".
            if (c.problem.code != ProblemCode::RequirementFindsNoRoom || value != "2") {
                EXPECT_NE(cli.find(value), std::string::npos) << cli;
            }
        }
    }
    // The table holds every code of these sections, which are numbered without gaps.
    for (int code = static_cast<int>(ProblemCode::AddressEmpty);
         code <= static_cast<int>(ProblemCode::NotAnAddress); ++code)
        EXPECT_TRUE(seen.count(static_cast<ProblemCode>(code))) << code;
    // The second numbered section runs from the list-line problems to LineNotInCharset; a code
    // added inside either span without a table row fails here.
    for (int code = static_cast<int>(ProblemCode::LineTooLong);
         code <= static_cast<int>(ProblemCode::LineNotInCharset); ++code)
        EXPECT_TRUE(seen.count(static_cast<ProblemCode>(code))) << code;
}

// A problem that carries a line number gets the prefix "第 12 行：" ahead of its usual sentence in
// the window.
TEST(AddressWordsTest, AProblemOnALineNamesTheLineFirst)
{
    Problem problem(ProblemCode::RequirementHostsNotPositive, {"x"});
    problem.line = 12;
    EXPECT_EQ(WindowText(problem), "第 12 行：主机数应为正整数，现在是“x”。");
    // Without a catalogue (the C locale) the tool says its English sentence.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(CliText(problem),
              "line 12: the host count must be a whole number above 0, not \"x\"");
    // The value supplies the upper bound of the prefix range, here 32 for IPv4; the window table
    // uses "128" for IPv6.
    Problem network(ProblemCode::PrefixOutOfRange, {"32"});
    EXPECT_EQ(CliText(network), "the prefix length must be from 0 to 32");
    EXPECT_EQ(CliText(Problem(ProblemCode::Ipv4OctetLeadingZero, {"1", "010"})),
              "octet 1 of the IPv4 address, \"010\", has a leading zero, which some programs "
              "read as octal and others as decimal; drop the zero");
}

// The typed group text fills the place for the group, and any "%" sequences inside it are not
// expanded a second time.
TEST(AddressWordsTest, ValuesAreNeverReadAsPlaces)
{
    // A user's text with "%1" or "%" in it is shown as typed.
    EXPECT_EQ(WindowText(Problem(ProblemCode::Ipv6GroupNotHex, {"%1%"})),
              "IPv6 地址段“%1%”不是十六进制数");
}

TEST(AddressWordsTest, EveryKindOfAddressHasAName)
{
    // Three names are checked word for word; the loop below only requires every other kind to have
    // some name.
    EXPECT_EQ(AddressKindName(AddressKind::Private), "私有地址");
    EXPECT_EQ(AddressKindName(AddressKind::Shared), "共享地址（运营商级 NAT）");
    EXPECT_EQ(AddressKindName(AddressKind::Global), "公网地址");
    // Every integer from 0 up to UniqueLocal must give a non-empty name, so kinds in that span
    // have to be numbered without gaps.
    for (int kind = 0; kind <= static_cast<int>(AddressKind::UniqueLocal); ++kind)
        EXPECT_FALSE(AddressKindName(static_cast<AddressKind>(kind)).empty()) << kind;
}

} // namespace
} // namespace quorvel
