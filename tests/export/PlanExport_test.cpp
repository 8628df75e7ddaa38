/*
 * Checks the plan exports. PlanCsvText renders a whole plan, or one block's subtree, as CSV rows
 * carrying each block's path of ancestor names, its addresses and its tags. Site builds the shared
 * plan with AddRoot, SplitBlock and Tag, and kSiteCsv is its expected full text. The ExportFiles
 * fixture gives each file test a fresh temporary folder. In it the tests check that ExportPlanCsv
 * replaces a file whole, that failed exports report an error number and reason and leave nothing
 * behind, and that ExportPlanWorkbook refuses a plan with too many rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlanExport.h"
#include "PlanWorkbook.h"
#include "plan/PlanCsv.h"
#include "plan/PlanEdit.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

IpNetwork Net(const char* text)
{
    // The text must parse as a network, or std::get throws std::bad_variant_access.
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

void Tag(Plan& plan, const char* block, const char* name, std::uint16_t vlan = 0,
         std::optional<std::uint32_t> colour = {}, const char* note = "")
{
    // All tags are set together, so the defaults clear any earlier VLAN, colour and note. A failed
    // ASSERT here only returns from this helper, not from the test.
    BlockTags tags;
    tags.name = name;
    tags.vlan = vlan;
    tags.colour = colour;
    tags.note = note;
    ASSERT_TRUE(
        std::holds_alternative<PlanEdit>(SetBlockTags(plan, plan.findByNetwork(Net(block)), tags)));
}

// A site with a building in it, one subnet, free space at two depths, and a note that must be
// quoted.
Plan Site()
{
    Plan plan;
    AddRoot(plan, Net("192.168.0.0/24"));
    // The /24 is split into two /25s and the first /25 into two /26s. This leaves the unnamed
    // .64/26 and .128/25 as free space at two depths.
    SplitBlock(plan, plan.roots().front());
    SplitBlock(plan, plan.findByNetwork(Net("192.168.0.0/25")));
    Tag(plan, "192.168.0.0/24", "总部");
    Tag(plan, "192.168.0.0/25", "楼A", 0, {}, "a, \"b\"");
    Tag(plan, "192.168.0.0/26", "办公", 10, 0x3366CC);
    return plan;
}

// Rows come parent before children. The path joins the ancestors' names with " / " and is empty
// for a root. The note a, "b" is quoted with its quotes doubled, colour 0x3366CC is written
// #3366cc, and VLAN 0 is an empty field. Hosts is the size less 2, so 254 for the /24. Each line
// ends in CR LF.
constexpr const char* kSiteCsv =
    "path,network,name,vlan,gateway,first_host,last_host,broadcast,hosts,note,colour,status,dhcp,reserve\r\n"
    ",192.168.0.0/24,总部,,192.168.0.1,192.168.0.1,192.168.0.254,192.168.0.255,254,,,,,\r\n"
    "总部,192.168.0.0/25,楼A,,192.168.0.1,192.168.0.1,192.168.0.126,192.168.0.127,126,"
    "\"a, \"\"b\"\"\",,,,\r\n"
    "总部 / 楼A,192.168.0.0/26,办公,10,192.168.0.1,192.168.0.1,192.168.0.62,192.168.0.63,62,,"
    "#3366cc,,,\r\n"
    "总部 / 楼A,192.168.0.64/26,,,192.168.0.65,192.168.0.65,192.168.0.126,192.168.0.127,62,,,,,\r\n"
    "总部,192.168.0.128/25,,,192.168.0.129,192.168.0.129,192.168.0.254,192.168.0.255,126,,,,,\r\n";

std::string Contents(const fs::path& path)
{
    // Binary mode, so the line ends are compared exactly as written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh directory for one test, removed after it.
class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place and returns null on failure, so afterwards
        // pattern names the folder it created.
        std::string pattern = (fs::temp_directory_path() / "plan-export-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            found.push_back(entry.path().filename().string());
        }
        // Sorted so that comparisons do not depend on directory order.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_folder;
};

TEST(PlanCsv, RowsWithGroupPathsAndFreeSpace)
{
    EXPECT_EQ(PlanCsvText(Site(), kNoBlock), kSiteCsv);
    // A block's subtree: its rows alone, with the path above it.
    const Plan plan = Site();
    // A subtree export keeps the full ancestor path of its top block.
    EXPECT_EQ(PlanCsvText(plan, plan.findByNetwork(Net("192.168.0.0/26"))),
              "path,network,name,vlan,gateway,first_host,last_host,broadcast,hosts,note,colour,status,dhcp,reserve\r\n"
              "总部 / 楼A,192.168.0.0/26,办公,10,192.168.0.1,192.168.0.1,192.168.0.62,"
              "192.168.0.63,62,,#3366cc,,,\r\n");
}

TEST(PlanCsv, Ipv6CountsAreExactAndHaveNoBroadcast)
{
    Plan plan;
    AddRoot(plan, Net("2001:db8::/64"));
    // For the /64, hosts is 2^64 − 1: all addresses but ::0, with ::1 first. The broadcast field
    // stays empty.
    EXPECT_EQ(PlanCsvText(plan, kNoBlock),
              "path,network,name,vlan,gateway,first_host,last_host,broadcast,hosts,note,colour,status,dhcp,reserve\r\n"
              ",2001:db8::/64,,,2001:db8::1,2001:db8::1,2001:db8::ffff:ffff:ffff:ffff,,"
              "18446744073709551615,,,,,\r\n");
}

TEST_F(ExportFiles, CsvReplacesTheOldFileWhole)
{
    const fs::path target = m_folder / "plan.csv";
    std::ofstream(target) << "old";
    // These permissions mark the old file, so the final check shows they were carried over to the
    // new one.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(ExportPlanCsv(Site(), kNoBlock, target.string()));
    EXPECT_EQ(Contents(target), kSiteCsv);
    // Only the file: no temporary one left beside it, and the old file's permissions kept.
    EXPECT_EQ(names(), std::vector<std::string>{"plan.csv"});
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ExportFiles, AFailedExportSaysWhyAndLeavesNothing)
{
    // Directories with the target names make the exports fail with EISDIR. The missing folder
    // makes them fail with ENOENT, whose reason carries the system's message.
    fs::create_directory(m_folder / "taken.xlsx");
    fs::create_directory(m_folder / "taken.csv");
    struct Case {
        std::string path;
        int error;
        std::string reason;
    };
    const std::vector<Case> cases{
        {(m_folder / "taken.csv").string(), EISDIR, "已有同名的文件夹"},
        {(m_folder / "taken.xlsx").string(), EISDIR, "已有同名的文件夹"},
        {(m_folder / "missing" / "plan.csv").string(), ENOENT,
         "系统错误 2：No such file or directory"},
        {(m_folder / "missing" / "plan.xlsx").string(), ENOENT,
         "系统错误 2：No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto failure = c.path.ends_with(".csv")
                                 ? ExportPlanCsv(Site(), kNoBlock, c.path)
                                 : ExportPlanWorkbook(Site(), kNoBlock, c.path, WritePlanWorkbook);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_EQ(failure->reason, c.reason);
    }
    // Afterwards only the two directories remain, and taken.csv is still empty, so a failed export
    // leaves no partial or temporary file.
    EXPECT_EQ(names(), (std::vector<std::string>{"taken.csv", "taken.xlsx"}));
    EXPECT_TRUE(fs::is_empty(m_folder / "taken.csv"));
}

TEST_F(ExportFiles, AWorkbookHoldsAtMostOneSheetOfRows)
{
    // A /12 cut to /32s: 2^20 leaves and the root, one row more than a sheet takes.
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/12"));
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(SplitBlockTo(plan, plan.roots().front(), 32)));
    const auto failure =
        ExportPlanWorkbook(plan, kNoBlock, (m_folder / "big.xlsx").string(), WritePlanWorkbook);
    ASSERT_TRUE(failure);
    // The error is 0 and the reason compares the row count, 2^20 + 1 = 1048577, with the limit of
    // 1048575. No file is written.
    EXPECT_EQ(failure->error, 0);
    EXPECT_EQ(failure->reason, "有 1048577 行，超过工作表的上限 1048575 行；请导出为 CSV");
    EXPECT_TRUE(names().empty());
    // One of its halves fits: the export of a block's subtree.
    EXPECT_FALSE(ExportPlanWorkbook(plan, plan.findByNetwork(Net("10.0.0.0/30")),
                                    (m_folder / "half.xlsx").string(), WritePlanWorkbook));
    EXPECT_EQ(names(), std::vector<std::string>{"half.xlsx"});
}

} // namespace
} // namespace quorvel
