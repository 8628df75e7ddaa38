#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "address/IpNetwork.h"
#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// The members a person writes on a block. The table below is the one list of them: the plan
// file's writer and reader, the plan's CSV table and `quorvel-cli show` all walk it, so that a
// new member is added there and in the few switches that give it meaning (read, write, check).
enum class Member : std::uint8_t { Name, Vlan, Colour, Note, Status, Gateway, Dhcp, Reserve };

struct BlockMember {
    Member member;
    // The key in the plan file, and the column of the CSV table and the field of show's JSON:
    // published names, never translated.
    std::string_view key;
    // Written as a JSON string (a number otherwise).
    bool quoted;
    // Only a root may carry it.
    bool rootOnly;
};

// In the order the file writes them.
inline constexpr std::array<BlockMember, 8> kBlockMembers{{
    {Member::Name, "name", true, false},
    {Member::Vlan, "vlan", false, false},
    {Member::Colour, "colour", true, false},
    {Member::Note, "note", true, false},
    {Member::Status, "status", true, false},
    {Member::Gateway, "gateway", true, false},
    {Member::Dhcp, "dhcp", true, false},
    {Member::Reserve, "reserve", true, true},
}};

inline constexpr std::size_t kMaxNameLength = 200;  // code points
inline constexpr std::size_t kMaxNoteLength = 10000; // code points
inline constexpr std::uint16_t kMaxVlan = 4094;

// The table's entry for a file key; nullptr for a key that is no member.
const BlockMember* MemberByKey(std::string_view key);

bool HasMember(const BlockTags& tags, Member member);
// The member's value as text: what the file writes (inside quotes when quoted), the CSV cell
// and show's value. Empty when the tags do not carry it.
std::string MemberText(const BlockTags& tags, Member member);
// Takes the member from the file's value: `text` for a JSON string, `integer` for a JSON
// integer (neither for any other value). False when the value is not of the member's form;
// whether it fits the block is CheckBlockTags's to say.
bool ReadMember(BlockTags& tags, Member member, const std::string* text,
                std::optional<std::int64_t> integer);
void ClearMember(BlockTags& tags, Member member);

// A member that does not fit its block, and why.
struct TagFault {
    Member member;
    Problem problem;
};

// The one check of a block's tags against the rules and against the block they are on, for
// the editor, the file reader, the tree and the importers alike.
std::optional<TagFault> CheckBlockTags(const BlockTags& tags, const IpNetwork& block, bool root);

// The addresses a plan offers hosts in a block. IPv4 as DescribeHosts; IPv6 from ::1 of the
// block to its last address, since the block's own first address is the Subnet-Router anycast
// address (RFC 4291, 2.6.1), except in a /127 (RFC 6164) and a /128, where every address is one.
BlockHosts PlanHosts(const IpNetwork& block);
// The block's gateway: the one set on it, or its first host.
IpAddress GatewayOf(const BlockTags& tags, const IpNetwork& block);
// The first and last address of the block's DHCP pool, `automatic` resolved; nothing when the
// block has no pool or an automatic one does not fit it.
std::optional<std::pair<IpAddress, IpAddress>> PoolRange(const BlockTags& tags,
                                                         const IpNetwork& block);

std::string_view StatusWord(BlockStatus status);
std::string_view ReserveWord(CloudReserve reserve);

// "#rrggbb" in either case.
std::optional<std::uint32_t> ParseColour(std::string_view text);

} // namespace quorvel
