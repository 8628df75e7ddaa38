/*
 * Words the problems of the planning aids and the warnings raised about a valid plan. Each code
 * gets a Chinese pattern in a table, looked up by FindWindowSentence for the windows, and an
 * English sentence for the command-line tool. The English sentence is translated through Tr(),
 * then filled by Fill, and any code not listed here yields std::nullopt.
 */
#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"
#include "WindowSentences.h"

// The planning aids (cloud subnets, allocation, layouts) and the warnings of a valid plan: the
// windows' Chinese and the command-line tool's English, one sentence per problem code.
namespace quorvel::words {

namespace {

using enum ProblemCode;

// Each row pairs a code with its pattern. Several rows name their values out of order;
// AllocateNoRoom's, for one, begins with %3.
constexpr WindowSentence kWindowSentences[] = {
    {CloudSubnetTooSmall, "%1 比 %2 允许的最小子网 %3 还小"},
    {AllocatePrefixOutside, "%2 中放不下 %1 的块"},
    {AllocateTooMany, "一次要分配 %1 个块，最多 %2 个"},
    {AllocateNoRoom, "%3 中放不下 %1 个 %2：最大的空闲块是 %4"},
    {AllocateNoFreeSpace, "%3 中放不下 %1 个 %2：已没有空闲块"},
    {LayoutSizeDiffers, "%1 与 %2 大小不同，不能套用布局"},
    {LayoutTargetNotFree, "%1 不是空闲块，只能把布局套用到空闲块上"},
    {WarnIpv6NotSlash64, "%1 是已分配的 IPv6 块，但不是 /64"},
    {WarnIpv6GroupOffNibble, "IPv6 分组 %1 的前缀长度不是 4 的倍数"},
    {WarnVlanTwoNames, "VLAN %1：%2（%3）与 %4（%5）名称不同"},
    {WarnDhcpHoldsGateway, "%1 的 DHCP 地址池 %3 到 %4 包含网关 %2"},
    {WarnNameTwice, "名称“%1”在同一分组中用了两次：%2 与 %3"},
};

} // namespace

std::optional<std::string> AidWindowText(const Problem& problem)
{
    return FindWindowSentence(kWindowSentences, problem);
}

std::optional<std::string> AidCliText(const Problem& problem)
{
    // Each sentence is written out inside Tr(), where the catalogue's extraction finds it.
    const char* sentence = nullptr;
    switch (problem.code) {
    case CloudSubnetTooSmall:
        sentence = Tr("%1 is smaller than %2 allows: its smallest subnet is a %3");
        break;
    case AllocatePrefixOutside:
        sentence = Tr("a %1 block does not fit in %2");
        break;
    case AllocateTooMany:
        sentence = Tr("%1 blocks asked at once, at most %2 are allowed");
        break;
    case AllocateNoRoom:
        sentence = Tr("no room for %1 x %2 in %3: the largest free block is %4");
        break;
    case AllocateNoFreeSpace:
        sentence = Tr("no room for %1 x %2 in %3: it has no free space");
        break;
    case LayoutSizeDiffers:
        sentence = Tr("%1 and %2 differ in size; a layout is applied to a block of its own size");
        break;
    case LayoutTargetNotFree:
        sentence = Tr("%1 is not free space; a layout is applied to a free block");
        break;
    case WarnIpv6NotSlash64:
        sentence = Tr("%1: an allocated IPv6 block that is not a /64");
        break;
    case WarnIpv6GroupOffNibble:
        sentence = Tr("%1: an IPv6 group whose prefix length is not a multiple of 4");
        break;
    case WarnVlanTwoNames:
        // The window's pattern and this sentence use the same five values in different orders,
        // which works because Fill picks values by number. With {"10", "A", "x", "B", "y"} this
        // reads: A: VLAN 10 is named "x" here and "y" on B.
        sentence = Tr("%2: VLAN %1 is named \"%3\" here and \"%5\" on %4");
        break;
    case WarnDhcpHoldsGateway:
        sentence = Tr("%1: the DHCP pool %3 to %4 holds the gateway %2");
        break;
    case WarnNameTwice:
        sentence = Tr("%2: the name \"%1\" is used again in the same group (first on %3)");
        break;
    default:
        return std::nullopt;
    }
    return Fill(sentence, problem.values);
}

} // namespace quorvel::words
