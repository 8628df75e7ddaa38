#pragma once

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/Utf8Text.h"

namespace quorvel {

// Turns UTF-8 text, handed over in pieces of any size, into GBK, appended to a byte buffer of the
// caller's kind (std::string, QByteArray). A character cut between two pieces is completed by the
// next piece; a character GBK cannot hold, a byte that is not UTF-8 and a character the text ends
// in the middle of are written as '?', so nothing undecodable goes out.
class GbkEncoder {
public:
    // useIconv false leaves the conversion to the caller's own converter (see encode).
    explicit GbkEncoder(bool useIconv = true)
        : m_cd(useIconv ? iconv_open("GBK", "UTF-8") : NoConverter())
    {
    }
    ~GbkEncoder()
    {
        if (m_cd != NoConverter())
            iconv_close(m_cd);
    }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    // GBK keeps ASCII as it is: a piece of ASCII, with no character held back from the piece
    // before, may go out unconverted. encode gives the same bytes, only slower.
    bool keepsAsIs(std::string_view piece) const { return m_pending.empty() && IsAscii(piece); }

    // Appends the GBK of the next piece; the start of a character at its end is held back.
    template <class Bytes> void encode(std::string_view piece, Bytes& out)
    {
        encode(piece, out, [this](std::string_view text, Bytes& to) { convert(text, to); });
    }

    // The same with another converter: convert(text, out) appends the GBK of text, which always
    // ends on a character boundary and is never empty.
    template <class Bytes, class Convert>
    void encode(std::string_view piece, Bytes& out, Convert&& convert)
    {
        std::string joined;
        std::string_view text = piece;
        if (!m_pending.empty()) {
            joined = std::move(m_pending);
            joined += piece;
            text = joined;
        }
        const std::size_t complete = CompletePrefix(text);
        if (complete != 0)
            convert(text.substr(0, complete), out);
        m_pending.assign(text.substr(complete));
    }

    // Ends the text: a character left incomplete by the last piece is written as '?'.
    template <class Bytes> void finish(Bytes& out)
    {
        if (!m_pending.empty())
            out.push_back('?');
        m_pending.clear();
    }

private:
    // What iconv_open returns when it has no converter.
    static iconv_t NoConverter() { return reinterpret_cast<iconv_t>(-1); }

    template <class Bytes> void convert(std::string_view utf8, Bytes& out)
    {
        using Size = decltype(out.size());
        if (m_cd == NoConverter()) {
            // No converter at all: keep ASCII, mark everything else as unrepresentable.
            for (std::size_t i = 0; i < utf8.size();
                 i += SequenceLength(static_cast<unsigned char>(utf8[i])))
                out.push_back(static_cast<unsigned char>(utf8[i]) < 0x80 ? utf8[i] : '?');
            return;
        }
        // iconv only reads its input, whatever its declaration says.
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        while (inLeft > 0) {
            // GBK never needs more than two bytes for a character of at least one UTF-8 byte.
            const std::size_t room = inLeft * 2 + 4;
            const std::size_t start = static_cast<std::size_t>(out.size());
            out.resize(static_cast<Size>(start + room));
            char* o = out.data() + start;
            std::size_t outLeft = room;
            const std::size_t r = iconv(m_cd, &in, &inLeft, &o, &outLeft);
            const int error = errno;
            out.resize(static_cast<Size>(o - out.data()));
            if (r == static_cast<std::size_t>(-1) && error != E2BIG && inLeft > 0) {
                out.push_back('?');
                const std::size_t skip =
                    std::min(inLeft, SequenceLength(static_cast<unsigned char>(*in)));
                in += skip;
                inLeft -= skip;
            }
        }
    }

    iconv_t m_cd;
    std::string m_pending; // the incomplete character at the end of a piece
};

} // namespace quorvel
