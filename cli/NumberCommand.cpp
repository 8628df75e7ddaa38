// number: the decimal-binary number converter.

#include <algorithm>
#include <variant>

#include "Arguments.h"
#include "CliText.h"
#include "Commands.h"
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

} // namespace

int NumberCommand(Args args, const Console& console)
{
    const SplitArguments split = SplitOptions(args, {{"--binary"}});
    if (split.problem)
        return UsageError(console, *split.problem);
    if (split.positional.size() != 1)
        return UsageError(console, "number takes N or --binary B");
    if (const auto tooLong = TooLongArgument(split))
        return Refuse(console, *tooLong);
    const bool binary = split.has("--binary");
    const std::string_view text = split.positional[0];
    // The window's key filters let only these digits into its boxes; a command line has no
    // filter, so anything else is refused here rather than read at some face value.
    if (binary && !IsBinaryDigits(text))
        return Refuse(console, Shown(text) + " is not a binary number, only 0 and 1 / "
                                             "不是二进制数，只能含 0 和 1");
    if (!binary && !AllDigits(text))
        return Refuse(console, Shown(text) + " is not a whole decimal number, only the digits "
                                             "0 to 9 / 不是十进制整数，只能含数字 0 到 9");
    const NumberOutcome outcome = binary ? ConvertNumber(NumberMode::Binary, "", text)
                                         : ConvertNumber(NumberMode::Decimal, text, "");
    if (const auto* refused = std::get_if<NumberRefusal>(&outcome))
        return Refuse(console, CliText(refused->problem));
    // Checked digits within the length limits always convert; nothing else reaches here.
    const auto* result = std::get_if<NumberResult>(&outcome);
    if (!result)
        return Refuse(console, Shown(text) + " cannot be converted / 无法转换");
    Output out(console);
    out.line(result->text);
    return out.finish();
}

} // namespace quorvel::cli
