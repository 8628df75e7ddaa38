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

} // namespace

std::string DecodeGb18030(const QByteArray& bytes, DecoderBackend backend)
{
    if (backend == DecoderBackend::Auto) {
        QStringDecoder decoder("GB18030");
        if (decoder.isValid())
            return QString(decoder.decode(bytes)).toStdString();
    }
    return DecodeWithIconv(bytes);
}

} // namespace quorvel
