// plan and list: the same planner, then the report, the bare list or the subnet table.

#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "FormatOption.h"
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
    if (positional.size() != 4)
        return UsageError(console,
                          report ? "plan takes O1 O2 O3 COUNT" : "list takes O1 O2 O3 COUNT");
    if (const auto tooLong = TooLongArgument(split))
        return Refuse(console, *tooLong);
    const PlanOrStatus planned =
        RunPlanner(console, positional[0], positional[1], positional[2], positional[3]);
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
