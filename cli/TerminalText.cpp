#include "TerminalText.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

#include <algorithm>

#include "Utf8Text.h"

namespace quorvel::cli {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

} // namespace

TextEncoding TerminalEncoding()
{
    // A locale the environment names but the system lacks leaves the C locale, whose ASCII
    // character set means UTF-8 here, as it does for the results file.
    std::setlocale(LC_ALL, "");
    // Numbers are written for scripts, never with a locale's decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    return EncodingOfCodeset(nl_langinfo(CODESET));
}

TerminalEncoder::TerminalEncoder(TextEncoding encoding)
    : m_encoding(encoding),
      m_converter(encoding == TextEncoding::Gbk ? iconv_open("GBK", "UTF-8") : kNoConverter)
{
}

TerminalEncoder::~TerminalEncoder()
{
    if (m_converter != kNoConverter)
        iconv_close(static_cast<iconv_t>(m_converter));
}

std::string_view TerminalEncoder::encode(std::string_view utf8)
{
    // GBK keeps ASCII as it is, so the subnet lists, which are all ASCII, are passed straight on.
    if (m_encoding == TextEncoding::Utf8 || (m_pending.empty() && IsAscii(utf8)))
        return utf8;
    std::string text = std::move(m_pending);
    text.append(utf8);
    const std::size_t complete = CompletePrefix(text);
    m_pending.assign(text, complete);
    text.resize(complete);

    m_out.clear();
    char* in = text.data();
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        if (m_converter == kNoConverter) {
            // No converter at all: keep ASCII, mark everything else as unrepresentable.
            const auto lead = static_cast<unsigned char>(*in);
            m_out += lead < 0x80 ? *in : '?';
            const std::size_t skip = std::min(inLeft, SequenceLength(lead));
            in += skip, inLeft -= skip;
            continue;
        }
        // GBK never needs more than two bytes for a character of at least one UTF-8 byte.
        const std::size_t start = m_out.size();
        m_out.resize(start + inLeft * 2 + 4);
        char* out = m_out.data() + start;
        std::size_t outLeft = inLeft * 2 + 4;
        const std::size_t r =
            iconv(static_cast<iconv_t>(m_converter), &in, &inLeft, &out, &outLeft);
        m_out.resize(static_cast<std::size_t>(out - m_out.data()));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG && inLeft > 0) {
            m_out += '?';
            const std::size_t skip =
                std::min(inLeft, SequenceLength(static_cast<unsigned char>(*in)));
            in += skip, inLeft -= skip;
        }
    }
    return m_out;
}

std::string_view TerminalEncoder::finish()
{
    m_out.clear();
    if (!m_pending.empty())
        m_out.push_back('?');
    m_pending.clear();
    return m_out;
}

std::string ToTerminal(std::string_view utf8, TextEncoding encoding)
{
    TerminalEncoder encoder(encoding);
    std::string out(encoder.encode(utf8));
    out += encoder.finish();
    return out;
}

std::string FromTerminal(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8 || IsAscii(bytes))
        return std::string(bytes);
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == kNoConverter)
        return std::string(bytes);
    std::string input(bytes);
    // A GBK character is at most two bytes and becomes at most three in UTF-8.
    std::string out(input.size() * 2 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::string(bytes);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

} // namespace quorvel::cli
