/*
 * Shows a mask's prefix length as digits, e.g. 24 as "24", and 0 as the non-standard-mask words.
 */
#include "MaskPrefixText.h"

#include "Messages.h"

namespace quorvel {

std::string MaskPrefixText(int prefixLength)
{
    return prefixLength == 0 ? std::string(msg::NonStandardMask) : std::to_string(prefixLength);
}

} // namespace quorvel
