#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

// Writes `bytes` to a new file beside `path`, then renames it over `path`: a reader (git, an
// editor) sees the old file or the whole new one, never part of it, and a failure leaves the
// old file as it was. The new file keeps the old one's permissions. Returns 0, or the errno
// of the step that failed.
int ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace quorvel::cli
