#pragma once

#include <QByteArray>

#include <memory>
#include <string_view>

#include "text/Codeset.h"

namespace quorvel {

// The system's encoding: the character set of the locale the environment names (LC_ALL,
// LC_CTYPE, LANG), read without changing the process's own locale.
TextEncoding SystemTextEncoding();

// Turns UTF-8 text, handed over in pieces of any size, into the bytes of an encoding. A
// character cut between two pieces is completed by the next piece. A character the encoding
// cannot hold is written as '?'.
class TextEncoder {
public:
    // Qt's own GBK codec when this Qt has one, glibc's iconv otherwise; Iconv forces the latter.
    enum class Backend { Auto, Iconv };

    explicit TextEncoder(TextEncoding encoding, Backend backend = Backend::Auto);
    ~TextEncoder();
    TextEncoder(const TextEncoder&) = delete;
    TextEncoder& operator=(const TextEncoder&) = delete;

    // Appends the encoding of the next piece of text to out.
    void encode(std::string_view utf8, QByteArray& out);
    // Ends the text: a character left incomplete by the last piece is written as '?'.
    void finish(QByteArray& out);

    // Whole-text convenience.
    static QByteArray encodeAll(std::string_view utf8, TextEncoding encoding,
                                Backend backend = Backend::Auto);

private:
    struct Converter;

    TextEncoding m_encoding;
    std::unique_ptr<Converter> m_converter; // only for GBK
};

} // namespace quorvel
