/*
 * Builds a unique local /48: 0xfd then the five ID bytes, shifted into the top 48 bits.
 */
#include "address/UniqueLocal.h"

namespace quorvel {

IpNetwork UniqueLocalPrefix(const std::array<std::uint8_t, 5>& globalId)
{
    uint128 value = 0xfd;
    for (const std::uint8_t byte : globalId) {
        value = value << 8 | byte;
    }
    return {{Family::V6, value << 80}, 48};
}

} // namespace quorvel
