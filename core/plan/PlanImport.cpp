#include "plan/PlanImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>
#include <unordered_map>

#include "plan/BlockMembers.h"
#include "plan/PlanCsv.h"
#include "plan/PlanEdit.h"
#include "text/AsciiText.h"
#include "text/LineSplitter.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

// What a column of the table holds.
enum class Column : std::uint8_t {
    Ignored,
    Network,
    Mask,
    Name,
    Vlan,
    Description,
    Status,
    Gateway,
    Dhcp,
    Colour,
    Reserve,
    Section,
    // The plan CSV's columns that follow from the network: read as such, never as tags.
    Computed,
};

struct HeaderName {
    std::string_view name; // lower case
    Column column;
};

constexpr HeaderName kHeaderNames[] = {
    {"network", Column::Network},
    {"prefix", Column::Network},
    {"subnet", Column::Network},
    {"cidr", Column::Network},
    {"网络", Column::Network},
    {"网段", Column::Network},
    {"子网", Column::Network},
    {"mask", Column::Mask},
    {"掩码", Column::Mask},
    {"name", Column::Name},
    {"名称", Column::Name},
    {"vlan", Column::Vlan},
    {"vid", Column::Vlan},
    {"description", Column::Description},
    {"note", Column::Description},
    {"comments", Column::Description},
    {"备注", Column::Description},
    {"描述", Column::Description},
    {"status", Column::Status},
    {"状态", Column::Status},
    {"gateway", Column::Gateway},
    {"网关", Column::Gateway},
    {"dhcp", Column::Dhcp},
    {"colour", Column::Colour},
    {"color", Column::Colour},
    {"颜色", Column::Colour},
    {"reserve", Column::Reserve},
    {"section", Column::Section},
    {"path", Column::Computed},
    {"first_host", Column::Computed},
    {"last_host", Column::Computed},
    {"broadcast", Column::Computed},
    {"hosts", Column::Computed},
};

// Where a row's tags go, column by column, once the header has been read.
enum class Target : std::uint8_t {
    Ignored,
    Network,
    Mask,
    Name,
    Note,
    Vlan,
    Status,
    Gateway,
    Dhcp,
    Colour,
    Reserve,
    Section,
};

struct KnownStatus {
    std::string_view word;
    BlockStatus status;
};

// NetBox's and phpIPAM's words, and the Chinese a spreadsheet may use. A NetBox container is
// a block planned further, which the rebuilt hierarchy makes a group by itself.
constexpr KnownStatus kStatusWords[] = {
    {"active", BlockStatus::Active},         {"reserved", BlockStatus::Reserved},
    {"deprecated", BlockStatus::Deprecated}, {"container", BlockStatus::None},
    {"活动", BlockStatus::Active},           {"使用中", BlockStatus::Active},
    {"保留", BlockStatus::Reserved},         {"预留", BlockStatus::Reserved},
    {"弃用", BlockStatus::Deprecated},       {"已弃用", BlockStatus::Deprecated},
};

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

Problem At(Problem problem, std::size_t line)
{
    problem.line = line;
    return problem;
}

// A row of the table on its way into the plan. Its tags are read and checked when the row
// arrives, then read again from its text when its block is made: a million rows' text is a
// fraction of a million tag sets, which the plan is about to hold once more.
struct PendingRow {
    IpNetwork network;
    std::size_t line = 0;
    std::size_t textAt = 0;     // where its record starts in the importer's text
    std::uint32_t textSize = 0; // 0 when the row carries no tags
    std::uint32_t section = 0;  // 1 + index into the sections; 0 for none
};

bool Before(const PendingRow& a, const PendingRow& b)
{
    const auto key = [](const PendingRow& row) {
        return std::tuple(row.network.address.family, row.network.address.value,
                          row.network.prefix);
    };
    return key(a) < key(b);
}

bool Inside(const IpNetwork& outer, const IpNetwork& inner)
{
    return outer.address.family == inner.address.family && outer.prefix <= inner.prefix &&
           Contains(outer, inner.address);
}

// Builds the plan block by block with Plan's own operations: each row's block is reached from
// its root, splitting the leaves on the way, so that everything beside a row is free space.
class PlanBuilder {
public:
    // A plan of `rows` rows holds at least their blocks and about as many free halves beside
    // them; room made at once spares copying a plan of millions of blocks as it grows.
    PlanBuilder(std::size_t rows, std::size_t tagged)
    {
        m_plan.reserve(2 * rows + 1);
        m_plan.reserveTags(tagged);
    }

