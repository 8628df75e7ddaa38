#include "text/IntegerText.h"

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
    if (text.empty() || min > max)
        return std::nullopt;

    // The magnitude is gathered unsigned, where every int64 magnitude fits, INT64_MIN's too. It
    // may not pass the largest one the sign allows, and the digits stop as soon as it would, so
    // no count of digits can overflow.
    const auto magnitudeOf = [](std::int64_t v) {
        return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : std::uint64_t{0};
    };
    const std::uint64_t bound =
        negative ? magnitudeOf(min) : (max > 0 ? static_cast<std::uint64_t>(max) : 0);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > bound || magnitude > (bound - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // -(m - 1) - 1 rather than -m: the magnitude of INT64_MIN has no positive int64.
    const std::int64_t value = !negative        ? static_cast<std::int64_t>(magnitude)
                               : magnitude == 0 ? 0
                                                : -static_cast<std::int64_t>(magnitude - 1) - 1;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<uint128> ParseCount(std::string_view text)
{
    if (text.empty() || text.size() > 39)
        return std::nullopt;
    uint128 value = 0;
    constexpr uint128 kMax = ~uint128{0};
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (value > (kMax - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<AddressCount> ParseAddressCount(std::string_view text)
{
    if (text.size() > 2 && text[0] == '2' && text[1] == '^') {
        const std::string_view exponent = text.substr(2);
        // Three digits at most: no run of digits can overflow.
        if (exponent.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const char c : exponent) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > 128)
            return std::nullopt;
        return PowerOfTwo(value);
    }
    // Leading zeros say nothing, however many there are.
    const std::size_t significant = text.find_first_not_of('0');
    if (!text.empty() && significant == std::string_view::npos)
        return AddressCount{};
    if (significant != std::string_view::npos)
        text.remove_prefix(significant);
    if (const auto value = ParseCount(text))
        return AddressCount{*value, false};
    // One more than a uint128 holds: 2^128 itself.
    if (text == "340282366920938463463374607431768211456")
        return PowerOfTwo(128);
    return std::nullopt;
}

} // namespace quorvel
