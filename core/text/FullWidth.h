#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The one reading of what a Chinese input method types: full-width digits, letters and signs
// (U+FF01..U+FF5E), the ideographic space and full stop, and the no-break space mean the ASCII
// characters people would type on a Latin keyboard, so "１９２．１６８。１" is 192.168.1.
// Everything else is kept as it is.
std::string NarrowWidth(std::string_view utf8);

} // namespace quorvel
