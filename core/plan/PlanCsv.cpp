#include "plan/PlanCsv.h"

#include "plan/PlanRows.h"
#include "planning/FieldNames.h"
#include "text/CsvField.h"

namespace quorvel {

void WritePlanCsv(const Plan& plan, BlockId top, const std::function<void(std::string_view)>& line)
{
    std::string out;
    for (std::size_t k = 0; k < fields::kPlanBlock.size(); ++k) {
        if (k > 0) {
            out += ',';
        }
        out += fields::kPlanBlock[k];
    }
    out += "\r\n";
    line(out);
    char buffer[kNetworkRoom];
    ForEachPlanRow(plan, top, [&](const PlanRow& row) {
        out.clear();
        const BlockTags& tags = *row.tags;
        auto address = [&](const IpAddress& at) {
            out += ',';
            out.append(buffer, WriteAddress(at, buffer));
        };
        AppendCsvField(out, row.path);
        out += ',';
        out.append(buffer, WriteNetwork(row.network, buffer));
        out += ',';
        AppendCsvField(out, tags.name);
        out += ',';
        if (tags.vlan != 0) {
            out += std::to_string(tags.vlan);
        }
        address(row.hosts.firstHost); // the gateway
        address(row.hosts.firstHost);
        address(row.hosts.lastHost);
        if (row.hosts.broadcast) {
            address(*row.hosts.broadcast);
        } else {
            out += ',';
        }
        out += ',';
        out.append(buffer, WriteDecimal(row.hosts.hosts, buffer));
        out += ',';
        AppendCsvField(out, tags.note);
        out += ',';
        if (tags.colour) {
            out += ColourText(*tags.colour);
        }
        out += "\r\n";
        line(out);
    });
}

std::string PlanCsvText(const Plan& plan, BlockId top)
{
    std::string text;
    WritePlanCsv(plan, top, [&](std::string_view line) { text += line; });
    return text;
}

} // namespace quorvel
