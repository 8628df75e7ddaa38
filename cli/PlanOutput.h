#pragma once

#include <optional>
#include <string_view>

#include "Console.h"
#include "Formats.h"
#include "classful/Planner.h"

namespace quorvel::cli {

// Runs the classful planner as the window's 计算 does (the fourth octet box always holds "0").
// On a refusal the message is already on standard error and the exit status is returned instead.
struct PlanOrStatus {
    std::optional<SubnetPlan> plan;
    int status = 0;
};
PlanOrStatus RunPlanner(const Console& console, std::string_view o1, std::string_view o2,
                        std::string_view o3, std::string_view count);

// The results report (the lines of the saved results file), every subnet listed.
int PrintReport(const Console& console, const SubnetPlan& plan);

// Only the network addresses, one per line.
int PrintList(const Console& console, const SubnetPlan& plan);

// The subnet table as csv or json.
int PrintTable(const Console& console, const SubnetPlan& plan, ListFormat format);

} // namespace quorvel::cli
