// The update-info parser on any text: the version comes from the first line and the note from the
// last, exactly as a plain split into every line would give them.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "update/UpdateInfo.h"

namespace {

// The obvious reading, which keeps every line: fine for the short inputs of a fuzzer.
std::vector<std::string_view> AllLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const std::string_view text = fuzz::AsText(data, size);
    const UpdateInfo info = ParseUpdateInfo(text);

    if (info.remoteVersion)
        FUZZ_CHECK(*info.remoteVersion >= -32768 && *info.remoteVersion <= 32767);
    const std::vector<std::string_view> lines = AllLines(text);
    if (lines.size() < 2) {
        FUZZ_CHECK(info.notes.empty());
    } else {
        FUZZ_CHECK(info.notes == "\r\n" + std::string(lines.back()));
        FUZZ_CHECK(info.notes.find('\r', 1) == std::string::npos);
    }
    if (lines.empty())
        FUZZ_CHECK(!info.remoteVersion);
    else
        FUZZ_CHECK(ParseUpdateInfo(lines.front()).remoteVersion == info.remoteVersion);
    FUZZ_CHECK(IsNewVersion(info, 24) == (info.remoteVersion.value_or(0) != 24));
    return 0;
}
