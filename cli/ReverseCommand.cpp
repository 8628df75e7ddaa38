// reverse: from an address and its mask back to the number of subnets, then that plan's report.

#include <array>
#include <string>
#include <variant>

#include "Arguments.h"
#include "Commands.h"
#include "MaskTable.h"
#include "Output.h"
#include "PlanOutput.h"

namespace quorvel::cli {

namespace {

std::array<std::string, 4> Four(std::span<const std::string_view> args)
{
    return {std::string(args[0]), std::string(args[1]), std::string(args[2]), std::string(args[3])};
}

} // namespace

int ReverseCommand(Args args, const Console& console)
{
    const SplitArguments split = SplitOptions(args, {});
    if (split.problem)
        return UsageError(console, *split.problem);
    const auto& positional = split.positional;
    if (positional.size() != 8)
        return UsageError(console, "reverse takes A1 A2 A3 A4 M1 M2 M3 M4");
    if (const auto tooLong = TooLongArgument(split))
        return Refuse(console, *tooLong);
    const std::span<const std::string_view> all(positional);
    ReverseInput in{Four(all.first(4)), Four(all.subspan(4))};
    in.address[3].assign(1, '0'); // not = "0": GCC 12 warns falsely (-Wrestrict) on that
    const auto counted = CountFromMask(in);
    if (const auto* refused = std::get_if<Refusal>(&counted))
        return Refuse(console, refused->message);
    const std::string count = std::to_string(std::get<std::uint32_t>(counted));
    const PlanOrStatus planned =
        RunPlanner(console, in.address[0], in.address[1], in.address[2], count);
    if (!planned.plan)
        return planned.status;
    return PrintReport(console, *planned.plan);
}

} // namespace quorvel::cli
