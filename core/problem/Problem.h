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

    // --- Lines of a list (pasted or piped) ---------------------------------------------------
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