    BlockId root(const IpNetwork& network) { return m_plan.addRoot(network); }

    BlockId place(BlockId root, const IpNetwork& network)
    {
        BlockId at = root;
        while (m_plan.network(at).prefix < network.prefix) {
            if (m_plan.isLeaf(at)) {
                m_plan.split(at);
            }
            at = Contains(m_plan.network(m_plan.child(at, 0)), network.address)
                     ? m_plan.child(at, 0)
                     : m_plan.child(at, 1);
        }
        return at;
    }

    void tag(BlockId id, BlockTags tags) { m_plan.setTags(id, std::move(tags)); }
    const Plan& plan() const { return m_plan; }
    Plan take() { return std::move(m_plan); }

private:
    Plan m_plan;
};

// The fields of one CSV record. A quoted field may hold separators, doubled quotes and line
// breaks; text that opens no quote is kept as it is, quotes inside included, as spreadsheets
// write it.
enum class RecordState { Complete, OpenQuote, TextAfterQuote };

struct SplitRecord {
    RecordState state = RecordState::Complete;
    std::size_t badField = 0; // counted from 1, for TextAfterQuote
};

SplitRecord SplitFields(std::string_view record, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t at = 0;
    while (true) {
        std::string field;
        if (at < record.size() && record[at] == '"') {
            ++at;
            bool closed = false;
            while (at < record.size()) {
                const char c = record[at++];
                if (c != '"') {
                    field += c;
                } else if (at < record.size() && record[at] == '"') {
                    field += '"';
                    ++at;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                return {RecordState::OpenQuote, 0};
            }
            // Blanks after the closing quote are a spreadsheet's padding; anything else is no
            // field anyone meant.
            while (at < record.size() && record[at] != separator) {
                if (record[at] != ' ' && record[at] != '\t') {
                    return {RecordState::TextAfterQuote, fields.size() + 1};
                }
                ++at;
            }
        } else {
            const std::size_t end = std::min(record.find(separator, at), record.size());
            field.assign(record.substr(at, end - at));
            at = end;
        }
        fields.push_back(std::move(field));
        if (at >= record.size()) {
            return {};
        }
        ++at; // the separator
    }
}

// The header's separator: a tab or a semicolon where the header has one outside quotes and
// no more commas, else a comma.
char DetectSeparator(std::string_view header)
{
    std::size_t commas = 0;
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            commas += c == ',';
            tabs += c == '\t';
            semicolons += c == ';';
        }
    }
    if (tabs > 0 && tabs >= commas && tabs >= semicolons) {
        return '\t';
    }
    if (semicolons > commas) {
        return ';';
    }
    return ',';
}

