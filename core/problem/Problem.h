#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Why an input was refused, as data: what went wrong, the values an explanation needs and the
// input it concerns. The core never words a problem; each program that shows one (the windows
// in Chinese, the command-line tool through its catalogue) says it from these facts, each
// sentence written once.
//
// Every code lists the values it carries, in order. Values are plain text: numbers in decimal,
// addresses in their usual notation, the user's own text exactly as given (unquoted).
enum class ProblemCode : std::uint16_t {
    None = 0,

    // --- Classful planner, reverse calculation, converters and the subnet list -------------

    // --- Address and network text, classless planning ----------------------------------------
    // Numbered from 200, and the lines of a list from 400, so that each section grows without
    // moving another's numbers.
    // An address (ParseAddress).
    AddressEmpty = 200,
    AddressTooLong,
    AddressHasZone,
    AddressHasPrefix,
    // IPv6 text.
    Ipv6EmptyGroup,
    Ipv6EmbeddedNotLast,
    Ipv6GroupNotHex,  // group
    Ipv6GroupTooLong, // group
    Ipv6MoreThanEightGroups,
    Ipv6TwoGaps,
    Ipv6GapWithEightGroups,
    Ipv6NotEightGroups,
    // An IPv4 address in dotted decimal. Octets are numbered from 1.
    Ipv4MoreThanFourOctets,
    Ipv4NotFourOctets,
    Ipv4OctetEmpty,         // octet number
    Ipv4OctetNotNumber,     // octet number, octet
    Ipv4OctetTooManyDigits, // octet number, octet
    Ipv4OctetAbove255,      // octet number, octet
    // The IPv4 address embedded at the end of an IPv6 address.
    EmbeddedMoreThanFourOctets,
    EmbeddedNotFourOctets,
    EmbeddedOctetEmpty,         // octet number
    EmbeddedOctetNotNumber,     // octet number, octet
    EmbeddedOctetTooManyDigits, // octet number, octet
    EmbeddedOctetAbove255,      // octet number, octet
    // A dotted subnet mask.
    MaskMoreThanFourOctets,
    MaskNotFourOctets,
    MaskOctetEmpty,         // octet number
    MaskOctetNotNumber,     // octet number, octet
    MaskOctetTooManyDigits, // octet number, octet
    MaskOctetAbove255,      // octet number, octet
    MaskNotContiguous,      // mask
    MaskTooLong,
    // A network: address and prefix length or mask.
    NetworkEmpty,
    NetworkTooLong,
    NetworkTwoSlashes,
    Ipv4NetworkWithoutPrefix,
    Ipv6NetworkWithoutPrefix,
    PrefixMissing,    // the family's address bits (32 or 128)
    PrefixOutOfRange, // the family's address bits
    Ipv6PrefixNotNumber,
    Ipv4PrefixNotNumberOrMask,
    // Equal subnets of a network.
    SubnetCountZero,
    TooManySubnets,         // parent prefix, subnets the parent holds at most
    SubnetPrefixOutOfRange, // parent prefix, family bits
    HostCountZero,
    HostBlockLongerThanParent, // shortest prefix hosts are given (30 or 64), parent prefix
    TooManyHostsForParent,     // parent prefix, hosts it holds, hosts asked for
    SplitCountNotPositive,     // the count as given
    SplitPrefixNotLength,      // the prefix as given
    SplitHostsNotPositive,     // the host count as given
    // A summary of networks.
    SummaryMixesFamilies,
    SummaryEmpty,
    // Named requirements placed in a network.
    NoRequirements,
    RequirementHostsZero,        // name
    RequirementHostsBeyondIpv4,  // name
    RequirementFindsNoRoom,      // name, hosts, parent network, addresses missing, row
    RequirementHostsNotPositive, // the host count as typed

    // --- Lines of a list (pasted or piped) ---------------------------------------------------
    LineTooLong = 400, // the most bytes a line may hold
    LineHoldsNul,
    InputUnreadable,
    RequirementLineMalformed,
    RequirementNameMissing,
    RequirementHostsTooLarge,
    RequirementNameTooLong,
    RequirementNameNotPrintable,
    TooManyNetworks,     // the most a list may hold
    TooManyRequirements, // the most a list may hold
    NoNetworksGiven,
    NoRequirementsGiven,
};

// The input a problem concerns, in the domain's words. Each window keeps its own table from a
// field to the control that shows it; the command-line tool names the argument instead.
enum class Field : std::uint8_t {
    None = 0,
    // The classful planner's network octets and the number of subnets wanted.
    FirstOctet,
    SecondOctet,
    ThirdOctet,
    SubnetCount,
    // The reverse calculation's address octets.
    ReverseOctet1,
    ReverseOctet2,
    ReverseOctet3,
    ReverseOctet4,
};

struct Problem {
    ProblemCode code = ProblemCode::None;
    std::vector<std::string> values;
    Field field = Field::None;
    // The line of a list the problem was found on, counted from 1; 0 when it came from no list.
    std::size_t line = 0;

    Problem() = default;
    Problem(ProblemCode c, std::initializer_list<std::string> v = {}, Field f = Field::None)
        : code(c), values(v), field(f)
    {
    }
    const std::string& value(std::size_t i) const { return values.at(i); }
    bool operator==(const Problem&) const = default;
};

} // namespace quorvel
