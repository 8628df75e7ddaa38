/*
 * Gives each block member its meaning: its text for the file, the CSV table and show, parsing back
 * from a file value, clearing, and the check against the block. ReadMember only checks that a
 * value has the member's form. CheckBlockTags then checks range, length, root-only and address
 * fit, and returns the first fault it finds. PlanHosts, GatewayOf and PoolRange resolve the
 * addresses that check compares. For IPv6 they leave the block's first address out of its hosts.
 * Status and reserve words each come from one table, so writing and parsing use the same
 * spellings.
 */
#include "plan/BlockMembers.h"

#include "plan/PlanRows.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

// StatusWord and ReadMember both walk this table, so a word added here is written and read alike.
// None has no word.
constexpr std::array<std::pair<BlockStatus, std::string_view>, 3> kStatusWords{{
    {BlockStatus::Active, "active"},
    {BlockStatus::Reserved, "reserved"},
    {BlockStatus::Deprecated, "deprecated"},
}};

// The reserve words, shared by ReserveWord and ReadMember in the same way as the status table.
constexpr std::array<std::pair<CloudReserve, std::string_view>, 4> kReserveWords{{
    {CloudReserve::Aws, "aws"},
    {CloudReserve::Azure, "azure"},
    {CloudReserve::Gcp, "gcp"},
    {CloudReserve::Oci, "oci"},
}};

std::string AddressText(const IpAddress& address)
{
    return FormatAddress(address);
}

std::optional<IpAddress> AddressOf(std::string_view text)
{
    const AddressOrError parsed = ParseAddress(text);
    if (const auto* address = std::get_if<IpAddress>(&parsed)) {
        return *address;
    }
    return std::nullopt;
}

std::string PoolText(const DhcpPool& pool)
{
    return pool.automatic ? std::string("auto")
                          : AddressText(pool.first) + "-" + AddressText(pool.last);
}

// Inclusive test on the raw values. The family check keeps an IPv4 address from matching the low
// numbers of an IPv6 block.
bool IsHost(const BlockHosts& hosts, const IpAddress& address)
{
    return address.family == hosts.firstHost.family &&
           hosts.firstHost.value <= address.value && address.value <= hosts.lastHost.value;
}

} // namespace