std::optional<std::uint32_t> ReadColour(std::string_view text)
{
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace

std::optional<Problem> CheckImportedTags(const IpNetwork& network, const BlockTags& tags)
{
    if (auto fault = CheckBlockTags(tags, network, true)) {
        return fault->problem;
    }
    return std::nullopt;
}

struct PlanImporter::State {
    ImportOptions options;
    std::optional<Problem> refusal;
    // The header, once read.
    bool haveHeader = false;
    char separator = ',';
    std::vector<Target> targets;
    std::vector<std::string> ignored;
    std::vector<std::string> headerNames;
    ImportSource source = ImportSource::Csv;
    bool hasMask = false;
    // A record whose quoted field runs over more lines.
    std::string pending;
    std::size_t pendingLine = 0;
    // The rows so far.
    std::vector<PendingRow> rows;
    std::string text; // the records of the rows that carry tags, one after another
    std::size_t tagged = 0;
    std::vector<std::string> sections;
    std::unordered_map<std::string, std::uint32_t> sectionIndex;
    std::vector<std::string> fields;

    bool refuse(Problem problem, std::size_t line)
    {
        refusal = At(std::move(problem), line);
        return false;
    }

    bool readHeader(std::string_view line, std::size_t number);
    bool readRow(std::string_view record, std::size_t number);
    std::optional<Problem> readTags(const std::vector<std::string>& fields,
                                    const IpNetwork& network, BlockTags& tags,
                                    std::string_view& section);
    ImportResult build();
};

bool PlanImporter::State::readHeader(std::string_view line, std::size_t number)
{
    separator = DetectSeparator(line);
    const SplitRecord split = SplitFields(line, separator, fields);
    if (split.state != RecordState::Complete) {
        return refuse(Problem(ProblemCode::ImportNoHeader), number);
    }
    std::vector<Column> columns;
    for (const std::string& field : fields) {
        const std::string name = Lower(TrimBlanks(field));
        Column column = Column::Ignored;
        for (const HeaderName& known : kHeaderNames) {
            if (known.name == name) {
                column = known.column;
            }
        }
        columns.push_back(column);
        headerNames.push_back(name);
    }
    const auto has = [&](std::string_view name) {
        return std::find(headerNames.begin(), headerNames.end(), name) != headerNames.end();
    };
    const bool phpIpamHeader = has("section") && has("subnet") && has("mask");
    const bool netBoxHeader = has("prefix") && has("status");
    source = options.source;
    if (source == ImportSource::Auto) {
        source = phpIpamHeader  ? ImportSource::PhpIpam
                 : netBoxHeader ? ImportSource::NetBox
                                : ImportSource::Csv;
    } else if (source == ImportSource::NetBox && !has("prefix")) {
        return refuse(Problem(ProblemCode::ImportMissingColumn, {"NetBox", "prefix"}), number);
    } else if (source == ImportSource::PhpIpam && !(has("subnet") && has("mask"))) {
        return refuse(Problem(ProblemCode::ImportMissingColumn,
                              {"phpIPAM", has("subnet") ? "mask" : "subnet"}),
                      number);
    }
    // NetBox and phpIPAM keep a prefix's name in its description: the first description
    // column is the name when no column is called so, the next the note.
    const bool hasName = std::find(columns.begin(), columns.end(), Column::Name) != columns.end();
    bool nameTaken = hasName;
    bool noteTaken = false;
    std::array<bool, 12> used{};
    for (std::size_t k = 0; k < columns.size(); ++k) {
        Column column = columns[k];
        if (column == Column::Section && source != ImportSource::PhpIpam) {
            column = Column::Ignored;
        }
        Target target = Target::Ignored;
        const auto once = [&](Target wanted) {
            if (!used[static_cast<std::size_t>(wanted)]) {
                used[static_cast<std::size_t>(wanted)] = true;
                target = wanted;
            }
        };
        switch (column) {
        case Column::Network:
            once(Target::Network);
            break;
        case Column::Mask:
            once(Target::Mask);
            break;
        case Column::Name:
            once(Target::Name);
            break;
        case Column::Vlan:
            once(Target::Vlan);
            break;
        case Column::Status:
            once(Target::Status);
            break;
        case Column::Gateway:
            once(Target::Gateway);
            break;
        case Column::Dhcp:
            once(Target::Dhcp);
            break;
        case Column::Colour:
            once(Target::Colour);
            break;
        case Column::Reserve:
            once(Target::Reserve);
            break;
        case Column::Section:
            once(Target::Section);
            break;
        case Column::Description:
            if (!nameTaken) {
                nameTaken = true;
                once(Target::Name);
            } else if (!noteTaken) {
                noteTaken = true;
                once(Target::Note);
            }
            break;
        case Column::Computed:
            target = Target::Ignored;
            break;
        case Column::Ignored:
            break;
        }
        if (target == Target::Ignored && column != Column::Computed) {
            const std::string shown(TrimBlanks(fields[k]));
            if (std::find(ignored.begin(), ignored.end(), shown) == ignored.end()) {
                ignored.push_back(shown);
            }
        }
        targets.push_back(target);
    }
    if (!used[static_cast<std::size_t>(Target::Network)]) {
        return refuse(Problem(ProblemCode::ImportNoNetworkColumn, {std::string(line)}), number);
    }
    hasMask = used[static_cast<std::size_t>(Target::Mask)];
    haveHeader = true;
    return true;
}

std::optional<Problem> PlanImporter::State::readTags(const std::vector<std::string>& fields,
                                                     const IpNetwork& network, BlockTags& tags,
                                                     std::string_view& section)
{
    for (std::size_t k = 0; k < fields.size() && k < targets.size(); ++k) {
        const std::string& field = fields[k];
        const std::string_view value = TrimBlanks(field);
        const auto invalid = [&] {
            return Problem(ProblemCode::ImportFieldInvalid, {headerNames[k], std::string(value)});
        };
        switch (targets[k]) {
        case Target::Ignored:
        case Target::Network:
        case Target::Mask:
            break;
        case Target::Name:
            tags.name = WithoutFormulaGuard(field);
            break;
        case Target::Note:
            tags.note = WithoutFormulaGuard(field);
            break;
        case Target::Section:
            section = value;
            break;
        case Target::Vlan:
            if (value.empty()) {
                break;
            }
            if (!AllDigits(value) || value.size() > 5) {
                return invalid();
            }
            if (const int vlan = std::stoi(std::string(value)); vlan < 1 || vlan > 4094) {
                return Problem(ProblemCode::PlanVlanOutOfRange, {std::string(value)});
            } else {
                tags.vlan = static_cast<std::uint16_t>(vlan);
            }
            break;
        case Target::Status: {
            if (value.empty()) {
                break;
            }
            const std::string word = Lower(value);
            const auto found =
                std::find_if(std::begin(kStatusWords), std::end(kStatusWords),
                             [&](const KnownStatus& known) { return known.word == word; });
            if (found == std::end(kStatusWords)) {
                return invalid();
            }
            tags.status = found->status;
            break;
        }
        case Target::Gateway: {
            if (value.empty()) {
                break;
            }
            const auto address = ParseAddress(value);
            if (const auto* problem = std::get_if<Problem>(&address)) {
                return *problem;
            }
            // The default gateway is no tag: a table that shows it for every row, as the
            // plan's own CSV does, imports to the plan it came from.
            if (std::get<IpAddress>(address) != PlanHosts(network).firstHost) {
                tags.gateway = std::get<IpAddress>(address);
            }
            break;
        }
        case Target::Dhcp: {
            if (value.empty()) {
                break;
            }
            if (Lower(value) == "auto") {
                tags.dhcp = DhcpPool{true, {}, {}};
                break;
            }
            const std::size_t dash = value.find('-');
            if (dash == std::string_view::npos) {
                return invalid();
            }
            const auto first = ParseAddress(TrimBlanks(value.substr(0, dash)));
            const auto last = ParseAddress(TrimBlanks(value.substr(dash + 1)));
            if (!std::holds_alternative<IpAddress>(first) ||
                !std::holds_alternative<IpAddress>(last)) {
                return invalid();
            }
            tags.dhcp = DhcpPool{false, std::get<IpAddress>(first), std::get<IpAddress>(last)};
            break;
        }
        case Target::Colour: {
            if (value.empty()) {
                break;
            }
            const auto colour = ReadColour(value);
            if (!colour) {
                return invalid();
            }
            tags.colour = *colour;
            break;
        }
        case Target::Reserve: {
            // A cloud provider's reservation, as the plan's own CSV writes it on a root.
            const std::string text(value);
            if (!value.empty() && !ReadMember(tags, Member::Reserve, &text, std::nullopt)) {
                return invalid();
            }
            break;
        }
        }
    }
    return CheckImportedTags(network, tags);
}

bool PlanImporter::State::readRow(std::string_view record, std::size_t number)
{
    // A spreadsheet saves the empty rows below its table as bare separators.
    if (std::all_of(fields.begin(), fields.end(),
                    [](const std::string& field) { return TrimBlanks(field).empty(); })) {
        return true;
    }
    if (fields.size() > targets.size()) {
        // Empty fields past the header are a spreadsheet's trailing separators.
        for (std::size_t k = targets.size(); k < fields.size(); ++k) {
            if (!TrimBlanks(fields[k]).empty()) {
                return refuse(
                    Problem(ProblemCode::ImportTooManyFields,
                            {std::to_string(fields.size()), std::to_string(targets.size())}),
                    number);
            }
        }
    }
    if (rows.size() >= kMaxImportRows) {
        return refuse(Problem(ProblemCode::ImportTooManyRows, {std::to_string(kMaxImportRows)}),
                      number);
    }
    std::string_view networkText;
    std::string_view maskText;
    for (std::size_t k = 0; k < fields.size() && k < targets.size(); ++k) {
        if (targets[k] == Target::Network) {
            networkText = TrimBlanks(fields[k]);
        } else if (targets[k] == Target::Mask) {
            maskText = TrimBlanks(fields[k]);
        }
    }
    if (networkText.empty()) {
        return refuse(Problem(ProblemCode::ImportNetworkMissing), number);
    }
    // phpIPAM writes the address and the mask apart; a network column that holds its prefix
    // already needs no mask.
    const NetworkOrError parsed =
        hasMask && !maskText.empty() && networkText.find('/') == std::string_view::npos
            ? ParseAddressAndMask(networkText, maskText)
            : ParseNetwork(networkText);
    if (const auto* problem = std::get_if<Problem>(&parsed)) {
        return refuse(*problem, number);
    }
    const AddressInNetwork& read = std::get<AddressInNetwork>(parsed);
    if (read.address != read.network.address) {
        return refuse(Problem(ProblemCode::NetworkHasHostBits,
                              {std::string(networkText), FormatNetwork(read.network)}),
                      number);
    }
    BlockTags rowTags;
    std::string_view section;
    if (auto problem = readTags(fields, read.network, rowTags, section)) {
        return refuse(std::move(*problem), number);
    }
    PendingRow row{read.network, number, 0, 0, 0};
    if (!rowTags.empty()) {
        row.textAt = text.size();
        row.textSize = static_cast<std::uint32_t>(record.size());
        text += record;
        ++tagged;
    }
    if (!section.empty()) {
        const auto [at, added] =
            sectionIndex.try_emplace(std::string(section), static_cast<std::uint32_t>(0));
        if (added) {
            sections.emplace_back(section);
            at->second = static_cast<std::uint32_t>(sections.size());
        }
        row.section = at->second;
    }
    rows.push_back(row);
    return true;
}

ImportResult PlanImporter::State::build()
{
    std::sort(rows.begin(), rows.end(), Before);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k].network == rows[k - 1].network) {
            const auto [first, second] = std::minmax(rows[k].line, rows[k - 1].line);
            return At(Problem(ProblemCode::ImportDuplicateNetwork,
                              {FormatNetwork(rows[k].network), std::to_string(first)}),
                      second);
        }
    }
    std::vector<IpNetwork> roots = options.roots;
    std::sort(roots.begin(), roots.end(), [](const IpNetwork& a, const IpNetwork& b) {
        return std::tuple(a.address.family, a.address.value, a.prefix) <
               std::tuple(b.address.family, b.address.value, b.prefix);
    });
    for (std::size_t k = 1; k < roots.size(); ++k) {
        if (Inside(roots[k - 1], roots[k])) {
            return Problem(ProblemCode::PlanRootsOverlap,
                           {FormatNetwork(roots[k]), FormatNetwork(roots[k - 1])});
        }
    }
    if (roots.empty() && rows.empty()) {
        return Problem(ProblemCode::ImportNoRows);
    }

    PlanBuilder builder(rows.size() + roots.size(), tagged + roots.size());
    for (const IpNetwork& network : roots) {
        builder.root(network);
    }
    const bool givenRoots = !roots.empty();
    BlockId root = kNoBlock;
    std::size_t nextRoot = 0; // the given roots, met in the same order as the rows
    // The section of each root's first row, for phpIPAM's sections.
    std::vector<std::pair<BlockId, std::uint32_t>> rootSections;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const PendingRow& row = rows[k];
        if (root == kNoBlock || !Inside(builder.plan().network(root), row.network)) {
            if (givenRoots) {
                while (
                    nextRoot < roots.size() &&
                    std::tuple(roots[nextRoot].address.family, LastAddress(roots[nextRoot]).value) <
                        std::tuple(row.network.address.family, row.network.address.value)) {
                    ++nextRoot;
                }
                if (nextRoot == roots.size() || !Inside(roots[nextRoot], row.network)) {
                    return At(
                        Problem(ProblemCode::ImportOutsideRoots, {FormatNetwork(row.network)}),
                        row.line);
                }
                root = builder.plan().findByNetwork(roots[nextRoot]);
            } else {
                root = builder.root(row.network);
            }
            rootSections.emplace_back(root, row.section);
        }
        const BlockId block = builder.place(root, row.network);
        if (builder.plan().blockCount() > kMaxImportBlocks) {
            return At(Problem(ProblemCode::ImportTooManyBlocks, {std::to_string(kMaxImportBlocks)}),
                      row.line);
        }
        if (row.textSize != 0) {
            // Read and checked once already: the same text reads the same way again.
            SplitFields(std::string_view(text).substr(row.textAt, row.textSize), separator, fields);
            BlockTags rowTags;
            std::string_view section;
            readTags(fields, row.network, rowTags, section);
            // Active is what a named leaf is anyway; kept, it would make a plan that
            // went out and came back differ from the one that went out.
            const bool leaf = k + 1 == rows.size() || !Inside(row.network, rows[k + 1].network);
            if (leaf && !rowTags.name.empty() && rowTags.status == BlockStatus::Active) {
                rowTags.status = BlockStatus::None;
            }
            builder.tag(block, std::move(rowTags));
        }
    }
    // A phpIPAM section names the subnets under it: a root planned further with no name of
    // its own becomes a group named after its section.
    for (const auto& [id, section] : rootSections) {
        const Plan& plan = builder.plan();
        if (section != 0 && !plan.isLeaf(id) && plan.tags(id).name.empty()) {
            BlockTags named = plan.tags(id);
            named.name = sections[section - 1];
            builder.tag(id, std::move(named));
        }
    }
    // Only a root keeps a cloud provider's addresses: a row deeper in the plan that names one
    // is refused, as the plan file would refuse it.
    {
        const Plan& plan = builder.plan();
        for (const BlockId root : plan.roots()) {
            std::optional<Problem> misplaced;
            plan.visit(root, [&](BlockId id) {
                if (!misplaced && id != root && plan.tags(id).reserve != CloudReserve::None) {
                    misplaced = Problem(ProblemCode::PlanReserveNotOnRoot,
                                        {FormatNetwork(plan.network(id))});
                }
            });
            if (misplaced) {
                return *misplaced;
            }
        }
    }
    text = {};
    rows = {};
    ImportedPlan result{builder.take(), source, ignored};
    return result;
}

