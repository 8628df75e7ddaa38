// vlsm: blocks of the sizes the named requirements need, placed in a parent network, and the
// space left.

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "ClasslessInput.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "RecordWriter.h"
#include "ReserveOption.h"
#include "TextLayout.h"
#include "plan/PlanFile.h"
#include "plan/PlanFromVlsm.h"
#include "classless/FieldNames.h"
#include "classless/PlanLines.h"
#include "classless/Vlsm.h"
#include "text/AsciiText.h"

namespace quorvel::cli {

namespace {

// Far more than any network plan; it bounds the memory a runaway input can take.
constexpr std::size_t kMaxRequirements = 1'000'000;

// True for a host count without a name: digits only or a power of two (2^20), blanks around
// them allowed.
bool IsBareCount(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.size() > 2 && text.starts_with("2^"))
        text.remove_prefix(2);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one requirement; the problem comes back without the place it was found in. A bare host
// count is named for its place among all the requirements ("subnet3"), so that a quick
// "vlsm 10.0.0.0/22 200 100" plan still has a name on every row.
std::optional<Problem> AddRequirement(std::string_view text, std::vector<Requirement>& list)
{
    std::string named;
    if (IsBareCount(text)) {
        named = Fill(Tr("subnet%1"), {std::to_string(list.size() + 1)});
        named.append(" ").append(TrimBlanks(text));
        text = named;
    }
    const auto read = ReadRequirementLine(text);
    if (!read)
        return std::nullopt;
    if (const auto* refused = std::get_if<Problem>(&*read))
        return *refused;
    const Requirement& requirement = std::get<Requirement>(*read);
    if (!IsPrintableUtf8(requirement.name))
        return Problem(ProblemCode::RequirementNameNotPrintable);
    if (list.size() == kMaxRequirements)
        return Problem(ProblemCode::TooManyRequirements, {std::to_string(kMaxRequirements)});
    list.push_back(requirement);
    return std::nullopt;
}

// One row of the text table, formatted into its own scratch space: the table is measured in one
// pass and written in a second, without keeping a string per cell.
class TextRow {
public:
    static constexpr std::size_t kCells = 8;

