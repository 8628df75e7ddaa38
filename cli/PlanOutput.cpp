#include "PlanOutput.h"

#include <variant>

#include "Output.h"
#include "SubnetList.h"
#include "SubnetLookup.h"

namespace quorvel::cli {

PlanOrStatus RunPlanner(const Console& console, std::string_view o1, std::string_view o2,
                        std::string_view o3, std::string_view count)
{
    const PlanResult result = PlanSubnets(o1, o2, o3, "0", count);
    if (std::holds_alternative<NoCount>(result))
        return {std::nullopt, UsageError(console, "COUNT is empty / 子网数为空")};
    if (const auto* refused = std::get_if<PlanRefusal>(&result))
        return {std::nullopt, Refuse(console, refused->refusal.message)};
    return {std::get<SubnetPlan>(result), 0};
}

int PrintReport(const Console& console, const SubnetPlan& plan)
{
    Output out(console);
    const SubnetList list = SubnetList::FromPlan(plan);
    WriteReport(
        DefaultReportFields(plan),
        [&](const TextSink& sink) { list.writeLines(0, list.size(), sink, kLineEnd); }, out.sink(),
        kLineEnd);
    return out.finish();
}

int PrintList(const Console& console, const SubnetPlan& plan)
{
    Output out(console);
    const SubnetList list = SubnetList::FromPlan(plan);
    list.writeLines(0, list.size(), out.sink(), kLineEnd);
    return out.finish();
}

int PrintTable(const Console& console, const SubnetPlan& plan, ListFormat format)
{
    Output out(console);
    // A plan's octets are checked numbers and it keeps two host bits, so it always has a network.
    WriteSubnetTable(NetworkOf(plan).value(), format, out.sink(), kLineEnd);
    return out.finish();
}

} // namespace quorvel::cli
