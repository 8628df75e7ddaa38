// Finding a subnet by address or number in a plan made from the input: three octet texts, a count
// and the query, one per line. A subnet that is found holds the address asked for, or has the
// number asked for.

#include <variant>

#include "FuzzSupport.h"
#include "SubnetDetailsText.h"
#include "classful/Planner.h"
#include "classful/SubnetList.h"
#include "classful/SubnetLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const auto f = fuzz::Fields(fuzz::AsText(data, size), 5);
    const PlanResult result = PlanSubnets(f[0], f[1], f[2], "0", f[3]);
    const auto* plan = std::get_if<SubnetPlan>(&result);
    const SubnetList list = plan ? SubnetList::FromPlan(*plan) : SubnetList();
    const std::string_view query = f[4];

    const LookupResult found = LookupSubnet(list, query);
    const Problem problem = LookupProblem(found, list);
    FUZZ_CHECK((problem.code == ProblemCode::None) == (found.kind == LookupResult::Kind::Found));
    if (!plan)
        FUZZ_CHECK(found.kind != LookupResult::Kind::Found);
    if (found.kind != LookupResult::Kind::Found)
        return 0;

    FUZZ_CHECK(found.index < list.size());
    const auto details = DetailsOf(list, found.index);
    FUZZ_CHECK(details);
    FUZZ_CHECK(!DetailsText(*details).empty());
    if (const auto address = ParseDottedQuad(query)) {
        FUZZ_CHECK(details->network <= *address && *address <= details->broadcast);
        return 0;
    }
    // Otherwise it was a number counted from 1: the row is that number less one.
    const std::size_t first = query.find_first_not_of(" \t\r\n");
    FUZZ_CHECK(first != std::string_view::npos);
    const std::string_view digits =
        query.substr(first, query.find_last_not_of(" \t\r\n") - first + 1);
    const auto number = ParseNumber(digits);
    FUZZ_CHECK(number && static_cast<std::uint64_t>(*number) == found.index + 1);
    return 0;
}
