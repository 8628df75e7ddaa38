/*
 * Builds the table TagFields returns: one entry per BlockTags member, each pairing its file name
 * with a comparer, a text function and a copier. Same and Take are instantiated once per member
 * pointer, so an entry needs only the member and its text function. The text functions return
 * nothing for each member's unset value: an empty string, VLAN 0, no colour, None status or
 * reserve, no gateway or no pool.
 */
#include "plan/TagFields.h"

#include <array>

namespace quorvel {

namespace {

template <auto Member> bool Same(const BlockTags& a, const BlockTags& b)
{
    return a.*Member == b.*Member;
}

template <auto Member> void Take(BlockTags& to, const BlockTags& from)
{
    to.*Member = from.*Member;
}

std::optional<std::string> NameText(const BlockTags& tags)
{
    return tags.name.empty() ? std::nullopt : std::optional(tags.name);
}

std::optional<std::string> NoteText(const BlockTags& tags)
{
    return tags.note.empty() ? std::nullopt : std::optional(tags.note);
}

std::optional<std::string> VlanText(const BlockTags& tags)
{
    return tags.vlan == 0 ? std::nullopt : std::optional(std::to_string(tags.vlan));
}

std::optional<std::string> ColourText(const BlockTags& tags)
{
    if (!tags.colour) {
        return std::nullopt;
    }
    // Shifts from 20 down to 0 in steps of 4 give six hex digits from the low 24 bits, so 0x1a2b3c
    // becomes "#1a2b3c". Bits above those 24 are not shown.
    constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kHex[(*tags.colour >> shift) & 0xF];
    }
    return text;
}

std::optional<std::string> StatusText(const BlockTags& tags)
{
    switch (tags.status) {
    case BlockStatus::None:
        break;
    case BlockStatus::Active:
        return "active";
    case BlockStatus::Reserved:
        return "reserved";
    case BlockStatus::Deprecated:
        return "deprecated";
    }
    return std::nullopt;
}

std::optional<std::string> GatewayText(const BlockTags& tags)
{
    return tags.gateway ? std::optional(FormatAddress(*tags.gateway)) : std::nullopt;
}

std::optional<std::string> DhcpText(const BlockTags& tags)
{
    if (!tags.dhcp) {
        return std::nullopt;
    }
    if (tags.dhcp->automatic) {
        return "automatic";
    }
    // A pool that is not automatic is written as its first and last address joined by a hyphen.
    return FormatAddress(tags.dhcp->first) + "-" + FormatAddress(tags.dhcp->last);
}

std::optional<std::string> ReserveText(const BlockTags& tags)
{
    switch (tags.reserve) {
    case CloudReserve::None:
        break;
    case CloudReserve::Aws:
        return "aws";
    case CloudReserve::Azure:
        return "azure";
    case CloudReserve::Gcp:
        return "gcp";
    case CloudReserve::Oci:
        return "oci";
    }
    return std::nullopt;
}

// Field passes the one member pointer to both Same and Take, so the two always touch the same
// member.
template <auto Member>
constexpr TagField Field(std::string_view name, std::optional<std::string> (*text)(const BlockTags&))
{
    return {name, &Same<Member>, text, &Take<Member>};
}

// The order here is the order TagFields reports, and so the order in which the plan file writes
// the tags.
constexpr std::array kFields{
    Field<&BlockTags::name>("name", NameText),
    Field<&BlockTags::vlan>("vlan", VlanText),
    Field<&BlockTags::colour>("colour", ColourText),
    Field<&BlockTags::note>("note", NoteText),
    Field<&BlockTags::status>("status", StatusText),
    Field<&BlockTags::gateway>("gateway", GatewayText),
    Field<&BlockTags::dhcp>("dhcp", DhcpText),
    Field<&BlockTags::reserve>("reserve", ReserveText),
};

} // namespace

std::span<const TagField> TagFields()
{
    return kFields;
}

} // namespace quorvel
