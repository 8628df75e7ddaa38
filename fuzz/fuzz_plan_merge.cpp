// Three-way merges of any three valid plans. The input is three lines of edits, each an
// action, a block and a value: the base, ours and theirs, each built by the checked edits from
// nothing, or from the base when its line starts with '='. Whatever they are, the merge is a
// valid plan that the file writer and reader take; a side merged with itself, or against a
// side that changed nothing, gives that side without conflict; a clean merge does not depend
// on which side is ours; and the diff is empty exactly for the same plan.

#include <array>
#include <variant>

#include "FuzzSupport.h"
#include "plan/PlanDiff.h"
#include "plan/PlanEdit.h"
#include "plan/PlanFile.h"
#include "plan/PlanMerge.h"

namespace {

using namespace quorvel;

IpNetwork Net(std::string_view text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

IpAddress Addr(std::string_view text)
{
    return std::get<IpAddress>(ParseAddress(text));
}

std::vector<BlockId> Blocks(const Plan& plan)
{
    std::vector<BlockId> blocks;
    for (const BlockId root : plan.roots()) {
        plan.visit(root, [&](BlockId id) { blocks.push_back(id); });
    }
    return blocks;
}

// Edits are (what, which block, value) and each one is checked; one the plan refuses changes
// nothing, as in the window.
void Apply(Plan& plan, std::string_view edits)
{
    // Roots that overlap, touch and differ in family, so that merges meet every root case.
    static const std::array kRoots{Net("10.0.0.0/24"),   Net("10.0.0.0/23"),
                                   Net("10.0.1.0/24"),   Net("192.168.0.0/30"),
                                   Net("2001:db8::/126"), Net("2001:db8::/64")};
    for (std::size_t at = 0; at + 3 <= edits.size() && at < 3 * 64; at += 3) {
        const char what = edits[at];
        // Counted from '0', so that a seed written "s10" splits block 1.
        const auto which = static_cast<unsigned char>(edits[at + 1] - '0');
        const auto value = static_cast<unsigned char>(edits[at + 2] - '0');
        if (what == 'r') {
            AddRoot(plan, kRoots[which % kRoots.size()]);
            continue;
        }
        const std::vector<BlockId> blocks = Blocks(plan);
        if (blocks.empty()) {
            continue;
        }
        const BlockId id = blocks[which % blocks.size()];
        BlockTags tags = plan.tags(id);
        switch (what) {
        case 's':
            SplitBlock(plan, id);
            continue;
        case 'j':
            JoinBlock(plan, id, value % 2 == 0);
            continue;
        case 'x':
            ClearBlock(plan, id);
            continue;
        case 'R':
            if (plan.parent(id) == kNoBlock) {
                RemoveRoot(plan, id);
            }
            continue;
        case 'n':
            tags.name = value % 4 == 0 ? std::string() : std::string(1, char('a' + value % 4));
            break;
        case 'v':
            tags.vlan = value % 4;
            break;
        case 'c':
            tags.colour = value % 3 == 0 ? std::nullopt : std::optional<std::uint32_t>(value);
            break;
        case 'o':
            tags.note = value % 2 == 0 ? std::string() : "n\n" + std::to_string(value % 5);
            break;
        case 'a':
            tags.status = static_cast<BlockStatus>(value % 4);
            break;
        case 'g':
            tags.gateway = value % 3 == 0 ? std::nullopt
                                          : std::optional(value % 3 == 1 ? Addr("10.0.0.1")
                                                                         : Addr("2001:db8::1"));
            break;
        case 'd':
            tags.dhcp = value % 3 == 0 ? std::nullopt
                                       : std::optional(DhcpPool{value % 3 == 1, {}, {}});
            break;
        case 'e':
            tags.reserve = static_cast<CloudReserve>(value % 5);
            break;
        default:
            continue;
        }
        SetBlockTags(plan, id, tags);
    }
}

void ExpectClean(const Plan& base, const Plan& ours, const Plan& theirs, const Plan& expected)
{
    const MergedPlan merged = MergePlans(base, ours, theirs);
    FUZZ_CHECK(merged.conflicts.empty());
    FUZZ_CHECK(merged.plan == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> lines = fuzz::Fields(fuzz::AsText(data, size), 3);
    Plan base;
    Apply(base, lines[0]);
    std::array<Plan, 2> sides;
    for (int side = 0; side < 2; ++side) {
        std::string_view edits = lines[1 + side];
        if (!edits.empty() && edits.front() == '=') {
            sides[side] = base;
            edits.remove_prefix(1);
        }
        Apply(sides[side], edits);
    }
    const Plan& ours = sides[0];
    const Plan& theirs = sides[1];

    const MergedPlan merged = MergePlans(base, ours, theirs);
    FUZZ_CHECK(IsConsistent(merged.plan));
    const std::string text = WritePlan(merged.plan);
    const auto again = ReadPlan(text);
    // The round trip of the text itself is fuzz_plan_file's to check.
    FUZZ_CHECK(std::holds_alternative<Plan>(again) && IsConsistent(std::get<Plan>(again)));
    if (merged.conflicts.empty()) {
        ExpectClean(base, theirs, ours, merged.plan);
    }
    for (const Plan* plan : {&base, &sides[0], &sides[1]}) {
        ExpectClean(*plan, *plan, *plan, *plan);
    }
    ExpectClean(base, ours, base, ours);
    ExpectClean(base, base, theirs, theirs);
    ExpectClean(base, ours, ours, ours);
    FUZZ_CHECK(DiffPlans(base, ours).empty() == (base == ours));
    FUZZ_CHECK(DiffPlans(ours, theirs).empty() == (ours == theirs));
    return 0;
}
