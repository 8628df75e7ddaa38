#pragma once

#include <string>

#include "classful/SubnetLookup.h"

namespace quorvel {

// The short text the list shows for a subnet, four lines separated by "\n", e.g.
//   子网 3/8：192.168.1.64/27
//   可用主机：192.168.1.65 – 192.168.1.94
//   广播地址：192.168.1.95
//   主机数：30
std::string DetailsText(const SubnetDetails& details);

} // namespace quorvel
