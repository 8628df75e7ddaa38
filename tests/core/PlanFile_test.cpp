#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>

#include "plan/PlanEdit.h"
#include "plan/PlanCsv.h"
#include "plan/PlanFile.h"
#include "plan/PlanRows.h"

namespace quorvel {
namespace {

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

void Tag(Plan& plan, const char* block, const char* name, std::uint16_t vlan = 0,
         std::optional<std::uint32_t> colour = {}, const char* note = "")
{
    BlockTags tags;
    tags.name = name;
    tags.vlan = vlan;
    tags.colour = colour;
    tags.note = note;
    const BlockId id = plan.findByNetwork(Net(block));
    ASSERT_NE(id, kNoBlock) << block;
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(SetBlockTags(plan, id, tags)));
}

Plan TwoSites()
{
    Plan plan;
    AddRoot(plan, Net("2001:db8::/48"));
    AddRoot(plan, Net("10.0.0.0/16"));
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.0.0/16")), 17);
    Tag(plan, "10.0.0.0/16", "Campus", 0, {}, "line one\nline \"two\"");
    Tag(plan, "10.0.0.0/17", "北京");
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.0.0/17")), 24);
    Tag(plan, "10.0.3.0/24", "VLAN 3", 3, 0x3366CC);
    SplitBlockTo(plan, plan.findByNetwork(Net("2001:db8::/48")), 52);
    Tag(plan, "2001:db8:0:f000::/52", "lab", 4094, 0xFF0000, "IPv6 \\ lab");
    return plan;
}

TEST(PlanFile, ASavedPlanOpensAsTheSamePlan)
{
    Plan empty;
    Plan ipv4Only;
    AddRoot(ipv4Only, Net("192.168.0.0/24"));
    for (const Plan& plan : {TwoSites(), empty, ipv4Only}) {
        const std::string text = WritePlan(plan);
        auto read = ReadPlan(text);
        ASSERT_TRUE(std::holds_alternative<Plan>(read)) << text;
        EXPECT_TRUE(std::get<Plan>(read) == plan) << text;
        EXPECT_TRUE(IsConsistent(std::get<Plan>(read)));
        // Writing is stable, so that an unchanged plan saves byte for byte the same.
        EXPECT_EQ(WritePlan(std::get<Plan>(read)), text);
    }
}

TEST(PlanFile, OneBlockALineInAddressOrder)
{
    const std::string text = WritePlan(TwoSites());
    EXPECT_NE(text.find("\n        {\"network\": \"10.0.0.0/17\", \"name\": \"北京\"},\n"
                        "        {\"network\": \"10.0.0.0/24\"},\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"network\": \"10.0.3.0/24\", \"name\": \"VLAN 3\", \"vlan\": 3, "
                        "\"colour\": \"#3366cc\"}"),
              std::string::npos);
    EXPECT_NE(text.find("\"note\": \"line one\\nline \\\"two\\\"\""), std::string::npos);
    // IPv4 roots before IPv6, whatever the order they were added in.
    EXPECT_LT(text.find("10.0.0.0/16"), text.find("2001:db8::/48"));
}

TEST(PlanFile, BrokenFilesAreRefusedWithTheirPath)
{
    const auto root = [](const std::string& blocks) {
        return R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": "10.0.0.0/24", "blocks": [)" +
               blocks + "]}]}";
    };
    struct Case {
        std::string text;
        Problem expected;
    };
    const Case cases[] = {
        {R"({"format": "something-else", "version": 1, "roots": []})",
         Problem(ProblemCode::PlanFileWrongFormat, {"/format"})},
        {R"({"format": "quorvel-plan", "version": 2, "roots": []})",
         Problem(ProblemCode::PlanFileNewerVersion, {"2", "1"})},
        {R"({"format": "quorvel-plan", "version": "1", "roots": []})",
         Problem(ProblemCode::PlanFileFieldInvalid, {"/version", "\"1\""})},
        {R"({"format": "quorvel-plan", "version": 1})",
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots", "null"})},
        {root(R"({"network": "10.0.0.0/25"})"),
         Problem(ProblemCode::PlanFileGap, {"/roots/0/blocks", "10.0.0.128"})},
        {root(R"({"network": "10.0.0.128/25"}, {"network": "10.0.0.0/25"})"),
         Problem(ProblemCode::PlanFileBlockOutOfOrder, {"/roots/0/blocks/1", "10.0.0.0/25"})},
        {root(R"({"network": "10.0.1.0/25"})"),
         Problem(ProblemCode::PlanFileBlockOutside,
                 {"/roots/0/blocks/0", "10.0.1.0/25", "10.0.0.0/24"})},
        {root(R"({"network": "10.0.0.1/25"}, {"network": "10.0.0.128/25"})"),
         Problem(ProblemCode::PlanFileFieldInvalid,
                 {"/roots/0/blocks/0/network", "\"10.0.0.1/25\""})},
        {root(R"({"network": "10.0.0.0/25", "vlan": 4095}, {"network": "10.0.0.128/25"})"),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/vlan", "4095"})},
        {root(R"({"network": "10.0.0.0/25", "colour": "red"}, {"network": "10.0.0.128/25"})"),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/colour", "\"red\""})},
        {root(R"({"network": "10.0.0.0/25", "name": ")" + std::string(201, 'n') +
              R"("}, {"network": "10.0.0.128/25"})"),
         Problem(ProblemCode::PlanFileFieldInvalid,
                 {"/roots/0/blocks/0/name", "\"" + std::string(201, 'n') + "\""})},
        {R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": "10.0.0.0/8"}, {"network": "10.1.0.0/16"}]})",
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/1/network", "\"10.1.0.0/16\""})},
    };
    for (const Case& c : cases) {
        const auto read = ReadPlan(c.text);
        ASSERT_TRUE(std::holds_alternative<Problem>(read)) << c.text;
        EXPECT_EQ(std::get<Problem>(read), c.expected) << c.text;
    }
    const auto notJson = ReadPlan("{\"format\": ");
    EXPECT_EQ(
        std::get<Problem>(ReadPlan(
            R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": "10.0.0.0/8", "blocks": 5}]})")),
        Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks", "5"}));
    // Members may come in any order: blocks before their root's network are placed after it.
    const auto reordered = ReadPlan(
        R"({"roots": [{"blocks": [{"network": "10.0.0.0/9", "name": "a"}, {"network": "10.128.0.0/9"}], "network": "10.0.0.0/8"}], "version": 1, "format": "quorvel-plan"})");
    ASSERT_TRUE(std::holds_alternative<Plan>(reordered));
    EXPECT_EQ(std::get<Plan>(reordered)
                  .tags(std::get<Plan>(reordered).findByNetwork(Net("10.0.0.0/9")))
                  .name,
              "a");
    ASSERT_TRUE(std::holds_alternative<Problem>(notJson));
    EXPECT_EQ(std::get<Problem>(notJson).code, ProblemCode::PlanFileNotJson);
    // A leaf root needs no list of blocks.
    EXPECT_TRUE(std::holds_alternative<Plan>(
        ReadPlan(R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": "::/0"}]})")));
}

