// The update download's bytes as they come off the network: decoded from GB18030 by either
// converter, then parsed. Text without a fault reads the same through both converters, and a
// character cut off at the end becomes one U+FFFD on both.

#include <string>

#include <QByteArray>

#include "FuzzSupport.h"
#include "Gb18030.h"
#include "update/UpdateInfo.h"

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Well-formed UTF-8: what the rest of the program takes the decoded text to be.
bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::string qt = DecodeGb18030(bytes, DecoderBackend::Auto);
    const std::string iconv = DecodeGb18030(bytes, DecoderBackend::Iconv);
    FUZZ_CHECK(IsUtf8(qt));
    FUZZ_CHECK(IsUtf8(iconv));
    if (iconv.find(Replacement) == std::string::npos && qt.find(Replacement) == std::string::npos)
        FUZZ_CHECK(qt == iconv);

    // The first byte of a two-byte character, and the first one, two or three of a four-byte one,
    // left at the end of text that read cleanly.
    if (iconv.find(Replacement) == std::string::npos) {
        for (const char* cut : {"\xD4", "\x81", "\x81\x30", "\x81\x30\x81"}) {
            const QByteArray cutOff = bytes + cut;
            FUZZ_CHECK(DecodeGb18030(cutOff, DecoderBackend::Auto) ==
                       qt + std::string(Replacement));
            FUZZ_CHECK(DecodeGb18030(cutOff, DecoderBackend::Iconv) ==
                       iconv + std::string(Replacement));
        }
    }

    // CR and LF never belong to a multi-byte GB18030 character, and a digit or a blank decodes to
    // itself, so the raw bytes give the same lines and the same version as the decoded text.
    const UpdateInfo raw = ParseUpdateInfo(fuzz::AsText(data, size));
    for (const std::string* text : {&qt, &iconv}) {
        const UpdateInfo info = ParseUpdateInfo(*text);
        FUZZ_CHECK(info.remoteVersion == raw.remoteVersion);
        FUZZ_CHECK(info.notes.empty() == raw.notes.empty());
    }
    return 0;
}
