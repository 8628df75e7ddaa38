// number: the decimal-binary number converter; and --help.

#include <variant>

#include "Commands.h"
#include "NumberConverter.h"
#include "Output.h"
#include "Usage.h"

namespace quorvel::cli {

int NumberCommand(Args args, const Console& console)
{
    const bool binary = !args.empty() && args[0] == "--binary";
    if (args.size() != (binary ? 2u : 1u))
        return UsageError(console, "number takes N or --binary B");
    const std::string_view text = args.back();
    const NumberOutcome outcome = binary ? ConvertNumber(NumberMode::Binary, "", text)
                                         : ConvertNumber(NumberMode::Decimal, text, "");
    if (const auto* refused = std::get_if<NumberRefusal>(&outcome))
        return Refuse(console, refused->message);
    if (std::holds_alternative<NoNumber>(outcome))
        return UsageError(console, binary ? "B must be binary digits / B 须为二进制数字"
                                          : "N must be a whole decimal number / N 须为十进制整数");
    Output out(console);
    out.line(std::get<NumberResult>(outcome).text);
    return out.finish();
}

int HelpCommand(Args, const Console& console)
{
    Output out(console);
    out.write(kHelp);
    return out.finish();
}

} // namespace quorvel::cli
