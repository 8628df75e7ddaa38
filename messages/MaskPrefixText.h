#pragma once

#include <string>

namespace quorvel {

// The mask converter's prefix result as shown: the length of a standard mask, or the words
// saying the mask is not one (for 0).
std::string MaskPrefixText(int prefixLength);

} // namespace quorvel
