#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "address/IpNetwork.h"
#include "classless/Vlsm.h"
#include "problem/Problem.h"
#include "text/LineLimit.h"

namespace quorvel {

// Lines people paste or pipe in: blank lines and '#' comments are skipped (nothing), any other
// line is read or refused, so that a caller can point at its number and go on. The problem's
// line is left for the caller, who knows it. A line longer than kLongestLine is refused unread.

// One network or address per line (an address is its one-address block).
std::optional<std::variant<IpNetwork, Problem>> ReadNetworkLine(std::string_view line);

// A name and a host count: "NAME HOSTS", "NAME=HOSTS", or separated by a tab or a comma as a
// spreadsheet copies them. The count may be written in digit groups ("1,000", "1 000").
std::optional<std::variant<Requirement, Problem>> ReadRequirementLine(std::string_view line);

// A host count alone, as typed in a table's cell: decimal digits, or groups of three digits after
// a first group of one to three, parted by one of ",", "，", " " or "_" throughout ("1,000",
// "1 000 000"). Nothing for any other text or a count past 2^128 - 1.
std::optional<uint128> ReadHostCount(std::string_view text);

} // namespace quorvel
