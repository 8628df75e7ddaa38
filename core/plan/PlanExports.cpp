/*
 * Turns a plan into import files for IP address managers and configurations for DHCP servers. The
 * three CSV exports walk the plan's rows with ForEachPlanRow and write each one through Line;
 * whether a row appears, and with what status, depends on whether it is a root, a group, allocated
 * or free. The DHCP exports share PoolBlocks, which gathers every block with the dhcp flag and a
 * pool range, root by root in visit order. Kea gives each gathered block a number from SubnetId,
 * and dnsmasq a tag from DnsmasqTag. Each result is built from the plan alone.
 */
#include "plan/PlanExports.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "plan/BlockMembers.h"
#include "plan/PlanRows.h"
#include "text/CsvField.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

// NetBox's and phpIPAM's word for the block's status; a named leaf without one is active.
std::string_view ExportedStatus(BlockStatus status)
{
    // Only None is mapped here; every other status is written with the word StatusWord gives it.
    return status == BlockStatus::None ? std::string_view("active") : StatusWord(status);
}

// One CSV record: the fields are joined by commas, each escaped by AppendCsvField, and the record
// ends with CR LF.
void Line(std::string& out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

std::string VlanText(std::uint16_t vlan)
{
    // VLAN 0 means the block has none, so its cell is left empty.
    return vlan == 0 ? std::string() : std::to_string(vlan);
}

// The first `limit` code points of a UTF-8 text.
std::string_view CodePoints(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a byte that starts a code point counts. count is compared before it is raised, so
        // the cut falls before the start of code point number limit + 1. For "héllo" with limit 2,
        // the 'l' at byte 3 meets count == 2, and "hé" is returned. A shorter text comes back
        // whole.
        if (!IsContinuationByte(text[at]) && count++ == limit) {
            return text.substr(0, at);
        }
    }
    return text;
}

// A block with a pool, as the DHCP exports see it.
struct PoolBlock {
    IpNetwork network;
    // Points at the plan's own tags through the reference plan.tags returns.
    const BlockTags* tags;
    std::pair<IpAddress, IpAddress> pool;
    IpAddress gateway;
};

std::vector<PoolBlock> PoolBlocks(const Plan& plan, std::optional<Family> family)
{
    std::vector<PoolBlock> blocks;
    for (const BlockId root : plan.roots()) {
        // The family is tested on each root, and the root's whole tree is then taken or skipped.
        if (family && plan.network(root).address.family != *family) {
            continue;
        }
        plan.visit(root, [&](BlockId id) {
            const BlockTags& tags = plan.tags(id);
            if (!tags.dhcp) {
                return;
            }
            const IpNetwork network = plan.network(id);
            // A block with the dhcp flag but no pool range from PoolRange is left out of every
            // DHCP export.
            if (const auto pool = PoolRange(tags, network)) {
                blocks.push_back({network, &tags, *pool, GatewayOf(tags, network)});
            }
        });
    }
    return blocks;
}

// Kea's subnet ids run from 1 to 2^32 - 2. One made from the network alone stays with the
// subnet across edits of the plan; the rare clash moves on to the next free number.
std::uint32_t SubnetId(const IpNetwork& network, std::set<std::uint32_t>& used)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : FormatNetwork(network)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // hash % 0xFFFFFFFE lies in 0 to 2^32 - 3, so adding 1 keeps the id in Kea's range of 1 to
    // 2^32 - 2.
    std::uint32_t id = hash % 0xFFFFFFFEu + 1;
    // On a clash the id steps up by one. From the top value 0xFFFFFFFE it wraps to 1. Clashes are
    // settled in PoolBlocks order, so it is the later block that moves.
    while (!used.insert(id).second) {
        id = id % 0xFFFFFFFEu + 1;
    }
    return id;
}

// A dnsmasq tag: the name's letters, digits, '-' and '_', then the network with its
// punctuation made dashes, so that two blocks of one name still get two tags.
std::string DnsmasqTag(const PoolBlock& block)
{
    std::string tag;
    for (const char c : block.tags->name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') {
            // std::isalnum may accept bytes above 0x7F in some locales, so only ASCII is kept
            // here, and the name part stops at 32 characters.
            if (static_cast<unsigned char>(c) < 0x80 && tag.size() < 32) {
                tag += c;
            }
        }
    }
    tag += tag.empty() ? "net-" : "-";
    for (const char c : FormatNetwork(block.network)) {
        tag += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '-';
    }
    return tag;
}

// A name in a configuration comment: one line, whatever the name holds.
std::string CommentText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Control characters and DEL become spaces, so a newline in a name cannot end the comment
        // and start a directive line.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return out;
}

} // namespace

std::string NetBoxPrefixesCsv(const Plan& plan, FreeSpaceExport freeSpace)
{
    std::string out;
    Line(out, {"prefix", "status", "vlan", "description", "comments"});
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        const BlockTags& tags = *row.tags;
        std::string_view status;
        // Roots and groups are containers. An allocated row, or any row carrying a status, keeps
        // that status. A free row without one is written as reserved or skipped, as freeSpace
        // says.
        if (plan.parent(row.id) == kNoBlock || row.kind == RowKind::Group) {
            status = "container";
        } else if (row.kind == RowKind::Allocated || tags.status != BlockStatus::None) {
            status = ExportedStatus(tags.status);
        } else if (freeSpace == FreeSpaceExport::Reserved) {
            status = "reserved";
        } else {
            return;
        }
        Line(out, {FormatNetwork(row.network), status, VlanText(tags.vlan), tags.name, tags.note});
    });
    return out;
}

