#include "plan/PlanFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "plan/BlockMembers.h"
#include "plan/PlanEdit.h"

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

// The members of a block's object after its network, in the table's order, each after
// `separator`.
void AppendMembers(std::string& out, const BlockTags& tags, std::string_view separator)
{
    if (tags.empty()) {
        return;
    }
    for (const BlockMember& entry : kBlockMembers) {
        if (!HasMember(tags, entry.member)) {
            continue;
        }
        out += separator;
        out += '"';
        out += entry.key;
        out += "\": ";
        if (entry.quoted) {
            AppendString(out, MemberText(tags, entry.member));
        } else {
            out += MemberText(tags, entry.member);
        }
    }
}

Problem Invalid(const std::string& path, const json& value)
{
    return Problem(ProblemCode::PlanFileFieldInvalid,
                   {path, value.dump(-1, ' ', false, json::error_handler_t::replace)});
}

// A member's name as a step of a JSON Pointer (RFC 6901).
std::string PathStep(std::string_view key)
{
    std::string step = "/";
    for (const char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

// A network written by its first address: a host address with a prefix is a typo.
std::optional<IpNetwork> BlockNetworkOf(const std::string& text)
{
    const auto parsed = ParseNetwork(text);
    const auto* in = std::get_if<AddressInNetwork>(&parsed);
    if (in == nullptr || in->address != in->network.address) {
        return std::nullopt;
    }
    return in->network;
}

// A member's value as the file gave it: a string kept as text (its room reused from block to
// block), anything else as JSON.
struct RawValue {
    bool present = false;
    bool isText = false;
    std::string text;
    json other;

    void setText(std::string& value)
    {
        present = isText = true;
        text.swap(value);
    }
    void setOther(json value)
    {
        present = true;
        isText = false;
        other = std::move(value);
    }
    json shown() const { return isText ? json(text) : other; }
    std::optional<std::int64_t> integer() const
    {
        if (isText || !other.is_number_integer()) {
            return std::nullopt;
        }
        if (other.is_number_unsigned()) {
            return static_cast<std::int64_t>(std::min<std::uint64_t>(
                other.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
        }
        return other.get<std::int64_t>();
    }
};

// The members of a root or a block object: its network and the table's members. Other members
// are skipped, so that a newer program's additions stay readable.
struct ObjectValues {
    RawValue network;
    std::array<RawValue, kBlockMembers.size()> members;
    bool hasBlocks = false; // a root's list of blocks was seen
    std::set<std::string> otherKeys;

    void clear()
    {
        network.present = hasBlocks = false;
        for (RawValue& member : members) {
            member.present = false;
        }
        if (!otherKeys.empty()) {
            otherKeys.clear();
        }
    }

    bool anyMember() const
    {
        return std::any_of(members.begin(), members.end(),
                           [](const RawValue& member) { return member.present; });
    }
};

// The tags of a root or a block from its members, checked against the block by the same rule
// the editor uses. A value out of range is named by its path; one that does not fit its block
// by the reason, which names the block.
std::variant<BlockTags, Problem> TagsOf(const ObjectValues& values, const IpNetwork& block,
                                        bool root, const std::string& path)
{
    BlockTags tags;
    if (!values.anyMember()) {
        return tags;
    }
    for (std::size_t k = 0; k < kBlockMembers.size(); ++k) {
        const RawValue& raw = values.members[k];
        if (raw.present &&
            !ReadMember(tags, kBlockMembers[k].member, raw.isText ? &raw.text : nullptr,
                        raw.integer())) {
            return Invalid(path + PathStep(kBlockMembers[k].key), raw.shown());
        }
    }
    if (auto fault = CheckBlockTags(tags, block, root)) {
        switch (fault->problem.code) {
        case ProblemCode::PlanVlanOutOfRange:
        case ProblemCode::PlanNameTooLong:
        case ProblemCode::PlanNoteTooLong:
        case ProblemCode::PlanReserveNotOnRoot:
            for (std::size_t k = 0; k < kBlockMembers.size(); ++k) {
                if (kBlockMembers[k].member == fault->member) {
                    return Invalid(path + PathStep(kBlockMembers[k].key),
                                   values.members[k].shown());
                }
            }
            break;
        default:
            break;
        }
        return fault->problem;
    }
    return tags;
}

// One root of the file as its blocks arrive: each block is placed as soon as it is read, so
// that a million blocks never stand in memory twice.
class RootReader {
public:
    // `named` marks the blocks the file lists, by id; it is shared by the roots of one file,
    // whose ids never repeat, so that it is not grown again for each root.
    RootReader(Plan& plan, std::vector<bool>& named, std::string path)
        : m_plan(plan), m_path(std::move(path)), m_named(named)
    {
    }

    bool started() const { return m_root != kNoBlock; }
    const std::string& path() const { return m_path; }
    std::string blockPath(std::size_t index) const
    {
        return m_path + "/blocks/" + std::to_string(index);
    }

    // The root's network, as soon as it is read.
    std::optional<Problem> start(const RawValue& network)
    {
        const std::string at = m_path + "/network";
        if (!network.isText) {
            return Invalid(at, network.shown());
        }
        const auto parsed = BlockNetworkOf(network.text);
        if (!parsed || m_plan.overlappingRoot(*parsed) != kNoBlock) {
            return Invalid(at, network.shown());
        }
        m_network = *parsed;
        m_root = m_plan.addRoot(m_network);
        m_last = m_root;
        return std::nullopt;
    }

    // A block, placed in the tree with its tags; the root has started.
    std::optional<Problem> place(const ObjectValues& block, std::size_t index)
    {
        if (!block.network.present || !block.network.isText) {
            return Invalid(blockPath(index) + "/network",
                           block.network.present ? block.network.shown() : json());
        }
        const auto parsed = BlockNetworkOf(block.network.text);
        if (!parsed) {
            return Invalid(blockPath(index) + "/network", block.network.shown());
        }
        const IpNetwork at = *parsed;
        if (at.address.family != m_network.address.family || at.prefix <= m_network.prefix ||
            !Contains(m_network, at.address)) {
            return Problem(ProblemCode::PlanFileBlockOutside,
                           {blockPath(index), FormatNetwork(at), FormatNetwork(m_network)});
        }
        if (m_previous && !NetworkBefore(*m_previous, at)) {
            return Problem(ProblemCode::PlanFileBlockOutOfOrder,
                           {blockPath(index), FormatNetwork(at)});
        }
        m_previous = at;
        auto tags = TagsOf(block, at, false, blockPath(index));
        if (auto* problem = std::get_if<Problem>(&tags)) {
            return *problem;
        }
        // Blocks come in address order, parents first: the next one is under the last one
        // placed or under one of its ancestors, so the walk starts there, not at the root.
        BlockId id = m_last;
        while (id != m_root && !Contains(m_plan.network(id), at.address)) {
            id = m_plan.parent(id);
        }
        id = m_plan.splitDownTo(id, at);
        m_last = id;
        if (m_named.size() <= id) {
            m_named.resize(std::max<std::size_t>(id + 1, m_named.size() * 2), false);
        }
        m_named[id] = true;
        if (BlockTags& read = std::get<BlockTags>(tags); !read.empty()) {
            m_plan.setTags(id, std::move(read));
        }
        return std::nullopt;
    }

    // The root's own tags, read wherever they stood, then the check that every leaf is a block
    // the file names: one it does not name is a hole in the plan.
    std::optional<Problem> finish(const ObjectValues& root)
    {
        auto tags = TagsOf(root, m_network, true, m_path);
        if (auto* problem = std::get_if<Problem>(&tags)) {
            return *problem;
        }
        m_plan.setTags(m_root, std::get<BlockTags>(std::move(tags)));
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

private:
    Plan& m_plan;
    std::string m_path;
    IpNetwork m_network;
    BlockId m_root = kNoBlock;
    BlockId m_last = kNoBlock; // the block placed last
    std::optional<IpNetwork> m_previous;
    std::vector<bool>& m_named;
};

// The document's members other than its roots, read before any loader: the format and the
// version decide which loader reads the rest. Stops as soon as both are seen, which in a file
// the program wrote is at its first two members.
class HeaderSax : public nlohmann::json_sax<json> {
public:
    std::optional<json> format;
    std::optional<json> version;
    std::optional<Problem> problem;
    bool documentIsObject = false;

    bool null() override { return scalar(json()); }
    bool boolean(bool value) override { return scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(json(value)); }
    bool number_float(number_float_t value, const string_t&) override
    {
        return scalar(json(value));
    }
    bool binary(binary_t&) override { return scalar(json()); }
    bool string(string_t& value) override { return scalar(json(value)); }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool key(string_t& name) override
    {
        if (m_depth == 1) {
            if ((name == "format" && format) || (name == "version" && version)) {
                problem = Problem(ProblemCode::PlanFileRepeatedMember, {"/" + name});
                return false;
            }
            m_key = name;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override
    {
        problem = Problem(ProblemCode::PlanFileNotJson, {std::to_string(position), error.what()});
        return false;
    }

private:
    bool open(bool object)
    {
        if (m_depth == 0) {
            documentIsObject = object;
        }
        if (++m_depth > kMaxPlanNesting) {
            problem = Problem(ProblemCode::PlanFileTooDeep, {std::to_string(kMaxPlanNesting)});
            return false;
        }
        return true;
    }

    bool scalar(json value)
    {
        // The first of a repeated member is taken here; the loader refuses the repetition.
        if (m_depth == 1 && documentIsObject) {
            if (m_key == "format" && !format) {
                format = std::move(value);
            } else if (m_key == "version" && !version) {
                version = std::move(value);
            }
        }
        return !(format && version);
    }

    std::size_t m_depth = 0;
    std::string m_key;
};

// Version 1: reads the file as a stream of JSON events. The top object's members, the roots and
// each block are small values read on their own, while the lists of roots and blocks are never
// held whole: a DOM of a million-block file would take several times the plan's memory. The
// first fault ends the reading, so nothing is placed after it.
class Version1Sax : public nlohmann::json_sax<json> {
public:
    Plan plan;
    std::optional<Problem> problem;

    bool null() override { return value(json()); }
    bool boolean(bool v) override { return value(json(v)); }
    bool number_integer(number_integer_t v) override { return value(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(json(v)); }
    bool binary(binary_t& v) override { return value(json(v)); }

    bool string(string_t& text) override
    {
        if (!building() && (m_level == Level::Block || m_level == Level::Root)) {
            if (m_slot != nullptr) {
                m_slot->setText(text);
                return networkRead();
            }
            if (m_level == Level::Block) {
                return true; // a member the reader does not know
            }
        }
        return value(json(std::move(text)));
    }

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
            m_root.clear();
            m_rootKeys.clear();
            m_waiting.clear();
            m_blockCount = 0;
            m_reader.emplace(plan, m_named, "/roots/" + std::to_string(m_rootCount++));
            return true;
        case Level::Blocks:
            m_level = Level::Block;
            m_block.clear();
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
            m_sawRoots = true;
            return true;
        }
        if (m_level == Level::Root && m_key == "blocks") {
            m_level = Level::Blocks;
            m_root.hasBlocks = true;
            return true;
        }
        return open(json::array());
    }

    bool key(string_t& name) override
    {
        if (building()) {
            Frame& frame = m_stack.back();
            if (frame.value.contains(name)) {
                return fail(Problem(ProblemCode::PlanFileRepeatedMember,
                                    {frame.path + PathStep(name)}));
            }
            frame.key = name;
            return true;
        }
        switch (m_level) {
        case Level::Top:
            if (!m_topKeys.insert(name).second) {
                return fail(Problem(ProblemCode::PlanFileRepeatedMember, {PathStep(name)}));
            }
            m_key = name;
            return true;
        case Level::Root:
            if (!m_rootKeys.insert(name).second) {
                return fail(Problem(ProblemCode::PlanFileRepeatedMember,
                                    {m_reader->path() + PathStep(name)}));
            }
            m_key = name;
            m_slot = slotOf(m_root, name);
            return true;
        case Level::Block:
            m_slot = slotOf(m_block, name);
            if (m_slot != nullptr ? m_slot->present : !m_block.otherKeys.insert(name).second) {
                return fail(Problem(ProblemCode::PlanFileRepeatedMember,
                                    {m_reader->blockPath(m_blockCount) + PathStep(name)}));
            }
            if (m_slot == nullptr) {
                m_key = name; // kept only for a nested value's path
            }
            return true;
        default:
            return true;
        }
    }

    bool end_object() override
    {
        if (building()) {
            return close();
        }
        switch (m_level) {
        case Level::Block: {
            m_level = Level::Blocks;
            const std::size_t index = m_blockCount++;
            if (m_reader->started()) {
                return take(m_reader->place(m_block, index));
            }
            m_waiting.emplace_back(index, m_block);
            return true;
        }
        case Level::Root:
            m_level = Level::Roots;
            if (!m_reader->started()) {
                return fail(Invalid(m_reader->path() + "/network", json()));
            }
            return take(m_reader->finish(m_root));
        case Level::Top:
            m_level = Level::Document;
            return true;
        default:
            return true;
        }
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
        return fail(
            Problem(ProblemCode::PlanFileNotJson, {std::to_string(position), error.what()}));
    }

    bool sawRoots() const { return m_sawRoots; }

private:
    enum class Level { Document, Top, Roots, Root, Blocks, Block };
    // A value nested inside a member, built whole: a member of the wrong type is shown in its
    // refusal, and a member the reader does not know is checked for repeated keys like the rest.
    struct Frame {
        json value;
        std::string key;
        std::string path;
    };

    bool building() const { return !m_stack.empty(); }

    static RawValue* slotOf(ObjectValues& values, std::string_view key)
    {
        if (key == "network") {
            return &values.network;
        }
        const BlockMember* entry = MemberByKey(key);
        return entry == nullptr ? nullptr
                                : &values.members[static_cast<std::size_t>(entry - kBlockMembers.data())];
    }

    // The path of the value under the current key or index, for a nested value's refusals.
    std::string valuePath() const
    {
        if (building()) {
            const Frame& frame = m_stack.back();
            std::string path = frame.path;
            if (frame.value.is_array()) {
                path += '/';
                path += std::to_string(frame.value.size());
            } else {
                path += PathStep(frame.key);
            }
            return path;
        }
        switch (m_level) {
        case Level::Top:
            return PathStep(m_key);
        case Level::Roots:
            return "/roots/" + std::to_string(m_rootCount);
        case Level::Root:
            return m_reader->path() + PathStep(m_key);
        case Level::Blocks:
            return m_reader->blockPath(m_blockCount);
        case Level::Block:
            return m_reader->blockPath(m_blockCount) + PathStep(m_key);
        default:
            return {};
        }
    }

    bool open(json value)
    {
        if (static_cast<std::size_t>(m_level) + m_stack.size() >= kMaxPlanNesting) {
            return fail(Problem(ProblemCode::PlanFileTooDeep, {std::to_string(kMaxPlanNesting)}));
        }
        std::string path = valuePath();
        m_stack.push_back({std::move(value), {}, std::move(path)});
        return true;
    }

    bool close()
    {
        json built = std::move(m_stack.back().value);
        m_stack.pop_back();
        return value(std::move(built));
    }

    // The root's network, once read, starts the root, and the blocks that came before it.
    bool networkRead()
    {
        if (m_level != Level::Root || m_slot != &m_root.network) {
            return true;
        }
        if (!take(m_reader->start(m_root.network))) {
            return false;
        }
        for (const auto& [index, block] : m_waiting) {
            if (!take(m_reader->place(block, index))) {
                return false;
            }
        }
        m_waiting.clear();
        return true;
    }

    // A complete value other than a block's or root's string member: into the value being
    // built, or to where it belongs in the file.
    bool value(json v)
    {
        if (building()) {
            Frame& frame = m_stack.back();
            if (frame.value.is_array()) {
                frame.value.push_back(std::move(v));
            } else {
                frame.value[frame.key] = std::move(v);
            }
            return true;
        }
        switch (m_level) {
        case Level::Top:
            // "roots" lands here only when it is not a list.
            if (m_key == "roots") {
                return fail(Invalid("/roots", v));
            }
            return true;
        case Level::Roots:
            return fail(Invalid("/roots/" + std::to_string(m_rootCount), v));
        case Level::Root:
            if (m_key == "blocks") {
                return fail(Invalid(m_reader->path() + "/blocks", v)); // not a list
            }
            if (m_slot != nullptr) {
                m_slot->setOther(std::move(v));
                return networkRead();
            }
            return true;
        case Level::Blocks:
            return fail(Invalid(m_reader->blockPath(m_blockCount++), v));
        case Level::Block:
            if (m_slot != nullptr) {
                m_slot->setOther(std::move(v));
            }
            return true;
        default:
            return true;
        }
    }

    bool take(std::optional<Problem> found)
    {
        return found ? fail(std::move(*found)) : true;
    }

    bool fail(Problem found)
    {
        if (!problem) {
            problem = std::move(found);
        }
        return false; // ends the parse
    }

    Level m_level = Level::Document;
    std::string m_key;
    RawValue* m_slot = nullptr; // the root's or block's member being read, if the table has it
    std::vector<Frame> m_stack;
    std::set<std::string> m_topKeys;
    std::set<std::string> m_rootKeys;
    ObjectValues m_root;
    ObjectValues m_block;
    std::vector<bool> m_named;
    std::optional<RootReader> m_reader;
    std::size_t m_rootCount = 0;
    std::size_t m_blockCount = 0;
    std::vector<std::pair<std::size_t, ObjectValues>> m_waiting; // before their root's network
    bool m_sawRoots = false;
};

std::variant<Plan, Problem> LoadVersion1(std::string_view text)
{
    Version1Sax sax;
    // Room for the tree at once rather than by doubling, which would copy it and touch twice
    // its memory: every block is an object and a tree has fewer blocks than twice the blocks
    // the file lists. Braces inside names only make the guess larger, so it is capped by what
    // the text can hold (a block takes at least 20 bytes).
    const auto objects = static_cast<std::size_t>(std::count(text.begin(), text.end(), '{'));
    sax.plan.reserve(std::min(2 * objects, text.size() / 10));
    json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.problem) {
        return *sax.problem;
    }
    if (!sax.sawRoots()) {
        return Invalid("/roots", json());
    }
    // The last step: the plan's own check, so that a fault of this reader is a refusal, never
    // a broken plan handed to the window.
    if (!IsConsistent(sax.plan)) {
        return Problem(ProblemCode::PlanFileInconsistent);
    }
    return std::move(sax.plan);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
        AppendMembers(out, plan.tags(root), ",\n      ");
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
            AppendMembers(out, plan.tags(id), ", ");
            out += '}';
        });
        out += firstBlock ? "]\n    }" : "\n      ]\n    }";
    }
    out += firstRoot ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::optional<Problem> PlanFileSizeProblem(std::uint64_t bytes)
{
    if (bytes <= kMaxPlanFileBytes) {
        return std::nullopt;
    }
    return Problem(ProblemCode::PlanFileTooLarge,
                   {std::to_string(bytes), std::to_string(kMaxPlanFileBytes)});
}

std::variant<Plan, Problem> ReadPlan(std::string_view text)
{
    if (auto tooLarge = PlanFileSizeProblem(text.size())) {
        return *tooLarge;
    }
    // A byte-order mark at the start is taken, as editors on Windows write one; anywhere else,
    // or a second one, is no JSON. The JSON parser would skip any number of them silently.
    std::size_t skipped = 0;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        skipped = kByteOrderMark.size();
        if (text.starts_with(kByteOrderMark)) {
            return Problem(ProblemCode::PlanFileNotJson,
                           {std::to_string(skipped), "a second byte-order mark"});
        }
    }
    // The parser ends its input at a NUL byte: what follows one would be ignored unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Problem(ProblemCode::PlanFileNotJson, {std::to_string(skipped + nul), "a NUL byte"});
    }
    HeaderSax header;
    json::sax_parse(text.begin(), text.end(), &header);
    // A fault in the JSON after the header is the loader's to find; one before it is no plan.
    if (header.problem) {
        Problem problem = *header.problem;
        if (problem.code == ProblemCode::PlanFileNotJson) {
            problem.values[0] = std::to_string(std::stoull(problem.values[0]) + skipped);
        }
        return problem;
    }
    if (!header.documentIsObject || !header.format || *header.format != kPlanFormat) {
        return Problem(ProblemCode::PlanFileWrongFormat, {"/format"});
    }
    if (!header.version || !header.version->is_number_integer() ||
        header.version->get<std::int64_t>() < 1 ||
        (header.version->is_number_unsigned() &&
         header.version->get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return Invalid("/version", header.version ? *header.version : json());
    }
    const std::int64_t version = header.version->get<std::int64_t>();
    // One loader per version, so that a later version may change what a member means; a
    // reader never guesses at a version newer than it knows.
    switch (version) {
    case 1: {
        auto read = LoadVersion1(text);
        if (auto* problem = std::get_if<Problem>(&read);
            problem != nullptr && problem->code == ProblemCode::PlanFileNotJson) {
            problem->values[0] = std::to_string(std::stoull(problem->values[0]) + skipped);
        }
        return read;
    }
    default:
        return Problem(ProblemCode::PlanFileNewerVersion,
                       {std::to_string(version), std::to_string(kPlanVersion)});
    }
}

} // namespace quorvel
