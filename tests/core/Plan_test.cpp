/*
 * Tests the plan editing calls: each edit either returns a PlanEdit that can undo and redo itself,
 * or returns a Problem and leaves the plan as it was. A small script of Steps is turned into edit
 * calls by Apply, which finds each target block by its network text, so a whole sequence can be
 * written as data. The parameterised suite replays each sequence and checks IsConsistent after
 * every step. It then undoes the steps newest first and redoes them oldest first, comparing the
 * plan with snapshots taken along the way. Other tests cover refusals, joining halves with
 * different tags, allocation against PlanVlsm, and lookups by address and name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "plan/PlanEdit.h"

namespace quorvel {
namespace {

// Parses the text and keeps only the network part; std::get throws if parsing gave the other
// alternative, which fails the test at the call.
IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

// As Net, but for a single address.
IpAddress Addr(const char* text)
{
    return std::get<IpAddress>(ParseAddress(text));
}

enum class Op {
    AddRoot,
    Split,
    SplitTo,
    Join,
    JoinDropping,
    Name,
    Vlan,
    Clear,
    Allocate,
    RemoveRoot
};

// Block is the network text of the block acted on; for AddRoot it is the new root. Number is the
// target prefix for SplitTo and the VLAN for Vlan, and text is the name for Name. The defaults let
// a step list only what it needs.
struct Step {
    Op op;
    const char* block;
    int number = 0;
    const char* text = "";
};

// Every op but AddRoot must name a block already in the plan; a missing one is recorded as a
// nonfatal failure that shows the step's block text.
EditOrProblem Apply(Plan& plan, const Step& step)
{
    if (step.op == Op::AddRoot) {
        return AddRoot(plan, Net(step.block));
    }
    const BlockId id = plan.findByNetwork(Net(step.block));
    EXPECT_NE(id, kNoBlock) << step.block;
    // The current tags are read before the switch, so Name and Vlan change one field and pass the
    // other tags to SetBlockTags as they stand.
    BlockTags tags = plan.tags(id);
    switch (step.op) {
    case Op::Split:
        return SplitBlock(plan, id);
    case Op::SplitTo:
        return SplitBlockTo(plan, id, step.number);
    case Op::Join:
        return JoinBlock(plan, id, false);
    case Op::JoinDropping:
        return JoinBlock(plan, id, true);
    case Op::Name:
        tags.name = step.text;
        return SetBlockTags(plan, id, tags);
    case Op::Vlan:
        tags.vlan = static_cast<std::uint16_t>(step.number);
        return SetBlockTags(plan, id, tags);
    case Op::Clear:
        return ClearBlock(plan, id);
    case Op::Allocate: {
        // Allocate always asks for the same three needs, so every sequence that allocates places
        // the same blocks.
        const std::vector<Requirement> wanted = {{"servers", 50}, {"office", 100}, {"link", 2}};
        return AllocateRequirements(plan, id, wanted);
    }
    case Op::RemoveRoot:
        return RemoveRoot(plan, id);
    case Op::AddRoot:
        break;
    }
    // Gives the function a return on every path after the switch.
    return Problem();
}

// The name is what PrintTo shows and what the instantiation uses as the test's name.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this overload for the parameter, so a failure names the sequence instead of
// dumping every step.
void PrintTo(const Sequence& sequence, std::ostream* os)
{
    *os << sequence.name;
}

class PlanSequence : public testing::TestWithParam<Sequence> {};

// Every step keeps each tree an exact partition of its root; undoing the steps one by one gives
// back each earlier plan exactly, and redoing them each later one.
TEST_P(PlanSequence, EveryStepKeepsThePartitionAndUndoesExactly)
{
    // After the loop, states[k] holds the plan after k steps and states[0] holds the empty plan.
    // Undoing step i must give states[i], and redoing it must give states[i + 1].
    Plan plan;
    std::vector<Plan> states{plan};
    std::vector<PlanEdit> edits;
    for (const Step& step : GetParam().steps) {
        EditOrProblem result = Apply(plan, step);
        // A refused step stops the test here, because the snapshots and edits after it would no
        // longer line up.
        ASSERT_TRUE(std::holds_alternative<PlanEdit>(result)) << step.block;
        ASSERT_TRUE(IsConsistent(plan)) << step.block;
        edits.push_back(std::get<PlanEdit>(std::move(result)));
        states.push_back(plan);
    }
    // Counts down from size − 1 to 0 without unsigned wraparound. Undo runs newest first because
    // each edit was made on the plan its earlier steps left.
    for (std::size_t i = edits.size(); i-- > 0;) {
        edits[i].undo(plan);
        ASSERT_TRUE(IsConsistent(plan));
        ASSERT_TRUE(plan == states[i]) << "undo of step " << i;
    }
    // Redo starts from the fully undone plan, which equals states[0].
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i].redo(plan);
        ASSERT_TRUE(plan == states[i + 1]) << "redo of step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanSequence,
                         testing::Values(Sequence{"Campus",
                                                  {{Op::AddRoot, "10.0.0.0/16"},
                                                   {Op::SplitTo, "10.0.0.0/16", 18},
                                                   {Op::Name, "10.0.0.0/18", 0, "北京"},
                                                   {Op::SplitTo, "10.0.0.0/18", 24},
                                                   {Op::Name, "10.0.5.0/24", 0, "VLAN 5"},
                                                   {Op::Vlan, "10.0.5.0/24", 5},
                                                   {Op::Allocate, "10.0.64.0/18"},
                                                   {Op::Clear, "10.0.0.0/18"},
                                                   {Op::Split, "10.0.128.0/18"},
                                                   {Op::Join, "10.0.128.0/18"}}},
                                         Sequence{"MixedFamilies",
                                                  {{Op::AddRoot, "2001:db8::/48"},
                                                   {Op::AddRoot, "192.168.0.0/24"},
                                                   {Op::SplitTo, "2001:db8::/48", 64},
                                                   {Op::Name, "2001:db8:0:ff::/64", 0, "lab"},
                                                   {Op::Name, "2001:db8:0:fe::/64", 0, "dmz"},
                                                   {Op::JoinDropping, "2001:db8:0:fe::/63"},
                                                   {Op::Split, "192.168.0.0/24"},
                                                   {Op::RemoveRoot, "192.168.0.0/24"},
                                                   {Op::AddRoot, "192.168.0.0/23"}}},
                                         Sequence{"HostBlocks",
                                                  {{Op::AddRoot, "10.0.0.0/30"},
                                                   {Op::SplitTo, "10.0.0.0/30", 32},
                                                   {Op::Name, "10.0.0.3/32", 0, "gw"},
                                                   {Op::Join, "10.0.0.2/31"},
                                                   {Op::AddRoot, "::/0"},
                                                   {Op::Split, "::/0"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanEdits, RefuseWhatWouldBreakThePlanAndChangeNothing)
{
    Plan plan;
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(AddRoot(plan, Net("10.0.0.0/8"))));
    const BlockId root = plan.roots().front();
    struct Case {
        const char* what;
        std::function<EditOrProblem(Plan&)> step;
        Problem expected;
    };
    BlockTags longName;
    longName.name = std::string(201, 'x');
    BlockTags badVlan;
    badVlan.vlan = 4095;
    const Case cases[] = {
        {"overlapping root", [](Plan& p) { return AddRoot(p, Net("10.1.0.0/16")); },
         Problem(ProblemCode::PlanRootsOverlap, {"10.1.0.0/16", "10.0.0.0/8"})},
        {"too many blocks", [&](Plan& p) { return SplitBlockTo(p, root, 29); },
         Problem(ProblemCode::PlanTooManyBlocks, {"2097152", "1048576"})},
        {"name too long", [&](Plan& p) { return SetBlockTags(p, root, longName); },
         Problem(ProblemCode::PlanNameTooLong, {"201", "200"})},
        {"vlan out of range", [&](Plan& p) { return SetBlockTags(p, root, badVlan); },
         Problem(ProblemCode::PlanVlanOutOfRange, {"4095"})},
        {"join a leaf", [&](Plan& p) { return JoinBlock(p, root, false); },
         Problem(ProblemCode::PlanCannotJoin, {"10.0.0.0/8"})},
    };
    for (const Case& c : cases) {
        Plan before = plan;
        EditOrProblem result = c.step(plan);
        ASSERT_TRUE(std::holds_alternative<Problem>(result)) << c.what;
        EXPECT_EQ(std::get<Problem>(result), c.expected) << c.what;
        EXPECT_TRUE(plan == before) << c.what;
    }
    // A /32 has no host bits left, so even a single split is refused.
    Plan host;
    AddRoot(host, Net("10.0.0.1/32"));
    EXPECT_EQ(std::get<Problem>(SplitBlock(host, host.roots().front())),
              Problem(ProblemCode::PlanSplitPastEnd, {"10.0.0.1/32"}));
    // A /8 into 65,536 /24s is within the limit of blocks made at once.
    EXPECT_TRUE(std::holds_alternative<PlanEdit>(SplitBlockTo(plan, root, 24)));
    // Splitting to /24 builds the whole binary tree below the /8: 65,536 leaves and 65,535 inner
    // blocks, so 131,071 in all.
    EXPECT_EQ(plan.blockCount(), 2u * 65536 - 1);
}

// Two /25 halves with the same name join without asking, and the name moves to the /24. When the
// names differ, a join without dropping is refused with PlanJoinDropsTags, and the root stays
// split.
TEST(PlanEdits, AJoinOfDifferentlyNamedHalvesAsksFirst)
{
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/24"));
    SplitBlock(plan, plan.roots().front());
    BlockTags a;
    a.name = "a";
    BlockTags b;
    b.name = "b";
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.0.0/25")), a);
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.0.128/25")), a);
    // The same name on both halves survives the join without asking.
    ASSERT_TRUE(std::holds_alternative<PlanEdit>(JoinBlock(plan, plan.roots().front(), false)));
    EXPECT_EQ(plan.tags(plan.roots().front()).name, "a");

    SplitBlock(plan, plan.roots().front());
    // Whatever tags the lower half gets from the split, "b" on the upper half makes the two halves
    // differ.
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.0.128/25")), b);
    EXPECT_EQ(std::get<Problem>(JoinBlock(plan, plan.roots().front(), false)),
              Problem(ProblemCode::PlanJoinDropsTags, {"10.0.0.0/24"}));
    EXPECT_FALSE(plan.isLeaf(plan.roots().front()));
}

// AllocateRequirements must place the same networks that PlanVlsm computes for the same needs,
// each as a leaf named after its requirement; allocation.requirement indexes wanted.
TEST(PlanEdits, AllocationPlacesTheBlocksTheVlsmPlanerDoes)
{
    Plan plan;
    AddRoot(plan, Net("192.168.0.0/22"));
    const std::vector<Requirement> wanted = {{"a", 200}, {"b", 100}, {"c", 20}, {"d", 2}};
    ASSERT_TRUE(
        std::holds_alternative<PlanEdit>(AllocateRequirements(plan, plan.roots().front(), wanted)));
    const VlsmPlan vlsm = std::get<VlsmPlan>(PlanVlsm(Net("192.168.0.0/22"), wanted));
    for (const Allocation& allocation : vlsm.allocations) {
        const BlockId id = plan.findByNetwork(allocation.network);
        ASSERT_NE(id, kNoBlock) << FormatNetwork(allocation.network);
        EXPECT_TRUE(plan.isLeaf(id));
        EXPECT_EQ(plan.tags(id).name, wanted[allocation.requirement].name);
    }
    // Everything else is free space: unnamed leaves.
    std::size_t named = 0;
    plan.visit(plan.roots().front(),
               [&](BlockId id) { named += plan.isLeaf(id) && !plan.tags(id).name.empty(); });
    EXPECT_EQ(named, wanted.size());
    // A block that already holds an allocation is refused with PlanBlockNotFree.
    EXPECT_EQ(std::get<Problem>(AllocateRequirements(
                                    plan, plan.findByNetwork(vlsm.allocations[0].network), wanted))
                  .code,
              ProblemCode::PlanBlockNotFree);
}

TEST(PlanQueries, FindTheDeepestBlockAndBlocksByName)
{
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/16"));
    AddRoot(plan, Net("2001:db8::/32"));
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.0.0/16")), 17);
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.128.0/17")), 26);
    BlockTags tags;
    tags.name = "edge";
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.255.192/26")), tags);
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.0.0/17")), tags);
    struct Case {
        const char* address;
        const char* block;
    };
    for (const Case& c :
         {Case{"10.0.0.1", "10.0.0.0/17"}, Case{"10.0.255.255", "10.0.255.192/26"},
          Case{"10.0.128.0", "10.0.128.0/26"}, Case{"2001:db8:ffff::1", "2001:db8::/32"}}) {
        const BlockId id = plan.findByAddress(Addr(c.address));
        ASSERT_NE(id, kNoBlock) << c.address;
        EXPECT_EQ(FormatNetwork(plan.network(id)), c.block) << c.address;
    }
    EXPECT_EQ(plan.findByAddress(Addr("11.0.0.0")), kNoBlock);
    // The /26 was tagged first, yet the /17 comes back first, so the results follow the blocks'
    // order in the tree, not the order in which they were tagged.
    const std::vector<BlockId> named = plan.findByName("edge");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(FormatNetwork(plan.network(named[0])), "10.0.0.0/17");
    EXPECT_EQ(FormatNetwork(plan.network(named[1])), "10.0.255.192/26");
}

} // namespace
} // namespace quorvel
