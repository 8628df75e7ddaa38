// show and check: an address plan file (.qplan) as a tree or a table, or checked for use in CI.

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "Commands.h"
#include "FastOutput.h"
#include "Fill.h"
#include "FormatOption.h"
#include "Output.h"
#include "PlanFileInput.h"
#include "PlanWarningsOutput.h"
#include "RecordWriter.h"
#include "plan/PlanCsv.h"
#include "plan/PlanRows.h"
#include "classless/FieldNames.h"

namespace quorvel::cli {

namespace {

// How the tree shows each member after the block's name (a format with %1 for the value), in
// the table's order; the name comes first and the note last, behind a #.
const char* TreeFormat(Member member)
{
    // Name, colour and note have no format here: WriteTree writes name and note itself, and colour
    // does not appear in the tree.
    switch (member) {
    case Member::Vlan:
        return Tr("VLAN %1");
    case Member::Status:
        return Tr("status %1");
    case Member::Gateway:
        return Tr("gateway %1");
    case Member::Dhcp:
        return Tr("DHCP %1");
    case Member::Reserve:
        return Tr("reserve %1");
    case Member::Name:
    case Member::Colour:
    case Member::Note:
        break;
    }
    return nullptr;
}

// Writes one line per row of the plan: two spaces per level of depth, the network, then the rest
// of the row built up in one string.
void WriteTree(FastOutput& out, const Plan& plan)
{
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        // Once room() is false the output is over; the walk cannot be stopped from the callback,
        // so each remaining row returns at once.
        if (!out.room()) {
            return;
        }
        const BlockTags& tags = *row.tags;
        for (std::size_t k = 0; k < row.depth; ++k) {
            out.put("  ");
        }
        out.network(row.network);
        // Names and notes are the user's own text: a line break or an escape sequence in one
        // must not forge a line or reach the terminal.
        std::string rest;
        if (!tags.name.empty()) {
            rest += "  " + Escaped(tags.name);
        } else if (row.kind == RowKind::Free) {
            // A nameless free row is marked (free); a nameless row that is not free gets no label.
            rest += "  " + std::string(Tr("(free)"));
        }
        // Members go in kBlockMembers' order, each only when the block carries it and TreeFormat
        // has a format for it.
        for (const BlockMember& entry : kBlockMembers) {
            const char* format = TreeFormat(entry.member);
            if (format != nullptr && HasMember(tags, entry.member)) {
                rest += "  " + Fill(format, {MemberText(tags, entry.member)});
            }
        }
        if (!tags.note.empty()) {
            rest += "  # " + Escaped(tags.note);
        }
        // Long names and notes go out in pieces.
        for (std::size_t at = 0; at < rest.size(); at += FastOutput::kMaxPiece) {
            // Each put stays within kMaxPiece bytes, so a string two and a half pieces long goes
            // out as two full pieces and a half.
            out.room();
            out.put(std::string_view(rest).substr(at, FastOutput::kMaxPiece));
        }
        out.put(kLineEnd);
    });
}

// Writes one record per row, with values in kPlanColumns' order under the field names of
// fields::kPlanBlock.
void WriteRecords(FastOutput& out, ListFormat format, const Plan& plan)
{
    RecordWriter record(out, format, fields::kPlanBlock);
    record.beginList();
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        if (!out.room()) {
            return;
        }
        const BlockTags& tags = *row.tags;
        record.beginRecord();
        for (const PlanColumn& column : kPlanColumns) {
            switch (column.kind) {
            case PlanColumnKind::Path:
                record.text(row.path);
                break;
            case PlanColumnKind::Network:
                record.network(row.network);
                break;
            case PlanColumnKind::Member:
                // A member the block does not carry is null, except the texts, which are empty.
                if (column.member == Member::Name || column.member == Member::Note) {
                    record.text(MemberText(tags, column.member));
                } else if (!HasMember(tags, column.member)) {
                    record.null();
                } else if (column.member == Member::Vlan) {
                    // VLAN is the one member written as a number; the other members a block
                    // carries are written as text.
                    record.number(tags.vlan);
                } else {
                    record.text(MemberText(tags, column.member));
                }
                break;
            case PlanColumnKind::Gateway:
                // The gateway comes from GatewayOf with the row's network as well as the tags.
                record.address(GatewayOf(tags, row.network));
                break;
            case PlanColumnKind::FirstHost:
                record.address(row.hosts.firstHost);
                break;
            case PlanColumnKind::LastHost:
                record.address(row.hosts.lastHost);
                break;
            case PlanColumnKind::Broadcast:
                record.address(row.hosts.broadcast);
                break;
            case PlanColumnKind::Hosts:
                record.count(row.hosts.hosts);
                break;
            }
        }
        record.endRecord();
    });
    record.endList();
}

