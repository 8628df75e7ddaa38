#pragma once

#include <cstddef>

namespace quorvel {

// The longest line, in bytes without its end, that any reader of a list takes: networks,
// requirements and address sets, pasted into a window or piped into the command-line tool alike.
// A longer line is no entry a person wrote and is refused unread, with this limit in the refusal.
inline constexpr std::size_t kLongestLine = 4096;

} // namespace quorvel
