#include "plan/PlanFile.h"

#include <nlohmann/json.hpp>

#include "plan/PlanEdit.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

using nlohmann::json;

void AppendString(std::string& out, const std::string& text)
{
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void AppendColour(std::string& out, std::uint32_t colour)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\"#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        out += kHex[(colour >> shift) & 0xF];
    }
    out += '"';
}

// The members of a block's object after its network, in a fixed order, each after `separator`.
void AppendTags(std::string& out, const BlockTags& tags, std::string_view separator)
{
    if (!tags.name.empty()) {
        out += separator;
        out += "\"name\": ";
        AppendString(out, tags.name);
    }
    if (tags.vlan != 0) {
        out += separator;
        out += "\"vlan\": " + std::to_string(tags.vlan);
    }
    if (tags.colour) {
        out += separator;
        out += "\"colour\": ";
        AppendColour(out, *tags.colour);
    }
    if (!tags.note.empty()) {
        out += separator;
        out += "\"note\": ";
        AppendString(out, tags.note);
    }
}

Problem Invalid(const std::string& path, const json& value)
{
    return Problem(ProblemCode::PlanFileFieldInvalid,
                   {path, value.dump(-1, ' ', false, json::error_handler_t::replace)});
}

std::variant<IpNetwork, Problem> ReadNetworkField(const json& object, const std::string& path)
{
    const auto it = object.find("network");
    if (it == object.end() || !it->is_string()) {
        return Invalid(path + "/network", it == object.end() ? json() : *it);
    }
    const auto parsed = ParseNetwork(it->get_ref<const std::string&>());
    const auto* in = std::get_if<AddressInNetwork>(&parsed);
    // A block is written by its first address: a host address with a prefix is a typo.
    if (in == nullptr || in->address != in->network.address) {
        return Invalid(path + "/network", *it);
    }
    return in->network;
}

std::variant<BlockTags, Problem> ReadTags(const json& object, const std::string& path)
{
    BlockTags tags;
    if (const auto it = object.find("name"); it != object.end()) {
        if (!it->is_string() ||
            CodePointCount(it->get_ref<const std::string&>()) > kMaxNameLength) {
            return Invalid(path + "/name", *it);
        }
        tags.name = it->get<std::string>();
    }
    if (const auto it = object.find("note"); it != object.end()) {
        if (!it->is_string() ||
            CodePointCount(it->get_ref<const std::string&>()) > kMaxNoteLength) {
            return Invalid(path + "/note", *it);
        }
        tags.note = it->get<std::string>();
    }
    if (const auto it = object.find("vlan"); it != object.end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 ||
            it->get<std::int64_t>() > 4094) {
            return Invalid(path + "/vlan", *it);
        }
        tags.vlan = static_cast<std::uint16_t>(it->get<std::int64_t>());
    }
    if (const auto it = object.find("colour"); it != object.end()) {
        const std::string* text = it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
        if (text == nullptr || text->size() != 7 || (*text)[0] != '#' ||
            text->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            return Invalid(path + "/colour", *it);
        }
        tags.colour = static_cast<std::uint32_t>(std::stoul(text->substr(1), nullptr, 16));
    }
    return tags;
}

bool Before(const IpNetwork& a, const IpNetwork& b)
{
    return a.address.value < b.address.value ||
           (a.address.value == b.address.value && a.prefix < b.prefix);
}

