#include "TerminalText.h"

#include <clocale>
#include <iconv.h>
#include <langinfo.h>

#include "text/Utf8Text.h"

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
    : m_encoding(encoding), m_gbk(encoding == TextEncoding::Gbk)
{
}

std::string_view TerminalEncoder::encode(std::string_view utf8)
{
    // GBK keeps ASCII as it is, so the subnet lists, which are all ASCII, are passed straight on.
    if (m_encoding == TextEncoding::Utf8 || m_gbk.keepsAsIs(utf8))
        return utf8;
    m_out.clear();
    m_gbk.encode(utf8, m_out);
    return m_out;
}

std::string_view TerminalEncoder::finish()
{
    m_out.clear();
    m_gbk.finish(m_out);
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

TerminalDecoder::TerminalDecoder(TextEncoding encoding)
    : m_encoding(encoding),
      m_cd(encoding == TextEncoding::Gbk ? iconv_open("UTF-8", "GB18030") : kNoConverter)
{
}

TerminalDecoder::~TerminalDecoder()
{
    if (m_cd != kNoConverter)
        iconv_close(static_cast<iconv_t>(m_cd));
}

std::optional<std::string_view> TerminalDecoder::decode(std::string_view line)
{
    if (m_encoding == TextEncoding::Utf8 || IsAscii(line))
        return line;
    if (m_cd == kNoConverter)
        return std::nullopt;
    const auto cd = static_cast<iconv_t>(m_cd);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A GB18030 character of two or four bytes becomes at most four in UTF-8.
    m_out.resize(line.size() * 2 + 4);
    char* in = const_cast<char*>(line.data()); // iconv does not write through it
    std::size_t inLeft = line.size();
    char* out = m_out.data();
    std::size_t outLeft = m_out.size();
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string_view(m_out.data(), static_cast<std::size_t>(out - m_out.data()));
}

std::string_view TerminalDecoder::name() const
{
    return m_encoding == TextEncoding::Gbk ? "GBK" : "UTF-8";
}

} // namespace quorvel::cli
