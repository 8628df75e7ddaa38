// The number converter on any two box texts (decimal, binary) in either mode, chosen by the first
// byte. A converted number converts back to itself, and the length limits refuse before anything
// is read.

#include <cstdint>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "classful/NumberConverter.h"
#include "text/IntegerText.h"
#include "text/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    if (size == 0)
        return 0;
    const NumberMode mode = (data[0] & 1) ? NumberMode::Binary : NumberMode::Decimal;
    const auto f = fuzz::Fields(fuzz::AsText(data + 1, size - 1), 2);
    const NumberOutcome outcome = ConvertNumber(mode, f[0], f[1]);

    if (const auto* refusal = std::get_if<NumberRefusal>(&outcome)) {
        FUZZ_CHECK(CodePointCount(f[0]) > 9 || CodePointCount(f[1]) > 30);
        FUZZ_CHECK(refusal->box ==
                   (CodePointCount(f[0]) > 9 ? NumberMode::Decimal : NumberMode::Binary));
        return 0;
    }
    FUZZ_CHECK(CodePointCount(f[0]) <= 9 && CodePointCount(f[1]) <= 30);
    const auto* result = std::get_if<NumberResult>(&outcome);
    if (!result)
        return 0;
    FUZZ_CHECK(result->resultRow != mode);

    if (mode == NumberMode::Decimal) {
        // Binary digits without leading zeros, which read back as the same number.
        const auto n = ReadInteger(f[0], INT32_MIN, INT32_MAX);
        FUZZ_CHECK(n);
        FUZZ_CHECK(result->text.find_first_not_of("01") == std::string::npos);
        FUZZ_CHECK(result->text.empty() == (*n <= 0));
        if (*n > 0) {
            FUZZ_CHECK(result->text.front() == '1' && result->text.size() <= 31);
            const NumberOutcome back = ConvertNumber(NumberMode::Binary, "", result->text);
            const auto* decimal = std::get_if<NumberResult>(&back);
            FUZZ_CHECK(decimal && decimal->text == std::to_string(*n));
        }
    } else {
        // A decimal number that converts back to the binary text's own value.
        const auto n = ReadInteger(result->text, INT32_MIN, INT32_MAX);
        FUZZ_CHECK(n && std::to_string(*n) == result->text);
        // Back through the decimal box, when the number fits its nine characters.
        if (*n > 0 && result->text.size() <= 9 &&
            f[1].find_first_not_of("01") == std::string_view::npos) {
            const NumberOutcome back = ConvertNumber(NumberMode::Decimal, result->text, "");
            const auto* binary = std::get_if<NumberResult>(&back);
            const std::string_view typed = f[1].substr(f[1].find('1'));
            FUZZ_CHECK(binary && binary->text == typed);
        }
    }
    return 0;
}
