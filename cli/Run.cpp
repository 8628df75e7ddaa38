/*
 * Dispatches the command line. The help words and --version are checked first, then a known
 * command name. Next comes a first argument that looks like an address or a network, which runs
 * info on the whole line; anything else is a usage error. A command runs with a copy of the
 * console that carries its name, after its options are parsed against that command's own option
 * list. --help on a command prints that command's help instead of running it.
 */
#include "Run.h"

#include <algorithm>
#include <array>
#include <string>

#include "Arguments.h"
#include "Catalogue.h"
#include "Commands.h"
#include "Fill.h"
#include "Output.h"
#include "Usage.h"
#include "Version.h"
#include "text/JoinText.h"

namespace quorvel::cli {

namespace {

// "192.168.10.77/26", "2001:db8::/32", "::1": a first argument that is an address or a network
// rather than a command name. A range ("10.0.0.1-10.0.0.9") goes to info too, which tells where
// ranges are taken.
bool LooksLikeAddress(std::string_view argument)
{
    const bool addressCharacters =
        !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                   c == '.' || c == ':' || c == '/' || c == '-';
        });
    // Hex letters and digits alone would match words like "add" or "dead", so a dot or a colon is
    // also needed. For example, "cafe" falls through to the unknown-command error, while "cafe::1"
    // goes to info.
    return addressCharacters && argument.find_first_of(".:") != std::string_view::npos;
}

const Command* Find(std::string_view name)
{
    for (const Command* command : AllCommands()) {
        if (command->name == name)
            return command;
    }
    return nullptr;
}

int RunCommand(const Command& command, Args args, const Console& outer)
{
    // The copy lets messages name the command without changing the caller's console.
    Console commandConsole = outer;
    commandConsole.command = command.name;
    const Console& console = commandConsole;
    const ParsedCommandLine parsed = ParseCommandLine(args, command.options);
    if (parsed.problem)
        return UsageError(console, *parsed.problem);
    if (parsed.line.help) {
        Output out(console);
        out.write(CommandHelp(command));
        return out.finish();
    }
    return command.run(parsed.line, console);
}

} // namespace

std::span<const Command* const> AllCommands()
{
    // Find walks this array in order and returns the first command whose name matches. The array
    // size must match the number of entries listed.
    static constexpr std::array<const Command*, 21> kAll{
        &kPlanCommand,      &kListCommand,    &kReverseCommand,   &kMaskCommand,
        &kNumberCommand,    &kInfoCommand,    &kSplitCommand,     &kVlsmCommand,
        &kSummarizeCommand, &kExcludeCommand, &kIntersectCommand, &kOverlapsCommand,
        &kShowCommand,      &kCheckCommand,   &kImportCommand,    &kExportCommand,
        &kDiffCommand,      &kMergeCommand,   &kAllocateCommand,  &kFreeCommand,
        &kUlaCommand};
    return kAll;
}

int Run(Args all, const Console& console)
{
    if (all.empty())
        return UsageError(console, Tr("no command"));
    const std::string_view first = all.front();
    if (first == "--help" || first == "-h" || first == "help")
        return HelpCommand(all.subspan(1), console);
    if (first == "--version")
        return VersionCommand(all.subspan(1), console);
    if (const Command* command = Find(first))
        return RunCommand(*command, all.subspan(1), console);
    // The whole line is passed, address included, so info receives it as its first operand.
    if (LooksLikeAddress(first))
        return RunCommand(kInfoCommand, all, console);
    return UsageError(console, Fill(Tr("unknown command: %1"), {Shown(first)}));
}

int HelpCommand(Args args, const Console& console)
{
    // With one known name, help prints that command's help, and with no argument the general text.
    // Two or more arguments, or an unknown name, give a usage error.
    const Command* command = args.size() == 1 ? Find(args[0]) : nullptr;
    if (!args.empty() && !command)
        return UsageError(console, args.size() == 1
                                       ? Fill(Tr("unknown command: %1"), {Shown(args[0])})
                                       : std::string(Tr("help takes at most one command name")));
    Output out(console);
    out.write(command ? CommandHelp(*command) : HelpText());
    return out.finish();
}

int VersionCommand(Args args, const Console& console)
{
    if (!args.empty())
        return UsageError(console, Tr("--version takes no arguments"));
    Output out(console);
    // The project's version, the one the windows show as "Version：2.4".
    static constexpr auto kVersionLine = JoinText("quorvel-cli ", kVersion);
    // JoinText builds the line at compile time, so data() gives the finished text.
    out.line(kVersionLine.data());
    return out.finish();
}

} // namespace quorvel::cli
