#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Number to bit string, most significant bit first, never with leading zeros.
// D2B(0) and any n <= 0 give the empty text: callers that need a fixed width pad it themselves.
std::string D2B(std::int64_t n);

// Bit string to number. Every character counts at its face value (a '2' counts as 2, any
// non-digit as 0), weighted by its position; blanks around the text are ignored.
// Returns nothing when the value does not fit a signed 32-bit integer.
std::optional<std::int32_t> B2D(std::string_view s);

// Eight bits to one octet value; characters beyond the eighth are ignored, missing ones count 0.
int BinToByte(std::string_view m);

} // namespace quorvel
