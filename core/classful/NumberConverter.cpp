#include "classful/NumberConverter.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "classful/BitString.h"
#include "text/IntegerText.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

constexpr std::size_t kDecimalLimit = 9;
constexpr std::size_t kBinaryLimit = 30;

// The decimal box read as a 32-bit integer.
std::optional<std::int32_t> ReadInt32(std::string_view text)
{
    const auto value = ReadInteger(text, INT32_MIN, INT32_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace

NumberOutcome ConvertNumber(NumberMode mode, std::string_view decimalText,
                            std::string_view binaryText)
{
    if (CodePointCount(decimalText) > kDecimalLimit)
        return NumberRefusal{{ProblemCode::DecimalTooLong}, NumberMode::Decimal};
    if (CodePointCount(binaryText) > kBinaryLimit)
        return NumberRefusal{{ProblemCode::BinaryTooLong}, NumberMode::Binary};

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
