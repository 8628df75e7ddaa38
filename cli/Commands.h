#pragma once

#include <span>
#include <string_view>

#include "CommandLine.h"
#include "Console.h"

namespace quorvel::cli {

// A subcommand as data: its name, the lines of its synopsis (after "quorvel-cli "), what it
// does (English, marked for the catalogue), the options it takes and the function that runs it.
// The parser, the usage, the --help texts and the dispatch all read these, so every command
// treats its options alike.
struct Command {
    std::string_view name;
    std::span<const std::string_view> synopsis;
    const char* description;
    std::span<const Option> options;
    // More about the output, after the options in the command's help; nullptr for none.
    const char* details;
    // Gets the command line already read against `options`; returns the exit status: 0 done,
    // 1 refused (message on standard error), 2 malformed command line.
    int (*run)(const CommandLine& line, const Console& console);
};

extern const Command kPlanCommand;
extern const Command kListCommand;
extern const Command kReverseCommand;
extern const Command kMaskCommand;
extern const Command kNumberCommand;
// The classless commands: any address, any prefix, IPv4 and IPv6.
extern const Command kInfoCommand;
extern const Command kSplitCommand;
extern const Command kVlsmCommand;
extern const Command kSummarizeCommand;
// Address sets: what is left, what is common, what overlaps.
extern const Command kExcludeCommand;
extern const Command kIntersectCommand;
extern const Command kOverlapsCommand;
// Address plan files.
extern const Command kShowCommand;
extern const Command kCheckCommand;
// Plans from and to other systems' tables and configurations.
extern const Command kImportCommand;
extern const Command kExportCommand;
// Plans kept in git.
extern const Command kDiffCommand;
extern const Command kMergeCommand;
// Planning aids: the next free blocks, the free space by size, a unique local prefix.
extern const Command kAllocateCommand;
extern const Command kFreeCommand;
extern const Command kUlaCommand;

// Every subcommand, in the order the usage lists them.
std::span<const Command* const> AllCommands();

// --help (with a command name: that command's help) and --version.
int HelpCommand(Args args, const Console& console);
int VersionCommand(Args args, const Console& console);

} // namespace quorvel::cli
