#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Codeset.h"
#include "text/GbkEncoder.h"

namespace quorvel::cli {

// The character set of the terminal the program runs in, from the locale the environment names
// (LC_ALL, LC_CTYPE, LANG). Sets the process's locale from the environment as a side effect.
TextEncoding TerminalEncoding();

// Turns the program's UTF-8 text, handed over in pieces of any size, into the bytes the terminal
// decodes. A character cut between two pieces is completed by the next piece; a character GBK
// cannot hold, or a byte that is not UTF-8, is written as '?', so nothing undecodable goes out.
class TerminalEncoder {
public:
    explicit TerminalEncoder(TextEncoding encoding);
    TerminalEncoder(const TerminalEncoder&) = delete;
    TerminalEncoder& operator=(const TerminalEncoder&) = delete;

    // The bytes of the next piece; valid until the next call.
    std::string_view encode(std::string_view utf8);
    // Ends the text: a character left incomplete by the last piece is written as '?'.
    std::string_view finish();

private:
    TextEncoding m_encoding;
    GbkEncoder m_gbk; // with a converter only for GBK
    std::string m_out;
};

// Turns lines read in the terminal's character set into UTF-8, one line at a time: standard
// input is written in the locale's set as typed arguments are. GBK is read as GB18030, which
// holds it, GB2312 and the four-byte characters a GB18030 locale writes.
class TerminalDecoder {
public:
    explicit TerminalDecoder(TextEncoding encoding);
    ~TerminalDecoder();
    TerminalDecoder(const TerminalDecoder&) = delete;
    TerminalDecoder& operator=(const TerminalDecoder&) = delete;

    // The line in UTF-8, valid until the next call; nothing when its bytes are not text in the
    // terminal's set. A UTF-8 terminal's lines and ASCII lines are handed back as they are.
    std::optional<std::string_view> decode(std::string_view line);
    // The set's name for messages.
    std::string_view name() const;

private:
    TextEncoding m_encoding;
    void* m_cd; // iconv_t, opened only for GBK
    std::string m_out;
};

// A whole text in the terminal's bytes.
std::string ToTerminal(std::string_view utf8, TextEncoding encoding);

// An argument as the terminal typed it, in UTF-8. A GBK terminal's bytes are decoded; bytes that
// are not GBK are kept as they are, so a message can still show them escaped.
std::string FromTerminal(std::string_view bytes, TextEncoding encoding);

} // namespace quorvel::cli
