/*
 * Checks the text report written from a classful plan. The report is an 18-line head, the subnet
 * list, one empty line and a tail, with every line ended by the chosen line ending. Report joins
 * WriteReport to SubnetList::writeLines and collects each written chunk into one string. The tests
 * compare a full expected report, count lines for both line endings, and check the padding before
 * the remark. They also check that ReportHead and DefaultReportFields carry the field text exactly
 * as given.
 */
#include <gtest/gtest.h>

#include "Messages.h"
#include "PlanReportFields.h"
#include "classful/Planner.h"
#include "classful/Report.h"
#include "classful/SubnetList.h"

namespace quorvel {
namespace {

std::string Repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Rules made of 32 and 8 em dashes. Each dash is several bytes in UTF-8, so the rules are compared
// as whole strings.
const std::string kWide = Repeat("—", 32);
const std::string kNarrow = Repeat("—", 8);

SubnetPlan Plan(const char* o1, const char* o2, const char* o3, const char* count)
{
    return std::get<SubnetPlan>(PlanSubnets(o1, o2, o3, "0", count));
}

// The list writer is asked for every line from index 0 to size, and each chunk WriteReport emits
// is appended in order.
std::string Report(const ReportFields& f, const SubnetList& list, std::string_view lineEnd)
{
    std::string text;
    WriteReport(
        f, [&](const TextSink& sink) { list.writeLines(0, list.size(), sink, lineEnd); },
        [&](std::string_view chunk) { text.append(chunk); }, lineEnd);
    return text;
}

TEST(ReportTest, WorkedExampleLineByLine)
{
    const SubnetPlan plan = Plan("192", "168", "1", "5");
    const std::string text = Report(DefaultReportFields(plan), SubnetList::FromPlan(plan), "\r\n");
    const std::string expected =
        kWide + "\r\n" + kWide + "\r\n" + "禾岚 v2.4\r\n" + kWide + "\r\n" + kWide + "\r\n" +
        "192.168.1.0是C类IP地址\r\n"
        "要划分的子网数为：5\r\n"
        "划分后的子网掩码为：255.255.255.224\r\n"
        "每网段最多主机数为：30\r\n"
        "子网位数为 ：3\r\n"
        "实际划分子网数：8     （本程序在计算子网时不减2，即启用子网位全0和全1）\r\n"
        "主机位数为：5\r\n"
        "每网段主机最多：30\r\n" +
        kWide + "\r\n" + kNarrow + "\r\n" + kNarrow + "\r\n" + "以下是所有子网:\r\n" + kNarrow +
        "\r\n"
        "192.168.1.0\r\n192.168.1.32\r\n192.168.1.64\r\n192.168.1.96\r\n"
        "192.168.1.128\r\n192.168.1.160\r\n192.168.1.192\r\n192.168.1.224\r\n"
        "\r\n" +
        kNarrow + "\r\n";
    EXPECT_EQ(text, expected);
}

// Counts occurrences of the line ending without overlap, so each "\r\n" counts as one line.
std::size_t CountLines(const std::string& text, std::string_view lineEnd)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(lineEnd); at != std::string::npos;
         at = text.find(lineEnd, at + lineEnd.size()))
        ++n;
    return n;
}

TEST(ReportTest, HoldsTwentyLinesPlusTheListWithAnEmptyLineBeforeTheTail)
{
    const SubnetPlan plan = Plan("172", "16", "0", "300");
    const SubnetList list = SubnetList::FromPlan(plan);
    for (const std::string_view lineEnd : {std::string_view("\r\n"), std::string_view("\n")}) {
        const std::string text = Report(DefaultReportFields(plan), list, lineEnd);
        EXPECT_EQ(CountLines(text, lineEnd), 20u + 512u);
        const std::string end = std::string("172.16.255.128") + std::string(lineEnd) +
                                std::string(lineEnd) + kNarrow + std::string(lineEnd);
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
    }
    // A list declined at the question: one empty line between line 18 and the tail.
    const std::string empty = Report(DefaultReportFields(plan), SubnetList(), "\r\n");
    EXPECT_EQ(CountLines(empty, "\r\n"), 20u);
    const std::string end = "以下是所有子网:\r\n" + kNarrow + "\r\n\r\n" + kNarrow + "\r\n";
    EXPECT_EQ(empty.substr(empty.size() - end.size()), end);
}

TEST(ReportTest, RemarkStartsOnAPrintZoneCountedInCharacters)
{
    const std::string remark = "（本程序在计算子网时不减2，即启用子网位全0和全1）";
    const struct {
        const char* label;
        const char* value;
        std::size_t spaces;
    } cases[] = {
        {"实际划分子网数：", "8", 5},        // 9 characters: the remark starts at column 15
        {"实际划分子网数：", "4194304", 13}, // 15 characters: column 29
        {"", "", 14},                        // at a zone start already: a whole zone
        {"ABCDEFGHIJKLM", "N", 14},          // 14 characters
        {"ABCDEFGHIJKLM", "", 1},            // 13 characters: a single space
    };
    // Head index 10 is the actual-subnet-count line. The padding brings label plus value up to the
    // next multiple of 14 characters, counting characters, not bytes.
    for (const auto& c : cases) {
        ReportFields f;
        f.subnetCountCaption = c.label;
        f.subnetCount = c.value;
        const std::string line = ReportHead(f)[10];
        EXPECT_EQ(line, std::string(c.label) + c.value + std::string(c.spaces, ' ') + remark)
            << c.label << c.value;
    }
}

// An empty count leaves only its caption on head index 6. Captions are joined to values as given,
// with no separator added.
TEST(ReportTest, HeadTakesTheFieldsAsTheyStand)
{
    // After a refused run the window may hold an empty count and captions of its own.
    ReportFields f;
    f.title = "T";
    f.address = "010.1.1.0";
    f.isCaption = "是";
    f.addressClass = "A";
    f.classCaption = "类IP地址";
    f.countWantedCaption = "要划分的子网数为：";
    f.maskCaption = "L6";
    f.mask = "255.0.0.0";
    const std::vector<std::string> head = ReportHead(f);
    ASSERT_EQ(head.size(), 18u);
    EXPECT_EQ(head[2], "T");
    EXPECT_EQ(head[5], "010.1.1.0是A类IP地址");
    EXPECT_EQ(head[6], "要划分的子网数为：");
    EXPECT_EQ(head[7], "L6255.0.0.0");
    EXPECT_EQ(ReportTail(), kNarrow);
}

TEST(ReportTest, DefaultFieldsAreTheMainWindowsAfterThePlan)
{
    // The count stays "0003" as typed. Three subnets take 2 bits, which leaves 22 host bits, 4
    // subnets and 4,194,302 hosts each.
    const ReportFields f = DefaultReportFields(Plan("010", "1", "1", "0003"));
    EXPECT_EQ(f.title, msg::MainCaption);
    EXPECT_EQ(f.address, "010.1.1.0");
    EXPECT_EQ(f.addressClass, "A");
    EXPECT_EQ(f.countWanted, "0003");
    EXPECT_EQ(f.mask, "255.192.0.0");
    EXPECT_EQ(f.mostHosts, "4194302");
    EXPECT_EQ(f.subnetBits, "2");
    EXPECT_EQ(f.subnetCount, "4");
    EXPECT_EQ(f.hostBits, "22");
    EXPECT_EQ(f.hostsEach, "4194302");
    EXPECT_EQ(f.subnetBitsCaption, "子网位数为 ：");
}

} // namespace
} // namespace quorvel
