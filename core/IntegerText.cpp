/*
 * Reads a whole decimal number within given bounds from text that may have blanks around it and
 * one leading minus sign.
 */
#include "IntegerText.h"

namespace quorvel {

std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t min, std::int64_t max)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Stop as soon as the magnitude leaves the range, so no digit count can overflow.
    const std::int64_t limit = negative ? -min : max;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // With min -128 the limit is 128, so "-128" passes and "-129" stops once the magnitude
        // reaches 129. Text of only blanks, or a bare "-", was already refused above.
        if (magnitude > limit)
            return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace quorvel
