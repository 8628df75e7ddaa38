#pragma once

#include <string_view>

namespace quorvel {

// The encodings text is written in for people: the Chinese ANSI code page, or UTF-8 wherever the
// system's character set is not one of the GB family.
enum class TextEncoding { Utf8, Gbk };

// The encoding that belongs to a character-set name as nl_langinfo(CODESET) reports it. Only
// the GB family means GBK; UTF-8, the C locale's ASCII and any set that cannot hold Chinese
// mean UTF-8.
TextEncoding EncodingOfCodeset(std::string_view codeset);

} // namespace quorvel
