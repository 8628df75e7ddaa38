#pragma once

#include <cstddef>

namespace quorvel {

// Writes all of data to the file descriptor, starting again where a signal interrupted it.
// Returns 0, or the error number of the failure. A write that takes nothing counts as a full
// disk, so a file that stops accepting bytes ends the write instead of looping on it.
int WriteAll(int fd, const char* data, std::size_t size);

} // namespace quorvel