// Linear scan of the eight-entry table, matching the key exactly, case included.
const BlockMember* MemberByKey(std::string_view key)
{
    for (const BlockMember& entry : kBlockMembers) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

// Each member's absent form is an empty string, a vlan of 0, None, or an empty optional. The final
// false is reached only for a value outside the enum.
bool HasMember(const BlockTags& tags, Member member)
{
    switch (member) {
    case Member::Name:
        return !tags.name.empty();
    case Member::Vlan:
        return tags.vlan != 0;
    case Member::Colour:
        return tags.colour.has_value();
    case Member::Note:
        return !tags.note.empty();
    case Member::Status:
        return tags.status != BlockStatus::None;
    case Member::Gateway:
        return tags.gateway.has_value();
    case Member::Dhcp:
        return tags.dhcp.has_value();
    case Member::Reserve:
        return tags.reserve != CloudReserve::None;
    }
    return false;
}

std::string MemberText(const BlockTags& tags, Member member)
{
    // Checked first, so the dereferences of colour, gateway and dhcp below never touch an empty
    // optional.
    if (!HasMember(tags, member)) {
        return {};
    }
    switch (member) {
    case Member::Name:
        return tags.name;
    case Member::Vlan:
        return std::to_string(tags.vlan);
    case Member::Colour:
        return ColourText(*tags.colour);
    case Member::Note:
        return tags.note;
    case Member::Status:
        return std::string(StatusWord(tags.status));
    case Member::Gateway:
        return AddressText(*tags.gateway);
    case Member::Dhcp:
        return PoolText(*tags.dhcp);
    case Member::Reserve:
        return std::string(ReserveWord(tags.reserve));
    }
    return {};
}

bool ReadMember(BlockTags& tags, Member member, const std::string* text,
                std::optional<std::int64_t> integer)
{
    if (member == Member::Vlan) {
        // The range is the check's; here only what BlockTags can hold, 0 standing for none.
        if (!integer || *integer < 1 || *integer > 0xFFFF) {
            return false;
        }
        // The bounds above make the cast lossless. Values 4095 to 65535 are stored here and are
        // rejected later by CheckBlockTags against kMaxVlan.
        tags.vlan = static_cast<std::uint16_t>(*integer);
        return true;
    }
    // Every member other than Vlan needs a JSON string, so an integer value is refused for them.
    if (text == nullptr) {
        return false;
    }
    switch (member) {
    case Member::Name:
        tags.name = *text;
        return true;
    case Member::Note:
        tags.note = *text;
        return true;
    case Member::Colour:
        // A failed parse stores the empty result, so a bad colour both clears the member and
        // returns false.
        tags.colour = ParseColour(*text);
        return tags.colour.has_value();
    case Member::Status:
        for (const auto& [status, word] : kStatusWords) {
            if (word == *text) {
                tags.status = status;
                return true;
            }
        }
        return false;
    case Member::Gateway:
        // As with colour, an unparsable gateway leaves the member unset.
        tags.gateway = AddressOf(*text);
        return tags.gateway.has_value();
    case Member::Dhcp: {
        // Only the exact lowercase "auto" selects the automatic pool. Its two addresses stay
        // default and are never read.
        if (*text == "auto") {
            tags.dhcp = DhcpPool{true, {}, {}};
            return true;
        }
        const std::size_t dash = text->find('-');
        if (dash == std::string::npos) {
            return false;
        }
        const auto first = AddressOf(std::string_view(*text).substr(0, dash));
        const auto last = AddressOf(std::string_view(*text).substr(dash + 1));
        // If either end fails to parse, the whole value is refused and any earlier pool stays in
        // place.
        if (!first || !last) {
            return false;
        }
        tags.dhcp = DhcpPool{false, *first, *last};
        return true;
    }
    case Member::Reserve:
        for (const auto& [reserve, word] : kReserveWords) {
            if (word == *text) {
                tags.reserve = reserve;
                return true;
            }
        }
        return false;
    // Vlan returned before the text check, so this case only completes the switch.
    case Member::Vlan:
        break;
    }
    return false;
}

// Resets each member to the form HasMember reads as absent, so HasMember is false afterwards.
void ClearMember(BlockTags& tags, Member member)
{
    switch (member) {
    case Member::Name:
        tags.name.clear();
        break;
    case Member::Vlan:
        tags.vlan = 0;
        break;
    case Member::Colour:
        tags.colour.reset();
        break;
    case Member::Note:
        tags.note.clear();
        break;
    case Member::Status:
        tags.status = BlockStatus::None;
        break;
    case Member::Gateway:
        tags.gateway.reset();
        break;
    case Member::Dhcp:
        tags.dhcp.reset();
        break;
    case Member::Reserve:
        tags.reserve = CloudReserve::None;
        break;
    }
}

// The checks run in a fixed order (vlan, name, note, reserve, gateway, pool), and only the first
// failure is reported.
std::optional<TagFault> CheckBlockTags(const BlockTags& tags, const IpNetwork& block, bool root)
{
    if (tags.vlan > kMaxVlan) {
        return TagFault{Member::Vlan,
                        Problem(ProblemCode::PlanVlanOutOfRange, {std::to_string(tags.vlan)})};
    }
    // Lengths count code points, not bytes, so 200 characters of a multi-byte script still fit.
    if (const std::size_t length = CodePointCount(tags.name); length > kMaxNameLength) {
        return TagFault{Member::Name,
                        Problem(ProblemCode::PlanNameTooLong,
                                {std::to_string(length), std::to_string(kMaxNameLength)})};
    }
    if (const std::size_t length = CodePointCount(tags.note); length > kMaxNoteLength) {
        return TagFault{Member::Note,
                        Problem(ProblemCode::PlanNoteTooLong,
                                {std::to_string(length), std::to_string(kMaxNoteLength)})};
    }
    // Mirrors rootOnly in kBlockMembers: reserve is the one member tied to the root flag.
    if (tags.reserve != CloudReserve::None && !root) {
        return TagFault{Member::Reserve,
                        Problem(ProblemCode::PlanReserveNotOnRoot, {FormatNetwork(block)})};
    }
    // Without a gateway or a pool there is nothing to compare with the block's hosts, so PlanHosts
    // is skipped.
    if (!tags.gateway && !tags.dhcp) {
        return std::nullopt;
    }
    const BlockHosts hosts = PlanHosts(block);
    if (tags.gateway && !IsHost(hosts, *tags.gateway)) {
        return TagFault{Member::Gateway, Problem(ProblemCode::PlanGatewayNotAHost,
                                                 {AddressText(*tags.gateway), FormatNetwork(block)})};
    }
    if (tags.dhcp) {
        // A missing range covers both an automatic pool that does not fit and an explicit pool of
        // the other family. Both report as not in hosts.
        const auto range = PoolRange(tags, block);
        if (!range || !IsHost(hosts, range->first) || !IsHost(hosts, range->second) ||
            range->second.value < range->first.value) {
            return TagFault{Member::Dhcp, Problem(ProblemCode::PlanPoolNotInHosts,
                                                  {PoolText(*tags.dhcp), FormatNetwork(block)})};
        }
        // With no gateway tag this is the first plan host. An explicit pool that begins at the
        // block's first host therefore fails here.
        const IpAddress gateway = GatewayOf(tags, block);
        if (range->first.value <= gateway.value && gateway.value <= range->second.value) {
            return TagFault{Member::Dhcp, Problem(ProblemCode::PlanPoolHoldsGateway,
                                                  {PoolText(*tags.dhcp), AddressText(gateway)})};
        }
    }
    return std::nullopt;
}

// IPv6 blocks shorter than /127 drop their first address. For 2001:db8::/64 the hosts start at
// 2001:db8::1, and the host count falls by one.
BlockHosts PlanHosts(const IpNetwork& block)
{
    BlockHosts hosts = DescribeHosts(block);
    if (block.address.family == Family::V6 && block.prefix < 127) {
        hosts.firstHost.value += 1;
        hosts.hosts = hosts.hosts - AddressCount{1, false};
    }
    return hosts;
}

IpAddress GatewayOf(const BlockTags& tags, const IpNetwork& block)
{
    return tags.gateway ? *tags.gateway : PlanHosts(block).firstHost;
}

std::optional<std::pair<IpAddress, IpAddress>> PoolRange(const BlockTags& tags,
                                                         const IpNetwork& block)
{
    if (!tags.dhcp) {
        return std::nullopt;
    }
    const DhcpPool& pool = *tags.dhcp;
    if (!pool.automatic) {
        if (pool.first.family != block.address.family || pool.last.family != block.address.family) {
            return std::nullopt;
        }
        return std::pair{pool.first, pool.last};
    }
    // Uses the same first host that CheckBlockTags tests pools against, so an automatic IPv4 pool
    // always starts inside the hosts.
    const BlockHosts hosts = PlanHosts(block);
    if (block.address.family == Family::V4) {
        // From the 10th host, leaving the first nine for routers and servers.
        if (hosts.lastHost.value < hosts.firstHost.value + 9) {
            return std::nullopt;
        }
        return std::pair{IpAddress{Family::V4, hosts.firstHost.value + 9}, hosts.lastHost};
    }
    // The upper half of a /64, the size SLAAC and DHCPv6 both expect of a link.
    if (block.prefix != 64) {
        return std::nullopt;
    }
    const IpAddress last = LastAddress(block);
    // Setting bit 63 on an aligned /64 gives its midpoint. For 2001:db8::/64 the pool runs from
    // 2001:db8::8000:0:0:0 to the block's last address.
    return std::pair{IpAddress{Family::V6, block.address.value | (uint128{1} << 63)}, last};
}

// A reverse lookup in the same table. None yields an empty view, which MemberText never reaches
// because HasMember rejects it first.
std::string_view StatusWord(BlockStatus status)
{
    for (const auto& [value, word] : kStatusWords) {
        if (value == status) {
            return word;
        }
    }
    return {};
}

std::string_view ReserveWord(CloudReserve reserve)
{
    for (const auto& [value, word] : kReserveWords) {
        if (value == reserve) {
            return word;
        }
    }
    return {};
}

// Accepts exactly '#' and six hex digits, so "#FF8000" gives 0xFF8000. The digit check runs first,
// so stoul always gets valid hex.
std::optional<std::uint32_t> ParseColour(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(std::string(text.substr(1)), nullptr, 16));
}

} // namespace quorvel
