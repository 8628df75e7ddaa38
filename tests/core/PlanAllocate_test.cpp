/*
 * Checks AllocateBlocks, which places a count of equal-prefix blocks in the free space of a root
 * or group of a Plan. It also checks AllocateLike and ApplyLayout, which copy a group's layout of
 * tagged blocks onto free space with {site} replaced in each name. A success comes back as a
 * PlanEdit whose undo and redo must restore each state exactly; a refusal is a Problem and leaves
 * the plan unchanged.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "plan/PlanAllocate.h"

namespace quorvel {
namespace {

using test::Build;
using test::Net;

Plan Site()
{
    return Build({{"10.0.0.0/16", "campus"},
                  {"10.0.0.0/24", "core"},
                  {"10.0.1.0/25", "mgmt"},
                  {"10.0.2.0/23", "north"},
                  {"10.0.2.0/24", "north-users"},
                  {"10.0.8.0/22"}});
}

std::vector<std::string> Allocated(const Plan& plan, const IpNetwork& within,
                                   const std::string& name)
{
    std::vector<std::string> found;
    plan.visit(plan.findByNetwork(within), [&](BlockId id) {
        // rfind(name, 0) == 0 holds only when the block's name starts with name, so new0, new1 and
        // so on all match "new".
        if (plan.isLeaf(id) && plan.tags(id).name.rfind(name, 0) == 0) {
            found.push_back(FormatNetwork(plan.network(id)));
        }
    });
    return found;
}

TEST(AllocateBlocks, FirstFitAlignedInARootOrAGroup)
{
    struct Case {
        const char* what;
        const char* within;
        int prefix;
        std::size_t count;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"lowest free /24 skips the used ones", "10.0.0.0/16", 24, 1, {"10.0.4.0/24"}},
        {"a /25 takes the half left beside mgmt", "10.0.0.0/16", 25, 1, {"10.0.1.128/25"}},
        {"aligned: a /23 does not start at 10.0.1.128",
         "10.0.0.0/16",
         23,
         2,
         {"10.0.4.0/23", "10.0.6.0/23"}},
        {"several, in address order",
         "10.0.0.0/16",
         26,
         3,
         {"10.0.1.128/26", "10.0.1.192/26", "10.0.4.0/26"}},
        {"in a group: its own free space", "10.0.2.0/23", 26, 2, {"10.0.3.0/26", "10.0.3.64/26"}},
        {"the whole of an unnamed block", "10.0.0.0/16", 22, 1, {"10.0.4.0/22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plan plan = Site();
        // before and after are whole copies, so operator== can check that undo and then redo each
        // reproduce their state.
        const Plan before = plan;
        std::vector<BlockTags> tags(c.count);
        for (std::size_t k = 0; k < c.count; ++k) {
            tags[k].name = "new" + std::to_string(k);
        }
        auto result = AllocateBlocks(plan, plan.findByNetwork(Net(c.within)), c.prefix, tags);
        ASSERT_TRUE(std::holds_alternative<PlanEdit>(result));
        EXPECT_EQ(Allocated(plan, Net(c.within), "new"), c.expected);
        EXPECT_TRUE(IsConsistent(plan));
        const Plan after = plan;
        std::get<PlanEdit>(result).undo(plan);
        EXPECT_TRUE(plan == before);
        std::get<PlanEdit>(result).redo(plan);
        EXPECT_TRUE(plan == after);
    }
}

TEST(AllocateBlocks, NoRoomNamesTheLargestFreeBlockAndChangesNothing)
{
    struct Case {
        const char* within;
        int prefix;
        std::size_t count;
        ProblemCode code;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"10.0.2.0/23",
         24,
         2,
         ProblemCode::AllocateNoRoom,
         {"2", "/24", "10.0.2.0/23", "10.0.3.0/24"}},
        {"10.0.2.0/23",
         25,
         3,
         ProblemCode::AllocateNoRoom,
         {"3", "/25", "10.0.2.0/23", "10.0.3.0/24"}},
        {"10.0.0.0/24", 26, 1, ProblemCode::AllocateNoFreeSpace, {"1", "/26", "10.0.0.0/24"}},
        {"10.0.2.0/23", 22, 1, ProblemCode::AllocatePrefixOutside, {"/22", "10.0.2.0/23"}},
        {"10.0.0.0/16", 33, 1, ProblemCode::AllocatePrefixOutside, {"/33", "10.0.0.0/16"}},
    };
    for (const Case& c : cases) {
        Plan plan = Site();
        const Plan before = plan;
        const std::vector<BlockTags> tags(c.count);
        auto result = AllocateBlocks(plan, plan.findByNetwork(Net(c.within)), c.prefix, tags);
        ASSERT_TRUE(std::holds_alternative<Problem>(result)) << c.within;
        EXPECT_EQ(std::get<Problem>(result).code, c.code);
        EXPECT_EQ(std::get<Problem>(result).values, c.values);
        EXPECT_TRUE(plan == before);
    }
    Plan plan = Site();
    std::vector<BlockTags> tags(1);
    // VLAN 5000 is refused by the tag check even though the root has a free /24.
    tags[0].vlan = 5000;
    auto refused = AllocateBlocks(plan, plan.roots()[0], 24, tags);
    ASSERT_TRUE(std::holds_alternative<Problem>(refused));
    EXPECT_EQ(std::get<Problem>(refused).code, ProblemCode::PlanVlanOutOfRange);
}

TEST(ApplyLayout, CopiesAGroupsLayoutWithTheSiteName)
{
    Plan plan = Site();
    {
        BlockTags tags;
        tags.name = "{site}-users";
        tags.vlan = 10;
        tags.note = "staff";
        test::Put(plan, Net("10.0.2.0/24"), tags);
        tags = {};
        tags.name = "{site}-printers";
        test::Put(plan, Net("10.0.3.0/26"), tags);
    }
    const Plan before = plan;
    auto result =
        AllocateLike(plan, plan.roots()[0], plan.findByNetwork(Net("10.0.2.0/23")), "south");
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(result));
    EXPECT_TRUE(IsConsistent(plan));
    const BlockId site = plan.findByNetwork(Net("10.0.4.0/23"));
    ASSERT_NE(site, kNoBlock);
    EXPECT_EQ(plan.tags(site).name, "south");
    const BlockId users = plan.findByNetwork(Net("10.0.4.0/24"));
    ASSERT_NE(users, kNoBlock);
    EXPECT_EQ(plan.tags(users).name, "south-users");
    EXPECT_EQ(plan.tags(users).vlan, 10);
    EXPECT_EQ(plan.tags(users).note, "staff");
    EXPECT_EQ(plan.tags(plan.findByNetwork(Net("10.0.5.0/26"))).name, "south-printers");
    EXPECT_TRUE(plan.isLeaf(plan.findByNetwork(Net("10.0.5.64/26"))));
    EXPECT_EQ(plan.tags(plan.findByNetwork(Net("10.0.2.0/24"))).name, "{site}-users");
    std::get<PlanEdit>(result).undo(plan);
    EXPECT_TRUE(plan == before);

    // Onto a chosen target: a free leaf of the same size only.
    const BlockId layout = plan.findByNetwork(Net("10.0.2.0/23"));
    auto wrongSize = ApplyLayout(plan, layout, plan.findByNetwork(Net("10.0.8.0/22")), "east");
    ASSERT_TRUE(std::holds_alternative<Problem>(wrongSize));
    EXPECT_EQ(std::get<Problem>(wrongSize).code, ProblemCode::LayoutSizeDiffers);
    SplitBlock(plan, plan.findByNetwork(Net("10.0.8.0/22")));
    auto onto = ApplyLayout(plan, plan.findByNetwork(Net("10.0.2.0/23")),
                            plan.findByNetwork(Net("10.0.10.0/23")), "east");
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(onto));
    EXPECT_EQ(plan.tags(plan.findByNetwork(Net("10.0.10.0/24"))).name, "east-users");
    auto notFree = ApplyLayout(plan, plan.findByNetwork(Net("10.0.2.0/23")),
                               plan.findByNetwork(Net("10.0.10.0/23")), "west");
    ASSERT_TRUE(std::holds_alternative<Problem>(notFree));
    EXPECT_EQ(std::get<Problem>(notFree).code, ProblemCode::LayoutTargetNotFree);
}

TEST(ApplyLayout, SiteIsReplacedEverywhereInAName)
{
    EXPECT_EQ(WithSite("{site}", "bj"), "bj");
    EXPECT_EQ(WithSite("{site}-{site}/x", "bj"), "bj-bj/x");
    EXPECT_EQ(WithSite("no site", "bj"), "no site");
    // Every exact {site} is replaced; {sit} and an unclosed {site stay as written.
    EXPECT_EQ(WithSite("{sit}{site", "bj"), "{sit}{site");
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

// A root's cloud setting is no use of its space, and survives the block placed over it; a block
// the size of a named group would take the group's name and is refused.
TEST(AllocateBlocks, KeepsARootsCloudSettingAndEveryGroup)
{
    Plan plan;
    BlockTags cloud;
    cloud.reserve = CloudReserve::Aws;
    test::Put(plan, Net("10.1.0.0/24"), cloud);
    std::vector<BlockTags> tags(1);
    tags[0].name = "vpc";
    // The root is the only block, so a /24 in the /24 root tags the root itself instead of adding
    // a child.
    auto whole = AllocateBlocks(plan, plan.roots()[0], 24, tags);
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(whole));
    EXPECT_EQ(plan.tags(plan.roots()[0]).name, "vpc");
    EXPECT_EQ(plan.tags(plan.roots()[0]).reserve, CloudReserve::Aws);

    Plan site = Build({{"10.0.0.0/24", "site"}, {"10.0.0.0/25"}});
    const Plan before = site;
    auto refused = AllocateBlocks(site, site.roots()[0], 24, tags);
    ASSERT_TRUE(std::holds_alternative<Problem>(refused));
    EXPECT_EQ(std::get<Problem>(refused).code, ProblemCode::AllocatePrefixOutside);
    EXPECT_TRUE(site == before);
    auto half = AllocateBlocks(site, site.roots()[0], 25, tags);
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(half));
    EXPECT_EQ(site.tags(site.findByNetwork(Net("10.0.0.0/25"))).name, "vpc");
    EXPECT_EQ(site.tags(site.roots()[0]).name, "site");
}

} // namespace
} // namespace quorvel
