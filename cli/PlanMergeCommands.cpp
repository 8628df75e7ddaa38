// diff and merge: plans kept in git, compared block by block and merged as git's merge driver.

#include <array>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "Commands.h"
#include "FastOutput.h"
#include "Fill.h"
#include "Output.h"
#include "PlanFileInput.h"
#include "RecordWriter.h"
#include "ReplaceFile.h"
#include "plan/PlanDiff.h"
#include "plan/PlanFile.h"
#include "plan/PlanMerge.h"

namespace quorvel::cli {

namespace {

// diff(1) and cmp(1): 0 the same, 1 different, 2 trouble. merge follows them for git, which
// takes any status but 0 as a conflict.
constexpr int kDifferent = 1;
// Used by diff and merge for an unreadable file or a failed write, in place of the status 1 that
// Refuse would return.
constexpr int kTrouble = 2;

// The tags by the names the core gives them; a tag not listed here is shown by that name.
struct FieldLabel {
    std::string_view field;
    const char* label;
};
// Labels for the field names of changes and conflicts; LabelOf searches them in order and falls
// back to the field name itself.
constexpr std::array kFieldLabels{
    FieldLabel{"name", TrNoop("name")},
    FieldLabel{"vlan", TrNoop("VLAN")},
    FieldLabel{"colour", TrNoop("colour")},
    FieldLabel{"note", TrNoop("note")},
    FieldLabel{"status", TrNoop("status")},
    FieldLabel{"gateway", TrNoop("gateway")},
    FieldLabel{"dhcp", TrNoop("DHCP pool")},
    FieldLabel{"reserve", TrNoop("cloud reservation")},
    FieldLabel{"blocks", TrNoop("blocks")},
};

std::string LabelOf(std::string_view field)
{
    for (const FieldLabel& known : kFieldLabels) {
        if (known.field == field) {
            return Tr(known.label);
        }
    }
    return std::string(field);
}

// An unset value reads (none); a set one is escaped, since tags are the user's own text.
std::string ValueText(const std::optional<std::string>& value)
{
    return value ? Escaped(*value) : std::string(Tr("(none)"));
}

// Every kind but Changed has its own wording; Changed falls through to the general line with the
// field's label, old value and new value.
std::string ChangeLine(const PlanChange& change)
{
    const std::string network = FormatNetwork(change.network);
    switch (change.kind) {
    case ChangeKind::RootAdded:
        return Fill(Tr("+ %1 root added"), {network});
    case ChangeKind::RootRemoved:
        return Fill(Tr("- %1 root removed"), {network});
    case ChangeKind::Split:
        return Fill(Tr("~ %1 split into %2 blocks"), {network, ValueText(change.after)});
    case ChangeKind::Joined:
        return Fill(Tr("~ %1 joined from %2 blocks"), {network, ValueText(change.before)});
    case ChangeKind::Allocated:
        return Fill(Tr("+ %1 allocated to %2"), {network, ValueText(change.after)});
    case ChangeKind::Freed:
        return Fill(Tr("- %1 freed (was %2)"), {network, ValueText(change.before)});
    case ChangeKind::Changed:
        break;
    }
    return Fill(Tr("~ %1 %2: %3 -> %4"), {network, LabelOf(change.field),
                                          ValueText(change.before), ValueText(change.after)});
}

// The names of the records, which stay English whatever the language.
constexpr std::string_view KindName(ChangeKind kind)
{
    constexpr std::array<std::string_view, 7> kNames{
        "root-added", "root-removed", "split", "joined", "allocated", "freed", "changed"};
    // The enum's value is the index, so kNames must keep ChangeKind's enumerator order.
    return kNames[static_cast<std::size_t>(kind)];
}

// The five fields of a json change record, in the order Diff writes them.
constexpr std::array<std::string_view, 5> kChangeFields{"change", "network", "field", "old", "new"};

void OptionalText(RecordWriter& record, const std::optional<std::string>& value)
{
    if (value) {
        record.text(*value);
    } else {
        record.null();
    }
}

// Compares the old plan with the new one and prints each change, as text lines or json records,
// with diff's exit statuses.
int Diff(const CommandLine& line, const Console& console)
{
    if (line.operands.size() != 2) {
        return UsageError(console, Tr("two plan files are needed: the old and the new"));
    }
    std::vector<Plan> plans;
    for (const std::string_view path : line.operands) {
        auto read = ReadPlanFile(path, console.in);
        if (auto* message = std::get_if<std::string>(&read)) {
            // Either file may fail: its message is printed, but the status is 2 rather than
            // Refuse's 1.
            Refuse(console, *message);
            return kTrouble;
        }
        plans.push_back(std::get<Plan>(std::move(read)));
    }
    const std::vector<PlanChange> changes = DiffPlans(plans[0], plans[1]);
    int status = 0;
    // Only json selects records; any other value of --format prints text.
    if (line.value("--format").value_or("text") == "json") {
        FastOutput out(console, ListFormat::Json);
        RecordWriter record(out, ListFormat::Json, kChangeFields);
        record.beginList();
        for (const PlanChange& change : changes) {
            // The loop stops at the first change for which there is no room.
            if (!out.room()) {
                break;
            }
            record.beginRecord();
            record.text(KindName(change.kind));
            record.network(change.network);
            // A change with no field, such as a root's, gets null for field.
            if (change.field.empty()) {
                record.null();
            } else {
                record.text(change.field);
            }
            // old and new are null when unset and text otherwise, so an unset value stays distinct
            // from an empty one.
            OptionalText(record, change.before);
            OptionalText(record, change.after);
            record.endRecord();
        }
        record.endList();
        status = out.finish();
    } else {
        Output out(console);
        for (const PlanChange& change : changes) {
            out.line(ChangeLine(change));
        }
        status = out.finish();
    }
    // A failed write is trouble (2) even when the plans differ.
    if (status != 0) {
        return kTrouble;
    }
    return changes.empty() ? 0 : kDifferent;
}

// One warning for the conflict itself, then one indented line for each change theirs made there.
void ReportConflict(const Console& console, const MergeConflict& conflict)
{
    Warn(console, Fill(Tr("conflict at %1, %2: base %3, ours %4, theirs %5"),
                       {FormatNetwork(conflict.network), LabelOf(conflict.field),
                        ValueText(conflict.base), ValueText(conflict.ours),
                        ValueText(conflict.theirs)}));
    for (const PlanChange& change : conflict.theirsChanges) {
        Warn(console, Fill(Tr("  theirs: %1"), {ChangeLine(change)}));
    }
}

// Merges base, ours and theirs; the merged plan is written before any conflict is reported, so git
// finds a valid plan even when status 1 marks a conflict.
int Merge(const CommandLine& line, const Console& console)
{
    if (line.operands.size() != 3) {
        return UsageError(console, Tr("three plan files are needed: base, ours and theirs"));
    }
    std::vector<Plan> plans;
    for (const std::string_view path : line.operands) {
        auto read = ReadPlanFile(path, console.in);
        if (auto* message = std::get_if<std::string>(&read)) {
            Refuse(console, *message);
            return kTrouble;
        }
        plans.push_back(std::get<Plan>(std::move(read)));
    }
    // plans[0] is base, plans[1] ours and plans[2] theirs, in the order of the operands.
    const MergedPlan merged = MergePlans(plans[0], plans[1], plans[2]);
    const std::string text = WritePlan(merged.plan);
    // Without -o the result replaces ours, as git's merge driver must leave it.
    const std::string target(line.value("-o").value_or(line.operands[1]));
    // -o - prints the merged plan on standard output instead of replacing a file.
    if (target == "-") {
        Output out(console);
        out.write(text);
        // A failed write to standard output is trouble, and no conflict is reported after it.
        if (out.finish() != 0) {
            return kTrouble;
        }
    } else if (const int error = ReplaceFile(target, text)) {
        // ReplaceFile returned an errno value rather than 0, which strerror names.
        Refuse(console, Fill(Tr("cannot write %1: %2"), {Shown(target), std::strerror(error)}));
        return kTrouble;
    }
    for (const MergeConflict& conflict : merged.conflicts) {
        ReportConflict(console, conflict);
    }
    // A clean merge exits 0; otherwise each conflict has been warned of, a count follows, and the
    // status is 1.
    if (merged.conflicts.empty()) {
        return 0;
    }
    Warn(console, Fill(Tr("conflicts: %1; the merged plan keeps ours for each: decide them in "
                          "the plan window"),
                       {std::to_string(merged.conflicts.size())}));
    return kDifferent;
}

constexpr std::array<std::string_view, 2> kDiffFormats{"text", "json"};
constexpr std::array kDiffOptions{
    Option{"--format", "FORMAT", TrNoop("text (the default) or json"), kDiffFormats}};
constexpr std::array<std::string_view, 1> kDiffSynopsis{
    "diff OLD.qplan NEW.qplan [--format text|json]"};

constexpr std::array kMergeOptions{
    Option{"-o", "OUT", TrNoop("write the merged plan to OUT (- for standard output) instead of "
                               "replacing OURS")}};
constexpr std::array<std::string_view, 1> kMergeSynopsis{
    "merge BASE.qplan OURS.qplan THEIRS.qplan [-o OUT]"};

} // namespace

extern const Command kDiffCommand{
    "diff",
    kDiffSynopsis,
    TrNoop("What changed between two address plans, block by block in address order: roots\n"
           "added or removed, blocks allocated, freed, split or joined, and each tag changed\n"
           "with its old and new value. Two files that differ only in the order of members or\n"
           "the spelling of IPv6 addresses hold the same plan. Exit status 0 when the plans are\n"
           "the same, 1 when they differ, 2 when a file cannot be read."),
    kDiffOptions,
    TrNoop("Text lines start with + (added), - (removed) or ~ (changed). json gives one record\n"
           "per change: change (root-added, root-removed, allocated, freed, split, joined or\n"
           "changed), network, field (name, vlan, colour, note, status, gateway, dhcp, reserve\n"
           "or blocks; null for a root), old and new (text, or null when unset)."),
    Diff};

extern const Command kMergeCommand{
    "merge",
    kMergeSynopsis,
    TrNoop("A three-way merge of address plans, for git's merge driver (merge %O %A %B): the\n"
           "changes of ours and theirs since base are combined block by block and the result\n"
           "replaces OURS, written whole and then renamed. Exit status 0 for a clean merge;\n"
           "1 when the same tag of a block was changed two ways, or a block was changed on one\n"
           "side and split, joined, cleared or removed on the other: the result is still a\n"
           "valid plan that keeps ours for each conflict, and standard error names the block,\n"
           "the field and the base, ours and theirs values; 2 when a file cannot be read, and\n"
           "nothing is written."),
    kMergeOptions,
    nullptr,
    Merge};

} // namespace quorvel::cli
