#pragma once

#include <array>
#include <cstdint>

#include "address/IpNetwork.h"

namespace quorvel {

// A unique local /48 (RFC 4193, section 3.1): fd00::/8, the L bit set, then a 40-bit global ID.
// The ID must come from a random source; the caller reads it (the core reads no devices), and
// the first five bytes given are used.
IpNetwork UniqueLocalPrefix(const std::array<std::uint8_t, 5>& globalId);

} // namespace quorvel
