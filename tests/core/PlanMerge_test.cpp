// Differences between plans and three-way merges of them, each case with its exact result.

#include <gtest/gtest.h>

#include <sstream>

#include "plan/PlanDiff.h"
#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"
#include "plan/PlanMerge.h"

namespace quorvel {
namespace {

// The network part of the parse is kept. If the text is not a network, std::get throws and gtest
// records the test as failed.
IpNetwork Net(std::string_view text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

// A plan from lines "NETWORK key=value ...", parents before children: a network no root holds
// becomes a root, any other is split down to from the block that holds it. Values have no
// blanks.
Plan PlanOf(const std::vector<std::string>& lines)
{
    Plan plan;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        const IpNetwork network = Net(word);
        // A network already in the plan is reused, so a repeated line only adds tags to it.
        BlockId at = plan.findByNetwork(network);
        if (at == kNoBlock) {
            // Otherwise the block holding the address is split down to the wanted prefix. If no
            // block holds it, the network becomes a new root. This is why lines must list parents
            // before children.
            at = plan.findByAddress(network.address);
            EXPECT_TRUE(std::holds_alternative<PlanEdit>(
                at == kNoBlock ? AddRoot(plan, network) : SplitBlockTo(plan, at, network.prefix)))
                << line;
            // The id held before the split was the parent's, so the new block is looked up again
            // by its network.
            at = plan.findByNetwork(network);
        }
        // Tags start from the block's current ones, so keys absent from this line keep their
        // earlier values.
        BlockTags tags = plan.tags(at);
        while (words >> word) {
            const std::size_t equals = word.find('=');
            const std::string key = word.substr(0, equals);
            const std::string value = word.substr(equals + 1);
            if (key == "name") {
                tags.name = value;
            } else if (key == "vlan") {
                // The VLAN is read as decimal and the colour as hex without "#", as in
                // colour=3366cc, which renders as #3366cc.
                tags.vlan = static_cast<std::uint16_t>(std::stoi(value));
            } else if (key == "colour") {
                tags.colour = static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
            } else if (key == "note") {
                tags.note = value;
            } else if (key == "status") {
                // Any status other than "reserved" sets Active.
                tags.status = value == "reserved" ? BlockStatus::Reserved : BlockStatus::Active;
            } else if (key == "gateway") {
                tags.gateway = std::get<IpAddress>(ParseAddress(value));
            } else {
                ADD_FAILURE() << "unknown key in " << line;
            }
        }
        // All of a line's tags are written in one edit, after every word is read.
        EXPECT_TRUE(std::holds_alternative<PlanEdit>(SetBlockTags(plan, at, tags))) << line;
    }
    // Every fixture is checked here, so a malformed case fails at construction rather than inside
    // a diff or merge.
    EXPECT_TRUE(IsConsistent(plan));
    return plan;
}

// "-" marks an absent value. For example, "name ->lab" means a name was added where there was
// none.
std::string Value(const std::optional<std::string>& value)
{
    return value ? *value : "-";
}

std::string Render(const PlanChange& change)
{
    // The table is indexed by the change kind's integer value, so its order has to follow the
    // kind's enumerators.
    static const char* const kKinds[] = {"root-added", "root-removed", "split",  "joined",
                                         "allocated",  "freed",        "changed"};
    std::string text =
        std::string(kKinds[static_cast<int>(change.kind)]) + " " + FormatNetwork(change.network);
    if (!change.field.empty()) {
        text.append(" ").append(change.field).append(" ").append(Value(change.before));
        text.append(">").append(Value(change.after));
    }
    return text;
}

std::vector<std::string> Rendered(const std::vector<PlanChange>& changes)
{
    std::vector<std::string> lines;
    for (const PlanChange& change : changes) {
        lines.push_back(Render(change));
    }
    return lines;
}

// The free /22 every case starts from: four /24s.
const std::vector<std::string> kFourFree{"10.0.0.0/22", "10.0.0.0/24", "10.0.1.0/24",
                                         "10.0.2.0/24", "10.0.3.0/24"};

// Extra lines go after the base lines, so children added to kFourFree come after the /22 and /24s
// they are split from.
std::vector<std::string> With(std::vector<std::string> lines,
                              std::initializer_list<std::string> more)
{
    lines.insert(lines.end(), more);
    return lines;
}

// The changes field lists the expected rendered changes, in the order DiffPlans reports them.
struct DiffCase {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::vector<std::string> changes;
};

class PlanDiffCases : public testing::TestWithParam<DiffCase> {};

TEST_P(PlanDiffCases, ListEveryChangeInAddressOrder)
{
    const DiffCase& c = GetParam();
    EXPECT_EQ(Rendered(DiffPlans(PlanOf(c.before), PlanOf(c.after))), c.changes);
    // Backwards, every change turns round: nothing is seen from one side only.
    EXPECT_EQ(DiffPlans(PlanOf(c.after), PlanOf(c.before)).size(), c.changes.size());
}

// In the last case the old /24 root becomes a child of a new /16. It shows as root-added /16, an
// allocation inside it, and root-removed /24, interleaved by address with IPv4 ahead of IPv6.
// Cases are named by index because gtest names cannot hold the blanks in each case's what text.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanDiffCases,
    testing::Values(
        DiffCase{"same", kFourFree, kFourFree, {}},
        DiffCase{"allocated and freed",
                 With(kFourFree, {"10.0.3.0/24 name=old"}),
                 With(kFourFree, {"10.0.1.0/24 name=实验室"}),
                 {"allocated 10.0.1.0/24 name ->实验室", "freed 10.0.3.0/24 name old>-"}},
        DiffCase{"every tag changed",
                 With(kFourFree, {"10.0.1.0/24 name=a vlan=3 colour=3366cc note=x"}),
                 With(kFourFree, {"10.0.1.0/24 name=b vlan=4 note=y status=reserved "
                                  "gateway=10.0.1.254"}),
                 {"changed 10.0.1.0/24 name a>b", "changed 10.0.1.0/24 vlan 3>4",
                  "changed 10.0.1.0/24 colour #3366cc>-", "changed 10.0.1.0/24 note x>y",
                  "changed 10.0.1.0/24 status ->reserved",
                  "changed 10.0.1.0/24 gateway ->10.0.1.254"}},
        DiffCase{"split, with a block of it allocated",
                 kFourFree,
                 With(kFourFree, {"10.0.2.0/26 name=lab"}),
                 {"split 10.0.2.0/24 blocks 1>4", "allocated 10.0.2.0/26 name ->lab"}},
        DiffCase{"joined, dropping a name",
                 With(kFourFree, {"10.0.2.0/25 name=lab"}),
                 kFourFree,
                 {"joined 10.0.2.0/24 blocks 2>1", "freed 10.0.2.0/25 name lab>-"}},
        DiffCase{"a group named is no allocation",
                 kFourFree,
                 With(kFourFree, {"10.0.0.0/23 name=site"}),
                 {"changed 10.0.0.0/23 name ->site"}},
        DiffCase{"roots added and removed, IPv4 before IPv6",
                 {"10.0.0.0/24", "2001:db8::/48 name=v6"},
                 {"10.0.0.0/16", "10.0.0.0/24 name=a", "192.168.0.0/24"},
                 {"root-added 10.0.0.0/16", "allocated 10.0.0.0/24 name ->a",
                  "root-removed 10.0.0.0/24", "root-added 192.168.0.0/24",
                  "root-removed 2001:db8::/48", "freed 2001:db8::/48 name v6>-"}}),
    [](const testing::TestParamInfo<DiffCase>& info) { return "case" + std::to_string(info.index); });

// The two files differ only in member order, leading zeros, letter case and zero runs in IPv6
// spelling, so both must read to plans with no difference.
TEST(PlanDiff, MemberOrderAndIpv6SpellingAreNoChange)
{
    const auto a = ReadPlan(R"({"format": "quorvel-plan", "version": 1, "roots": [
        {"network": "2001:db8::/48", "blocks": [
          {"network": "2001:db8::/49", "name": "lab", "vlan": 7},
          {"network": "2001:db8:0:8000::/49"}]}]})");
    const auto b = ReadPlan(R"({"roots": [{"blocks": [
          {"vlan": 7, "name": "lab", "network": "2001:0db8:0000::/49"},
          {"network": "2001:DB8:0:8000:0:0:0:0/49"}], "network": "2001:db8:0::/48"}],
        "version": 1, "format": "quorvel-plan"})");
    ASSERT_TRUE(std::holds_alternative<Plan>(a));
    ASSERT_TRUE(std::holds_alternative<Plan>(b));
    EXPECT_TRUE(DiffPlans(std::get<Plan>(a), std::get<Plan>(b)).empty());
    // A real change in the same files is seen.
    const auto c = ReadPlan(R"({"format": "quorvel-plan", "version": 1, "roots": [
        {"network": "2001:db8::/48", "blocks": [
          {"network": "2001:db8::/49", "name": "lab", "vlan": 8},
          {"network": "2001:db8:0:8000::/49"}]}]})");
    ASSERT_TRUE(std::holds_alternative<Plan>(c));
    // Only the one VLAN value differs from a, and it is the single change reported.
    EXPECT_EQ(Rendered(DiffPlans(std::get<Plan>(a), std::get<Plan>(c))),
              std::vector<std::string>{"changed 2001:db8::/49 vlan 7>8"});
}

