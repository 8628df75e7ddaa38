#pragma once

#include <string>
#include <variant>
#include <vector>

#include "plan/Plan.h"

namespace quorvel::test {

inline IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

inline IpAddress Addr(const char* text)
{
    return std::get<IpAddress>(ParseAddress(text));
}

// One block of a small plan written as a table: its network and tags.
struct BlockLine {
    const char* network;
    const char* name = "";
    std::uint16_t vlan = 0;
};

// Makes the block a block of the plan (splitting the leaf that holds it) and gives it its tags;
// a root is added when no root holds it. Blocks listed parents first make groups.
inline BlockId Put(Plan& plan, const IpNetwork& network, BlockTags tags)
{
    BlockId at = plan.overlappingRoot(network);
    if (at == kNoBlock) {
        at = plan.addRoot(network);
    }
    while (plan.network(at).prefix < network.prefix) {
        if (plan.isLeaf(at)) {
            plan.split(at);
        }
        at = Contains(plan.network(plan.child(at, 0)), network.address) ? plan.child(at, 0)
                                                                        : plan.child(at, 1);
    }
    plan.setTags(at, std::move(tags));
    return at;
}

inline Plan Build(std::initializer_list<BlockLine> lines)
{
    Plan plan;
    for (const BlockLine& line : lines) {
        BlockTags tags;
        tags.name = line.name;
        tags.vlan = line.vlan;
        Put(plan, Net(line.network), std::move(tags));
    }
    return plan;
}

inline std::vector<std::string> Texts(const std::vector<IpNetwork>& networks)
{
    std::vector<std::string> texts;
    for (const IpNetwork& network : networks) {
        texts.push_back(FormatNetwork(network));
    }
    return texts;
}

} // namespace quorvel::test
