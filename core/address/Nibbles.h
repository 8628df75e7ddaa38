#pragma once

#include <vector>

#include "address/IpNetwork.h"

namespace quorvel {

// IPv6 is planned in 4-bit steps, where every step is one hexadecimal digit of the address and
// one label of its reverse zone: /48, /52, /56, /60, /64.
inline bool OnNibble(int prefix)
{
    return prefix % 4 == 0;
}

// The prefixes a split or an allocation of an IPv6 block offers first: each 4-bit boundary
// after the block's prefix, down to /64 (a LAN is not cut smaller) or, from a /64 on, to /128.
// IPv4 has none.
std::vector<int> NibbleSteps(const IpNetwork& block);

// How many blocks of each of those sizes a block holds, in the units IPv6 engineers count:
// "/48 holds 65,536 /64s". The nibble steps of the block with their counts, up to /64.
struct UnitCount {
    int prefix = 0;
    AddressCount count;
};
std::vector<UnitCount> UnitCounts(const IpNetwork& block);

// A count with a comma between every three digits, as the window shows large counts: "65,536".
std::string GroupedDecimal(const AddressCount& count);

} // namespace quorvel
