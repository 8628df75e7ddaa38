#pragma once

#include <string>
#include <vector>

#include "address/IpNetwork.h"

namespace quorvel {

// The reverse-DNS zones that hold a network's pointer records, each ending in a dot. IPv4 on an
// octet boundary is one zone; between boundaries, the zones of the next longer boundary it
// covers (a /22 is four /24 zones); inside a /24 (/25 to /31), the RFC 2317 classless
// delegation name "64-127.10.168.192.in-addr.arpa."; a /32 is its address's own name. IPv6 the
// same in nibbles under ip6.arpa.: at most 8 zones, for IPv4 at most 128.
std::vector<std::string> ReverseZones(const IpNetwork& network);

// Every IPv6 group written with four digits: "2001:0db8:0000:0000:0000:0000:0000:0001".
std::string ExpandedIpv6(const IpAddress& address);

// The address as one number in hexadecimal, "0x" and 8 or 32 lower-case digits.
std::string AddressHex(const IpAddress& address);

} // namespace quorvel
