#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "address/IpNetwork.h"
#include "planning/Vlsm.h"

namespace quorvel {

// Lines people paste or pipe in: blank lines and '#' comments are skipped (nothing), any other
// line is read or refused with a reason, so that a caller can point at its number and go on.

// One network or address per line (an address is its one-address block).
std::optional<std::variant<IpNetwork, std::string>> ReadNetworkLine(std::string_view line);

// A name and a host count: "NAME HOSTS", "NAME=HOSTS", or separated by a tab or a comma as a
// spreadsheet copies them.
std::optional<std::variant<Requirement, std::string>> ReadRequirementLine(std::string_view line);

} // namespace quorvel
