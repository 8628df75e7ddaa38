// allocate: the next free blocks of a root or group, written into the plan file; an IPAM's
// "available prefixes" call without a server.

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
#include "Output.h"
#include "PlanFileInput.h"
#include "plan/FreeSpace.h"
#include "plan/PlanAllocate.h"
#include "text/IntegerText.h"

namespace quorvel::cli {

namespace {

// The names --status accepts, handed to its entry in the option table below.
constexpr std::array<std::string_view, 3> kStatusNames{"active", "reserved", "deprecated"};

// Any name other than "reserved" or "deprecated" gives Active.
BlockStatus StatusOf(std::string_view name)
{
    return name == "reserved"     ? BlockStatus::Reserved
           : name == "deprecated" ? BlockStatus::Deprecated
                                  : BlockStatus::Active;
}

// Block k (from 1) of `count`: "{n}" in the name is its number; several blocks without "{n}"
// are told apart by "-k" after the name, as a group's names must differ.
std::string NameOf(std::string_view name, std::size_t k, std::size_t count)
{
    const std::string number = std::to_string(k);
    std::string result;
    std::size_t from = 0;
    bool numbered = false;
    // Each "{n}" is replaced from left to right, and the text after the last one is appended after
    // the loop. "lan{n}-x" as block 3 gives "lan3-x". "lan" as block 2 of 3 gives "lan-2". A count
    // of 1 leaves a plain name as it is.
    for (std::size_t at = name.find("{n}"); at != std::string_view::npos;
         at = name.find("{n}", from)) {
        result.append(name.substr(from, at - from)).append(number);
        from = at + 3;
        numbered = true;
    }
    result.append(name.substr(from));
    if (!numbered && count > 1) {
        result.append("-").append(number);
    }
    return result;
}

// The tags the options give, checked for what the command line can get wrong; the core checks
// the limits of every block's tags.
std::variant<BlockTags, std::string> TagsOf(const CommandLine& line)
{
    BlockTags tags;
    tags.name = std::string(line.value("--name").value_or(""));
    tags.note = std::string(line.value("--note").value_or(""));
    // An empty --name or --note passes, because empty text has nothing unprintable in it.
    for (const std::string& text : {tags.name, tags.note}) {
        if (!IsPrintableUtf8(text)) {
            return Fill(Tr("%1 holds control characters or is not UTF-8"), {Shown(text)});
        }
    }
    if (const auto vlan = line.value("--vlan")) {
        // The range is checked here, so the cast to 16 bits below keeps every value.
        const auto id = ReadInteger(*vlan, 1, 4094);
        if (!id) {
            return Fill(Tr("--vlan takes a VLAN id from 1 to 4094, not %1"), {Shown(*vlan)});
        }
        tags.vlan = static_cast<std::uint16_t>(*id);
    }
    if (const auto status = line.value("--status")) {
        tags.status = StatusOf(*status);
    }
    return tags;
}

// Checks the options, opens the plan and builds one edit, either a copy of a layout (--like) or
// `count` tagged blocks. It then replaces the plan file and prints the networks placed. Every
// refusal returns before the file is written.
int Allocate(const CommandLine& line, const Console& console)
{
    const auto in = line.value("--in");
    const auto name = line.value("--name");
    const auto like = line.value("--like");
    if (!in || !name) {
        return UsageError(console, Tr("allocate takes FILE --in NET|NAME --name NAME"));
    }
    // With --like, options that set tags or a count are refused because the layout supplies them.
    // Without it, --prefix is required. --prefix may still come with --like, but it must then
    // match the layout.
    if (like ? line.has("--count") || line.has("--vlan") || line.has("--note") ||
                   line.has("--status")
             : !line.has("--prefix")) {
        return UsageError(console,
                          like ? Tr("--like takes the layout's tags; --count, --vlan, --note and "
                                    "--status do not go with it")
                               : Tr("allocate takes --prefix N or --like NET|NAME"));
    }
    // A plan read from standard input has no file to write back to.
    if (line.operands.size() == 1 && line.operands.front() == "-") {
        return UsageError(console, Tr("allocate writes the plan file: FILE cannot be -"));
    }
    auto opened = OpenPlanFile(line, console);
    // OpenPlanFile yields either the plan or the exit status to return at once.
    if (auto* status = std::get_if<int>(&opened)) {
        return *status;
    }
    Plan& plan = std::get<Plan>(opened);
    std::string why;
    const BlockId within = FindBlock(plan, *in, why);
    if (within == kNoBlock) {
        return Refuse(console, why);
    }
    std::optional<int> prefix;
    if (const auto text = line.value("--prefix")) {
        // The range admits IPv6 lengths; nothing here compares the length with the family of the
        // network named by --in.
        const auto value = ReadInteger(*text, 0, 128);
        if (!value) {
            return Refuse(console,
                          Fill(Tr("--prefix takes a prefix length, not %1"), {Shown(*text)}));
        }
        prefix = static_cast<int>(*value);
    }

    EditOrProblem edit = Problem();
    std::vector<IpNetwork> placed;
    if (like) {
        const BlockId layout = FindBlock(plan, *like, why);
        if (layout == kNoBlock) {
            return Refuse(console, why);
        }
        const IpNetwork layoutNetwork = plan.network(layout);
        // With --like, an explicit --prefix is only a cross-check against the layout's own length.
        if (prefix && *prefix != layoutNetwork.prefix) {
            return Refuse(console, Fill(Tr("--prefix /%1 differs from the layout %2"),
                                        {std::to_string(*prefix), FormatNetwork(layoutNetwork)}));
        }
        // The free space is searched before the edit changes the plan. The result is kept only for
        // printing, since AllocateLike is not given it.
        const auto found = FirstFit(FreeBlocks(plan, within), layoutNetwork.prefix, 1);
        // Unlike the other path, the name here is not passed through TagsOf, so it is checked on
        // its own.
        if (!IsPrintableUtf8(*name)) {
            return Refuse(console,
                          Fill(Tr("%1 holds control characters or is not UTF-8"), {Shown(*name)}));
        }
        edit = AllocateLike(plan, within, layout, *name);
        placed = found;
    } else {
        std::size_t count = 1;
        if (const auto text = line.value("--count")) {
            // Bounding the count first keeps the vector of tags below at most kMaxBlocksPerSplit
            // long.
            const auto value = ReadInteger(*text, 1, static_cast<std::int64_t>(kMaxBlocksPerSplit));
            if (!value) {
                return Refuse(console,
                              Fill(Tr("--count takes a number of blocks from 1 to %1, not %2"),
                                   {std::to_string(kMaxBlocksPerSplit), Shown(*text)}));
            }
            count = static_cast<std::size_t>(*value);
        }
        auto tagsOrWhy = TagsOf(line);
        if (auto* refused = std::get_if<std::string>(&tagsOrWhy)) {
            return Refuse(console, *refused);
        }
        const BlockTags& tags = std::get<BlockTags>(tagsOrWhy);
        // Each block starts with the same tags and gets its own name: --count 3 --name lan gives
        // lan-1, lan-2 and lan-3.
        std::vector<BlockTags> each(count, tags);
        for (std::size_t k = 0; k < count; ++k) {
            each[k].name = NameOf(tags.name, k + 1, count);
        }
        // prefix is set here, because without --like the check above demanded --prefix.
        placed = FirstFit(FreeBlocks(plan, within), *prefix, count);
        edit = AllocateBlocks(plan, within, *prefix, each);
    }
    // A Problem from either edit ends the command before the file is touched.
    if (const auto* refused = std::get_if<Problem>(&edit)) {
        return Refuse(console, CliText(*refused));
    }
    // The returned value holds a message only when the file could not be replaced.
    if (const auto failed = ReplacePlanFile(line.operands.front(), plan)) {
        return Refuse(console, *failed);
    }
    // Networks are printed in the order FirstFit gave them, one per line.
    Output out(console);
    for (const IpNetwork& network : placed) {
        out.line(FormatNetwork(network));
    }
    return out.finish();
}

// Each option's flag, placeholder and help text; --status also carries the names it accepts.
constexpr std::array kOptions{
    Option{"--in", "NET|NAME", TrNoop("the root or group to allocate in, by network or name")},
    Option{"--prefix", "N", TrNoop("the prefix length of the new blocks")},
    Option{"--name", "NAME", TrNoop("the new block's name; {n} is its number among --count")},
    Option{"--vlan", "V", TrNoop("the new blocks' VLAN id (1 to 4094)")},
    Option{"--note", "TEXT", TrNoop("the new blocks' note")},
    Option{"--status", "STATUS", TrNoop("active, reserved or deprecated"), kStatusNames},
    Option{"--count", "K", TrNoop("how many blocks (default 1)")},
    Option{"--like", "NET|NAME",
           TrNoop("copy this group's layout, {site} in its names becoming NAME")},
};

constexpr std::array<std::string_view, 2> kSynopsis{
    "allocate FILE.qplan --in NET|NAME --prefix N --name NAME [--vlan V] [--note TEXT] "
    "[--status active|reserved|deprecated] [--count K]",
    "allocate FILE.qplan --in NET|NAME --like NET|NAME --name NAME"};

} // namespace

// Registers the command under the name "allocate", with Allocate as the function that runs it.
extern const Command kAllocateCommand{
    "allocate",
    kSynopsis,
    TrNoop(
        "Places K new blocks of size /N in the lowest free space of the root or group named by\n"
        "--in (first fit, each aligned to its size), writes the plan file whole, then replaces\n"
        "the old one, and prints each new network on a line. Several blocks are named NAME-1,\n"
        "NAME-2 ... unless NAME holds {n}. A group inside the one searched counts as used. With\n"
        "--like, one block of the size of that group or root gets a copy of its splits and\n"
        "tags; it is named NAME, and {site} in the names inside becomes NAME. When the blocks\n"
        "do not fit, the exit status is 1, the largest free block is named, and the file is\n"
        "left as it was."),
    kOptions,
    nullptr,
    Allocate};

} // namespace quorvel::cli
