#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "classful/Planner.h"

namespace quorvel {

// Prefix length 1..32 of one of the 32 standard masks (k ones then 32-k zeros); 0 for any
// other combination, 0.0.0.0 included.
int MaskBits(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

// Prefix length 0..32 to the mask's four octets as eight binary digits each, first octet first.
std::array<std::string, 4> MaskFromBits(int bits);

// Prefix length 0..32 to the mask's four octets in decimal, as the mask boxes hold them.
std::array<std::string, 4> DecimalMaskOctets(int bits);

struct ReverseInput {
    std::array<std::string, 4> address; // the address octets as typed
    std::array<std::string, 4> mask;    // the mask octets as typed
};

// The reverse calculation up to the point where it hands over to the planner: the number of
// subnets the mask makes of the address's classful network, 2^(k - class prefix).
// The fourth address octet is never used (the window sets it to "0" before calling).
std::variant<Refusal, std::uint32_t> CountFromMask(const ReverseInput& in);

} // namespace quorvel
