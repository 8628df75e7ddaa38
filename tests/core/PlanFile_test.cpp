#include <gtest/gtest.h>

#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"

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
    const std::string huge(kMaxPlanFileBytes + 1, ' ');
    EXPECT_EQ(std::get<Problem>(ReadPlan(huge)).code, ProblemCode::PlanFileTooLarge);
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
        // The last of two members of one name counts, as JSON readers take it.
        {R"({"network": "10.0.0.0/25", "network": "10.0.0.128/25"})",
         Problem(ProblemCode::PlanFileGap, {"/roots/0/blocks", "10.0.0.0"})},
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

} // namespace
} // namespace quorvel
