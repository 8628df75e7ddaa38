/*
 * Runs the classful planner on three octet strings and a subnet count, and turns an empty count or
 * a refusal into an exit status with its message already written. A finished plan can then be
 * printed three ways: the whole report, only the network addresses, or a csv or json table. Each
 * printer builds its lines from the plan inside an Output stream and returns that stream's result
 * as the exit status.
 */
#include "PlanOutput.h"

#include <variant>

#include "Catalogue.h"
#include "CliText.h"
#include "Output.h"
#include "PlanReportFields.h"
#include "classful/SubnetList.h"
#include "classful/SubnetLookup.h"

namespace quorvel::cli {

PlanOrStatus RunPlanner(const Console& console, std::string_view o1, std::string_view o2,
                        std::string_view o3, std::string_view count)
{
    const PlanResult result = PlanSubnets(o1, o2, o3, "0", count);
    if (std::holds_alternative<NoCount>(result))
        return {std::nullopt, UsageError(console, Tr("COUNT is empty"))};
    // A refusal carries a problem code, which CliText turns into the message Refuse writes; the
    // plan stays empty, so the caller returns the status.
    if (const auto* refused = std::get_if<PlanRefusal>(&result))
        return {std::nullopt, Refuse(console, CliText(refused->refusal.problem))};
    return {std::get<SubnetPlan>(result), 0};
}

int PrintReport(const Console& console, const SubnetPlan& plan)
{
    const SubnetList list = SubnetList::FromPlan(plan);
    return Output(console).stream([&](const TextSink& sink) {
        // The subnet lines go in as a callback that writes every subnet, 0 up to size(), into
        // whatever sink WriteReport hands it. The report's own fields and the list then share one
        // stream.
        WriteReport(
            DefaultReportFields(plan),
            [&](const TextSink& lines) { list.writeLines(0, list.size(), lines, kLineEnd); }, sink,
            kLineEnd);
    });
}

int PrintList(const Console& console, const SubnetPlan& plan)
{
    const SubnetList list = SubnetList::FromPlan(plan);
    return Output(console).stream(
        [&](const TextSink& sink) { list.writeLines(0, list.size(), sink, kLineEnd); });
}

int PrintTable(const Console& console, const SubnetPlan& plan, ListFormat format)
{
    // A plan's octets are checked numbers and it keeps two host bits, so it always has a network.
    const PlannedNetwork network = NetworkOf(plan).value();
    return Output(console).stream(
        [&](const TextSink& sink) { WriteSubnetTable(network, format, sink, kLineEnd); });
}

} // namespace quorvel::cli