int Show(const CommandLine& line, const Console& console)
{
    // A refusal from OpenPlanFile has already been written; its status is returned unchanged.
    auto opened = OpenPlanFile(line, console);
    if (auto* status = std::get_if<int>(&opened)) {
        return *status;
    }
    const Plan& plan = std::get<Plan>(opened);
    const ListFormat format = FormatOf(line);
    FastOutput out(console, format);
    // text gives the tree, csv the lines WritePlanCsv builds, and any other format the records of
    // WriteRecords.
    if (format == ListFormat::Text) {
        WriteTree(out, plan);
    } else if (format == ListFormat::Csv) {
        // The window's CSV export writes the same lines.
        WritePlanCsv(plan, kNoBlock, [&](std::string_view line) {
            // Each CSV line goes out in pieces, and the loop ends early once room() is false.
            for (std::size_t at = 0; at < line.size() && out.room(); at += FastOutput::kMaxPiece) {
                out.put(line.substr(at, FastOutput::kMaxPiece));
            }
        });
    } else {
        WriteRecords(out, format, plan);
    }
    return out.finish();
}

// Prints one summary line with root and block counts and the addresses allocated and free, then
// the plan's warnings on standard error.
int Check(const CommandLine& line, const Console& console)
{
    auto opened = OpenPlanFile(line, console);
    if (auto* status = std::get_if<int>(&opened)) {
        return *status;
    }
    const Plan& plan = std::get<Plan>(opened);
    std::size_t blocks = 0;
    // Per family: a sum of IPv4 and IPv6 addresses would mean nothing.
    struct Space {
        AddressCount allocated;
        AddressCount free;
        bool present = false;
    } spaces[2];
    for (const BlockId root : plan.roots()) {
        // spaces[0] gathers IPv4 roots and spaces[1] IPv6, by the root's family; all of a root's
        // leaves count under that family, and present lets a family into the summary only when
        // some root has it.
        Space& space = spaces[plan.network(root).address.family == Family::V4 ? 0 : 1];
        space.present = true;
        plan.visit(root, [&](BlockId id) {
            // Only leaves are counted, so the addresses of a group and of the blocks inside it are
            // not added twice.
            if (!plan.isLeaf(id)) {
                return;
            }
            ++blocks;
            // A leaf with no name counts as free and a named one as allocated: four /26 leaves
            // with three named add three blocks' addresses to allocated and one block's to free.
            AddressCount& sum = plan.tags(id).name.empty() ? space.free : space.allocated;
            sum = sum + AddressesIn(plan.network(id));
        });
    }
    // For instance "1 roots, 4 blocks; IPv4: 192 addresses allocated, 64 free" when AddressesIn
    // gives 64 for each of those /26 blocks.
    std::string summary = Fill(Tr("%1 roots, %2 blocks"),
                               {std::to_string(plan.roots().size()), std::to_string(blocks)});
    for (int family = 0; family < 2; ++family) {
        if (spaces[family].present) {
            summary +=
                "; " + Fill(family == 0 ? Tr("IPv4: %1 addresses allocated, %2 free")
                                        : Tr("IPv6: %1 addresses allocated, %2 free"),
                            {ToDecimal(spaces[family].allocated), ToDecimal(spaces[family].free)});
        }
    }
    Output out(console);
    out.line(summary);
    // Warnings go to standard error before finish() flushes the summary, and their count is what
    // --strict looks at.
    const std::size_t warnings = WarnAboutPlan(console, plan);
    const int status = out.finish();
    // A failed write keeps its own status; --strict turns only a successful run with at least one
    // warning into kRefused.
    return status == 0 && warnings > 0 && line.has("--strict") ? kRefused : status;
}

constexpr std::array kShowOptions{kFormatOption};
constexpr std::array<std::string_view, 1> kShowSynopsis{"show FILE.qplan [--format text|csv|json]"};
constexpr std::array<std::string_view, 1> kCheckSynopsis{"check FILE.qplan [--strict]"};
constexpr std::array kCheckOptions{
    Option{"--strict", "", TrNoop("exit with status 1 when there is any warning")}};

} // namespace

extern const Command kShowCommand{
    "show",
    kShowSynopsis,
    TrNoop("An address plan file as an indented tree of its roots, groups and blocks (text), or\n"
           "one record per block with the names of the groups above it (csv, json: path, network,\n"
           "name, vlan, gateway, first_host, last_host, broadcast, hosts, note, colour, status,\n"
           "dhcp, reserve). A FILE of - is standard input."),
    kShowOptions,
    nullptr,
    Show};

extern const Command kCheckCommand{
    "check",
    kCheckSynopsis,
    TrNoop(
        "Checks an address plan file: exit status 0 and a one-line summary for a valid plan,\n"
        "1 and the reason with its JSON path for one that is not. A FILE of - is standard input.\n"
        "Warnings go to standard error: an allocated IPv6 block that is not a /64 (a /127 link\n"
        "aside), an IPv6 group off a 4-bit boundary, one VLAN id under two names or one name on\n"
        "two blocks in one root or group, a DHCP pool that holds the gateway. --strict turns\n"
        "any warning into exit status 1."),
    kCheckOptions,
    nullptr,
    Check};

} // namespace quorvel::cli
