/*
 * Fills a message pattern: %% becomes one %, %1 to %9 become the matching value, and any other %
 * is copied as it stands.
 */
#include "Fill.h"

namespace quorvel {

std::string Fill(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out.push_back(c);
            continue;
        }
        const char next = pattern[i + 1];
        if (next == '%') {
            out.push_back('%');
            ++i;
        } else if (next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < values.size()) {
            out += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            // With values {"a", "b"}, "%3" stays "%3": this pass copies the %, and the next pass
            // copies the 3.
            out.push_back(c);
        }
    }
    return out;
}

} // namespace quorvel
