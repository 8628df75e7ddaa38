#pragma once

#include "address/IpAddress.h"

namespace quorvel {

// std::bit_width and std::countr_zero do not take unsigned __int128 in standard mode.

// Bits needed to write the value: 0 for 0, 128 for values with the top bit set.
inline int BitWidth(uint128 value)
{
    const auto high = static_cast<unsigned long long>(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const auto low = static_cast<unsigned long long>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Trailing zero bits; 128 for 0.
inline int TrailingZeros(uint128 value)
{
    const auto low = static_cast<unsigned long long>(value);
    if (low != 0)
        return __builtin_ctzll(low);
    const auto high = static_cast<unsigned long long>(value >> 64);
    return high == 0 ? 128 : 64 + __builtin_ctzll(high);
}

// The low `bits` bits set (0..128).
inline uint128 LowBits(int bits)
{
    return bits >= 128 ? ~uint128{0} : (uint128{1} << bits) - 1;
}

} // namespace quorvel
