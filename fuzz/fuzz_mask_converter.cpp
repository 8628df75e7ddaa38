// The mask converter's three rows on any box texts: four decimal octets, four binary octets and a
// prefix length, one per line. Prefix -> mask -> prefix gives the prefix back, and whenever a row
// names a standard mask, the prefix row of that length gives the same octets.

#include <array>
#include <string>

#include "FuzzSupport.h"
#include "classful/MaskConverter.h"
#include "classful/MaskTable.h"

namespace {

using namespace quorvel;

std::array<std::string, 4> Four(const std::vector<std::string_view>& f, std::size_t from)
{
    return {std::string(f[from]), std::string(f[from + 1]), std::string(f[from + 2]),
            std::string(f[from + 3])};
}

// The prefix a row reported, or nothing for a mask that is not standard.
std::optional<int> ReportedPrefix(const MaskResults& results)
{
    FUZZ_CHECK(results.prefix && *results.prefix >= 0 && *results.prefix <= 32);
    if (*results.prefix == 0)
        return std::nullopt;
    return results.prefix;
}

// The decimal octets of the standard mask of prefix k, as the prefix row writes them.
std::array<std::string, 4> DecimalOf(int k)
{
    return ConvertPrefixRow(std::to_string(k), MaskResults{}).decimal;
}

bool AllOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Boxes as the window's key filters leave them: decimal octets of at most three digits and at
// most 255, binary octets of at most eight binary digits. Outside that the converter keeps its
// old ways (a box it cannot read counts as 0), which are not a mask's arithmetic.
bool DecimalBoxesValid(const std::array<std::string, 4>& boxes)
{
    for (const std::string& box : boxes) {
        if (box.size() > 3 || !AllOf(box, "0123456789") || (!box.empty() && std::stoi(box) > 255))
            return false;
    }
    return true;
}

bool BinaryBoxesValid(const std::array<std::string, 4>& boxes)
{
    for (const std::string& box : boxes) {
        if (box.size() > 8 || !AllOf(box, "01"))
            return false;
    }
    return true;
}

bool AllEmpty(const std::array<std::string, 4>& boxes)
{
    return boxes[0].empty() && boxes[1].empty() && boxes[2].empty() && boxes[3].empty();
}

// The standard mask whose decimal octets these are, if any.
std::optional<int> StandardMaskOf(const std::array<std::optional<int>, 4>& octets)
{
    for (int k = 1; k <= 32; ++k) {
        const auto mask = DecimalOf(k);
        bool same = true;
        for (std::size_t j = 0; j < 4; ++j)
            same = same && octets[j] == ReadInt16(mask[j]);
        if (same)
            return k;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto f = fuzz::Fields(fuzz::AsText(data, size), 9);
    const std::array<std::string, 4> decimalIn = Four(f, 0);
    const std::array<std::string, 4> binaryIn = Four(f, 4);
    const std::string_view prefixText = f[8];

    // Every row on whatever the earlier ones left, as the window runs them one after another.
    const DecimalRowOutcome decimal = ConvertDecimalRow(decimalIn, MaskResults{});
    const MaskResults binary = ConvertBinaryRow(binaryIn, decimal.results);
    const MaskResults prefix = ConvertPrefixRow(prefixText, binary);
    FUZZ_CHECK(AllEmpty(decimalIn) == (decimal.results == MaskResults{}));

    // Decimal row: the prefix is reported exactly when the octets are a standard mask.
    if (!AllEmpty(decimalIn) && DecimalBoxesValid(decimalIn)) {
        std::array<std::optional<int>, 4> octets;
        for (std::size_t j = 0; j < 4; ++j)
            octets[j] = ReadInt16(decimal.inputs[j]);
        FUZZ_CHECK(ReportedPrefix(decimal.results) == StandardMaskOf(octets));
    }

    // Binary row, from fresh boxes: a reported prefix belongs to the decimal octets it shows.
    if (!AllEmpty(binaryIn) && BinaryBoxesValid(binaryIn)) {
        const MaskResults fresh = ConvertBinaryRow(binaryIn, MaskResults{});
        std::array<std::optional<int>, 4> octets;
        for (std::size_t j = 0; j < 4; ++j)
            octets[j] = ReadInt16(fresh.decimal[j]);
        FUZZ_CHECK(ReportedPrefix(fresh) == StandardMaskOf(octets));
    }

    // Prefix row, then back through the other two rows: prefix -> mask -> prefix.
    const int b = ReadInt16(prefixText).value_or(0);
    if (b >= 0 && b <= 32) {
        FUZZ_CHECK(prefix.binary == MaskFromBits(b));
        const std::optional<int> expected = b; // 0 for the prefix 0: 0.0.0.0 is no standard mask
        FUZZ_CHECK(ConvertDecimalRow(prefix.decimal, MaskResults{}).results.prefix == expected);
        FUZZ_CHECK(ConvertBinaryRow(prefix.binary, MaskResults{}).prefix == expected);
    }
    return 0;
}