// Nesting and size are bounded before anything is built: a member the reader ignores may still
// nest, but no deeper than a plan could, and a file over the limit is not parsed at all.
TEST(PlanFile, NestingAndSizeAreBounded)
{
    const auto withExtra = [](std::size_t depth) {
        return R"({"format": "quorvel-plan", "version": 1, "extra": )" + std::string(depth, '[') +
               std::string(depth, ']') + R"(, "roots": [{"network": "10.0.0.0/8"}]})";
    };
    // The top object is one level, so 128 more reach the limit of 129.
    EXPECT_TRUE(std::holds_alternative<Plan>(ReadPlan(withExtra(kMaxPlanNesting - 1))));
    for (const std::size_t depth : {kMaxPlanNesting, std::size_t{100000}}) {
        const auto read = ReadPlan(withExtra(depth));
        ASSERT_TRUE(std::holds_alternative<Problem>(read)) << depth;
        EXPECT_EQ(std::get<Problem>(read),
                  Problem(ProblemCode::PlanFileTooDeep, {std::to_string(kMaxPlanNesting)}));
    }
    // Pages that are never touched: the size alone is refused, before any byte is read.
    const std::size_t size = kMaxPlanFileBytes + 1;
    void* pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                         -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    EXPECT_EQ(std::get<Problem>(ReadPlan(std::string_view(static_cast<const char*>(pages), size))),
              Problem(ProblemCode::PlanFileTooLarge,
                      {std::to_string(size), std::to_string(kMaxPlanFileBytes)}));
    ::munmap(pages, size);
}

