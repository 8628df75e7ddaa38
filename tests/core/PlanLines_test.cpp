/*
 * Tests the readers that turn pasted lines into networks and host requirements, and the host-count
 * parser beneath them. Each line reader's result is folded by a helper into one string: empty for
 * a skipped line, "!" plus the problem text for a refusal, or the formatted value. That lets each
 * table of input and expected text check all three outcomes with a single comparison. Both line
 * readers are also held to the shared kLongestLine limit at its exact boundary.
 */
#include <gtest/gtest.h>

#include "WindowText.h"
#include "classless/PlanLines.h"

namespace quorvel {
namespace {

// Expected: "" for a skipped line, "!message" for a refusal, or the block read.
std::string NetworkLine(std::string_view line)
{
    // ReadNetworkLine gives an empty optional for a line it skips (blank or comment); otherwise it
    // gives a variant holding either a Problem or an IpNetwork, and the helper checks them in that
    // order.
    const auto read = ReadNetworkLine(line);
    if (!read)
        return "";
    if (auto* error = std::get_if<Problem>(&*read))
        return std::string("!") + WindowText(*error);
    // With the Problem case ruled out, the value is read as the IpNetwork alternative and printed
    // in canonical form.
    return FormatNetwork(std::get<IpNetwork>(*read));
}

TEST(ReadNetworkLineTest, ReadsBlocksAndAddressesAndSkipsBlanksAndComments)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.0/8", "10.0.0.0/8"},
        {"  192.168.1.77/26\r", "192.168.1.64/26"},
        {"192.168.1.77", "192.168.1.77/32"},
        {"10.0.1.77/026", "10.0.1.64/26"},
        {"010.000.001.077/026",
         "!IPv4 地址第 1 段“010”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
        {"\t10.0.1.77/0024 ", "10.0.1.0/24"},
        {"1.2.3.256/24", "!IPv4 地址第 4 段“256”超出 0 到 255"},
        {"1.2.3.4/24 5", "!“1.2.3.4/24”之后还有多余的文字“5”"},
        {"10.0.0.0 /8 # office", "!网络中间不能有空白，“10.0.0.0”之后有空白"},
        {"172.16.0.0/255.240.0.0", "172.16.0.0/12"},
        {"2001:DB8::1", "2001:db8::1/128"},
        {"2001:db8::/32 # documentation", "2001:db8::/32"},
        {"", ""},
        {" \t\r", ""},
        {"# a comment", ""},
        {"   # indented comment", ""},
        {"10.0.0.0/33", "!前缀长度应在 0 到 32 之间"},
        {"not an address", "!“not an address”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
        {"fe80::1%eth0", "!不支持带区域标识（%）的地址"}};
    // The line is streamed into the failure message so a failing case names its own input.
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(NetworkLine(line), expected) << line;
    // One limit for every list: a network padded to the longest line is read, a byte more is not.
    const std::string padded = "10.0.0.0/8" + std::string(kLongestLine - 10, ' ');
    // The padded string is exactly kLongestLine bytes long: 10 characters of network plus
    // kLongestLine - 10 spaces.
    EXPECT_EQ(NetworkLine(padded), "10.0.0.0/8");
    // One extra trailing blank is refused, so the limit is measured before trailing blanks are
    // trimmed.
    EXPECT_EQ(NetworkLine(padded + " "), "!这一行过长");
    EXPECT_EQ(NetworkLine("2001:db8::/32" + std::string(kLongestLine - 13, '\t')), "2001:db8::/32");
    // A line of kLongestLine + 1 digits is refused for its length, not reported as a bad address.
    EXPECT_EQ(NetworkLine(std::string(kLongestLine + 1, '1')), "!这一行过长");
}

// Expected: "" for a skipped line, "!message" for a refusal, or "name|hosts".
std::string RequirementLine(std::string_view line)
{
    // ReadRequirementLine follows the same shape as ReadNetworkLine: an empty optional for a
    // skipped line, otherwise a Problem or a Requirement.
    const auto read = ReadRequirementLine(line);
    if (!read)
        return "";
    if (auto* error = std::get_if<Problem>(&*read))
        return std::string("!") + WindowText(*error);
    const auto& requirement = std::get<Requirement>(*read);
    return requirement.name + "|" + ToDecimal(requirement.hosts);
}

TEST(ReadRequirementLineTest, ReadsTheShapesPeoplePasteAndRefusesTheRest)
{
    // Name and count may be split by a blank, tab, "=" or comma, and a quoted name may hold commas
    // and doubled quotes. Counts run up to 2^128, while 2^128 + 1 is too large. A power is read
    // only as a separated, unpadded "2^N".
    const std::pair<const char*, const char*> cases[] = {
        {"销售部 50", "销售部|50"},
        {"销售部=50", "销售部|50"},
        {"销售部\t50\r\n", "销售部|50"},
        {"销售部,50", "销售部|50"},
        {"  2nd floor   40 ", "2nd floor|40"},
        {"VLAN10 = 30", "VLAN10|30"},
        {"\"Sales, \"\"east\"\"\",12", "Sales, \"east\"|12"},
        {"ipv6 340282366920938463463374607431768211455",
         "ipv6|340282366920938463463374607431768211455"},
        {"", ""},
        {"# name hosts", ""},
        // Digit groups as spreadsheets and people write thousands, when they cannot be read as
        // the end of the name instead.
        {"sales\t1,000", "sales|1000"},
        {"销售部 1，000", "销售部|1000"},
        {"sales\t1 000 000", "sales|1000000"},
        {"sales=12_345", "sales|12345"},
        {"sales 1,000,000", "sales|1000000"},
        {"2nd floor 3 120", "2nd floor 3|120"},
        {"lab2,100", "lab2|100"},
        {"VLAN 10,20", "VLAN 10|20"},
        {"a 1234,567", "a 1234|567"},
        {"a\t1,00", "!主机数应至少为 1"},
        {"a\t1,000_000", "!主机数应至少为 1"},
        {"销售部", "!应为“名称 主机数”，如 销售部 50"},
        {"VLAN10", "!应为“名称 主机数”，如 销售部 50"},
        {"name,hosts", "!应为“名称 主机数”，如 销售部 50"},
        {"销售部 -5", "!应为“名称 主机数”，如 销售部 50"},
        {"50", "!缺少名称，应为“名称 主机数”"},
        {"=50", "!缺少名称，应为“名称 主机数”"},
        {"销售部 0", "!主机数应至少为 1"},
        {"a 340282366920938463463374607431768211456", "a|340282366920938463463374607431768211456"},
        {"all=2^128", "all|340282366920938463463374607431768211456"},
        {"lab 2^10", "lab|1024"},
        {"lab 0002^3", "!应为“名称 主机数”，如 销售部 50"},
        {"lab2^10", "!应为“名称 主机数”，如 销售部 50"},
        {"lab 3^4", "!应为“名称 主机数”，如 销售部 50"},
        {"lab 2^", "!应为“名称 主机数”，如 销售部 50"},
        {"2^8", "!缺少名称，应为“名称 主机数”"},
        {"lab 2^0", "lab|1"},
        {"a 340282366920938463463374607431768211457", "!主机数过大"},
        {"a 2^129", "!主机数过大"},
        {"a 99999999999999999999999999999999999999999", "!主机数过大"}};
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(RequirementLine(line), expected) << line;
    // Over-long names draw the name message at both lengths rather than the line-length message.
    EXPECT_EQ(RequirementLine(std::string(300, 'x') + " 5"), "!名称过长");
    EXPECT_EQ(RequirementLine(std::string(2000, 'x') + " 5"), "!名称过长");
    // Here "a 5" plus kLongestLine - 3 spaces is exactly kLongestLine bytes and is read. On the
    // next line, kLongestLine - 1 bytes plus " 5" is one byte over and is refused.
    EXPECT_EQ(RequirementLine("a 5" + std::string(kLongestLine - 3, ' ')), "a|5");
    EXPECT_EQ(RequirementLine(std::string(kLongestLine - 1, 'x') + " 5"), "!这一行过长");
}

TEST(ReadHostCountTest, ReadsDigitGroupsAndNothingElse)
{
    // A bare count must be plain digits, or a 1-to-3-digit lead followed by groups of exactly
    // three. One separator kind is used throughout, from comma, full-width comma, blank or
    // underscore. Unlike a requirement line, 2^128 is refused here.
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "1000"},
        {" 1,000 ", "1000"},
        {"1 000 000", "1000000"},
        {"12_345", "12345"},
        {"2，500", "2500"},
        {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455"},
        {"340,282,366,920,938,463,463,374,607,431,768,211,455",
         "340282366920938463463374607431768211455"},
        {"340282366920938463463374607431768211456", ""},
        {"", ""},
        {"1,00", ""},
        {"1,0000", ""},
        {"1000,000", ""},
        {"1,000 000", ""},
        {"1,,000", ""},
        {",000", ""},
        {"1,000,", ""},
        {"-5", ""},
        {"1.000", ""},
        {"二十", ""}};
    for (const auto& [text, expected] : cases) {
        const std::optional<uint128> read = ReadHostCount(text);
        // An empty optional is compared as "", the same text as a refused count.
        EXPECT_EQ(read ? ToDecimal({*read, false}) : "", expected) << text;
    }
}

} // namespace
} // namespace quorvel