std::optional<Problem> ReadRoot(Plan& plan, const json& root, const std::string& path)
{
    if (!root.is_object()) {
        return Invalid(path, root);
    }
    auto network = ReadNetworkField(root, path);
    if (auto* problem = std::get_if<Problem>(&network)) {
        return *problem;
    }
    const IpNetwork rootNetwork = std::get<IpNetwork>(network);
    if (plan.overlappingRoot(rootNetwork) != kNoBlock) {
        return Invalid(path + "/network", root["network"]);
    }
    auto tags = ReadTags(root, path);
    if (auto* problem = std::get_if<Problem>(&tags)) {
        return *problem;
    }
    const BlockId rootId = plan.addRoot(rootNetwork);
    plan.setTags(rootId, std::get<BlockTags>(std::move(tags)));

    const auto blocks = root.find("blocks");
    if (blocks == root.end()) {
        return std::nullopt;
    }
    if (!blocks->is_array()) {
        return Invalid(path + "/blocks", *blocks);
    }
    // Blocks the file names; a leaf it does not name would be a hole in the partition.
    std::vector<bool> named(1, false);
    auto markNamed = [&](BlockId id) {
        if (named.size() <= id) {
            named.resize(id + 1, false);
        }
        named[id] = true;
    };
    std::optional<IpNetwork> previous;
    for (std::size_t i = 0; i < blocks->size(); ++i) {
        const std::string blockPath = path + "/blocks/" + std::to_string(i);
        const json& block = (*blocks)[i];
        if (!block.is_object()) {
            return Invalid(blockPath, block);
        }
        auto read = ReadNetworkField(block, blockPath);
        if (auto* problem = std::get_if<Problem>(&read)) {
            return *problem;
        }
        const IpNetwork at = std::get<IpNetwork>(read);
        if (at.address.family != rootNetwork.address.family || at.prefix <= rootNetwork.prefix ||
            !Contains(rootNetwork, at.address)) {
            return Problem(ProblemCode::PlanFileBlockOutside,
                           {blockPath, FormatNetwork(at), FormatNetwork(rootNetwork)});
        }
        if (previous && !Before(*previous, at)) {
            return Problem(ProblemCode::PlanFileBlockOutOfOrder, {blockPath, FormatNetwork(at)});
        }
        previous = at;
        auto blockTags = ReadTags(block, blockPath);
        if (auto* problem = std::get_if<Problem>(&blockTags)) {
            return *problem;
        }
        BlockId id = rootId;
        while (plan.network(id).prefix < at.prefix) {
            if (plan.isLeaf(id)) {
                plan.split(id);
            }
            id = Contains(plan.network(plan.child(id, 0)), at.address) ? plan.child(id, 0)
                                                                       : plan.child(id, 1);
        }
        markNamed(id);
        plan.setTags(id, std::get<BlockTags>(std::move(blockTags)));
    }
    std::optional<IpNetwork> gap;
    plan.visit(rootId, [&](BlockId id) {
        if (!gap && id != rootId && plan.isLeaf(id) && (id >= named.size() || !named[id])) {
            gap = plan.network(id);
        }
    });
    if (gap) {
        return Problem(ProblemCode::PlanFileGap, {path + "/blocks", FormatAddress(gap->address)});
    }
    return std::nullopt;
}

} // namespace

std::string WritePlan(const Plan& plan)
{
    std::string out;
    out.reserve(64 + plan.blockCount() * 40);
    out += "{\n  \"format\": \"";
    out += kPlanFormat;
    out += "\",\n  \"version\": " + std::to_string(kPlanVersion) + ",\n  \"roots\": [";
    bool firstRoot = true;
    char buffer[kNetworkRoom];
    for (const BlockId root : plan.roots()) {
        out += firstRoot ? "\n    {" : ",\n    {";
        firstRoot = false;
        out += "\n      \"network\": \"";
        out.append(buffer, WriteNetwork(plan.network(root), buffer));
        out += '"';
        AppendTags(out, plan.tags(root), ",\n      ");
        out += ",\n      \"blocks\": [";
        bool firstBlock = true;
        plan.visit(root, [&](BlockId id) {
            if (id == root || (!plan.isLeaf(id) && plan.tags(id).empty())) {
                return;
            }
            out += firstBlock ? "\n        {\"network\": \"" : ",\n        {\"network\": \"";
            firstBlock = false;
            out.append(buffer, WriteNetwork(plan.network(id), buffer));
            out += '"';
            AppendTags(out, plan.tags(id), ", ");
            out += '}';
        });
        out += firstBlock ? "]\n    }" : "\n      ]\n    }";
    }
    out += firstRoot ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::variant<Plan, Problem> ReadPlan(std::string_view text)
{
    if (text.size() > kMaxPlanFileBytes) {
        return Problem(ProblemCode::PlanFileTooLarge,
                       {std::to_string(text.size()), std::to_string(kMaxPlanFileBytes)});
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        return Problem(ProblemCode::PlanFileNotJson, {std::to_string(error.byte), error.what()});
    }
    if (!document.is_object() || !document.contains("format") ||
        document["format"] != kPlanFormat) {
        return Problem(ProblemCode::PlanFileWrongFormat, {"/format"});
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() < 1) {
        return Invalid("/version", version == document.end() ? json() : *version);
    }
    if (version->get<std::int64_t>() > kPlanVersion) {
        return Problem(
            ProblemCode::PlanFileNewerVersion,
            {std::to_string(version->get<std::int64_t>()), std::to_string(kPlanVersion)});
    }
    const auto roots = document.find("roots");
    if (roots == document.end() || !roots->is_array()) {
        return Invalid("/roots", roots == document.end() ? json() : *roots);
    }
    Plan plan;
    for (std::size_t i = 0; i < roots->size(); ++i) {
        if (auto problem = ReadRoot(plan, (*roots)[i], "/roots/" + std::to_string(i))) {
            return *problem;
        }
    }
    return plan;
}

} // namespace quorvel
