#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The mask converter's nine locked result boxes: Text10..Text13 decimal, Text14..Text17 binary,
// Text18 prefix. A conversion starts from what they show, because a step that fails leaves its
// box as it was.
struct MaskResults {
    std::array<std::string, 4> decimal;
    std::array<std::string, 4> binary;
    std::string prefix;
    bool operator==(const MaskResults&) const = default;
};

// A box's text read as a signed 16-bit integer: optional '-' then decimal digits, surrounding
// blanks allowed; nothing when it is not such a number or lies outside -32768..32767.
std::optional<int> ReadInt16(std::string_view text);

struct DecimalRowOutcome {
    std::array<std::string, 4> inputs; // Text1..Text4 with "0" in every box that was empty
    MaskResults results;
};
// Decimal row: binary results by D2B (no leading zeros; Text15..17 patched to 00000000 when
// empty, Text14 never), and the prefix or the non-standard text. Four empty boxes convert nothing.
DecimalRowOutcome ConvertDecimalRow(const std::array<std::string, 4>& inputs,
                                    const MaskResults& previous);

// Binary row: decimal results by B2D (an empty box gives 0), then the prefix. Four empty boxes
// convert nothing.
MaskResults ConvertBinaryRow(const std::array<std::string, 4>& inputs, const MaskResults& previous);

// Prefix row: binary results by the prefix length, then decimal results from them; the prefix
// result box is not written. An empty prefix box is the caller's to refuse (msg::EnterPrefix);
// here it would read as 0 like any text that is not a number.
MaskResults ConvertPrefixRow(std::string_view prefixText, const MaskResults& previous);

} // namespace quorvel
