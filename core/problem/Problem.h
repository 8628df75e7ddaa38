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

    // The planner: an octet box left empty (field: that octet).
    ClassfulOctetMissing,
    // A first octet of class D or E, which has no subnets; or one that is no octet at all.
    // Values: the first octet as typed.
    ClassDNotSubnetted,
    ClassENotSubnetted,
    FirstOctetInvalid,
    // A second or third octet above 255 or not a number. Values: the octet as typed.
    OctetInvalid,
    // A count of subnets of 0, or one that is not a number. Values: the count as typed.
    SubnetCountZero,
    // So many subnets that no host bits would be left to use. Values: the count as typed.
    TooManySubnets,

    // The reverse calculation: an address or mask box left empty (the fourth address octet aside).
    ReverseIncomplete,
    // A mask that is not ones followed by zeros. Values: the mask octets as typed, dotted.
    MaskNotStandard,
    // A standard mask no longer than the address's classful network. Values: the mask's length,
    // the class's network bits.
    MaskMakesNoSubnets,

    // The mask converter's prefix row left empty.
    PrefixMissing,
    // The number converter's length limits: more than 9 decimal or 30 binary characters.
    DecimalTooLong,
    BinaryTooLong,

    // Finding a subnet in the list: an address outside the planned network (or no plan); a
    // subnet number of 0 or past the last (values: the number of subnets); neither an address
    // nor a number.
    AddressOutsidePlan,
    NoSuchSubnetNumber,
    NotAddressOrNumber,

    // Why the results file could not be written, for the failures a user can do something about.
    SaveNoPermission,
    SaveIsDirectory,
    SaveDiskFull,
    SaveReadOnly,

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
    Ipv4OctetLeadingZero,   // octet number, octet: octal to some readers, decimal to others
    // The IPv4 address embedded at the end of an IPv6 address.
    EmbeddedMoreThanFourOctets,
    EmbeddedNotFourOctets,
    EmbeddedOctetEmpty,         // octet number
    EmbeddedOctetNotNumber,     // octet number, octet
    EmbeddedOctetTooManyDigits, // octet number, octet
    EmbeddedOctetAbove255,      // octet number, octet
    EmbeddedOctetLeadingZero,   // octet number, octet: octal to some readers, decimal to others
    // A dotted subnet mask.
    MaskMoreThanFourOctets,
    MaskNotFourOctets,
    MaskOctetEmpty,         // octet number
    MaskOctetNotNumber,     // octet number, octet
    MaskOctetTooManyDigits, // octet number, octet
    MaskOctetAbove255,      // octet number, octet
    MaskOctetLeadingZero,   // octet number, octet: octal to some readers, decimal to others
    MaskNotContiguous,      // mask
    MaskTooLong,
    // A network: address and prefix length or mask.
    NetworkEmpty,
    NetworkTooLong,
    NetworkTwoSlashes,
    NetworkHasBlank, // the text before the first blank inside
    Ipv4NetworkWithoutPrefix,
    Ipv6NetworkWithoutPrefix,
    NetworkPrefixMissing, // the family's address bits (32 or 128)
    PrefixOutOfRange,     // the family's address bits
    Ipv6PrefixNotNumber,
    Ipv4PrefixNotNumberOrMask,
    // Equal subnets of a network.
    SplitCountZero,
    SplitTooManySubnets,    // parent prefix, subnets the parent holds at most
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
    // More text after a whole network or address ("192.168.1.0/24 extra"): the network or
    // address as typed, the text after it.
    NetworkTrailingText,
    // A text with nothing of an address in it (no dot, no colon, not a number): the text.
    NotAnAddress,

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
    // A line whose bytes are not text in the locale's character set: the set's name (GBK).
    LineNotInCharset,

    // --- Address sets and their output --------------------------------------------------------
    // An output template names a field it does not know: the field's name.
    TemplateUnknownField = 900,
    // An output template opens a field with "{" and never closes it: the text from the "{" on.
    TemplateUnclosedField,
    // A range whose first address lies above its last: the two addresses as typed.
    RangeReversed,
    // A range between addresses of different families: the two addresses as typed.
    RangeMixedFamilies,
    // A line of a registry's delegated statistics whose fields cannot be read: the field's name
    // (start, value) and its text.
    DelegatedFieldInvalid,
    // An IPv4 line of delegated statistics whose block leaves the address space: start, count.
    DelegatedBlockOutside,
    // A network typed with host bits set where they are not allowed: the text as typed, the
    // block that holds it.
    NetworkHasHostBits,

    // --- Planning aids: cloud subnets, allocation, layouts, plan warnings ------------------
    // A subnet smaller than the cloud provider allows: the subnet, the provider, its smallest
    // prefix ("/28").
    CloudSubnetTooSmall = 1200,
    // Blocks asked of a block that cannot hold them: the prefix asked ("/24"), the block.
    AllocatePrefixOutside,
    // More blocks asked at once than a plan takes in one step: the count, the limit.
    AllocateTooMany,
    // No room for the blocks asked: the count, the prefix ("/24"), the block searched, its
    // largest free block.
    AllocateNoRoom,
    // No room at all: the count, the prefix, the block searched.
    AllocateNoFreeSpace,
    // A layout applied to a target of another size: the layout's block, the target.
    LayoutSizeDiffers,
    // A layout applied to a target that is not free space: the target.
    LayoutTargetNotFree,
    // Warnings of a valid plan. An allocated IPv6 block that is not a /64: the block.
    WarnIpv6NotSlash64,
    // An IPv6 group whose prefix is not a multiple of 4: the group.
    WarnIpv6GroupOffNibble,
    // One VLAN id with two names in one root or group: the id, the block, its name, the other
    // block, its name.
    WarnVlanTwoNames,
    // A DHCP pool that holds the gateway: the block, the gateway, the pool's first and last
    // address.
    WarnDhcpHoldsGateway,
    // One name on two blocks of one root or group: the name, the block, the other block.
    WarnNameTwice,

    // --- Address plans ---------------------------------------------------------------------
    // A block at the family's last prefix cannot be split: the block.
    PlanSplitPastEnd = 1000,
    // A split would make more blocks than a plan keeps: the count, the limit.
    PlanTooManyBlocks,
    // Only a leaf can be split or allocated into: the block.
    PlanNotALeaf,
    // Joining would drop names or other tags that differ: the block.
    PlanJoinDropsTags,
    // Only a block whose two halves are leaves can be joined: the block.
    PlanCannotJoin,
    // A new root overlaps one the plan has: the new network, the existing one.
    PlanRootsOverlap,
    // A VLAN id outside 1..4094: the id.
    PlanVlanOutOfRange,
    // A name longer than the limit: its length in characters, the limit.
    PlanNameTooLong,
    // A note longer than the limit: its length in characters, the limit.
    PlanNoteTooLong,
    // Allocation into a block that is not free space: the block.
    PlanBlockNotFree,
    // The requirements do not fit the block: the first that found no room, the addresses
    // missing.
    PlanRequirementsDoNotFit,
    // A plan file that cannot be read, with the JSON path of the fault ("/roots/0/blocks/3")
    // where there is one, so that a plan kept in version control can be mended by hand.
    PlanFileNotJson,         // byte offset, the parser's own explanation
    PlanFileWrongFormat,     // path
    PlanFileNewerVersion,    // the file's version, the newest this program reads
    PlanFileFieldInvalid,    // path, the field's text
    PlanFileBlockOutside,    // path, the block, its root
    PlanFileBlockOutOfOrder, // path, the block
    PlanFileGap,             // path of the root, the first address no block covers
    PlanFileTooLarge,        // the file's size, the limit
    PlanFileTooDeep,         // the deepest nesting read
    PlanFileRepeatedMember,  // path of the member given twice
    PlanFileInconsistent,    // a plan read that fails its own check: a fault of the reader
    // A cloud reservation on a block that is no root: the block.
    PlanReserveNotOnRoot,
    // A gateway that is not a host address of its block: the gateway, the block.
    PlanGatewayNotAHost,
    // A DHCP pool that is not a range of host addresses of its block: the pool, the block.
    PlanPoolNotInHosts,
    // A DHCP pool that holds the block's gateway: the pool, the gateway.
    PlanPoolHoldsGateway,

    // --- Plans imported from tables (spreadsheets, NetBox, phpIPAM) -----------------------------
    // Numbered from 1100. Each is found on a line of the table, which the problem carries.
    // The table has no header row naming its columns.
    ImportNoHeader = 1100,
    // The header names no column of networks: the header as read.
    ImportNoNetworkColumn,
    // A table said to come from NetBox or phpIPAM lacks a column that source writes: the
    // source's name, the column.
    ImportMissingColumn,
    // A quoted field that never closes before the table ends.
    ImportUnclosedQuote,
    // Text after a field's closing quote: the field's number, counted from 1.
    ImportTextAfterQuote,
    // A row with more fields than the header names: its fields, the header's.
    ImportTooManyFields,
    // A row whose network field is empty.
    ImportNetworkMissing,
    // A field whose text the column does not take: the column's name, the text.
    ImportFieldInvalid,
    // The same network on two rows: the network, the line of its first row.
    ImportDuplicateNetwork,
    // A row inside none of the roots given: the row's network.
    ImportOutsideRoots,
    // A table with a header and no rows, and no roots given.
    ImportNoRows,
    // More rows than an import takes: the limit.
    ImportTooManyRows,
    // The rows would need more blocks than an import builds: the limit.
    ImportTooManyBlocks,
    // A row, with the lines its quoted fields run over, longer than a row may be: the limit in
    // bytes.
    ImportRowTooLong,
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
