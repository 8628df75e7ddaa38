#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The published update-info file, already decoded to UTF-8.
struct UpdateInfo {
    std::optional<int> remoteVersion; // nothing when the first line is not a 16-bit number
    std::string notes;                // CR LF + the last note line; empty when there is none
};

// Lines end with CR LF or a CR alone; a LF alone stays inside its line. The first line is the
// version code (blanks around it ignored, a fraction rounded half to even, -32768..32767); of the
// note lines only the last one counts.
UpdateInfo ParseUpdateInfo(std::string_view text);

// The inequality test of the check: any published code other than ours, an unreadable one
// included, is a new version.
inline bool IsNewVersion(const UpdateInfo& info, int currentVersion)
{
    return info.remoteVersion.value_or(0) != currentVersion;
}

} // namespace quorvel
