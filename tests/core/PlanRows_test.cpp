#include <gtest/gtest.h>

#include "plan/PlanEdit.h"
#include "plan/PlanRows.h"

namespace quorvel {
namespace {

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

void Name(Plan& plan, const char* block, const char* name)
{
    BlockTags tags;
    tags.name = name;
    ASSERT_TRUE(
        std::holds_alternative<PlanEdit>(SetBlockTags(plan, plan.findByNetwork(Net(block)), tags)));
}

// A named root with a site inside it; the site holds a building whose two /26s are one subnet
// and free space, and an unnamed /25 lies between them in the tree.
Plan Campus()
{
    Plan plan;
    AddRoot(plan, Net("192.168.0.0/23"));
    const BlockId root = plan.roots().front();
    SplitBlockTo(plan, root, 24);
    SplitBlockTo(plan, plan.findByNetwork(Net("192.168.0.0/24")), 26);
    Name(plan, "192.168.0.0/23", "总部");
    Name(plan, "192.168.0.0/24", "楼A");
    Name(plan, "192.168.0.64/26", "办公");
    return plan;
}

struct Row {
    std::string network;
    std::string path;
    std::size_t depth;
    RowKind kind;
    std::string firstHost;
};

std::vector<Row> RowsOf(const Plan& plan, BlockId top)
{
    std::vector<Row> rows;
    ForEachPlanRow(plan, top, [&](const PlanRow& row) {
        rows.push_back({FormatNetwork(row.network), std::string(row.path), row.depth, row.kind,
                        FormatAddress(row.hosts.firstHost)});
    });
    return rows;
}

void ExpectRows(const std::vector<Row>& got, const std::vector<Row>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(want[k].network);
        EXPECT_EQ(got[k].network, want[k].network);
        EXPECT_EQ(got[k].path, want[k].path);
        EXPECT_EQ(got[k].depth, want[k].depth);
        EXPECT_EQ(got[k].kind, want[k].kind);
        EXPECT_EQ(got[k].firstHost, want[k].firstHost);
    }
}

TEST(PlanRows, GroupsLeavesAndFreeSpaceWithTheirPath)
{
    // 192.168.0.0/25 is neither a leaf nor tagged: it makes no row and adds nothing to a path.
    ExpectRows(RowsOf(Campus(), kNoBlock),
               {{"192.168.0.0/23", "", 0, RowKind::Group, "192.168.0.1"},
                {"192.168.0.0/24", "总部", 1, RowKind::Group, "192.168.0.1"},
                {"192.168.0.0/26", "总部 / 楼A", 2, RowKind::Free, "192.168.0.1"},
                {"192.168.0.64/26", "总部 / 楼A", 2, RowKind::Allocated, "192.168.0.65"},
                {"192.168.0.128/26", "总部 / 楼A", 2, RowKind::Free, "192.168.0.129"},
                {"192.168.0.192/26", "总部 / 楼A", 2, RowKind::Free, "192.168.0.193"},
                {"192.168.1.0/24", "总部", 1, RowKind::Free, "192.168.1.1"}});
}

TEST(PlanRows, ASubtreeKeepsThePathAboveIt)
{
    const Plan plan = Campus();
    // From the unnamed /25, which makes no row itself: the named blocks above still make the
    // path and the depth.
    ExpectRows(RowsOf(plan, plan.findByNetwork(Net("192.168.0.0/25"))),
               {{"192.168.0.0/26", "总部 / 楼A", 2, RowKind::Free, "192.168.0.1"},
                {"192.168.0.64/26", "总部 / 楼A", 2, RowKind::Allocated, "192.168.0.65"}});
    ExpectRows(RowsOf(plan, plan.findByNetwork(Net("192.168.1.0/24"))),
               {{"192.168.1.0/24", "总部", 1, RowKind::Free, "192.168.1.1"}});
}

TEST(PlanRows, CountsAreExactForIpv6)
{
    Plan plan;
    AddRoot(plan, Net("2001:db8::/63"));
    SplitBlock(plan, plan.roots().front());
    std::vector<std::string> counts;
    std::vector<bool> broadcast;
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        counts.push_back(ToDecimal(row.hosts.hosts));
        broadcast.push_back(row.hosts.broadcast.has_value());
    });
    // Every address but the block's Subnet-Router anycast address.
    EXPECT_EQ(counts, (std::vector<std::string>{"36893488147419103231", "18446744073709551615",
                                                "18446744073709551615"}));
    EXPECT_EQ(broadcast, (std::vector<bool>{false, false, false}));
}

TEST(PlanRows, ColourText)
{
    EXPECT_EQ(ColourText(0x3366CC), "#3366cc");
    EXPECT_EQ(ColourText(0x000A00), "#000a00");
}

} // namespace
} // namespace quorvel
