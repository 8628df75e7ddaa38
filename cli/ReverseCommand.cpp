// reverse: from an address and its mask back to the number of subnets, then that plan's report.

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "Notation.h"
#include "Output.h"
#include "PlanOutput.h"
#include "classful/MaskTable.h"

namespace quorvel::cli {

namespace {

int Reverse(const CommandLine& line, const Console& console)
{
    const auto& positional = line.operands;
    // The dotted form is one argument (an address with /prefix or /mask) or two (an address and a
    // mask), each looking dotted. Anything else must be exactly eight separate octets.
    const bool dotted = (positional.size() == 1 || positional.size() == 2) &&
                        std::all_of(positional.begin(), positional.end(), LooksDotted);
    if (positional.size() != 8 && !dotted)
        return UsageError(
            console, Tr("reverse takes A1 A2 A3 A4 M1 M2 M3 M4, ADDRESS MASK or ADDRESS/PREFIX"));
    if (const auto tooLong = TooLongArgument(line))
        return Refuse(console, *tooLong);
    ReverseInput in;
    if (dotted) {
        // The flag tells ReadAddress whether the address is the only argument.
        const auto address = ReadAddress(positional[0], positional.size() == 1);
        if (const auto* refusal = std::get_if<std::string>(&address))
            return Refuse(console, *refusal);
        in.address = std::get<AddressAndMask>(address).address;
        in.mask = std::get<AddressAndMask>(address).mask;
        // A separate mask argument replaces the mask taken from the address.
        if (positional.size() == 2) {
            const auto mask = ReadMask(positional[1]);
            if (const auto* refusal = std::get_if<std::string>(&mask))
                return Refuse(console, *refusal);
            in.mask = std::get<Octets>(mask);
        } else if (!std::get<AddressAndMask>(address).hasMask) {
            // The mask boxes left empty: the window's own answer.
            return Refuse(console, CliText({ProblemCode::ReverseIncomplete}));
        }
    } else {
        // With eight operands, the first four are the address octets and the last four are the
        // mask octets.
        const std::span<const std::string_view> all(positional);
        in = ReverseInput{Four(all.first(4)), Four(all.subspan(4))};
    }
    // The fourth address octet is never used, as in the window, which sets its box to 0.
    in.address[3].assign(1, '0'); // not = "0": GCC 12 warns falsely (-Wrestrict) on that
    // CountFromMask works the mask back to a number of subnets, or refuses it with a problem code.
    const auto counted = CountFromMask(in);
    if (const auto* refused = std::get_if<Refusal>(&counted))
        return Refuse(console, CliText(refused->problem));
    // The count is passed as decimal text because RunPlanner takes the same strings the window's
    // boxes would hold.
    const std::string count = std::to_string(std::get<std::uint32_t>(counted));
    const PlanOrStatus planned =
        RunPlanner(console, in.address[0], in.address[1], in.address[2], count);
    // The planner has already written its refusal, so only its status is returned here.
    if (!planned.plan)
        return planned.status;
    return PrintReport(console, *planned.plan);
}

constexpr std::array<std::string_view, 2> kSynopsis{
    "reverse A1 A2 A3 A4 M1 M2 M3 M4",
    "reverse A.B.C.D M.M.M.M | reverse A.B.C.D/PREFIX | reverse A.B.C.D/M.M.M.M"};

} // namespace

extern const Command kReverseCommand{
    "reverse",
    kSynopsis,
    TrNoop("Works back from an address and its mask to the number of subnets, then prints the\n"
           "report of that plan. The fourth address octet is not used and may be given as \"\".\n"
           "Also written 192.168.1.77 255.255.255.192 or 192.168.1.77/26."),
    {},
    nullptr,
    Reverse};

} // namespace quorvel::cli