std::string Render(const MergeConflict& conflict)
{
    std::string text = FormatNetwork(conflict.network) + " " + std::string(conflict.field) + " " +
                       Value(conflict.base) + "/" + Value(conflict.ours) + "/" +
                       Value(conflict.theirs);
    for (const PlanChange& change : conflict.theirsChanges) {
        text += " [" + Render(change) + "]";
    }
    return text;
}

// The merged field holds the expected plan's lines; the conflicts field holds the expected
// rendered conflicts in order.
struct MergeCase {
    const char* what;
    std::vector<std::string> base;
    std::vector<std::string> ours;
    std::vector<std::string> theirs;
    std::vector<std::string> merged;
    std::vector<std::string> conflicts;
};

class PlanMergeCases : public testing::TestWithParam<MergeCase> {};

TEST_P(PlanMergeCases, CombineOrReportEachChange)
{
    const MergeCase& c = GetParam();
    // Arguments go base, ours, theirs. Where both sides clash, the conflict cases expect our
    // side's value in the plan and their side's in the report.
    const MergedPlan merged = MergePlans(PlanOf(c.base), PlanOf(c.ours), PlanOf(c.theirs));
    EXPECT_TRUE(IsConsistent(merged.plan));
    // The merge is compared with the expected plan through DiffPlans, so a mismatch is printed as
    // the list of differing changes instead of a bare false.
    EXPECT_EQ(Rendered(DiffPlans(PlanOf(c.merged), merged.plan)), std::vector<std::string>{});
    std::vector<std::string> conflicts;
    for (const MergeConflict& conflict : merged.conflicts) {
        conflicts.push_back(Render(conflict));
    }
    EXPECT_EQ(conflicts, c.conflicts);
    // With the sides swapped a clean merge gives the same plan.
    if (c.conflicts.empty()) {
        // Only clean merges are swapped: in a conflict ours is kept, so swapping sides would
        // change the result.
        const MergedPlan swapped = MergePlans(PlanOf(c.base), PlanOf(c.theirs), PlanOf(c.ours));
        EXPECT_TRUE(swapped.conflicts.empty());
        EXPECT_TRUE(swapped.plan == merged.plan);
    }
}

