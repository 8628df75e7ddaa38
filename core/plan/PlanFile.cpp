#include "plan/PlanFile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "plan/PlanEdit.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

using nlohmann::json;

void AppendString(std::string& out, const std::string& text)
{
    // Printable ASCII without a quote or backslash goes out as it is, as the library would
    // write it; anything else (escapes, UTF-8 to check) through the library.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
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

bool NameFits(const std::string& name)
{
    return CodePointCount(name) <= kMaxNameLength;
}

bool NoteFits(const std::string& note)
{
    return CodePointCount(note) <= kMaxNoteLength;
}

std::optional<std::uint16_t> VlanOf(const json& value)
{
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::int64_t>() > 4094) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value.get<std::int64_t>());
}

// "#rrggbb" in either case.
std::optional<std::uint32_t> ColourOf(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

std::variant<BlockTags, Problem> ReadTags(const json& object, const std::string& path)
{
    BlockTags tags;
    if (const auto it = object.find("name"); it != object.end()) {
        if (!it->is_string() || !NameFits(it->get_ref<const std::string&>())) {
            return Invalid(path + "/name", *it);
        }
        tags.name = it->get<std::string>();
    }
    if (const auto it = object.find("note"); it != object.end()) {
        if (!it->is_string() || !NoteFits(it->get_ref<const std::string&>())) {
            return Invalid(path + "/note", *it);
        }
        tags.note = it->get<std::string>();
    }
    if (const auto it = object.find("vlan"); it != object.end()) {
        const auto vlan = VlanOf(*it);
        if (!vlan) {
            return Invalid(path + "/vlan", *it);
        }
        tags.vlan = *vlan;
    }
    if (const auto it = object.find("colour"); it != object.end()) {
        const auto colour =
            it->is_string() ? ColourOf(it->get_ref<const std::string&>()) : std::nullopt;
        if (!colour) {
            return Invalid(path + "/colour", *it);
        }
        tags.colour = colour;
    }
    return tags;
}

// A block's members as the stream reader takes them, without building a JSON object: only
// for a block whose members are all of the right type (the text ones strings, none nested),
// which is every block a well-formed file has. Any other block is built as JSON and read the
// slow way, whose refusals name the member of the wrong type.
struct StreamedBlock {
    struct Text {
        bool present = false;
        std::string value; // kept between blocks, so that its room is reused
    };
    Text network;
    Text name;
    Text note;
    Text colour;
    json vlan; // null when absent; any scalar, checked when read
    bool hasVlan = false;
    std::size_t members = 0;

    void clear()
    {
        network.present = name.present = note.present = colour.present = hasVlan = false;
        members = 0;
    }

    // The member `key` of a string value, or nullptr when `key` is no text member.
    Text* text(std::string_view key)
    {
        if (key == "network") {
            return &network;
        }
        if (key == "name") {
            return &name;
        }
        if (key == "note") {
            return &note;
        }
        if (key == "colour") {
            return &colour;
        }
        return nullptr;
    }

    // The members read so far as a JSON object, for the slow way.
    json object() const
    {
        json built = json::object();
        for (const auto& [key, member] : {std::pair{"network", &network}, std::pair{"name", &name},
                                          std::pair{"note", &note}, std::pair{"colour", &colour}}) {
            if (member->present) {
                built[key] = member->value;
            }
        }
        if (hasVlan) {
            built["vlan"] = vlan;
        }
        return built;
    }
};

// The same checks as ReadTags, in the same order, on a streamed block.
std::variant<BlockTags, Problem> ReadTags(const StreamedBlock& block, const std::string& path)
{
    BlockTags tags;
    if (block.name.present) {
        if (!NameFits(block.name.value)) {
            return Invalid(path + "/name", json(block.name.value));
        }
        tags.name = block.name.value;
    }
    if (block.note.present) {
        if (!NoteFits(block.note.value)) {
            return Invalid(path + "/note", json(block.note.value));
        }
        tags.note = block.note.value;
    }
    if (block.hasVlan) {
        const auto vlan = VlanOf(block.vlan);
        if (!vlan) {
            return Invalid(path + "/vlan", block.vlan);
        }
        tags.vlan = *vlan;
    }
    if (block.colour.present) {
        tags.colour = ColourOf(block.colour.value);
        if (!tags.colour) {
            return Invalid(path + "/colour", json(block.colour.value));
        }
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
        if (!block.is_object()) {
            return Invalid(blockPath(m_count++), block);
        }
        const auto network = block.find("network");
        if (network == block.end() || !network->is_string()) {
            return Invalid(blockPath(m_count++) + "/network",
                           network == block.end() ? json() : *network);
        }
        return place(network->get_ref<const std::string&>(), block.size() > 1,
                     [&](const std::string& path) { return ReadTags(block, path); });
    }

    std::optional<Problem> add(const StreamedBlock& block)
    {
        if (!block.network.present) {
            return Invalid(blockPath(m_count++) + "/network", json());
        }
        return place(block.network.value, block.members > 1,
                     [&](const std::string& path) { return ReadTags(block, path); });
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
    std::string blockPath(std::size_t index) const
    {
        return m_path + "/blocks/" + std::to_string(index);
    }

    // A block whose network member is text: checked, then placed in the tree with its tags.
    template <typename ReadBlockTags>
    std::optional<Problem> place(const std::string& text, bool mayHaveTags,
                                 ReadBlockTags&& readTags)
    {
        const std::size_t index = m_count++;
        const auto path = [&] { return blockPath(index); };
        const auto parsed = ParseNetwork(text);
        const auto* in = std::get_if<AddressInNetwork>(&parsed);
        // A block is written by its first address: a host address with a prefix is a typo.
        if (in == nullptr || in->address != in->network.address) {
            return Invalid(path() + "/network", json(text));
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
        if (mayHaveTags) {
            auto read = readTags(path());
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

    bool null() override { return other(json()); }
    bool boolean(bool value) override { return other(json(value)); }
    bool number_integer(number_integer_t value) override { return other(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return other(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return other(json(value)); }
    bool binary(binary_t& value) override { return other(json(value)); }

    bool string(string_t& value) override
    {
        if (m_level == Level::Block && !building()) {
            if (m_key == "vlan") {
                slowBlock(); // a VLAN is a number
                return scalar(json(std::move(value)));
            }
            ++m_block.members;
            if (StreamedBlock::Text* member = m_block.text(m_key)) {
                member->present = true;
                member->value.swap(value);
            }
            return true;
        }
        return scalar(json(std::move(value)));
    }

    bool start_object(std::size_t) override
    {
        if (building()) {
            return open(json::object());
        }
        switch (m_level) {
        case Level::Blocks:
            // Each block is an object: its members are taken as they come.
            m_level = Level::Block;
            m_block.clear();
            return true;
        case Level::Block:
            slowBlock();
            return open(json::object());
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
        if (m_level == Level::Block && !building()) {
            slowBlock();
        }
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
        if (m_level == Level::Block) {
            m_level = Level::Blocks;
            if (!m_started && m_rootFields.contains("network")) {
                begin();
            }
            if (m_started) {
                take(m_reader->add(m_block));
            } else {
                m_waiting.push_back(m_block.object());
            }
        } else if (m_level == Level::Root) {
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
    bool tooDeep() const { return m_tooDeep; }
    bool sawRootsList() const { return m_rootsList; }

private:
    enum class Level { Document, Top, Roots, Root, Blocks, Block };
    struct Frame {
        json value;
        std::string key;
    };

    bool building() const { return !m_stack.empty(); }

    // A value other than a string: inside a streamed block only the VLAN may be one; anything
    // else there is read the slow way, which names it in its refusal.
    bool other(json value)
    {
        if (m_level == Level::Block && !building()) {
            if (m_key == "vlan") {
                ++m_block.members;
                m_block.vlan = std::move(value);
                m_block.hasVlan = true;
                return true;
            }
            if (m_block.text(m_key) == nullptr) {
                ++m_block.members; // a member the reader does not know, and ignores
                return true;
            }
            slowBlock();
        }
        return scalar(std::move(value));
    }

    // Goes on with the block as a JSON object being built; it is read when it closes.
    void slowBlock()
    {
        m_level = Level::Blocks;
        m_stack.push_back({m_block.object(), m_key});
    }

    bool open(json value)
    {
        if (static_cast<std::size_t>(m_level) + m_stack.size() >= kMaxPlanNesting) {
            m_tooDeep = true;
            return false; // ends the parse
        }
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
        case Level::Block:
            // A streamed block's members never get here: string() and other() take them.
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
    StreamedBlock m_block;       // the block being read, at Level::Block
    std::optional<Problem> m_notJson;
    bool m_rootsList = false;
    bool m_tooDeep = false;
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
    // Room for the tree at once rather than by doubling, which would copy it and touch twice
    // its memory: every block is an object and a tree has fewer blocks than twice the blocks
    // the file lists. Braces inside names only make the guess larger, so it is capped by what
    // the text can hold (a block takes at least 20 bytes).
    const auto objects = static_cast<std::size_t>(std::count(text.begin(), text.end(), '{'));
    sax.plan.reserve(std::min(2 * objects, text.size() / 10));
    // Once a root is at fault the rest is still read: a newer version or another format
    // explains the fault better than the fault itself.
    json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.tooDeep()) {
        return Problem(ProblemCode::PlanFileTooDeep, {std::to_string(kMaxPlanNesting)});
    }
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
