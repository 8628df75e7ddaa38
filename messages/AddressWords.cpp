/*
 * Gives each address, network and list-line problem code two wordings: a Chinese pattern in a
 * table for the planning window, and an English sentence for the command-line tool, picked by a
 * switch and passed through Tr() for the user's locale. The English path then hands the sentence
 * and the problem's values to Fill, which puts the n-th value where %n stands. For a code it does
 * not list, the English path returns nothing, so CliText's Sentence moves on to the next domain's
 * words. AddressKindName, at the end, maps an address kind to its Chinese label, without going
 * through the problem codes.
 */
#include <array>
#include <utility>

#include "AddressKindText.h"
#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"
#include "WindowSentences.h"

// Addresses, networks, classless planning and the lines of a list: the planning window's Chinese
// and the command-line tool's English, one sentence per problem code.
namespace quorvel::words {

namespace {

using enum ProblemCode;

// One row per code that this domain words for the window; the using enum declaration above lets
// each row name its code bare. The row for RequirementFindsNoRoom names a fifth value, %5, which
// the English sentence for that code leaves out.
constexpr WindowSentence kWindowSentences[] = {
    {AddressEmpty, "请输入 IP 地址"},
    {AddressTooLong, "地址过长"},
    {AddressHasZone, "不支持带区域标识（%%）的地址"},
    {AddressHasPrefix, "此处只填地址，不带“/”前缀"},
    {Ipv6EmptyGroup, "IPv6 地址中有多余的冒号"},
    {Ipv6EmbeddedNotLast, "内嵌的 IPv4 地址只能写在 IPv6 地址末尾"},
    {Ipv6GroupNotHex, "IPv6 地址段“%1”不是十六进制数"},
    {Ipv6GroupTooLong, "IPv6 地址段“%1”超过 4 位十六进制数"},
    {Ipv6MoreThanEightGroups, "IPv6 地址多于 8 段"},
    {Ipv6TwoGaps, "IPv6 地址中只能有一处“::”"},
    {Ipv6GapWithEightGroups, "IPv6 地址用了“::”却已有 8 段"},
    {Ipv6NotEightGroups, "IPv6 地址应为 8 段，或用“::”省略连续的 0"},
    {Ipv4MoreThanFourOctets, "IPv4 地址多于 4 段"},
    {Ipv4NotFourOctets, "IPv4 地址应为 4 段，如 192.168.1.1"},
    {Ipv4OctetEmpty, "IPv4 地址第 %1 段为空"},
    {Ipv4OctetNotNumber, "IPv4 地址第 %1 段“%2”不是 0 到 255 的数"},
    {Ipv4OctetTooManyDigits, "IPv4 地址第 %1 段“%2”多于 3 位"},
    {Ipv4OctetAbove255, "IPv4 地址第 %1 段“%2”超出 0 到 255"},
    {Ipv4OctetLeadingZero,
     "IPv4 地址第 %1 段“%2”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {EmbeddedMoreThanFourOctets, "内嵌的 IPv4 地址多于 4 段"},
    {EmbeddedNotFourOctets, "内嵌的 IPv4 地址应为 4 段，如 ::ffff:192.0.2.1"},
    {EmbeddedOctetEmpty, "内嵌的 IPv4 地址第 %1 段为空"},
    {EmbeddedOctetNotNumber, "内嵌的 IPv4 地址第 %1 段“%2”不是 0 到 255 的数"},
    {EmbeddedOctetTooManyDigits, "内嵌的 IPv4 地址第 %1 段“%2”多于 3 位"},
    {EmbeddedOctetAbove255, "内嵌的 IPv4 地址第 %1 段“%2”超出 0 到 255"},
    {EmbeddedOctetLeadingZero,
     "内嵌的 IPv4 地址第 %1 段“%2”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {MaskMoreThanFourOctets, "子网掩码多于 4 段"},
    {MaskNotFourOctets, "子网掩码应为 4 段，如 255.255.255.0"},
    {MaskOctetEmpty, "子网掩码第 %1 段为空"},
    {MaskOctetNotNumber, "子网掩码第 %1 段“%2”不是 0 到 255 的数"},
    {MaskOctetTooManyDigits, "子网掩码第 %1 段“%2”多于 3 位"},
    {MaskOctetAbove255, "子网掩码第 %1 段“%2”超出 0 到 255"},
    {MaskOctetLeadingZero, "子网掩码第 %1 段“%2”以 0 开头，可能被读作八进制或十进制，请去掉前导 0"},
    {MaskNotContiguous, "子网掩码 %1 不连续"},
    {MaskTooLong, "子网掩码过长"},
    {NetworkEmpty, "请输入网络，如 192.168.1.0/24"},
    {NetworkTooLong, "网络地址过长"},
    {NetworkTwoSlashes, "网络中只能有一个“/”"},
    {NetworkHasBlank, "网络中间不能有空白，“%1”之后有空白"},
    {Ipv4NetworkWithoutPrefix, "缺少前缀长度或子网掩码，如 192.168.1.0/24"},
    {Ipv6NetworkWithoutPrefix, "缺少前缀长度，如 2001:db8::/32"},
    {NetworkPrefixMissing, "缺少前缀长度（0 到 %1）"},
    {PrefixOutOfRange, "前缀长度应在 0 到 %1 之间"},
    {Ipv6PrefixNotNumber, "IPv6 前缀长度应为 0 到 128 的数"},
    {Ipv4PrefixNotNumberOrMask, "前缀长度应为 0 到 32 的数，或点分子网掩码"},
    {SplitCountZero, "子网数应至少为 1"},
    {SplitTooManySubnets, "/%1 最多只能划分 %2 个子网"},
    {SubnetPrefixOutOfRange, "子网前缀应在 %1 到 %2 之间"},
    {HostCountZero, "主机数应至少为 1"},
    {HostBlockLongerThanParent, "按主机数划分的子网至少为 /%1，大于该网络 /%2"},
    {TooManyHostsForParent, "/%1 网络最多容纳 %2 台主机，不足 %3 台"},
    {SplitCountNotPositive, "子网数须为正整数：%1"},
    {SplitPrefixNotLength, "前缀长度不合法：%1"},
    {SplitHostsNotPositive, "主机数须为正整数：%1"},
    {SummaryMixesFamilies, "IPv4 与 IPv6 网络不能一起汇总"},
    {SummaryEmpty, "没有可汇总的网络"},
    {NoRequirements, "请至少填写一项需求"},
    {RequirementHostsZero, "“%1”的主机数应至少为 1"},
    {RequirementHostsBeyondIpv4, "“%1”的主机数超出 IPv4 地址总数"},
    {RequirementFindsNoRoom,
     "放不下：需求“%1”（第 %5 行，%2 个主机）找不到空间，%3 还缺 %4 个地址。"},
    {RequirementHostsNotPositive, "主机数应为正整数，现在是“%1”。"},
    {NetworkTrailingText, "“%1”之后还有多余的文字“%2”"},
    {NotAnAddress, "“%1”不是 IP 地址，应如 192.168.1.1 或 2001:db8::1"},
    {LineTooLong, "这一行过长"},
    {LineHoldsNul, "含有 NUL 字节"},
    {InputUnreadable, "读取标准输入出错"},
    {RequirementLineMalformed, "应为“名称 主机数”，如 销售部 50"},
    {RequirementNameMissing, "缺少名称，应为“名称 主机数”"},
    {RequirementHostsTooLarge, "主机数过大"},
    {RequirementNameTooLong, "名称过长"},
    {RequirementNameNotPrintable, "名称含有控制字符或无效的 UTF-8"},
    {TooManyNetworks, "网络过多，最多 %1 个"},
    {TooManyRequirements, "需求过多，最多 %1 个"},
    {NoNetworksGiven, "没有给出网络"},
    {NoRequirementsGiven, "没有给出需求"},
    {LineNotInCharset, "这一行不是有效的 %1 文本"},
};

} // namespace

// The search through the table, and whatever filling follows, is left to FindWindowSentence, which
// the planning aids' table uses as well.
std::optional<std::string> AddressWindowText(const Problem& problem)
{
    return FindWindowSentence(kWindowSentences, problem);
}

// Chooses the English sentence by code, lets Tr() swap in the catalogue's translation, and only
// then fills in the problem's values; a code outside this domain gives std::nullopt.
std::optional<std::string> AddressCliText(const Problem& problem)
{
    // Each sentence is written out inside Tr(), where the catalogue's extraction finds it.
    const char* sentence = nullptr;
    // When the catalogue holds no translation, dgettext returns the English literal it was given,
    // so a listed code still ends with a sentence in English.
    switch (problem.code) {
    case AddressEmpty:
        sentence = Tr("enter an IP address");
        break;
    case AddressTooLong:
        sentence = Tr("the address is too long");
        break;
    // Fill turns %% into a single %, so the user sees "(%)". The window's Chinese pattern writes
    // it the same doubled way.
    case AddressHasZone:
        sentence = Tr("addresses with a zone index (%%) are not supported");
        break;
    case AddressHasPrefix:
        sentence = Tr("only an address goes here, without a \"/\" prefix");
        break;
    case Ipv6EmptyGroup:
        sentence = Tr("the IPv6 address has a colon too many");
        break;
    case Ipv6EmbeddedNotLast:
        sentence = Tr("an embedded IPv4 address may only end an IPv6 address");
        break;
    case Ipv6GroupNotHex:
        sentence = Tr("the IPv6 group \"%1\" is not a hexadecimal number");
        break;
    case Ipv6GroupTooLong:
        sentence = Tr("the IPv6 group \"%1\" has more than 4 hexadecimal digits");
        break;
    case Ipv6MoreThanEightGroups:
        sentence = Tr("the IPv6 address has more than 8 groups");
        break;
    case Ipv6TwoGaps:
        sentence = Tr("an IPv6 address may hold \"::\" only once");
        break;
    case Ipv6GapWithEightGroups:
        sentence = Tr("the IPv6 address uses \"::\" but already has 8 groups");
        break;
    case Ipv6NotEightGroups:
        sentence = Tr("an IPv6 address has 8 groups, or \"::\" for a run of zeros");
        break;
    case Ipv4MoreThanFourOctets:
        sentence = Tr("the IPv4 address has more than 4 octets");
        break;
    case Ipv4NotFourOctets:
        sentence = Tr("an IPv4 address has 4 octets, such as 192.168.1.1");
        break;
    case Ipv4OctetEmpty:
        sentence = Tr("octet %1 of the IPv4 address is empty");
        break;
    case Ipv4OctetNotNumber:
        sentence = Tr("octet %1 of the IPv4 address, \"%2\", is not a number from 0 to 255");
        break;
    case Ipv4OctetTooManyDigits:
        sentence = Tr("octet %1 of the IPv4 address, \"%2\", has more than 3 digits");
        break;
    // With values {"2", "256"}, Fill gives: octet 2 of the IPv4 address, "256", is not from 0 to
    // 255. The octet cases of the address, the embedded address and the mask all take the octet's
    // position as %1 and its text as %2.
    case Ipv4OctetAbove255:
        sentence = Tr("octet %1 of the IPv4 address, \"%2\", is not from 0 to 255");
        break;
    // The two adjacent literals are joined into one string by the compiler, so Tr() and the
    // catalogue's extraction both see a single sentence.
    case Ipv4OctetLeadingZero:
        sentence = Tr("octet %1 of the IPv4 address, \"%2\", has a leading zero, which some "
                      "programs read as octal and others as decimal; drop the zero");
        break;
    case EmbeddedMoreThanFourOctets:
        sentence = Tr("the embedded IPv4 address has more than 4 octets");
        break;
    case EmbeddedNotFourOctets:
        sentence = Tr("an embedded IPv4 address has 4 octets, such as ::ffff:192.0.2.1");
        break;
    case EmbeddedOctetEmpty:
        sentence = Tr("octet %1 of the embedded IPv4 address is empty");
        break;
    case EmbeddedOctetNotNumber:
        sentence =
            Tr("octet %1 of the embedded IPv4 address, \"%2\", is not a number from 0 to 255");
        break;
    case EmbeddedOctetTooManyDigits:
        sentence = Tr("octet %1 of the embedded IPv4 address, \"%2\", has more than 3 digits");
        break;
    case EmbeddedOctetAbove255:
        sentence = Tr("octet %1 of the embedded IPv4 address, \"%2\", is not from 0 to 255");
        break;
    case EmbeddedOctetLeadingZero:
        sentence = Tr("octet %1 of the embedded IPv4 address, \"%2\", has a leading zero, which "
                      "some programs read as octal and others as decimal; drop the zero");
        break;
    case MaskMoreThanFourOctets:
        sentence = Tr("the subnet mask has more than 4 octets");
        break;
    case MaskNotFourOctets:
        sentence = Tr("a subnet mask has 4 octets, such as 255.255.255.0");
        break;
    case MaskOctetEmpty:
        sentence = Tr("octet %1 of the subnet mask is empty");
        break;
    case MaskOctetNotNumber:
        sentence = Tr("octet %1 of the subnet mask, \"%2\", is not a number from 0 to 255");
        break;
    case MaskOctetTooManyDigits:
        sentence = Tr("octet %1 of the subnet mask, \"%2\", has more than 3 digits");
        break;
    case MaskOctetAbove255:
        sentence = Tr("octet %1 of the subnet mask, \"%2\", is not from 0 to 255");
        break;
    case MaskOctetLeadingZero:
        sentence = Tr("octet %1 of the subnet mask, \"%2\", has a leading zero, which some "
                      "programs read as octal and others as decimal; drop the zero");
        break;
    case MaskNotContiguous:
        sentence = Tr("the subnet mask %1 is not contiguous");
        break;
    case MaskTooLong:
        sentence = Tr("the subnet mask is too long");
        break;
    case NetworkEmpty:
        sentence = Tr("enter a network, such as 192.168.1.0/24");
        break;
    case NetworkTooLong:
        sentence = Tr("the network is too long");
        break;
    case NetworkTwoSlashes:
        sentence = Tr("a network holds only one \"/\"");
        break;
    case NetworkHasBlank:
        sentence = Tr("a network holds no blanks inside, but one follows \"%1\"");
        break;
    case Ipv4NetworkWithoutPrefix:
        sentence = Tr("the prefix length or subnet mask is missing, as in 192.168.1.0/24");
        break;
    case Ipv6NetworkWithoutPrefix:
        sentence = Tr("the prefix length is missing, as in 2001:db8::/32");
        break;
    // The upper bound of the prefix length arrives as the problem's first value, as in the
    // window's "0 到 %1".
    case NetworkPrefixMissing:
        sentence = Tr("the prefix length (0 to %1) is missing");
        break;
    case PrefixOutOfRange:
        sentence = Tr("the prefix length must be from 0 to %1");
        break;
    case Ipv6PrefixNotNumber:
        sentence = Tr("an IPv6 prefix length is a number from 0 to 128");
        break;
    case Ipv4PrefixNotNumberOrMask:
        sentence = Tr("the prefix length must be a number from 0 to 32 or a dotted subnet mask");
        break;
    case SplitCountZero:
        sentence = Tr("the number of subnets must be at least 1");
        break;
    // With values {"24", "256"} this reads: a /24 holds at most 256 subnets.
    case SplitTooManySubnets:
        sentence = Tr("a /%1 holds at most %2 subnets");
        break;
    case SubnetPrefixOutOfRange:
        sentence = Tr("the subnet prefix must be from %1 to %2");
        break;
    case HostCountZero:
        sentence = Tr("the number of hosts must be at least 1");
        break;
    // With values {"23", "24"} this reads: subnets by host count are at least a /23, larger than
    // this /24 network.
    case HostBlockLongerThanParent:
        sentence = Tr("subnets by host count are at least a /%1, larger than this /%2 network");
        break;
    case TooManyHostsForParent:
        sentence = Tr("a /%1 network holds at most %2 hosts, fewer than %3");
        break;
    case SplitCountNotPositive:
        sentence = Tr("the count must be a whole number above 0: \"%1\"");
        break;
    case SplitPrefixNotLength:
        sentence = Tr("not a prefix length: \"%1\"");
        break;
    case SplitHostsNotPositive:
        sentence = Tr("the host count must be a whole number above 0: \"%1\"");
        break;
    case SummaryMixesFamilies:
        sentence = Tr("IPv4 and IPv6 networks cannot be summarized together");
        break;
    case SummaryEmpty:
        sentence = Tr("there are no networks to summarize");
        break;
    case NoRequirements:
        sentence = Tr("give at least one requirement");
        break;
    case RequirementHostsZero:
        sentence = Tr("the host count of %1 must be at least 1");
        break;
    case RequirementHostsBeyondIpv4:
        sentence = Tr("the host count of %1 is more than all IPv4 addresses");
        break;
    case RequirementFindsNoRoom:
        sentence = Tr("requirement %1 (%2 hosts) finds no room in %3; %4 addresses are missing");
        break;
    case RequirementHostsNotPositive:
        sentence = Tr("the host count must be a whole number above 0, not \"%1\"");
        break;
    case NetworkTrailingText:
        sentence = Tr("unexpected text \"%2\" after \"%1\"");
        break;
    case NotAnAddress:
        sentence = Tr("\"%1\" is not an IP address, such as 192.168.1.1 or 2001:db8::1");
        break;
    case LineTooLong:
        sentence = Tr("the line is longer than %1 bytes");
        break;
    case LineHoldsNul:
        sentence = Tr("the line holds a NUL byte");
        break;
    case InputUnreadable:
        sentence = Tr("error reading standard input");
        break;
    case RequirementLineMalformed:
        // The example "sales 50" is part of the catalogue string, so a translation may carry a
        // local name instead, as the window's Chinese does.
        sentence = Tr("expected \"NAME HOSTS\", such as sales 50");
        break;
    case RequirementNameMissing:
        sentence = Tr("the name is missing; expected \"NAME HOSTS\"");
        break;
    case RequirementHostsTooLarge:
        sentence = Tr("the host count is too large");
        break;
    case RequirementNameTooLong:
        sentence = Tr("the name is too long");
        break;
    case RequirementNameNotPrintable:
        sentence = Tr("the name holds control characters or invalid UTF-8");
        break;
    case TooManyNetworks:
        // With values {"256"} this reads: more than 256 networks.
        sentence = Tr("more than %1 networks");
        break;
    case TooManyRequirements:
        sentence = Tr("more than %1 requirements");
        break;
    case NoNetworksGiven:
        sentence = Tr("no networks given");
        break;
    case NoRequirementsGiven:
        sentence = Tr("no requirements given");
        break;
    case LineNotInCharset:
        sentence = Tr("the line is not valid %1 text");
        break;
    // Codes that belong to other domains end up here. CliText's Sentence tries the classful words
    // before these, so this switch only sees the codes those did not claim.
    default:
        return std::nullopt;
    }
    // Filling after the lookup means a translated sentence may place %1, %2 and the rest in
    // whatever order its language needs and still get the right values.
    return Fill(sentence, problem.values);
}

} // namespace quorvel::words

namespace quorvel {

// Every label is a string literal, which lasts for the whole program, so a caller may keep the
// returned view for as long as it likes.
std::string_view AddressKindName(AddressKind kind)
{
    switch (kind) {
    case AddressKind::Global:
        return "公网地址";
    case AddressKind::ThisNetwork:
        return "本网络";
    case AddressKind::Unspecified:
        return "未指定地址";
    case AddressKind::Private:
        return "私有地址";
    case AddressKind::Shared:
        return "共享地址（运营商级 NAT）";
    case AddressKind::Loopback:
        return "环回地址";
    case AddressKind::LinkLocal:
        return "链路本地地址";
    case AddressKind::IetfProtocol:
        return "IETF 协议分配";
    case AddressKind::ServiceContinuity:
        return "IPv4 服务连续性前缀";
    case AddressKind::Dummy:
        return "IPv4 哑地址";
    case AddressKind::PcpAnycast:
        return "PCP 任播地址";
    case AddressKind::TurnAnycast:
        return "TURN 任播地址";
    case AddressKind::Nat64Discovery:
        return "NAT64/DNS64 发现地址";
    case AddressKind::Documentation:
        return "文档示例地址";
    case AddressKind::MulticastDocumentation:
        return "组播文档示例地址";
    case AddressKind::As112:
        return "AS112 服务";
    case AddressKind::As112Delegation:
        return "AS112 直接委派服务";
    case AddressKind::Amt:
        return "AMT 组播隧道";
    case AddressKind::SixToFourRelay:
        return "6to4 中继任播（已弃用）";
    case AddressKind::Benchmarking:
        return "基准测试地址";
    case AddressKind::Multicast:
        return "组播地址";
    case AddressKind::Reserved:
        return "保留地址";
    case AddressKind::Broadcast:
        return "受限广播地址";
    case AddressKind::Ipv4Mapped:
        return "IPv4 映射地址";
    case AddressKind::Nat64:
        return "IPv4/IPv6 转换地址";
    case AddressKind::Nat64Local:
        return "本地 IPv4/IPv6 转换地址";
    case AddressKind::Discard:
        return "丢弃专用前缀";
    case AddressKind::Teredo:
        return "Teredo 隧道地址";
    case AddressKind::SrpAnycast:
        return "DNS-SD 服务注册任播地址";
    case AddressKind::Orchid:
        return "ORCHID 地址（已弃用）";
    case AddressKind::OrchidV2:
        return "ORCHIDv2 地址";
    case AddressKind::DroneRemoteId:
        return "无人机远程识别标签";
    case AddressKind::SixToFour:
        return "6to4 地址";
    case AddressKind::Srv6Sid:
        return "SRv6 段标识";
    case AddressKind::UniqueLocal:
        return "唯一本地地址";
    }
    // Every case returns, so only a value that matches none of them gets here, for example an
    // integer cast to AddressKind, and the caller then receives an empty view.
    return {};
}

} // namespace quorvel
