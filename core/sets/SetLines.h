#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "address/IpNetwork.h"
#include "problem/Problem.h"
#include "sets/AddressSet.h"
#include "text/LineLimit.h"

namespace quorvel {

// One line of a list of addresses, in whichever notation it is written: a network
// ("a.b.c.d/n", "a.b.c.d/m.m.m.m", any IPv6 form), a bare address, a range "A-B" or "A - B",
// or a record of a registry's delegated statistics.
struct SetLine {
    Family family = Family::V4;
    AddressRange range;
    // A network typed with host bits set ("10.1.2.3/8") stands for the block that holds it, as
    // summarize has always read it; the text as typed, so that a caller can warn.
    std::optional<std::string> hostBitsSet;
    // The country of a registry record; empty for the other notations.
    std::string country;
    // A registry record: the only kind of line a country filter applies to. Its country may be
    // empty too ("" in a file that names none).
    bool registry = false;
};

// Lines longer than kLongestLine are refused unread. Nothing for a blank line, a '#' comment and
// the lines of a registry file that carry no addresses; otherwise the line's addresses or the
// reason they cannot be read. A '#' starts a comment anywhere on a line, whatever follows it, a
// '|' included: no notation holds a '#'.
std::optional<std::variant<SetLine, Problem>> ReadSetLine(std::string_view line);

} // namespace quorvel
