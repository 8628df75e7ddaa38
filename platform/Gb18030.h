#pragma once

#include <QByteArray>

#include <string>

namespace quorvel {

// GB18030 bytes (GBK is a subset) to UTF-8. Bytes that are not GB18030 become U+FFFD, and so
// does a character cut off at the end: one U+FFFD, whichever converter runs. Qt's codec is used
// when this Qt has one, glibc's iconv otherwise; Iconv forces the latter. The two are made to
// agree where they are known to differ: the codes Qt reads as private-use stand-ins, an unmapped
// four-byte form, a cut-off last character.
enum class DecoderBackend { Auto, Iconv };
std::string DecodeGb18030(const QByteArray& bytes, DecoderBackend backend = DecoderBackend::Auto);

} // namespace quorvel
