#include "TextEncoding.h"

#include <QString>
#include <QStringEncoder>

#include <langinfo.h>
#include <locale.h>

#include <optional>

#include "text/GbkEncoder.h"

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

namespace {

// Qt's own GBK codec, when this Qt has one and the caller has not asked for iconv.
std::optional<QStringEncoder> QtGbk(TextEncoder::Backend backend)
{
    if (backend == TextEncoder::Backend::Auto) {
        QStringEncoder encoder("GBK");
        if (encoder.isValid())
            return encoder;
    }
    return std::nullopt;
}

} // namespace

struct TextEncoder::Converter {
    std::optional<QStringEncoder> qt;
    GbkEncoder gbk; // converts with iconv only when Qt has no GBK codec

    explicit Converter(Backend backend) : qt(QtGbk(backend)), gbk(!qt) {}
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
    if (m_encoding == TextEncoding::Utf8 || m_converter->gbk.keepsAsIs(utf8)) {
        out.append(utf8.data(), qsizetype(utf8.size()));
        return;
    }
    if (!m_converter->qt) {
        m_converter->gbk.encode(utf8, out);
        return;
    }
    m_converter->gbk.encode(
        utf8, out, [&qt = *m_converter->qt](std::string_view text, QByteArray& to) {
            to.append(qt.encode(QString::fromUtf8(text.data(), qsizetype(text.size()))));
        });
}

void TextEncoder::finish(QByteArray& out)
{
    if (m_converter)
        m_converter->gbk.finish(out);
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
