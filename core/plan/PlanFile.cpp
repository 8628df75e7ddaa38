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

// One root of the file as its blocks arrive: each block is placed as soon as it is read, so
// that a million blocks never stand in memory twice.
class RootReader {
public:
    RootReader(Plan& plan, std::string path) : m_plan(plan), m_path(std::move(path)) {}

    // The root's own members (network and tags), before its blocks.
    std::optional<Problem> start(const json& fields)
    {
        auto network = ReadNetworkField(fields, m_path);
        if (auto* problem = std::get_if<Problem>(&network)) {
            return *problem;
        }
        m_network = std::get<IpNetwork>(network);
        if (m_plan.overlappingRoot(m_network) != kNoBlock) {
            return Invalid(m_path + "/network", fields["network"]);
        }
        auto tags = ReadTags(fields, m_path);
        if (auto* problem = std::get_if<Problem>(&tags)) {
            return *problem;
        }
        m_root = m_plan.addRoot(m_network);
        m_last = m_root;
        m_plan.setTags(m_root, std::get<BlockTags>(std::move(tags)));
        return std::nullopt;
    }

    std::optional<Problem> add(const json& block)
    {
        const std::size_t index = m_count++;
        const auto path = [&] { return m_path + "/blocks/" + std::to_string(index); };
        if (!block.is_object()) {
            return Invalid(path(), block);
        }
        const auto network = block.find("network");
        const auto parsed = network != block.end() && network->is_string()
                                ? ParseNetwork(network->get_ref<const std::string&>())
                                : decltype(ParseNetwork("")){};
        const auto* in = std::get_if<AddressInNetwork>(&parsed);
        // A block is written by its first address: a host address with a prefix is a typo.
        if (network == block.end() || !network->is_string() || in == nullptr ||
            in->address != in->network.address) {
            return Invalid(path() + "/network", network == block.end() ? json() : *network);
        }
        const IpNetwork at = in->network;
        if (at.address.family != m_network.address.family || at.prefix <= m_network.prefix ||
            !Contains(m_network, at.address)) {
            return Problem(ProblemCode::PlanFileBlockOutside,
                           {path(), FormatNetwork(at), FormatNetwork(m_network)});
        }
        if (m_previous && !Before(*m_previous, at)) {
            return Problem(ProblemCode::PlanFileBlockOutOfOrder, {path(), FormatNetwork(at)});
        }
        m_previous = at;
        BlockTags tags;
        if (block.size() > 1) {
            auto read = ReadTags(block, path());
            if (auto* problem = std::get_if<Problem>(&read)) {
                return *problem;
            }
            tags = std::get<BlockTags>(std::move(read));
        }
        // Blocks come in address order, parents first: the next one is under the last one
        // placed or under one of its ancestors, so the walk starts there, not at the root.
        BlockId id = m_last;
        while (id != m_root && !Contains(m_plan.network(id), at.address)) {
            id = m_plan.parent(id);
        }
        while (m_plan.network(id).prefix < at.prefix) {
            if (m_plan.isLeaf(id)) {
                m_plan.split(id);
            }
            id = Contains(m_plan.network(m_plan.child(id, 0)), at.address) ? m_plan.child(id, 0)
                                                                           : m_plan.child(id, 1);
        }
        m_last = id;
        if (m_named.size() <= id) {
            m_named.resize(std::max<std::size_t>(id + 1, m_named.size() * 2), false);
        }
        m_named[id] = true;
        if (!tags.empty()) {
            m_plan.setTags(id, std::move(tags));
        }
        return std::nullopt;
    }

    // Every leaf must be a block the file names: one it does not name is a hole in the plan.
    std::optional<Problem> finish()
    {
        std::optional<IpNetwork> gap;
        m_plan.visit(m_root, [&](BlockId id) {
            if (!gap && id != m_root && m_plan.isLeaf(id) &&
                (id >= m_named.size() || !m_named[id])) {
                gap = m_plan.network(id);
            }
        });
        if (gap) {
            return Problem(ProblemCode::PlanFileGap,
                           {m_path + "/blocks", FormatAddress(gap->address)});
        }
        return std::nullopt;
    }

    const std::string& path() const { return m_path; }

private:
    Plan& m_plan;
    std::string m_path;
    IpNetwork m_network;
    BlockId m_root = kNoBlock;
    BlockId m_last = kNoBlock; // the block placed last
    std::size_t m_count = 0;
    std::optional<IpNetwork> m_previous;
    std::vector<bool> m_named;
};

// Reads the file as a stream of JSON events: the top object's members, the roots and each
// block are small values built on their own, while the lists of roots and blocks are never
// held whole. A DOM of a million-block file would take several times the plan's memory.
class PlanSax : public nlohmann::json_sax<json> {
public:
    Plan plan;
    std::optional<Problem> problem; // the first fault among the roots
    json top = json::object();      // the top object's members other than "roots"

