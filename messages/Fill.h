#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A sentence with its places filled: %1..%9 take values[0..8], "%%" is a percent sign. A place
// with no value stays as written, so a missing value shows instead of vanishing.
std::string Fill(std::string_view pattern, const std::vector<std::string>& values);

} // namespace quorvel