// In "one block renamed two ways" only the name clashes: our VLAN 4 and their note t are both
// kept. In "a clear against a change", ours freed the block while theirs added a note, so each of
// the three fields is a conflict. In the last case their overlapping /16 root is dropped, and its
// addition and allocation are listed.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanMergeCases,
    testing::Values(
        // Clean merges.
        MergeCase{"different blocks allocated",
                  kFourFree,
                  With(kFourFree, {"10.0.1.0/24 name=a"}),
                  With(kFourFree, {"10.0.2.0/24 name=b"}),
                  With(kFourFree, {"10.0.1.0/24 name=a", "10.0.2.0/24 name=b"}),
                  {}},
        MergeCase{"different tags of one block",
                  With(kFourFree, {"10.0.1.0/24 name=a"}),
                  With(kFourFree, {"10.0.1.0/24 name=a vlan=10"}),
                  With(kFourFree, {"10.0.1.0/24 name=a note=n gateway=10.0.1.254"}),
                  With(kFourFree, {"10.0.1.0/24 name=a vlan=10 note=n gateway=10.0.1.254"}),
                  {}},
        MergeCase{"the same change on both sides, taken once",
                  kFourFree,
                  With(kFourFree, {"10.0.3.0/26 name=x"}),
                  With(kFourFree, {"10.0.3.0/26 name=x"}),
                  With(kFourFree, {"10.0.3.0/26 name=x"}),
                  {}},
        MergeCase{"a free block split on one side, another tagged on the other",
                  kFourFree,
                  With(kFourFree, {"10.0.2.0/25 name=lab"}),
                  With(kFourFree, {"10.0.0.0/24 vlan=5"}),
                  With(kFourFree, {"10.0.2.0/25 name=lab", "10.0.0.0/24 vlan=5"}),
                  {}},
        MergeCase{"both split one block, each allocating a different half",
                  kFourFree,
                  With(kFourFree, {"10.0.1.0/25 name=a"}),
                  With(kFourFree, {"10.0.1.128/25 name=b"}),
                  With(kFourFree, {"10.0.1.0/25 name=a", "10.0.1.128/25 name=b"}),
                  {}},
        MergeCase{"a join on one side while the other works elsewhere",
                  With(kFourFree, {"10.0.3.0/25"}),
                  kFourFree,
                  With(kFourFree, {"10.0.3.0/25", "10.0.0.0/24 name=a"}),
                  With(kFourFree, {"10.0.0.0/24 name=a"}),
                  {}},
        MergeCase{"roots added on each side, one removed",
                  {"10.0.0.0/24", "172.16.0.0/24"},
                  {"10.0.0.0/24", "192.168.0.0/24 name=o"},
                  {"10.0.0.0/24", "172.16.0.0/24", "2001:db8::/64"},
                  {"10.0.0.0/24", "192.168.0.0/24 name=o", "2001:db8::/64"},
                  {}},
        // Conflicts: ours kept, theirs named.
        MergeCase{"one block renamed two ways",
                  With(kFourFree, {"10.0.1.0/24 name=a"}),
                  With(kFourFree, {"10.0.1.0/24 name=b vlan=4"}),
                  With(kFourFree, {"10.0.1.0/24 name=c note=t"}),
                  With(kFourFree, {"10.0.1.0/24 name=b vlan=4 note=t"}),
                  {"10.0.1.0/24 name a/b/c"}},
        MergeCase{"a block split on one side and allocated whole on the other",
                  kFourFree,
                  With(kFourFree, {"10.0.2.0/25 name=x"}),
                  With(kFourFree, {"10.0.2.0/24 name=y"}),
                  With(kFourFree, {"10.0.2.0/25 name=x"}),
                  {"10.0.2.0/24 blocks 1/2/1 [allocated 10.0.2.0/24 name ->y]"}},
        MergeCase{"theirs splits a block ours allocated",
                  kFourFree,
                  With(kFourFree, {"10.0.2.0/24 name=y"}),
                  With(kFourFree, {"10.0.2.0/26"}),
                  With(kFourFree, {"10.0.2.0/24 name=y"}),
                  {"10.0.2.0/24 blocks 1/1/4 [split 10.0.2.0/24 blocks 1>4]"}},
        MergeCase{"a join against a change inside",
                  With(kFourFree, {"10.0.0.0/25"}),
                  kFourFree,
                  With(kFourFree, {"10.0.0.0/25 name=in"}),
                  kFourFree,
                  {"10.0.0.0/24 blocks 2/1/2 [allocated 10.0.0.0/25 name ->in]"}},
        MergeCase{"a clear against a change of the same block",
                  With(kFourFree, {"10.0.1.0/24 name=a vlan=3"}),
                  kFourFree,
                  With(kFourFree, {"10.0.1.0/24 name=a vlan=3 note=keep"}),
                  kFourFree,
                  {"10.0.1.0/24 name a/-/a", "10.0.1.0/24 vlan 3/-/3",
                   "10.0.1.0/24 note -/-/keep"}},
        MergeCase{"a root removed against a change inside it",
                  {"10.0.0.0/24", "10.0.1.0/24"},
                  {"10.0.0.0/24 name=kept", "10.0.1.0/24"},
                  {"10.0.1.0/24"},
                  {"10.0.0.0/24 name=kept", "10.0.1.0/24"},
                  {"10.0.0.0/24 blocks 1/1/- [root-removed 10.0.0.0/24]"}},
        MergeCase{"roots added on both sides that overlap",
                  {"10.0.0.0/24"},
                  {"10.0.0.0/24", "192.168.0.0/24"},
                  {"10.0.0.0/24", "192.168.0.0/16 name=big"},
                  {"10.0.0.0/24", "192.168.0.0/24"},
                  {"192.168.0.0/16 blocks -/-/1 [root-added 192.168.0.0/16] "
                   "[allocated 192.168.0.0/16 name ->big]"}}),
    [](const testing::TestParamInfo<MergeCase>& info) {
        return "case" + std::to_string(info.index);
    });

// Merging base with base, or with one side unchanged, must give the changed side exactly and no
// conflicts.
TEST(PlanMerge, APlanMergedWithItselfOrAnUnchangedSideIsTheChangedSide)
{
    const Plan base = PlanOf(With(kFourFree, {"10.0.1.0/25 name=a vlan=4", "10.0.0.0/23 name=s"}));
    const Plan changed = PlanOf(With(kFourFree, {"10.0.0.0/23 name=s", "10.0.3.0/26 note=n"}));
    // Each tuple holds pointers to ours, theirs and the expected plan, all merged against the same
    // base.
    for (const auto& [ours, theirs, expected] :
         {std::tuple{&base, &base, &base}, std::tuple{&changed, &base, &changed},
          std::tuple{&base, &changed, &changed}, std::tuple{&changed, &changed, &changed}}) {
        const MergedPlan merged = MergePlans(base, *ours, *theirs);
        EXPECT_TRUE(merged.conflicts.empty());
        EXPECT_TRUE(merged.plan == *expected);
    }
}

} // namespace
} // namespace quorvel
