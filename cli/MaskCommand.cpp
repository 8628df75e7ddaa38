// mask: the mask converter's three rows, from decimal octets, binary octets or a prefix length.

#include <array>
#include <string>

#include "Commands.h"
#include "MaskConverter.h"
#include "Messages.h"
#include "Output.h"

namespace quorvel::cli {

namespace {

std::array<std::string, 4> Four(Args args)
{
    return {std::string(args[0]), std::string(args[1]), std::string(args[2]), std::string(args[3])};
}

std::string Join(const std::array<std::string, 4>& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

// Prints the three rows of the converter window as they stand after a conversion.
int PrintMaskRows(const Console& console, const std::array<std::string, 4>& decimal,
                  const std::array<std::string, 4>& binary, std::string_view prefix)
{
    Output out(console);
    out.line(Join(decimal));
    out.line(Join(binary));
    out.line(prefix);
    return out.finish();
}

} // namespace

int MaskCommand(Args args, const Console& console)
{
    if (!args.empty() && args[0] == "--binary") {
        if (args.size() != 5)
            return UsageError(console, "mask --binary takes B1 B2 B3 B4");
        const auto inputs = Four(args.subspan(1));
        const MaskResults r = ConvertBinaryRow(inputs, {});
        return PrintMaskRows(console, r.decimal, inputs, r.prefix);
    }
    if (!args.empty() && args[0] == "--prefix") {
        if (args.size() != 2)
            return UsageError(console, "mask --prefix takes N");
        if (args[1].empty())
            return Refuse(console, msg::EnterPrefix);
        const MaskResults r = ConvertPrefixRow(args[1], {});
        // The prefix box stays in view over its result box, so the row shows what was typed.
        return PrintMaskRows(console, r.decimal, r.binary, args[1]);
    }
    if (args.size() != 4)
        return UsageError(console, "mask takes D1 D2 D3 D4, --binary B1 B2 B3 B4 or --prefix N");
    const DecimalRowOutcome r = ConvertDecimalRow(Four(args), {});
    return PrintMaskRows(console, r.inputs, r.results.binary, r.results.prefix);
}

} // namespace quorvel::cli