    TextRow(const Allocation& a, const Requirement& need)
    {
        char* at = m_scratch;
        auto cell = [&](char* end) {
            const std::string_view text(at, static_cast<std::size_t>(end - at));
            at = end;
            return text;
        };
        const Family family = a.network.address.family;
        m_cells[0] = need.name;
        m_cells[1] = cell(WriteDecimal(need.hosts, at));
        m_cells[2] = cell(WriteDecimal(a.hosts.hosts, at));
        m_cells[3] = cell(WriteNetwork(a.network, at));
        m_cells[4] = cell(WriteAddress(Netmask(family, a.network.prefix), at, AddressRole::Mask));
        m_cells[5] = cell(WriteAddress(a.hosts.firstHost, at));
        m_cells[6] = cell(WriteAddress(a.hosts.lastHost, at));
        m_cells[7] = a.hosts.broadcast ? cell(WriteAddress(*a.hosts.broadcast, at))
                                       : std::string_view(Tr("none"));
    }
    std::string_view operator[](std::size_t k) const { return m_cells[k]; }

private:
    std::array<std::string_view, kCells> m_cells;
    char m_scratch[8 * 48];
};

void WriteText(FastOutput& out, const VlsmPlan& plan, const std::vector<Requirement>& needs)
{
    WriteLabelled(out, {{Tr("Parent network"), FormatNetwork(plan.parent)}});
    out.put(kLineEnd);
    const std::array<std::string_view, TextRow::kCells> headings{
        Tr("Name"),    Tr("Hosts needed"), Tr("Usable hosts"), Tr("Subnet"),
        Tr("Netmask"), Tr("First host"),   Tr("Last host"),    Tr("Broadcast")};
    std::array<std::size_t, TextRow::kCells> widths{};
    for (std::size_t k = 0; k < widths.size(); ++k)
        widths[k] = DisplayWidth(headings[k]);
    for (const Allocation& a : plan.allocations) {
        const TextRow row(a, needs[a.requirement]);
        for (std::size_t k = 0; k < widths.size(); ++k)
            widths[k] = std::max(widths[k], DisplayWidth(row[k]));
    }
    auto writeRow = [&](const auto& cells) {
        out.room();
        for (std::size_t k = 0; k + 1 < widths.size(); ++k)
            PutPadded(out, cells[k], widths[k] + 2);
        out.put(cells[widths.size() - 1]);
        out.put(kLineEnd);
    };
    writeRow(headings);
    for (const Allocation& a : plan.allocations)
        writeRow(TextRow(a, needs[a.requirement]));

    out.put(kLineEnd);
    WriteLabelled(out, {{Tr("Addresses used"), ToDecimal(plan.used)},
                        {Tr("Addresses unused"), ToDecimal(plan.unused)}});
    out.put(plan.free.empty() ? Tr("Space left: none") : Tr("Space left:"));
    out.put(kLineEnd);
    for (const IpNetwork& block : plan.free) {
        out.put("  ");
        out.network(block);
        out.put(kLineEnd);
    }
}

void WriteSubnets(RecordWriter& record, const VlsmPlan& plan, const std::vector<Requirement>& needs)
{
    for (const Allocation& a : plan.allocations) {
        record.beginRecord();
        record.text(needs[a.requirement].name);
        record.count(needs[a.requirement].hosts);
        record.count(a.hosts.hosts);
        record.network(a.network);
        record.number(static_cast<uint128>(a.network.prefix));
        record.text(FormatMask(Netmask(a.network.address.family, a.network.prefix)));
        record.address(a.hosts.firstHost);
        record.address(a.hosts.lastHost);
        record.address(a.hosts.broadcast);
        record.endRecord();
    }
}

void WriteRecords(FastOutput& out, ListFormat format, const VlsmPlan& plan,
                  const std::vector<Requirement>& needs)
{
    RecordWriter subnets(out, format, fields::kVlsmSubnet);
    if (format == ListFormat::Csv) {
        // One table: the subnets. The free space and the totals are in text and json.
        subnets.header();
        WriteSubnets(subnets, plan, needs);
        return;
    }
    RecordWriter top(out, format, fields::kVlsmPlan);
    top.beginRecord();
    top.network(plan.parent);
    top.name();
    subnets.beginList();
    WriteSubnets(subnets, plan, needs);
    subnets.endList(true);
    top.name();
    out.put('[');
    for (std::size_t k = 0; k < plan.free.size(); ++k) {
        if (k > 0)
            out.put(',');
        out.put('"'); // a network's text needs no escaping
        out.network(plan.free[k]);
        out.put('"');
    }
    out.put(']');
    top.count(plan.used);
    top.count(plan.unused);
    top.endRecord();
    out.put('\n');
}

// --format as the other commands take it, and qplan: the result as an address plan file.
constexpr std::array<std::string_view, 4> kVlsmFormatNames{"text", "csv", "json", "qplan"};
constexpr Option kVlsmFormatOption{
    "--format", "FORMAT", TrNoop("text (the default), csv, json or qplan (an address plan file)"),
    kVlsmFormatNames};

// The plan file is UTF-8 whatever the terminal's character set, as csv and json are.
void WritePlanFile(FastOutput& out, const Plan& plan)
{
    const std::string text = WritePlan(plan);
    for (std::size_t at = 0; at < text.size() && out.room(); at += FastOutput::kMaxPiece)
        out.put(std::string_view(text).substr(at, FastOutput::kMaxPiece));
}

int Vlsm(const CommandLine& line, const Console& console)
{
    const bool planFile =
        line.value(kVlsmFormatOption.name) == std::optional<std::string_view>("qplan");
    const ListFormat format = planFile ? ListFormat::Json : FormatOf(line);
    const auto& positional = line.operands;
    if (positional.empty())
        return UsageError(console, Tr("vlsm takes NETWORK/PREFIX [NAME=HOSTS ...]"));
    const NetworkOrError parsed = ParseNetwork(positional[0]);
    if (const auto* refused = std::get_if<Problem>(&parsed))
        return Refuse(console, CliText(*refused));
    const IpNetwork parent = std::get<AddressInNetwork>(parsed).network;

    std::vector<Requirement> needs;
    // A spreadsheet's CSV starts with its column names ("name,hosts"): a first line of
    // standard input whose count is not a number is that line, not a requirement.
    bool headerPossible = positional.size() == 1;
    const std::optional<std::string> problem = ReadItems(
        std::span(positional).subspan(1), console.in, console.encoding,
        [&](std::string_view text) -> std::optional<Problem> {
            auto added = AddRequirement(text, needs);
            if (headerPossible && !TrimBlanks(text).empty() && !TrimBlanks(text).starts_with('#')) {
                headerPossible = false;
                if (added && added->code == ProblemCode::RequirementLineMalformed)
                    return std::nullopt;
            }
            return added;
        });
    if (problem)
        return Refuse(console, *problem);
    if (needs.empty())
        return Refuse(console, CliText(Problem(ProblemCode::NoRequirementsGiven)));

    const VlsmResult result = PlanVlsm(parent, needs, ReserveOf(line));
    if (const auto* refused = std::get_if<Problem>(&result))
        return Refuse(console, CliText(*refused));
    if (const auto* shortfall = std::get_if<VlsmShortfall>(&result)) {
        const std::size_t k = shortfall->requirement;
        return Refuse(console, CliText(ShortfallProblem(*shortfall, needs[k], parent, k + 1)));
    }
    const VlsmPlan& plan = std::get<VlsmPlan>(result);

    FastOutput out(console, format);
    if (planFile)
        WritePlanFile(out, PlanFromVlsm(plan, needs));
    else if (format == ListFormat::Text)
        WriteText(out, plan, needs);
    else
        WriteRecords(out, format, plan, needs);
    return out.finish();
}

constexpr std::array kOptions{kVlsmFormatOption, kReserveOption};

constexpr std::array<std::string_view, 1> kSynopsis{
    "vlsm NETWORK/PREFIX [NAME=HOSTS ...] [--format text|csv|json|qplan] "
    "[--reserve aws|azure|gcp|oci|none]"};

} // namespace

extern const Command kVlsmCommand{
    "vlsm",
    kSynopsis,
    TrNoop(
        "Gives each requirement the smallest block that holds its hosts, largest first, and\n"
        "lists the space left. A requirement is NAME=HOSTS, or HOSTS alone, which is named\n"
        "subnetN for its place among the requirements. Without them it reads \"NAME HOSTS\" or\n"
        "\"HOSTS\" lines from standard input; empty lines and lines starting with # are skipped\n"
        "there, while an argument starting with # is refused. json: network, subnets (name,\n"
        "hosts_needed, hosts, network, prefix, netmask, first_host, last_host, broadcast),\n"
        "free, used, unused; csv: the subnets; qplan: an address plan file whose root is the\n"
        "parent network, each subnet a block named for its requirement, the space left free."),
    kOptions,
    nullptr,
    Vlsm};

} // namespace quorvel::cli
