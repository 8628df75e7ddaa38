#include "Gb18030.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace quorvel {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

std::string DecodeWithIconv(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter at all: ASCII is the same in both, the rest cannot be read.
        std::string out;
        for (char c : bytes)
            out += static_cast<unsigned char>(c) < 0x80 ? std::string_view(&c, 1) : Replacement;
        return out;
    }
    std::string out;
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char buffer[256];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (r != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ skips the byte that cannot start a character; EINVAL is a character cut off
        // at the end of the bytes.
        out += Replacement;
        if (errno == EINVAL)
            break;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    return out;
}

bool IsLead(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool IsDigit(unsigned char b)
{
    return b >= 0x30 && b <= 0x39;
}

bool IsTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// How many bytes end on a character boundary. The rest, if any, is the start of a two- or
// four-byte character whose remaining bytes never came. A lead byte that starts no character is
// stepped over alone, as both converters do.
qsizetype CompleteLength(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (!IsLead(b[i])) {
            ++i;
            continue;
        }
        if (i + 1 == n)
            return i;
        if (!IsDigit(b[i + 1])) {
            i += IsTrail(b[i + 1]) ? 2 : 1;
            continue;
        }
        // Four bytes: lead, digit, lead, digit.
        if (i + 2 == n || (IsLead(b[i + 2]) && i + 3 == n))
            return i;
        i += IsLead(b[i + 2]) && IsDigit(b[i + 3]) ? 4 : 1;
    }
    return n;
}

} // namespace

std::string DecodeGb18030(const QByteArray& bytes, DecoderBackend backend)
{
    // A character cut off at the end is left to neither converter: Qt's keeps it back waiting
    // for more bytes, iconv reports it, so it is replaced here, once, the same way for both.
    const qsizetype complete = CompleteLength(bytes);
    const QByteArray whole = complete == bytes.size() ? bytes : bytes.left(complete);
    std::string out;
    if (backend == DecoderBackend::Auto) {
        QStringDecoder decoder("GB18030");
        if (decoder.isValid())
            out = QString(decoder.decode(whole)).toStdString();
        else
            backend = DecoderBackend::Iconv;
    }
    if (backend == DecoderBackend::Iconv)
        out = DecodeWithIconv(whole);
    if (complete < bytes.size())
        out += Replacement;
    return out;
}

} // namespace quorvel
