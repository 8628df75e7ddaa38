#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "address/IpAddress.h"

namespace quorvel {

// A box's text read as a whole number in [min, max], for any range of int64: blanks around it,
// an optional minus sign, then decimal digits. Nothing for any other text, a value out of range
// or an empty range (min > max); never an overflow.
std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t min, std::int64_t max);

// A whole number of decimal digits up to 2^128 - 1; nothing for any other text.
std::optional<uint128> ParseCount(std::string_view text);

// A count of addresses, hosts or subnets, up to 2^128 (the addresses of ::/0): decimal digits, or
// a power of two written 2^N with N from 0 to 128, as people write the sizes of IPv6 blocks.
// Nothing for any other text or a larger number.
std::optional<AddressCount> ParseAddressCount(std::string_view text);

} // namespace quorvel
