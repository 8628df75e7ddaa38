#include "Gb18030.h"

#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <iterator>

namespace quorvel {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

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

// A lead byte, a digit, a lead byte and a digit: the shape of a four-byte character, mapped or not.
bool IsFourByteForm(const char* p, std::size_t left)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return left >= 4 && IsLead(b[0]) && IsDigit(b[1]) && IsLead(b[2]) && IsDigit(b[3]);
}

// bytes end on a character boundary (CompleteLength).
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
        // A four-byte form that maps to nothing is skipped as one character, as Qt's codec does,
        // and otherwise the byte that cannot start a character. The caller has cut the bytes at
        // a character boundary, so EINVAL (glibc's "incomplete") is no cut-off character here:
        // a lead byte and a digit followed by fewer than two bytes is as invalid as EILSEQ.
        out += Replacement;
        const std::size_t skip = IsFourByteForm(in, inLeft) ? 4 : 1;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

// Qt's codec still reads 24 two-byte codes as the private-use characters that stood in for them
// before Unicode had them; glibc reads them as the characters themselves, as GB18030-2022 does.
// The text shown is the character, whichever converter read it.
struct PrivateUseStandIn {
    char16_t privateUse;
    char32_t character;
};
constexpr PrivateUseStandIn StandIns[] = {
    {0xE78D, 0xFE10},  {0xE78E, 0xFE12},  {0xE78F, 0xFE11},  {0xE790, 0xFE13}, {0xE791, 0xFE14},
    {0xE792, 0xFE15},  {0xE793, 0xFE16},  {0xE794, 0xFE17},  {0xE795, 0xFE18}, {0xE796, 0xFE19},
    {0xE816, 0x20087}, {0xE817, 0x20089}, {0xE818, 0x200CC}, {0xE81E, 0x9FB4}, {0xE826, 0x9FB5},
    {0xE82B, 0x9FB6},  {0xE82C, 0x9FB7},  {0xE831, 0x215D7}, {0xE832, 0x9FB8}, {0xE83B, 0x2298F},
    {0xE843, 0x9FB9},  {0xE854, 0x9FBA},  {0xE855, 0x241FE}, {0xE864, 0x9FBB},
};

std::string DecodeWithQt(QStringDecoder& decoder, const QByteArray& bytes)
{
    const QString text = decoder.decode(bytes);
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < StandIns[0].privateUse || c.unicode() > 0xE864) {
            shown += c;
            continue;
        }
        const auto* standIn =
            std::find_if(std::begin(StandIns), std::end(StandIns),
                         [c](const PrivateUseStandIn& s) { return s.privateUse == c.unicode(); });
        if (standIn == std::end(StandIns))
            shown += c;
        else
            shown += QStringView(QChar::fromUcs4(standIn->character));
    }
    return shown.toStdString();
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
            out = DecodeWithQt(decoder, whole);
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
