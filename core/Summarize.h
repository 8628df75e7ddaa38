#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "IpNetwork.h"

namespace quorvel {

struct Summary {
    std::vector<IpNetwork> networks; // minimal CIDR list of the union, ascending
    IpNetwork supernet;              // the smallest single block that covers them all
    AddressCount extra;              // addresses the supernet adds beyond the union
};

using SummaryOrError = std::variant<Summary, std::string>;

// Overlaps and duplicates merged, adjacent blocks joined. One family per call: a mix, or an empty
// list, is refused with a reason.
SummaryOrError Summarize(std::vector<IpNetwork> networks);

} // namespace quorvel
