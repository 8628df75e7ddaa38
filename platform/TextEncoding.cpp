#include "TextEncoding.h"

#include <QString>
#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <optional>

#include "Utf8Text.h"

namespace quorvel {

TextEncoding SystemTextEncoding()
{
    // The environment's locale, not the process's: the toolkit may have switched LC_CTYPE to a
    // UTF-8 locale for itself, while files are meant for the user's own code page.
    if (locale_t env = newlocale(LC_CTYPE_MASK, "", locale_t{})) {
        const std::string codeset = nl_langinfo_l(CODESET, env);
        freelocale(env);
        return EncodingOfCodeset(codeset);
    }
    // The environment names a locale that is not installed, so the C library runs in C.
    return EncodingOfCodeset(nl_langinfo(CODESET));
}

struct TextEncoder::Converter {
    std::optional<QStringEncoder> qt;
    iconv_t cd = reinterpret_cast<iconv_t>(-1);

    explicit Converter(Backend backend)
    {
        if (backend == Backend::Auto) {
            QStringEncoder encoder("GBK");
            if (encoder.isValid()) {
                qt.emplace(std::move(encoder));
                return;
            }
        }
        cd = iconv_open("GBK", "UTF-8");
    }
    ~Converter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }

    void convert(std::string_view utf8, QByteArray& out)
    {
        if (qt) {
            out.append(qt->encode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
            return;
        }
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            // No converter at all: keep ASCII, mark everything else as unrepresentable.
            for (std::size_t i = 0; i < utf8.size();
                 i += SequenceLength(static_cast<unsigned char>(utf8[i])))
                out.append(static_cast<unsigned char>(utf8[i]) < 0x80 ? utf8[i] : '?');
            return;
        }
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        while (inLeft > 0) {
            // GBK never needs more than two bytes for a character of at least one UTF-8 byte.
            const qsizetype start = out.size();
            out.resize(start + qsizetype(inLeft) * 2 + 4);
            char* o = out.data() + start;
            std::size_t outLeft = inLeft * 2 + 4;
            const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
            out.resize(o - out.data());
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG && inLeft > 0) {
                out.append('?');
                const std::size_t skip =
                    std::min(inLeft, SequenceLength(static_cast<unsigned char>(*in)));
                in += skip;
                inLeft -= skip;
            }
        }
    }
};

TextEncoder::TextEncoder(TextEncoding encoding, Backend backend) : m_encoding(encoding)
{
    if (encoding == TextEncoding::Gbk)
        m_converter = std::make_unique<Converter>(backend);
}

TextEncoder::~TextEncoder() = default;

void TextEncoder::encode(std::string_view utf8, QByteArray& out)
{
    // GBK keeps ASCII as it is, so the subnet list, which is all ASCII, is copied straight.
    if (m_encoding == TextEncoding::Utf8 || (m_pending.empty() && IsAscii(utf8))) {
        out.append(utf8.data(), qsizetype(utf8.size()));
        return;
    }
    std::string joined;
    std::string_view text = utf8;
    if (!m_pending.empty()) {
        joined = m_pending;
        joined += utf8;
        text = joined;
    }
    const std::size_t complete = CompletePrefix(text);
    convertComplete(text.substr(0, complete), out);
    m_pending.assign(text.substr(complete));
}

void TextEncoder::finish(QByteArray& out)
{
    if (!m_pending.empty())
        out.append('?');
    m_pending.clear();
}

void TextEncoder::convertComplete(std::string_view utf8, QByteArray& out)
{
    if (!utf8.empty())
        m_converter->convert(utf8, out);
}

QByteArray TextEncoder::encodeAll(std::string_view utf8, TextEncoding encoding, Backend backend)
{
    TextEncoder encoder(encoding, backend);
    QByteArray out;
    encoder.encode(utf8, out);
    encoder.finish(out);
    return out;
}

} // namespace quorvel