// Blocks are read as they stream by; one with a member of an unexpected type or shape is read
// the slow way, and both ways must agree on what they take and what they refuse.
TEST(PlanFile, BlocksOfEveryShapeAreReadAlike)
{
    const auto root = [](const std::string& blocks) {
        return R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": "10.0.0.0/24", "blocks": [)" +
               blocks + "]}]}";
    };
    const std::string upper = R"({"network": "10.0.0.128/25"})";
    struct Case {
        std::string blocks;
        std::optional<Problem> refused; // nothing: the plan is taken
    };
    const Case cases[] = {
        {R"({"name": 5, "network": "10.0.0.0/25"}, )" + upper,
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/name", "5"})},
        {R"({"network": "10.0.0.0/25", "vlan": "5"}, )" + upper,
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/vlan", "\"5\""})},
        {R"({"network": "10.0.0.0/25", "note": null}, )" + upper,
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/note", "null"})},
        {R"({"network": "10.0.0.0/25"}, {"network": "10.0.0.128/25", "colour": ["#ffffff"]})",
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/1/colour", "[\"#ffffff\"]"})},
        {R"({"network": 5}, )" + upper,
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/network", "5"})},
        {R"({}, )" + upper,
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0/network", "null"})},
        {R"(5, )" + upper, Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/blocks/0", "5"})},
        // A member given twice is refused, not taken as the last one.
        {R"({"network": "10.0.0.0/25", "network": "10.0.0.128/25"})",
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots/0/blocks/0/network"})},
        // Members the reader does not know are skipped, nested or not.
        {R"({"network": "10.0.0.0/25", "extra": {"a": [1, {"b": null}]}, "name": "x", "vlan": 7}, )" +
             upper,
         std::nullopt},
        {R"({"seen": true, "name": "x", "network": "10.0.0.0/25", "vlan": 7}, )" + upper,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = ReadPlan(root(c.blocks));
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<Problem>(read)) << c.blocks;
            EXPECT_EQ(std::get<Problem>(read), *c.refused) << c.blocks;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Plan>(read)) << c.blocks;
        const Plan& plan = std::get<Plan>(read);
        const BlockTags& tags = plan.tags(plan.findByNetwork(Net("10.0.0.0/25")));
        EXPECT_EQ(tags.name, "x") << c.blocks;
        EXPECT_EQ(tags.vlan, 7) << c.blocks;
    }
}

// Files made to hurt: a refused root followed by blocks (which once placed them under a root
// never made, and crashed), members out of place or given twice, bytes around the JSON.
TEST(PlanFile, HostileFilesAreRefusedWithTheirPlace)
{
    const std::string head = R"({"format": "quorvel-plan", "version": 1, "roots": [)";
    const std::string halves =
        R"("blocks": [{"network": "10.0.0.0/25"}, {"network": "10.0.0.128/25"}])";
    const auto root = [&](const std::string& members) { return head + "{" + members + "}]}"; };
    struct Case {
        std::string text;
        Problem expected;
    };
    const Case cases[] = {
        // A root refused before its blocks.
        {root(R"("network": "10.0.0.0/24", "vlan": 0, )" + halves),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/vlan", "0"})},
        {root(R"("network": "10.0.0.1/8", )" + halves),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/network", "\"10.0.0.1/8\""})},
        {root(halves), Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/network", "null"})},
        {root(R"("network": "10.0.0.0/24", "colour": "red", )" + halves),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/colour", "\"red\""})},
        {root(R"("network": "10.0.0.0/24", "name": 7, )" + halves),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/name", "7"})},
        {head + R"({"network": "10.0.0.0/16"}, {"network": "10.0.0.0/24", )" + halves + "}]}",
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/1/network", "\"10.0.0.0/24\""})},
        // A root's tags after its blocks are read and checked like any.
        {root(R"("network": "10.0.0.0/24", )" + halves + R"(, "vlan": 99999)"),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/vlan", "99999"})},
        {root(R"("network": "10.0.0.0/24", )" + halves + R"(, "vlan": 4095)"),
         Problem(ProblemCode::PlanFileFieldInvalid, {"/roots/0/vlan", "4095"})},
        // A member given twice, at any level.
        {head + R"({"network": "10.0.0.0/24"}], "roots": [{"network": "10.1.0.0/24"}]})",
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots"})},
        {R"({"format": "quorvel-plan", "version": 1, "version": 1, "roots": []})",
         Problem(ProblemCode::PlanFileRepeatedMember, {"/version"})},
        {R"({"version": 1, "version": 2, "format": "quorvel-plan", "roots": []})",
         Problem(ProblemCode::PlanFileRepeatedMember, {"/version"})},
        {root(R"("network": "10.0.0.0/24", )" + halves + ", " + halves),
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots/0/blocks"})},
        {root(R"("network": "10.0.0.0/24", "name": "a", "name": "b")"),
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots/0/name"})},
        {root(R"("network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.0/25", "x": 1, "x": 2}, {"network": "10.0.0.128/25"}])"),
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots/0/blocks/0/x"})},
        {root(R"("network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.0/25", "x": [{"a/b": 1, "a/b": 2}]}, {"network": "10.0.0.128/25"}])"),
         Problem(ProblemCode::PlanFileRepeatedMember, {"/roots/0/blocks/0/x/0/a~1b"})},
        {R"({"format": "quorvel-plan", "version": 1, "roots": [], "extra": {"k": 1, "k": 1}})",
         Problem(ProblemCode::PlanFileRepeatedMember, {"/extra/k"})},
        // Bytes around the JSON: a second byte-order mark, anything after a NUL.
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + head + "]}",
         Problem(ProblemCode::PlanFileNotJson, {"3", "a second byte-order mark"})},
        {head + std::string("]}\0 trailing", 12),
         Problem(ProblemCode::PlanFileNotJson, {std::to_string(head.size() + 2), "a NUL byte"})},
        {head + std::string("]\0}", 3),
         Problem(ProblemCode::PlanFileNotJson, {std::to_string(head.size() + 1), "a NUL byte"})},
        // A newer version is refused before anything of it is read, wherever "version" stands:
        // these blocks would be refused (or, once, crash) as version 1.
        {R"({"roots": [{"network": "10.0.0.0/24", "vlan": 0, )" + halves +
             R"(}], "format": "quorvel-plan", "version": 2})",
         Problem(ProblemCode::PlanFileNewerVersion, {"2", "1"})},
        {R"({"format": "quorvel-plan", "version": 3, "roots": {"not": "a list"}})",
         Problem(ProblemCode::PlanFileNewerVersion, {"3", "1"})},
    };
    for (const Case& c : cases) {
        const auto read = ReadPlan(c.text);
        ASSERT_TRUE(std::holds_alternative<Problem>(read)) << c.text;
        EXPECT_EQ(std::get<Problem>(read).code, c.expected.code) << c.text;
        // The parser's own explanation is not compared: only the place and the values named.
        const auto& values = std::get<Problem>(read).values;
        for (std::size_t k = 0; k < c.expected.values.size(); ++k) {
            ASSERT_LT(k, values.size()) << c.text;
            EXPECT_EQ(values[k], c.expected.values[k]) << c.text;
        }
    }

    // A byte-order mark at the start is taken; the root's tags after its blocks are kept.
    const auto late = ReadPlan("\xEF\xBB\xBF" +
                               root(R"("network": "10.0.0.0/24", )" + halves +
                                    R"(, "name": "late", "vlan": 5, "note": "n")"));
    ASSERT_TRUE(std::holds_alternative<Plan>(late));
    const Plan& plan = std::get<Plan>(late);
    EXPECT_EQ(plan.tags(plan.roots().front()).name, "late");
    EXPECT_EQ(plan.tags(plan.roots().front()).vlan, 5);
    EXPECT_EQ(plan.tags(plan.roots().front()).note, "n");
    EXPECT_TRUE(IsConsistent(plan));
}

// One limit for writing and reading: a caller of WritePlan can tell before saying "saved" that
// the reader would refuse what it wrote.
TEST(PlanFile, OneSizeLimitForWritingAndReading)
{
    EXPECT_FALSE(PlanFileSizeProblem(kMaxPlanFileBytes));
    EXPECT_EQ(PlanFileSizeProblem(kMaxPlanFileBytes + 1),
              Problem(ProblemCode::PlanFileTooLarge, {std::to_string(kMaxPlanFileBytes + 1),
                                                      std::to_string(kMaxPlanFileBytes)}));
    EXPECT_EQ(PlanFileSizeProblem(std::uint64_t{85229770} * 100)->values[0], "8522977000");
    // Two /8 roots cut to /28 (2,097,152 leaves) saved from the window once went over the
    // reader's limit; at about 40 bytes a listed block the limit holds them several times.
    EXPECT_GT(kMaxPlanFileBytes / 40, std::size_t{2} * 2097152 * 2);
}

// Every member of the table: written under its key, read back, and shown under the same name
// in the CSV table; the values a member takes are refused alike by the editor and the reader.
TEST(PlanFile, EveryMemberRoundTripsUnderItsName)
{
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/24"));
    AddRoot(plan, Net("2001:db8:1::/63"));
    const BlockId v4 = plan.roots().front();
    SplitBlockTo(plan, v4, 25);
    SplitBlockTo(plan, plan.roots().back(), 64);
    BlockTags rootTags;
    rootTags.name = "cloud";
    rootTags.reserve = CloudReserve::Azure;
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(SetBlockTags(plan, v4, rootTags)));
    BlockTags all;
    all.name = "=office";
    all.note = "-two\nlines";
    all.colour = 0x4E79A7;
    all.vlan = 10;
    all.status = BlockStatus::Reserved;
    all.gateway = std::get<IpAddress>(ParseAddress("10.0.0.126"));
    all.dhcp = DhcpPool{false, std::get<IpAddress>(ParseAddress("10.0.0.10")),
                        std::get<IpAddress>(ParseAddress("10.0.0.100"))};
    const BlockId low = plan.findByNetwork(Net("10.0.0.0/25"));
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(SetBlockTags(plan, low, all)));
    BlockTags six;
    six.name = "v6";
    six.status = BlockStatus::Deprecated;
    six.dhcp = DhcpPool{true, {}, {}};
    const BlockId v6 = plan.findByNetwork(Net("2001:db8:1:1::/64"));
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(SetBlockTags(plan, v6, six)));

    const std::string text = WritePlan(plan);
    for (const BlockMember& entry : kBlockMembers) {
        EXPECT_NE(text.find("\"" + std::string(entry.key) + "\": "), std::string::npos)
            << entry.key;
    }
    EXPECT_NE(text.find(R"("status": "reserved", "gateway": "10.0.0.126", "dhcp": "10.0.0.10-10.0.0.100")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("dhcp": "auto")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("reserve": "azure")"), std::string::npos) << text;
    const auto read = ReadPlan(text);
    ASSERT_TRUE(std::holds_alternative<Plan>(read)) << text;
    EXPECT_TRUE(std::get<Plan>(read) == plan);
    EXPECT_EQ(std::get<Plan>(read).tags(std::get<Plan>(read).findByNetwork(Net("10.0.0.0/25"))),
              all);

    // The CSV table: one column per member under its key, holding the member's text.
    const std::string csv = PlanCsvText(plan, kNoBlock);
    const std::string header = csv.substr(0, csv.find("\r\n"));
    std::vector<std::string> columns;
    for (std::size_t at = 0; at <= header.size();) {
        const std::size_t comma = std::min(header.find(',', at), header.size());
        columns.push_back(header.substr(at, comma - at));
        at = comma + 1;
    }
    for (const BlockMember& entry : kBlockMembers) {
        EXPECT_NE(std::find(columns.begin(), columns.end(), entry.key), columns.end())
            << entry.key;
    }
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        if (row.network != Net("10.0.0.0/25")) {
            return;
        }
        for (const PlanColumn& column : kPlanColumns) {
            if (column.kind == PlanColumnKind::Member) {
                EXPECT_EQ(CellText(row, column), MemberText(all, column.member)) << column.key;
            }
        }
        EXPECT_EQ(CellText(row, kPlanColumns[4]), "10.0.0.126"); // the gateway set
    });
    // A formula-like name and note reach the CSV neutralised.
    EXPECT_NE(csv.find(",'=office,10,10.0.0.126,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"'-two\nlines\",#4e79a7,reserved,10.0.0.10-10.0.0.100,\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\n,10.0.0.0/24,cloud,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",254,,,,,azure\r\n"), std::string::npos) << csv;
}

// Members that do not fit their block, refused with a reason by the editor and by the reader
// with the same check.
TEST(PlanFile, MembersThatDoNotFitTheirBlockAreRefusedAlike)
{
    struct Case {
        const char* block;
        std::vector<std::pair<const char*, const char*>> members; // key, string value
        ProblemCode expected;
    };
    const Case cases[] = {
        {"10.0.0.0/25", {{"gateway", "10.0.0.128"}}, ProblemCode::PlanGatewayNotAHost},
        {"10.0.0.0/25", {{"gateway", "10.0.0.0"}}, ProblemCode::PlanGatewayNotAHost},
        {"10.0.0.0/25", {{"gateway", "10.0.0.127"}}, ProblemCode::PlanGatewayNotAHost},
        {"10.0.0.0/25", {{"dhcp", "10.0.0.0-10.0.0.50"}}, ProblemCode::PlanPoolNotInHosts},
        {"10.0.0.0/25", {{"dhcp", "10.0.0.50-10.0.0.127"}}, ProblemCode::PlanPoolNotInHosts},
        {"10.0.0.0/25", {{"dhcp", "10.0.0.50-10.0.0.20"}}, ProblemCode::PlanPoolNotInHosts},
        {"10.0.0.0/25", {{"dhcp", "10.0.0.1-10.0.0.50"}}, ProblemCode::PlanPoolHoldsGateway},
        {"10.0.0.0/25", {{"gateway", "10.0.0.60"}, {"dhcp", "auto"}},
         ProblemCode::PlanPoolHoldsGateway},
        {"10.0.0.0/29", {{"dhcp", "auto"}}, ProblemCode::PlanPoolNotInHosts},
        {"2001:db8::/64", {{"gateway", "2001:db8::"}}, ProblemCode::PlanGatewayNotAHost},
        {"2001:db8::/65", {{"dhcp", "auto"}}, ProblemCode::PlanPoolNotInHosts},
        {"2001:db8::/64", {{"dhcp", "10.0.0.2-10.0.0.3"}}, ProblemCode::PlanPoolNotInHosts},
        {"10.0.0.0/25", {{"reserve", "aws"}}, ProblemCode::PlanReserveNotOnRoot},
        {"10.0.0.0/25", {{"gateway", "10.0.0.1"}, {"dhcp", "10.0.0.2-10.0.0.126"}},
         ProblemCode::None},
        {"2001:db8::/64", {{"dhcp", "auto"}, {"status", "active"}}, ProblemCode::None},
    };
    for (const Case& c : cases) {
        const IpNetwork block = Net(c.block);
        // The block under a root one bit shorter, beside its free other half.
        const IpNetwork parent = NetworkOf(block.address, block.prefix - 1);
        const int bits = FamilyBits(block.address.family);
        const IpNetwork other{
            {block.address.family, block.address.value ^ (uint128{1} << (bits - block.prefix))},
            block.prefix};
        BlockTags tags;
        std::string members;
        for (const auto& [key, value] : c.members) {
            const std::string text = value;
            ASSERT_TRUE(ReadMember(tags, MemberByKey(key)->member, &text, std::nullopt)) << key;
            members += std::string(", \"") + key + "\": \"" + value + "\"";
        }
        const std::string text =
            R"({"format": "quorvel-plan", "version": 1, "roots": [{"network": ")" +
            FormatNetwork(parent) + R"(", "blocks": [{"network": ")" + FormatNetwork(block) +
            "\"" + members + R"(}, {"network": ")" + FormatNetwork(other) + R"("}]}]})";
        const auto read = ReadPlan(text);

        Plan plan;
        AddRoot(plan, parent);
        SplitBlock(plan, plan.roots().front());
        const BlockId id = plan.findByNetwork(block);
        const auto edit = SetBlockTags(plan, id, tags);
        if (c.expected == ProblemCode::None) {
            ASSERT_TRUE(std::holds_alternative<Plan>(read)) << text;
            EXPECT_EQ(std::get<Plan>(read).tags(std::get<Plan>(read).findByNetwork(block)), tags);
            EXPECT_TRUE(std::holds_alternative<PlanEdit>(edit)) << text;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Problem>(read)) << text;
        // The reader names a reservation by its place; the others by their reason and block.
        EXPECT_EQ(std::get<Problem>(read).code, c.expected == ProblemCode::PlanReserveNotOnRoot
                                                    ? ProblemCode::PlanFileFieldInvalid
                                                    : c.expected)
            << text;
        ASSERT_TRUE(std::holds_alternative<Problem>(edit)) << text;
        EXPECT_EQ(std::get<Problem>(edit).code, c.expected) << text;
        EXPECT_TRUE(plan.tags(id).empty());
    }
}

// The plan's hosts in IPv6 start at ::1: the block's first address is the Subnet-Router
// anycast address, no host's and no gateway's.
TEST(PlanFile, AnIpv6BlocksFirstHostIsItsAddressOne)
{
    Plan plan;
    AddRoot(plan, Net("2001:db8:1::/64"));
    AddRoot(plan, Net("2001:db8:2::/127"));
    AddRoot(plan, Net("192.168.1.0/24"));
    std::vector<std::string> seen;
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        seen.push_back(CellText(row, kPlanColumns[4]) + " " + CellText(row, kPlanColumns[5]) +
                       " " + CellText(row, kPlanColumns[6]) + " " +
                       CellText(row, kPlanColumns[8]));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "192.168.1.1 192.168.1.1 192.168.1.254 254",
                        "2001:db8:1::1 2001:db8:1::1 2001:db8:1:0:ffff:ffff:ffff:ffff "
                        "18446744073709551615",
                        "2001:db8:2:: 2001:db8:2:: 2001:db8:2::1 2"}));
}

} // namespace
} // namespace quorvel