std::string NetBoxVlansCsv(const Plan& plan)
{
    // NetBox limits a VLAN's name to 64 characters and its description to 200.
    constexpr std::size_t kNameLimit = 64;
    constexpr std::size_t kDescriptionLimit = 200;
    struct Vlan {
        std::string name;
        std::string description;
    };
    std::map<std::uint16_t, std::vector<Vlan>> vlans;
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        const BlockTags& tags = *row.tags;
        if (tags.vlan == 0) {
            return;
        }
        // An unnamed block goes under "VLAN <id>". Blocks with one VLAN id but different names
        // each give a row of their own.
        const std::string name = tags.name.empty() ? "VLAN " + std::to_string(tags.vlan)
                                                   : std::string(CodePoints(tags.name, kNameLimit));
        std::vector<Vlan>& named = vlans[tags.vlan];
        auto found = std::find_if(named.begin(), named.end(),
                                  [&](const Vlan& vlan) { return vlan.name == name; });
        if (found == named.end()) {
            named.push_back({name, {}});
            found = named.end() - 1;
        }
        const std::string network = FormatNetwork(row.network);
        const std::size_t room = found->description.empty() ? network.size() : network.size() + 2;
        if (found->description.size() + room <= kDescriptionLimit) {
            found->description += found->description.empty() ? network : ", " + network;
        }
    });
    std::string out;
    Line(out, {"vid", "name", "status", "description"});
    for (const auto& [vid, named] : vlans) {
        for (const Vlan& vlan : named) {
            Line(out, {std::to_string(vid), vlan.name, "active", vlan.description});
        }
    }
    return out;
}

std::string PhpIpamSubnetsCsv(const Plan& plan)
{
    std::string out;
    Line(out, {"section", "subnet", "mask", "description", "vlan"});
    std::string section;
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        const BlockTags& tags = *row.tags;
        // section holds the name of the last root row seen; an unnamed root is shown by its
        // network. Root rows are always written.
        if (plan.parent(row.id) == kNoBlock) {
            section = tags.name.empty() ? FormatNetwork(row.network) : tags.name;
        } else if (row.kind == RowKind::Free && tags.empty()) {
            return;
        }
        Line(out, {section, FormatAddress(row.network.address), std::to_string(row.network.prefix),
                   tags.name, VlanText(tags.vlan)});
    });
    return out;
}

std::string KeaConfig(const Plan& plan, Family family)
{
    using Json = nlohmann::ordered_json;
    const bool v4 = family == Family::V4;
    Json subnets = Json::array();
    // Shared by all subnets of one configuration, so that no two of them get the same id.
    std::set<std::uint32_t> used;
    for (const PoolBlock& block : PoolBlocks(plan, family)) {
        Json subnet;
        subnet["id"] = SubnetId(block.network, used);
        subnet["subnet"] = FormatNetwork(block.network);
        subnet["pools"] = Json::array(
            {{{"pool", FormatAddress(block.pool.first) + " - " + FormatAddress(block.pool.second)}}});
        if (v4) {
            subnet["option-data"] =
                Json::array({{{"name", "routers"}, {"data", FormatAddress(block.gateway)}}});
        }
        Json context;
        if (!block.tags->name.empty()) {
            context["name"] = block.tags->name;
        }
        if (!block.tags->note.empty()) {
            context["note"] = block.tags->note;
        }
        if (block.tags->vlan != 0) {
            context["vlan"] = block.tags->vlan;
        }
        if (!context.empty()) {
            subnet["user-context"] = std::move(context);
        }
        subnets.push_back(std::move(subnet));
    }
    Json server;
    // No interface is named: the operator chooses them. Leases kept in memory only, so that
    // checking the file writes nothing.
    server["interfaces-config"] = {{"interfaces", Json::array()}};
    server["lease-database"] = {{"type", "memfile"}, {"persist", false}};
    server["valid-lifetime"] = 43200;
    if (!v4) {
        server["preferred-lifetime"] = 21600;
    }
    server[v4 ? "subnet4" : "subnet6"] = std::move(subnets);
    Json config;
    config[v4 ? "Dhcp4" : "Dhcp6"] = std::move(server);
    // The replace handler writes invalid UTF-8 in a name or note as U+FFFD instead of throwing.
    return config.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string DnsmasqConfig(const Plan& plan)
{
    std::string out;
    for (const PoolBlock& block : PoolBlocks(plan, std::nullopt)) {
        const std::string tag = DnsmasqTag(block);
        out += "# " + CommentText(block.tags->name.empty()
                                      ? FormatNetwork(block.network)
                                      : block.tags->name + " " + FormatNetwork(block.network));
        out += '\n';
        // An IPv4 range carries the tag that the router option below refers to. The IPv6 line
        // carries neither a tag nor a router.
        if (block.network.address.family == Family::V4) {
            out += "dhcp-range=set:" + tag + "," + FormatAddress(block.pool.first) + "," +
                   FormatAddress(block.pool.second) + "," +
                   FormatMask(Netmask(Family::V4, block.network.prefix)) + ",12h\n";
            out +=
                "dhcp-option=tag:" + tag + ",option:router," + FormatAddress(block.gateway) + "\n";
        } else {
            // dnsmasq takes no IPv6 prefix shorter than a /64, the size of one link.
            out += "dhcp-range=" + FormatAddress(block.pool.first) + "," +
                   FormatAddress(block.pool.second) + "," +
                   std::to_string(std::max(block.network.prefix, 64)) + ",12h\n";
        }
    }
    return out;
}

std::size_t DhcpPoolCount(const Plan& plan, std::optional<Family> family)
{
    // Builds the same list the DHCP exports write, so the count always matches what they output.
    return PoolBlocks(plan, family).size();
}

} // namespace quorvel
