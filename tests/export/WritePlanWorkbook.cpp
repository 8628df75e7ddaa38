// Writes a small plan as a workbook to the path given, for the test that reads it back:
// a site with a coloured subnet, a dark one, free space and an IPv6 network whose host count is
// too large for a spreadsheet's numbers.
#include <cstdio>

#include "PlanExport.h"
#include "PlanWorkbook.h"
#include "plan/PlanEdit.h"

using namespace quorvel;

namespace {

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

void Tag(Plan& plan, const char* block, const char* name, std::uint16_t vlan,
         std::optional<std::uint32_t> colour)
{
    BlockTags tags;
    tags.name = name;
    tags.vlan = vlan;
    tags.colour = colour;
    SetBlockTags(plan, plan.findByNetwork(Net(block)), tags);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_plan_workbook FILE.xlsx\n");
        return 2;
    }
    Plan plan;
    AddRoot(plan, Net("192.168.0.0/24"));
    AddRoot(plan, Net("2001:db8::/48"));
    SplitBlockTo(plan, plan.findByNetwork(Net("192.168.0.0/24")), 26);
    Tag(plan, "192.168.0.0/24", "总部", 0, {});
    Tag(plan, "192.168.0.0/26", "办公", 10, 0xFFEE88);
    Tag(plan, "192.168.0.64/26", "机房 & <服务器>", 20, 0x000000);
    if (const auto failure = ExportPlanWorkbook(plan, kNoBlock, argv[1], WritePlanWorkbook)) {
        std::fprintf(stderr, "%s\n", failure->reason.c_str());
        return 1;
    }
    return 0;
}
