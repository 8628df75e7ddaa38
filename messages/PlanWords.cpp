/*
 * Gives each plan and plan-file problem its sentence twice: a Chinese table that PlanWindowText
 * searches by code, and an English switch in PlanCliText. Both fill the same problem values into
 * numbered places, so %1, %2 and %3 of one code name the same values in both even where the
 * wording differs. A code that is not a plan code gives nothing from either function, so a caller
 * can go on to another domain.
 */
#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"
#include "WindowSentences.h"

// Address plans and their files: the planning windows' Chinese and the command-line tool's
// English, one sentence per problem code.
namespace quorvel::words {

namespace {

using enum ProblemCode;

// Searched front to back by FindWindowSentence; the first entry with the problem's code wins, and
// a code missing here gives the window no sentence from this domain.
constexpr WindowSentence kWindowSentences[] = {
    {PlanSplitPastEnd, "%1 已是最小的块，不能再拆分"},
    {PlanTooManyBlocks, "这次拆分会产生 %1 个块，超过一次最多 %2 个；更大的列表请用“CIDR 划分”页"},
    {PlanNotALeaf, "%1 已拆分，只能拆分未拆分的块"},
    {PlanJoinDropsTags, "合并 %1 会丢掉两半上不同的名称、备注、颜色或 VLAN"},
    {PlanCannotJoin, "%1 的两半都未再拆分时才能合并"},
    {PlanRootsOverlap, "%1 与计划中已有的 %2 重叠"},
    {PlanVlanOutOfRange, "VLAN 号 %1 超出 1 到 4094"},
    {PlanNameTooLong, "名称有 %1 个字，最多 %2 个"},
    {PlanNoteTooLong, "备注有 %1 个字，最多 %2 个"},
    {PlanBlockNotFree, "%1 不是空闲块，只能在空闲块中按需求分配"},
    {PlanRequirementsDoNotFit, "放不下：需求“%1”找不到空间，还缺 %2 个地址"},
    {PlanFileNotJson, "不是有效的 JSON（第 %1 字节）"},
    {PlanFileWrongFormat, "不是地址规划文件（%1）"},
    {PlanFileNewerVersion, "文件版本 %1 比本程序能读的版本 %2 新，请升级本程序"},
    {PlanFileFieldInvalid, "%1 的值 %2 无效"},
    {PlanFileBlockOutside, "%1：块 %2 不在 %3 之内"},
    {PlanFileBlockOutOfOrder, "%1：块 %2 没有按地址顺序排列"},
    {PlanFileGap, "%1：从 %2 起的地址没有任何块"},
    {PlanFileTooLarge, "文件有 %1 字节，超过上限 %2 字节"},
    {PlanFileTooDeep, "JSON 嵌套超过 %1 层"},
    {PlanFileRepeatedMember, "%1 出现了两次"},
    {PlanFileInconsistent, "读出的规划未通过一致性检查（本程序的错误，请报告）"},
    {PlanReserveNotOnRoot, "%1 不是根网络，只有根网络能预留云平台地址"},
    {PlanGatewayNotAHost, "网关 %1 不是 %2 的主机地址"},
    {PlanPoolNotInHosts, "DHCP 地址池 %1 不在 %2 的主机地址之内"},
    {PlanPoolHoldsGateway, "DHCP 地址池 %1 包含网关 %2"},
};

} // namespace

// WindowText reaches this only after the classful, address and set tables have no sentence for the
// code.
std::optional<std::string> PlanWindowText(const Problem& problem)
{
    return FindWindowSentence(kWindowSentences, problem);
}

std::optional<std::string> PlanCliText(const Problem& problem)
{
    // Each sentence is written out inside Tr(), where the catalogue's extraction finds it.
    const char* sentence = nullptr;
    // The switch only chooses a pattern; one Fill after it puts in the values for every case.
    switch (problem.code) {
    case PlanSplitPastEnd:
        sentence = Tr("%1 is already the smallest block and cannot be split");
        break;
    // Two values: the number of blocks the split would make and the most allowed at once, e.g.
    // {"4096", "1024"} reads "this split would make 4096 blocks, more than 1024 at once; ...".
    case PlanTooManyBlocks:
        sentence = Tr(
            "this split would make %1 blocks, more than %2 at once; use split for longer listings");
        break;
    case PlanNotALeaf:
        sentence = Tr("%1 is already split; only a block that is not can be split");
        break;
    case PlanJoinDropsTags:
        sentence = Tr(
            "joining %1 would drop names, notes, colours or VLANs that differ between its halves");
        break;
    case PlanCannotJoin:
        sentence = Tr("%1 can be joined only when neither of its halves is split");
        break;
    case PlanRootsOverlap:
        sentence = Tr("%1 overlaps %2, which the plan already has");
        break;
    // The range 1 to 4094 is part of the sentence itself; only the rejected id is a value.
    case PlanVlanOutOfRange:
        sentence = Tr("VLAN id %1 is not from 1 to 4094");
        break;
    case PlanNameTooLong:
        sentence = Tr("the name has %1 characters, at most %2 are allowed");
        break;
    case PlanNoteTooLong:
        sentence = Tr("the note has %1 characters, at most %2 are allowed");
        break;
    case PlanBlockNotFree:
        sentence = Tr("%1 is not free space; requirements are placed into a free block");
        break;
    case PlanRequirementsDoNotFit:
        sentence =
            Tr("the requirements do not fit: \"%1\" finds no room, %2 addresses are missing");
        break;
    // The single value is the byte position given with the JSON failure.
    case PlanFileNotJson:
        sentence = Tr("not valid JSON (at byte %1)");
        break;
    case PlanFileWrongFormat:
        sentence = Tr("not an address plan file (%1)");
        break;
    case PlanFileNewerVersion:
        sentence =
            Tr("the file's version %1 is newer than version %2, the newest this program reads");
        break;
    case PlanFileFieldInvalid:
        sentence = Tr("%1: the value %2 is not valid");
        break;
    // Three values in order: what the first one names, then the block, then the network it does
    // not lie inside.
    case PlanFileBlockOutside:
        sentence = Tr("%1: the block %2 is not inside %3");
        break;
    case PlanFileBlockOutOfOrder:
        sentence = Tr("%1: the block %2 is not in address order");
        break;
    case PlanFileGap:
        sentence = Tr("%1: no block holds the addresses from %2");
        break;
    case PlanFileTooLarge:
        sentence = Tr("the file has %1 bytes, more than the limit of %2");
        break;
    case PlanFileTooDeep:
        sentence = Tr("the JSON is nested deeper than %1 levels");
        break;
    case PlanFileRepeatedMember:
        sentence = Tr("%1: the member is given twice");
        break;
    // No values are used: the pattern has no places, so Fill hands it back as written.
    case PlanFileInconsistent:
        sentence = Tr("the plan read fails its consistency check (a fault of this program; "
                      "please report it)");
        break;
    case PlanReserveNotOnRoot:
        sentence = Tr("%1 is not a root; only a root reserves a cloud provider's addresses");
        break;
    case PlanGatewayNotAHost:
        sentence = Tr("the gateway %1 is not a host address of %2");
        break;
    case PlanPoolNotInHosts:
        sentence = Tr("the DHCP pool %1 is not within the host addresses of %2");
        break;
    case PlanPoolHoldsGateway:
        sentence = Tr("the DHCP pool %1 holds the gateway %2");
        break;
    // Codes of other domains return nothing here, before Fill.
    default:
        return std::nullopt;
    }
    // Extra values find no place and are dropped; a place without a value is left showing as %n.
    return Fill(sentence, problem.values);
}

} // namespace quorvel::words
