// The address-set readers on any list: each line a network, an address, a range or a registry
// record. The lines up to one that reads "--" make the first set, the rest the second. Every
// line is read or refused with its words; the minimal CIDR list of every set, and of every
// operation between the two, holds exactly the set in aligned, ascending, disjoint blocks of
// which no two are the halves of one block; and the operations agree with each other.

#include <string>
#include <variant>
#include <vector>

#include "CliText.h"
#include "FuzzSupport.h"
#include "WindowText.h"
#include "sets/AddressSet.h"
#include "sets/SetLines.h"
#include "text/LineSplitter.h"

namespace {

using namespace quorvel;

int Bits(Family family)
{
    return family == Family::V4 ? 32 : 128;
}

uint128 BlockSize(const IpNetwork& network)
{
    const int hostBits = Bits(network.address.family) - network.prefix;
    return hostBits >= 128 ? uint128{0} : uint128{1} << hostBits; // 0: the whole IPv6 space
}

void CheckMinimalCover(const AddressSet& set)
{
    const std::vector<IpNetwork> blocks = Networks(set);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const IpNetwork& block = blocks[k];
        FUZZ_CHECK(block.address.family == set.family());
        FUZZ_CHECK(block.prefix >= 0 && block.prefix <= Bits(set.family()));
        const uint128 size = BlockSize(block);
        FUZZ_CHECK(size == 0 || block.address.value % size == 0);
        if (k == 0)
            continue;
        const IpNetwork& before = blocks[k - 1];
        const uint128 beforeLast = LastAddress(before).value;
        FUZZ_CHECK(beforeLast < block.address.value);
        // Two halves of one block side by side would be one block in a minimal list.
        if (before.prefix == block.prefix && beforeLast + 1 == block.address.value) {
            const uint128 parentSize = size * 2; // 0 when the parent is the whole IPv6 space
            FUZZ_CHECK(parentSize == 0 ? before.address.value != 0
                                       : before.address.value % parentSize != 0);
        }
    }
    FUZZ_CHECK(AddressSet::FromNetworks(set.family(), blocks) == set);
}

void CheckFamily(const AddressSet& a, const AddressSet& b)
{
    const AddressSet both = Union(a, b);
    const AddressSet common = Intersection(a, b);
    const AddressSet onlyA = Difference(a, b);
    for (const AddressSet* set : {&a, &b, &both, &common, &onlyA})
        CheckMinimalCover(*set);
    FUZZ_CHECK(Intersection(onlyA, b).empty());
    FUZZ_CHECK(Union(onlyA, common) == a);
    FUZZ_CHECK(Difference(a, both).empty() && Difference(b, both).empty());
    FUZZ_CHECK(Intersection(b, a) == common);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<AddressRange> ranges[2][2]; // [set][family]
    int set = 0;
    ForEachLine(fuzz::AsText(data, size), [&](std::string_view line, std::size_t number) {
        if (line == "--") {
            set = 1;
            return true;
        }
        const auto read = ReadSetLine(line);
        if (!read)
            return true;
        if (const auto* problem = std::get_if<Problem>(&*read)) {
            Problem numbered = *problem;
            numbered.line = number;
            FUZZ_CHECK(WindowText(numbered).starts_with("第 " + std::to_string(number) + " 行："));
            FUZZ_CHECK(CliText(numbered).starts_with("line " + std::to_string(number) + ": "));
            return true;
        }
        const SetLine& setLine = std::get<SetLine>(*read);
        FUZZ_CHECK(setLine.range.first <= setLine.range.last);
        FUZZ_CHECK(setLine.family == Family::V6 || setLine.range.last <= 0xFFFFFFFFu);
        ranges[set][setLine.family == Family::V6].push_back(setLine.range);
        return true;
    });
    for (int family = 0; family < 2; ++family) {
        const Family f = family ? Family::V6 : Family::V4;
        CheckFamily(AddressSet::FromRanges(f, ranges[0][family]),
                    AddressSet::FromRanges(f, ranges[1][family]));
    }
    return 0;
}
