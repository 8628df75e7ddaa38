#include "NumberConverter.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "BitString.h"
#include "Messages.h"

namespace quorvel {

namespace {

constexpr std::size_t kDecimalLimit = 9;
constexpr std::size_t kBinaryLimit = 30;

// Characters, not bytes: the limits are about what the user sees in the box.
std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// The decimal box read as a 32-bit integer: optional blanks, an optional minus sign, digits.
std::optional<std::int32_t> ReadInt32(std::string_view text)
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
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

NumberOutcome ConvertNumber(NumberMode mode, std::string_view decimalText,
                            std::string_view binaryText)
{
    if (CharacterCount(decimalText) > kDecimalLimit)
        return NumberRefusal{msg::DecimalTooLong, NumberMode::Decimal};
    if (CharacterCount(binaryText) > kBinaryLimit)
        return NumberRefusal{msg::BinaryTooLong, NumberMode::Binary};

    if (mode == NumberMode::Decimal) {
        // Text that is not a whole number (only pasting can put it there) converts to nothing.
        const auto n = ReadInt32(decimalText);
        if (!n)
            return NoNumber{};
        return NumberResult{NumberMode::Binary, D2B(*n)};
    }
    // Thirty binary digits always fit; a pasted text of larger digits may not, and then there is
    // nothing to show.
    const auto value = B2D(binaryText);
    if (binaryText.empty() || !value)
        return NoNumber{};
    return NumberResult{NumberMode::Decimal, std::to_string(*value)};
}

} // namespace quorvel
