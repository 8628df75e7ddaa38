/*
 * Builds the report's fields from a plan, pairing each label caption from Messages.h with the plan
 * value it captions, numbers written as decimal text.
 */
#include "PlanReportFields.h"

#include "Messages.h"

namespace quorvel {

ReportFields DefaultReportFields(const SubnetPlan& plan)
{
    ReportFields f;
    f.title = msg::MainCaption;
    f.address = plan.address;
    f.isCaption = msg::LabelIs;
    // The class is a single letter, so 'C' becomes the one-character string "C".
    f.addressClass = std::string(1, plan.classLetter);
    f.classCaption = msg::LabelClassAddress;
    f.countWantedCaption = msg::LabelCountWanted;
    f.countWanted = plan.countText;
    f.maskCaption = msg::LabelMask;
    f.mask = plan.mask;
    f.mostHostsCaption = msg::LabelMostHosts;
    f.mostHosts = std::to_string(plan.hostsPerSubnet);
    f.subnetBitsCaption = msg::LabelSubnetBits;
    f.subnetBits = std::to_string(plan.subnetBits);
    f.subnetCountCaption = msg::LabelRealCount;
    f.subnetCount = std::to_string(plan.subnetCount);
    f.hostBitsCaption = msg::LabelHostBits;
    f.hostBits = std::to_string(plan.hostBits);
    // Both the most-hosts and the hosts-each fields show hostsPerSubnet, so the two always agree.
    f.hostsEachCaption = msg::LabelHostsEach;
    f.hostsEach = std::to_string(plan.hostsPerSubnet);
    return f;
}

} // namespace quorvel
