// number: the decimal-binary number converter.

#include <algorithm>
#include <array>
#include <variant>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "Output.h"
#include "classful/NumberConverter.h"
#include "text/AsciiText.h"

namespace quorvel::cli {

namespace {

bool IsBinaryDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

int Number(const CommandLine& line, const Console& console)
{
    if (line.operands.size() != 1)
        return UsageError(console, Tr("number takes N or --binary B"));
    if (const auto tooLong = TooLongArgument(line))
        return Refuse(console, *tooLong);
    const bool binary = line.has("--binary");
    const std::string_view text = line.operands[0];
    // The window's key filters let only these digits into its boxes; a command line has no
    // filter, so anything else is refused here rather than read at some face value.
    if (binary && !IsBinaryDigits(text))
        return Refuse(console, Fill(Tr("%1 is not a binary number, only 0 and 1"), {Shown(text)}));
    if (!binary && !AllDigits(text))
        return Refuse(console, Fill(Tr("%1 is not a whole decimal number, only the digits 0 to 9"),
                                    {Shown(text)}));
    const NumberOutcome outcome = binary ? ConvertNumber(NumberMode::Binary, "", text)
                                         : ConvertNumber(NumberMode::Decimal, text, "");
    if (const auto* refused = std::get_if<NumberRefusal>(&outcome))
        return Refuse(console, CliText(refused->problem));
    // Checked digits within the length limits always convert; nothing else reaches here.
    const auto* result = std::get_if<NumberResult>(&outcome);
    if (!result)
        return Refuse(console, Fill(Tr("%1 cannot be converted"), {Shown(text)}));
    Output out(console);
    out.line(result->text);
    return out.finish();
}

constexpr std::array kOptions{
    Option{"--binary", {}, TrNoop("the operand is binary; print it in decimal")}};

constexpr std::array<std::string_view, 2> kSynopsis{"number N", "number --binary B"};

} // namespace

extern const Command kNumberCommand{
    "number",
    kSynopsis,
    TrNoop("Converts a decimal number (at most 9 digits) to binary, or binary (at most 30 digits)\n"
           "to decimal. The binary form of 0 is an empty line."),
    kOptions,
    nullptr,
    Number};

} // namespace quorvel::cli
