#pragma once

#include "classful/Planner.h"
#include "classful/Report.h"

namespace quorvel {

// The report's fields as the main window holds them right after showing this plan: its caption,
// the labels' own captions and the plan's values.
ReportFields DefaultReportFields(const SubnetPlan& plan);

} // namespace quorvel
