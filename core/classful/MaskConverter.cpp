#include "classful/MaskConverter.h"

#include <cstdint>

#include "classful/BitString.h"
#include "classful/MaskTable.h"
#include "text/IntegerText.h"

namespace quorvel {

// The conversions below never throw: each step that cannot be done leaves the box it would have
// written as it was and the next step runs, which is how the converter has always behaved.

std::optional<int> ReadInt16(std::string_view text)
{
    const auto value = ReadInteger(text, INT16_MIN, INT16_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

namespace {

bool AllEmpty(const std::array<std::string, 4>& boxes)
{
    for (const std::string& box : boxes) {
        if (!box.empty())
            return false;
    }
    return true;
}

// The prefix result: the standard mask's length, or 0 when it is none.
int PrefixOf(const std::array<int, 4>& octets)
{
    return MaskBits(octets[0], octets[1], octets[2], octets[3]);
}

// Decimal result boxes from binary texts; a text whose value does not fit 32 bits keeps its box.
void DecimalFromBinary(MaskResults& results)
{
    for (std::size_t j = 0; j < 4; ++j) {
        if (const auto value = B2D(results.binary[j]))
            results.decimal[j] = std::to_string(*value);
    }
}

} // namespace

DecimalRowOutcome ConvertDecimalRow(const std::array<std::string, 4>& inputs,
                                    const MaskResults& previous)
{
    DecimalRowOutcome outcome{inputs, previous};
    // An untouched row is no request.
    if (AllEmpty(inputs))
        return outcome;
    for (std::string& box : outcome.inputs) {
        if (box.empty())
            box.assign(1, '0'); // not = "0": GCC 12 warns falsely (-Wrestrict) on that
    }

    std::array<int, 4> octets{};
    for (std::size_t j = 0; j < 4; ++j) {
        if (const auto value = ReadInt16(outcome.inputs[j])) {
            octets[j] = *value;
            outcome.results.binary[j] = D2B(*value);
        }
    }
    // D2B(0) is empty; the three lower octets show a zero octet, the first one never did.
    for (std::size_t j = 1; j < 4; ++j) {
        if (outcome.results.binary[j].empty())
            outcome.results.binary[j] = "00000000";
    }
    outcome.results.prefix = PrefixOf(octets);
    return outcome;
}

MaskResults ConvertBinaryRow(const std::array<std::string, 4>& inputs, const MaskResults& previous)
{
    MaskResults results = previous;
    if (AllEmpty(inputs))
        return results;
    for (std::size_t j = 0; j < 4; ++j) {
        if (const auto value = B2D(inputs[j]))
            results.decimal[j] = std::to_string(*value);
    }
    // The prefix is read back from the decimal boxes, so a box kept from an earlier conversion
    // counts with its old text.
    std::array<int, 4> octets{};
    for (std::size_t j = 0; j < 4; ++j)
        octets[j] = ReadInt16(results.decimal[j]).value_or(0);
    results.prefix = PrefixOf(octets);
    return results;
}

MaskResults ConvertPrefixRow(std::string_view prefixText, const MaskResults& previous)
{
    MaskResults results = previous;
    const int b = ReadInt16(prefixText).value_or(0);
    if (b >= 0 && b <= 32) {
        results.binary = MaskFromBits(b);
    } else if (b < 0) {
        // The short-prefix case patches the lower three octets before building the first one
        // fails on a negative count of ones, so the first octet keeps its text.
        for (std::size_t j = 1; j < 4; ++j)
            results.binary[j] = "00000000";
    }
    // Above 32 no binary box is written; the decimal boxes follow whatever the binary ones hold.
    DecimalFromBinary(results);
    return results;
}

} // namespace quorvel
