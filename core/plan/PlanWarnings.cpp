/*
 * Walks each root's block tree depth first with an explicit stack and checks each block as it is
 * popped, so warnings come out in address order. Each stack entry pairs a block with the nearest
 * root or group above it. That id selects the Scope whose maps remember the first network seen for
 * each name and for each VLAN id. A later block in the same scope with that name, or with that
 * VLAN id under another name, is reported against the first one.
 */
#include "plan/PlanWarnings.h"

#include "plan/BlockMembers.h"

#include <map>
#include <string>
#include <unordered_map>

#include "address/Nibbles.h"

namespace quorvel {

namespace {

// What one root or group has seen of its blocks so far.
struct Scope {
    std::unordered_map<std::string, IpNetwork> names;
    std::unordered_map<std::uint16_t, std::pair<IpNetwork, std::string>> vlans;
};

} // namespace

std::vector<PlanWarning> FindPlanWarnings(const Plan& plan)
{
    std::vector<PlanWarning> warnings;
    std::map<BlockId, Scope> scopes;
    for (const BlockId root : plan.roots()) {
        // Every scope id used below belongs to this root's tree, so the maps left from earlier
        // roots are no longer needed.
        scopes.clear();
        // Each block with the nearest root or group above it.
        std::vector<std::pair<BlockId, BlockId>> stack{{root, kNoBlock}};
        while (!stack.empty()) {
            const auto [id, scopeId] = stack.back();
            stack.pop_back();
            const IpNetwork network = plan.network(id);
            const BlockTags& tags = plan.tags(id);
            const bool v6 = network.address.family == Family::V6;
            const std::string text = FormatNetwork(network);
            auto warn = [&](ProblemCode code, std::initializer_list<std::string> values) {
                warnings.push_back({network, Problem(code, values)});
            };
            // A named IPv6 leaf must be a /64 or a /127: 2001:db8::/56 warns, 2001:db8::/127 does
            // not.
            if (v6 && plan.isLeaf(id) && !tags.name.empty() && network.prefix != 64 &&
                network.prefix != 127) {
                warn(ProblemCode::WarnIpv6NotSlash64, {text});
            }
            if (v6 && plan.isGroup(id) && !OnNibble(network.prefix)) {
                warn(ProblemCode::WarnIpv6GroupOffNibble, {text});
            }
            if (tags.dhcp) {
                const IpAddress gateway = GatewayOf(tags, network);
                const auto pool = PoolRange(tags, network);
                if (pool && pool->first.value <= gateway.value &&
                    gateway.value <= pool->second.value) {
                    warn(ProblemCode::WarnDhcpHoldsGateway,
                         {text, FormatAddress(gateway), FormatAddress(pool->first),
                          FormatAddress(pool->second)});
                }
            }
            if (scopeId != kNoBlock) {
                Scope& scope = scopes[scopeId];
                if (!tags.name.empty()) {
                    const auto [seen, added] = scope.names.try_emplace(tags.name, network);
                    if (!added) {
                        warn(ProblemCode::WarnNameTwice,
                             {tags.name, text, FormatNetwork(seen->second)});
                    }
                }
                if (tags.vlan != 0) {
                    const auto [seen, added] =
                        scope.vlans.try_emplace(tags.vlan, network, tags.name);
                    // A VLAN id repeated under the same name is not reported, and try_emplace
                    // leaves the first block's entry in place either way.
                    if (!added && seen->second.second != tags.name) {
                        warn(ProblemCode::WarnVlanTwoNames,
                             {std::to_string(tags.vlan), text, tags.name,
                              FormatNetwork(seen->second.first), seen->second.second});
                    }
                }
            }
            if (!plan.isLeaf(id)) {
                // The root or a group opens a new scope for its children, while an untagged block
                // in between passes its own scope on. A group is itself checked in the scope above
                // it.
                const BlockId inner = id == root || plan.isGroup(id) ? id : scopeId;
                // Child 1 is pushed first so that child 0, the lower half, is popped and visited
                // first.
                stack.push_back({plan.child(id, 1), inner});
                stack.push_back({plan.child(id, 0), inner});
            }
        }
    }
    return warnings;
}

} // namespace quorvel
