#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "address/IpNetwork.h"
#include "plan/BlockMembers.h"
#include "plan/Plan.h"

namespace quorvel {

// What a row stands for: a block with blocks planned inside it (a root that is split, or a
// named site), an allocated subnet (a named leaf), or free space (an unnamed leaf).
enum class RowKind { Group, Allocated, Free };

// A block of a plan as one row of a table: the tree table's columns, the CSV file's and the
// workbook's. `hosts` are the plan's (PlanHosts: an IPv6 block's start at ::1).
struct PlanRow {
    BlockId id = kNoBlock;
    IpNetwork network;
    // The names of the named blocks above it, outermost first, joined by kPathSeparator.
    std::string_view path;
    // How many rows stand above it (its indent in a tree).
    std::size_t depth = 0;
    const BlockTags* tags = nullptr;
    BlockHosts hosts;
    RowKind kind = RowKind::Free;
};

inline constexpr std::string_view kPathSeparator = " / ";

// The blocks that make rows: roots, leaves and tagged blocks with children. The untagged blocks
// between them only carry the binary tree and are left out, as the plan file leaves them out.
bool IsRow(const Plan& plan, BlockId id);

// Visits the rows under and including `top` in address order, parents first; every root's
// when `top` is kNoBlock. A block below a root keeps the path of the named blocks above it.
// The row's views are valid during the call only.
void ForEachPlanRow(const Plan& plan, BlockId top,
                    const std::function<void(const PlanRow&)>& visit);

// A column of a plan's table (the CSV file, show's records, the workbook): one of the block's
// members, or a value that follows from its network and place.
enum class PlanColumnKind : std::uint8_t {
    Path,
    Network,
    Member,
    Gateway, // the gateway member, or the first host when it is not set
    FirstHost,
    LastHost,
    Broadcast,
    Hosts,
};

struct PlanColumn {
    std::string_view key;
    PlanColumnKind kind;
    Member member = Member::Name; // for PlanColumnKind::Member
};

// Published column order: the first eleven as they always were, members added since at the end.
inline constexpr std::array<PlanColumn, 14> kPlanColumns{{
    {"path", PlanColumnKind::Path},
    {"network", PlanColumnKind::Network},
    {"name", PlanColumnKind::Member, Member::Name},
    {"vlan", PlanColumnKind::Member, Member::Vlan},
    {"gateway", PlanColumnKind::Gateway},
    {"first_host", PlanColumnKind::FirstHost},
    {"last_host", PlanColumnKind::LastHost},
    {"broadcast", PlanColumnKind::Broadcast},
    {"hosts", PlanColumnKind::Hosts},
    {"note", PlanColumnKind::Member, Member::Note},
    {"colour", PlanColumnKind::Member, Member::Colour},
    {"status", PlanColumnKind::Member, Member::Status},
    {"dhcp", PlanColumnKind::Member, Member::Dhcp},
    {"reserve", PlanColumnKind::Member, Member::Reserve},
}};

// Every member has a column under its file key (the gateway's shows the gateway in use).
consteval bool EveryMemberHasItsColumn()
{
    for (const BlockMember& entry : kBlockMembers) {
        bool found = false;
        for (const PlanColumn& column : kPlanColumns) {
            found = found || (column.key == entry.key &&
                              (column.kind == PlanColumnKind::Member
                                   ? column.member == entry.member
                                   : entry.member == Member::Gateway));
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(EveryMemberHasItsColumn());

// The cell of a row in a column as text: what the CSV file holds and show writes. Empty for a
// member the block does not carry and for an IPv6 block's broadcast.
std::string CellText(const PlanRow& row, const PlanColumn& column);
// The same, appended to `out`, for the writers of a million rows.
void AppendCell(std::string& out, const PlanRow& row, const PlanColumn& column);

// "#rrggbb", lower case, as the plan file writes a colour.
std::string ColourText(std::uint32_t colour);

} // namespace quorvel