    bool null() override { return scalar(json()); }
    bool boolean(bool value) override { return scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(json(value)); }
    bool number_float(number_float_t value, const string_t&) override
    {
        return scalar(json(value));
    }
    bool string(string_t& value) override { return scalar(json(std::move(value))); }
    bool binary(binary_t& value) override { return scalar(json(value)); }

    bool start_object(std::size_t) override
    {
        if (building()) {
            return open(json::object());
        }
        switch (m_level) {
        case Level::Document:
            m_level = Level::Top;
            return true;
        case Level::Roots:
            m_level = Level::Root;
            m_rootFields = json::object();
            m_reader.emplace(plan, "/roots/" + std::to_string(m_rootCount++));
            m_started = false;
            m_waiting.clear();
            return true;
        default:
            return open(json::object());
        }
    }

    bool start_array(std::size_t) override
    {
        if (building()) {
            return open(json::array());
        }
        if (m_level == Level::Top && m_key == "roots") {
            m_level = Level::Roots;
            m_rootsList = true;
            return true;
        }
        if (m_level == Level::Root && m_key == "blocks") {
            m_level = Level::Blocks;
            return true;
        }
        return open(json::array());
    }

    bool key(string_t& name) override
    {
        if (building()) {
            m_stack.back().key = name;
        } else {
            m_key = name;
        }
        return true;
    }

    bool end_object() override
    {
        if (building()) {
            return close();
        }
        if (m_level == Level::Root) {
            m_level = Level::Roots;
            if (!m_started) {
                begin();
            }
            if (const auto blocks = m_rootFields.find("blocks"); blocks != m_rootFields.end()) {
                take(Invalid(m_reader->path() + "/blocks", *blocks)); // not a list
            }
            for (const json& block : m_waiting) {
                take(m_reader->add(block));
            }
            m_waiting.clear();
            if (!problem) {
                take(m_reader->finish());
            }
        } else if (m_level == Level::Top) {
            m_level = Level::Document;
        }
        return true;
    }

    bool end_array() override
    {
        if (building()) {
            return close();
        }
        m_level = m_level == Level::Blocks ? Level::Root : Level::Top;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override
    {
        m_notJson = Problem(ProblemCode::PlanFileNotJson, {std::to_string(position), error.what()});
        return false;
    }

    std::optional<Problem> notJson() const { return m_notJson; }
    bool sawRootsList() const { return m_rootsList; }

private:
    enum class Level { Document, Top, Roots, Root, Blocks };
    struct Frame {
        json value;
        std::string key;
    };

    bool building() const { return !m_stack.empty(); }

    bool open(json value)
    {
        m_stack.push_back({std::move(value), {}});
        return true;
    }

    bool close()
    {
        json value = std::move(m_stack.back().value);
        m_stack.pop_back();
        return scalar(std::move(value));
    }

    // A complete value: into the value being built, or to where it belongs in the file.
    bool scalar(json value)
    {
        if (building()) {
            Frame& frame = m_stack.back();
            if (frame.value.is_array()) {
                frame.value.push_back(std::move(value));
            } else {
                frame.value[frame.key] = std::move(value);
            }
            return true;
        }
        switch (m_level) {
        case Level::Document:
            top = std::move(value);
            return true;
        case Level::Top:
            // "roots" lands here only when it is not a list, which the caller reports.
            top[m_key] = std::move(value);
            return true;
        case Level::Roots:
            // A root that is not an object.
            take(Invalid("/roots/" + std::to_string(m_rootCount++), value));
            return true;
        case Level::Root:
            m_rootFields[m_key] = std::move(value);
            return true;
        case Level::Blocks:
            if (!m_started && m_rootFields.contains("network")) {
                begin();
            }
            if (m_started) {
                take(m_reader->add(value));
            } else {
                m_waiting.push_back(std::move(value));
            }
            return true;
        }
        return true;
    }

    void begin()
    {
        m_started = true;
        take(m_reader->start(m_rootFields));
    }

    void take(std::optional<Problem> found)
    {
        if (found && !problem) {
            problem = std::move(found);
        }
    }

    Level m_level = Level::Document;
    std::string m_key;
    std::vector<Frame> m_stack;
    json m_rootFields;
    std::optional<RootReader> m_reader;
    std::size_t m_rootCount = 0;
    bool m_started = false;
    std::vector<json> m_waiting; // blocks that came before their root's network
    std::optional<Problem> m_notJson;
    bool m_rootsList = false;
};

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
    PlanSax sax;
    // Once a root is at fault the rest is still read: a newer version or another format
    // explains the fault better than the fault itself.
    json::sax_parse(text.begin(), text.end(), &sax);
    if (auto notJson = sax.notJson()) {
        return *notJson;
    }
    const json& document = sax.top;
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
    if (const auto roots = document.find("roots"); roots != document.end()) {
        return Invalid("/roots", *roots);
    }
    if (!sax.sawRootsList()) {
        return Invalid("/roots", json());
    }
    if (sax.problem) {
        return *sax.problem;
    }
    return std::move(sax.plan);
}

} // namespace quorvel
