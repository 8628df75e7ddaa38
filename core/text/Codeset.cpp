#include "text/Codeset.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quorvel {

namespace {

// Character-set names differ in case and punctuation between systems (GBK, gbk, GB-18030,
// EUC_CN); compare them with both removed.
std::string CanonicalCodeset(std::string_view name)
{
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

TextEncoding EncodingOfCodeset(std::string_view codeset)
{
    static constexpr std::string_view kGbFamily[] = {"GBK",   "GB18030", "GB2312",     "EUCCN",
                                                     "CP936", "MS936",   "WINDOWS936", "936"};
    const std::string name = CanonicalCodeset(codeset);
    return std::find(std::begin(kGbFamily), std::end(kGbFamily), name) != std::end(kGbFamily)
               ? TextEncoding::Gbk
               : TextEncoding::Utf8;
}

} // namespace quorvel
