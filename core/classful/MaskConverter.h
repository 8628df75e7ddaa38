#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The mask converter's results: the decimal octets, the binary octets and the prefix length.
// A conversion starts from what is shown, because a step that fails leaves its result as it was.
struct MaskResults {
    std::array<std::string, 4> decimal;
    std::array<std::string, 4> binary;
    // The length 1..32 of a standard mask, or 0 for a mask that is none. Nothing leaves the
    // prefix as it is shown: the prefix row never writes it.
    std::optional<int> prefix;
    bool operator==(const MaskResults&) const = default;
};

// A box's text read as a signed 16-bit integer: optional '-' then decimal digits, surrounding
// blanks allowed; nothing when it is not such a number or lies outside -32768..32767.
std::optional<int> ReadInt16(std::string_view text);

struct DecimalRowOutcome {
    std::array<std::string, 4> inputs; // the decimal octets with "0" for every one left empty
    MaskResults results;
};
// Decimal row: binary results by D2B (no leading zeros; the second to fourth octets patched to
// 00000000 when empty, the first never), and the prefix, 0 for a mask that is not standard. Four
// empty octets convert nothing.
DecimalRowOutcome ConvertDecimalRow(const std::array<std::string, 4>& inputs,
                                    const MaskResults& previous);

// Binary row: decimal results by B2D (an empty box gives 0), then the prefix. Four empty boxes
// convert nothing.
MaskResults ConvertBinaryRow(const std::array<std::string, 4>& inputs, const MaskResults& previous);

// Prefix row: binary results by the prefix length, then decimal results from them; the prefix
// result is not written. An empty prefix is the caller's to refuse (ProblemCode::PrefixMissing);
// here it would read as 0 like any text that is not a number.
MaskResults ConvertPrefixRow(std::string_view prefixText, const MaskResults& previous);

} // namespace quorvel
