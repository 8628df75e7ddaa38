// The planner and its listing on any three octet texts and count text (one per line of the input).
// The planned count is the smallest power of two not below the request, the mask matches the bits,
// and every listed subnet lies in the planned network, in order, at its own row.

#include <algorithm>
#include <bit>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "classful/MaskTable.h"
#include "classful/Planner.h"
#include "classful/SubnetList.h"
#include "classful/SubnetLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const auto f = fuzz::Fields(fuzz::AsText(data, size), 4);
    const PlanResult result = PlanSubnets(f[0], f[1], f[2], "0", f[3]);

    if (std::holds_alternative<NoCount>(result)) {
        FUZZ_CHECK(f[3].empty());
        return 0;
    }
    if (const auto* refusal = std::get_if<PlanRefusal>(&result)) {
        FUZZ_CHECK(refusal->refusal.problem.code != ProblemCode::None);
        return 0;
    }
    const SubnetPlan& plan = std::get<SubnetPlan>(result);
    const auto requested = static_cast<std::uint64_t>(plan.countValue);
    FUZZ_CHECK(requested >= 1);
    FUZZ_CHECK(plan.subnetCount == std::bit_ceil(requested));
    FUZZ_CHECK(plan.subnetCount == std::uint32_t{1} << plan.subnetBits);
    FUZZ_CHECK(plan.hostBits == plan.classHostBits - plan.subnetBits && plan.hostBits >= 2);
    FUZZ_CHECK(plan.hostsPerSubnet == (std::uint32_t{1} << plan.hostBits) - 2);
    const auto mask = ParseDottedQuad(plan.mask);
    FUZZ_CHECK(mask);
    FUZZ_CHECK(MaskBits(*mask >> 24, *mask >> 16 & 255, *mask >> 8 & 255, *mask & 255) ==
               32 - plan.hostBits);

    const SubnetList list = SubnetList::FromPlan(plan);
    FUZZ_CHECK(list.size() == plan.subnetCount);
    const auto network = NetworkOf(list);
    FUZZ_CHECK(network);
    const std::uint32_t classMask = ~std::uint32_t{0} << plan.classHostBits;

    // Both ends, and a handful of rows picked by the input so every row can be reached.
    std::size_t rows[] = {0, list.size() - 1, size % list.size(), requested % list.size(),
                          (requested * 2654435761u) % list.size()};
    for (const std::size_t row : rows) {
        const auto details = DetailsOf(list, row);
        FUZZ_CHECK(details);
        FUZZ_CHECK((details->network & classMask) == network->base);
        FUZZ_CHECK(details->network == network->base + row * network->blockSize());
        FUZZ_CHECK(ContainingSubnet(*network, details->network) == row);
        FUZZ_CHECK(ContainingSubnet(*network, details->broadcast) == row);
        // The list line repeats the octets as typed; read as decimal it is the same address.
        const std::string line = list.line(row);
        FUZZ_CHECK(line.rfind(std::string(f[0]) + '.', 0) == 0);
        if (const auto listed = ParseDottedQuad(line))
            FUZZ_CHECK(*listed == details->network);
    }
    FUZZ_CHECK(!DetailsOf(list, list.size()));

    // A short list is written whole: one line per subnet, each ending in CR LF.
    if (list.size() <= 1024) {
        std::size_t bytes = 0;
        std::size_t lineEnds = 0;
        list.writeText([&](std::string_view chunk) {
            bytes += chunk.size();
            lineEnds += static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), '\n'));
        });
        FUZZ_CHECK(bytes == list.textSize());
        FUZZ_CHECK(lineEnds == list.size());
    }
    return 0;
}
