// plan and list: the same planner, then the report, the bare list or the subnet table.

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "Commands.h"
#include "FormatOption.h"
#include "Notation.h"
#include "Output.h"
#include "PlanOutput.h"

namespace quorvel::cli {

namespace {

// Shared by plan and list: report only picks the wording of the usage error and the text output;
// the checks, the reading of the network and the planner run the same for both.
int PlanOrList(const CommandLine& line, const Console& console, bool report)
{
    const ListFormat format = FormatOf(line);
    const auto& positional = line.operands;
    // The dotted form is taken only with exactly two operands whose first has a dot: "plan
    // 192.168.1 4" is dotted, "plan 192 168 1 4" goes the four-operand way, and any other count is
    // a usage error.
    const bool dotted = positional.size() == 2 && LooksDotted(positional[0]);
    if (positional.size() != 4 && !dotted)
        return UsageError(console, report ? Tr("plan takes O1 O2 O3 COUNT or NETWORK COUNT")
                                          : Tr("list takes O1 O2 O3 COUNT or NETWORK COUNT"));
    if (const auto tooLong = TooLongArgument(line))
        return Refuse(console, *tooLong);
    Octets octets;
    // A dotted network that ReadNetwork refuses, such as one whose fourth octet is not 0, gets
    // status 1 as a refusal, not a usage error.
    if (dotted) {
        const auto network = ReadNetwork(positional[0]);
        if (const auto* refusal = std::get_if<std::string>(&network))
            return Refuse(console, *refusal);
        octets = std::get<Octets>(network);
    } else {
        // The fourth octet stays empty; only the first three reach the planner.
        octets = {
            std::string(positional[0]), std::string(positional[1]), std::string(positional[2]), {}};
    }
    // COUNT is the last operand in both forms, so back() serves for either.
    const PlanOrStatus planned =
        RunPlanner(console, octets[0], octets[1], octets[2], positional.back());
    // Without a plan the planner has already said why, and its status is returned unchanged.
    if (!planned.plan)
        return planned.status;
    // csv and json print the same subnet table for plan and list; only text output tells the two
    // commands apart.
    if (format != ListFormat::Text)
        return PrintTable(console, *planned.plan, format);
    return report ? PrintReport(console, *planned.plan) : PrintList(console, *planned.plan);
}

int Plan(const CommandLine& line, const Console& console)
{
    return PlanOrList(line, console, true);
}

int List(const CommandLine& line, const Console& console)
{
    return PlanOrList(line, console, false);
}

constexpr std::array kOptions{kFormatOption};

constexpr const char* kTableFormats = TrNoop(
    "text, the default, prints as described above. csv and json print the same subnet table\n"
    "for plan and list, one record per subnet: number (counted from 1), network, prefix\n"
    "(prefix length), first_host and last_host (the first and last usable host) and\n"
    "broadcast. Addresses are numeric: an octet typed as 010 is written 10. csv follows\n"
    "RFC 4180: a header line, and CR LF after every line. json is one array with one object\n"
    "per subnet. The plan's summary is only in the text report.");

constexpr std::array<std::string_view, 2> kPlanSynopsis{
    "plan O1 O2 O3 COUNT [--format text|csv|json]",
    "plan A.B.C COUNT | plan A.B.C.0 COUNT [--format text|csv|json]"};

constexpr std::array<std::string_view, 2> kListSynopsis{
    "list O1 O2 O3 COUNT [--format text|csv|json]",
    "list A.B.C COUNT | list A.B.C.0 COUNT [--format text|csv|json]"};

} // namespace

extern const Command kPlanCommand{
    "plan",
    kPlanSynopsis,
    TrNoop("Plans COUNT subnets of the classful network O1.O2.O3 and prints the results report\n"
           "(the lines of the saved results file), listing every subnet without asking. The\n"
           "network may also be written 192.168.1 or 192.168.1.0 (the fourth octet must be 0)."),
    kOptions,
    kTableFormats,
    Plan};

extern const Command kListCommand{
    "list",   kListSynopsis, TrNoop("Prints only the subnet list, one network address per line."),
    kOptions, kTableFormats, List};

} // namespace quorvel::cli
