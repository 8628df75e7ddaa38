/*
 * Works out, for IPv6 planning, the nibble-aligned prefixes below a block and how many blocks of
 * each size it holds. UnitCounts walks NibbleSteps and keeps the steps up to /64, and
 * GroupedDecimal prints those counts.
 */
#include "address/Nibbles.h"

namespace quorvel {

std::vector<int> NibbleSteps(const IpNetwork& block)
{
    std::vector<int> steps;
    if (block.address.family != Family::V6) {
        return steps;
    }
    const int end = block.prefix < 64 ? 64 : 128;
    // Starts at the next boundary strictly past the prefix: /48 gives 52, 56, 60, 64, and /62
    // gives only 64.
    for (int prefix = (block.prefix / 4 + 1) * 4; prefix <= end; prefix += 4) {
        steps.push_back(prefix);
    }
    return steps;
}

std::vector<UnitCount> UnitCounts(const IpNetwork& block)
{
    std::vector<UnitCount> counts;
    for (const int prefix : NibbleSteps(block)) {
        if (prefix > 64) {
            break;
        }
        // Each step is worth 2^(step - prefix) blocks; /48 at /64 holds 2^16 = 65,536.
        counts.push_back({prefix, PowerOfTwo(prefix - block.prefix)});
    }
    return counts;
}

std::string GroupedDecimal(const AddressCount& count)
{
    const std::string digits = ToDecimal(count);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A comma goes before digit k when a multiple of three digits follow it: for "65536", k =
        // 2 leaves three, giving "65,536".
        if (k != 0 && (digits.size() - k) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[k];
    }
    return grouped;
}

} // namespace quorvel