PlanImporter::PlanImporter(ImportOptions options) : m_state(std::make_unique<State>())
{
    m_state->options = std::move(options);
}

PlanImporter::~PlanImporter() = default;

const std::vector<std::string>& PlanImporter::ignoredColumns() const
{
    return m_state->ignored;
}

bool PlanImporter::feed(std::string_view line, std::size_t number)
{
    State& s = *m_state;
    if (s.refusal) {
        return false;
    }
    std::string_view record = line;
    std::size_t recordLine = number;
    if (s.pendingLine != 0) {
        if (s.pending.size() + line.size() + 1 > kMaxImportRowBytes) {
            return s.refuse(
                Problem(ProblemCode::ImportRowTooLong, {std::to_string(kMaxImportRowBytes)}),
                s.pendingLine);
        }
        s.pending += '\n';
        s.pending += line;
        record = s.pending;
        recordLine = s.pendingLine;
    } else if (line.size() > kMaxImportRowBytes) {
        return s.refuse(
            Problem(ProblemCode::ImportRowTooLong, {std::to_string(kMaxImportRowBytes)}), number);
    }
    if (TrimBlanks(record).empty()) {
        return true; // a blank line between rows, or a spreadsheet's empty last row
    }
    if (!s.haveHeader) {
        return s.readHeader(record, recordLine);
    }
    const SplitRecord split = SplitFields(record, s.separator, s.fields);
    if (split.state == RecordState::OpenQuote) {
        if (s.pendingLine == 0) {
            s.pending.assign(line);
            s.pendingLine = number;
        }
        return true;
    }
    bool ok = true;
    if (split.state == RecordState::TextAfterQuote) {
        ok = s.refuse(Problem(ProblemCode::ImportTextAfterQuote, {std::to_string(split.badField)}),
                      recordLine);
    } else {
        ok = s.readRow(record, recordLine);
    }
    s.pending.clear();
    s.pendingLine = 0;
    return ok;
}

ImportResult PlanImporter::finish()
{
    State& s = *m_state;
    if (s.refusal) {
        return *s.refusal;
    }
    if (s.pendingLine != 0) {
        return At(Problem(ProblemCode::ImportUnclosedQuote), s.pendingLine);
    }
    if (!s.haveHeader) {
        return Problem(ProblemCode::ImportNoHeader);
    }
    return s.build();
}

ImportResult ImportPlan(std::string_view text, const ImportOptions& options)
{
    PlanImporter importer(options);
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        return importer.feed(line, number);
    });
    return importer.finish();
}

} // namespace quorvel
