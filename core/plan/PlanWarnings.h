#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// Something in a valid plan that is likely a mistake, with the block it is about (to select).
struct PlanWarning {
    IpNetwork block;
    Problem problem; // one of the Warn... codes
};

// Every warning, in address order of their blocks:
// - an allocated IPv6 block that is not a /64 (RFC 7421: SLAAC and much else assume one), save
//   a /127 point-to-point link (RFC 6164);
// - an IPv6 group off a 4-bit boundary, which splits a hexadecimal digit and a reverse zone;
// - one VLAN id on two blocks of one root or group under different names;
// - a DHCP pool that holds the block's gateway;
// - one name on two blocks of one root or group.
// A block belongs to the nearest group or root above it, so two sites may each have their own
// VLAN 10 and their own "printers".
std::vector<PlanWarning> FindPlanWarnings(const Plan& plan);

} // namespace quorvel
