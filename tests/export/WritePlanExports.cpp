// Writes one of the plan's exports of a table, read by the importer straight into a plan, so
// that the DHCP servers' checkers can read what the exports make of pools and gateways.
// Usage: write_plan_exports TABLE FORMAT (netbox-prefixes, netbox-vlans, phpipam, kea4, kea6,
// dnsmasq).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "plan/PlanExports.h"
#include "plan/PlanImport.h"

int main(int argc, char** argv)
{
    using namespace quorvel;
    if (argc != 3) {
        std::cerr << "usage: write_plan_exports TABLE FORMAT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const ImportResult result = ImportPlan(text.str(), {});
    if (const auto* problem = std::get_if<Problem>(&result)) {
        std::cerr << "refused: code " << static_cast<int>(problem->code) << " line "
                  << problem->line << "\n";
        return 1;
    }
    const Plan& plan = std::get<ImportedPlan>(result).plan;
    const std::string format = argv[2];
    if (format == "netbox-prefixes") {
        std::cout << NetBoxPrefixesCsv(plan, FreeSpaceExport::Omit);
    } else if (format == "netbox-vlans") {
        std::cout << NetBoxVlansCsv(plan);
    } else if (format == "phpipam") {
        std::cout << PhpIpamSubnetsCsv(plan);
    } else if (format == "kea4") {
        std::cout << KeaConfig(plan, Family::V4);
    } else if (format == "kea6") {
        std::cout << KeaConfig(plan, Family::V6);
    } else if (format == "dnsmasq") {
        std::cout << DnsmasqConfig(plan);
    } else {
        std::cerr << "unknown format " << format << "\n";
        return 2;
    }
    return std::cout.good() ? 0 : 1;
}
