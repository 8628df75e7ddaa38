// plan and list: the same planner, then the report, the bare list or the subnet table.

#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "FormatOption.h"
#include "Notation.h"
#include "Output.h"
#include "PlanOutput.h"

namespace quorvel::cli {

namespace {

int PlanOrList(Args args, const Console& console, bool report)
{
    std::vector<std::string_view> rest;
    ListFormat format = ListFormat::Text;
    if (const auto problem = TakeFormat(args, rest, format))
        return UsageError(console, *problem);
    const SplitArguments split = SplitOptions(rest, {});
    if (split.problem)
        return UsageError(console, *split.problem);
    const auto& positional = split.positional;
    const bool dotted = positional.size() == 2 && LooksDotted(positional[0]);
    if (positional.size() != 4 && !dotted)
        return UsageError(console, report ? "plan takes O1 O2 O3 COUNT or NETWORK COUNT"
                                          : "list takes O1 O2 O3 COUNT or NETWORK COUNT");
    if (const auto tooLong = TooLongArgument(split))
        return Refuse(console, *tooLong);
    Octets octets;
    if (dotted) {
        const auto network = ReadNetwork(positional[0]);
        if (const auto* refusal = std::get_if<std::string>(&network))
            return Refuse(console, *refusal);
        octets = std::get<Octets>(network);
    } else {
        octets = {
            std::string(positional[0]), std::string(positional[1]), std::string(positional[2]), {}};
    }
    const PlanOrStatus planned =
        RunPlanner(console, octets[0], octets[1], octets[2], positional.back());
    if (!planned.plan)
        return planned.status;
    if (format != ListFormat::Text)
        return PrintTable(console, *planned.plan, format);
    return report ? PrintReport(console, *planned.plan) : PrintList(console, *planned.plan);
}

} // namespace

int PlanCommand(Args args, const Console& console)
{
    return PlanOrList(args, console, true);
}

int ListCommand(Args args, const Console& console)
{
    return PlanOrList(args, console, false);
}

} // namespace quorvel::cli
