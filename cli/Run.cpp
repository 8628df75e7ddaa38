#include "Run.h"

#include <array>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "Output.h"

namespace quorvel::cli {

namespace {

struct Command {
    std::string_view name;
    int (*run)(Args, const Console&);
};

constexpr std::array kCommands{
    Command{"plan", PlanCommand},       Command{"list", ListCommand},
    Command{"reverse", ReverseCommand}, Command{"mask", MaskCommand},
    Command{"number", NumberCommand},   Command{"--help", HelpCommand},
    Command{"-h", HelpCommand},         Command{"help", HelpCommand},
    Command{"--version", VersionCommand},
    Command{"info", InfoCommand},       Command{"split", SplitCommand},
    Command{"vlsm", VlsmCommand},       Command{"summarize", SummarizeCommand},
};

} // namespace

int Run(Args all, const Console& console)
{
    if (all.empty())
        return UsageError(console, "no command / 缺少命令");
    for (const Command& command : kCommands) {
        if (command.name == all.front())
            return command.run(all.subspan(1), console);
    }
    return UsageError(console, "unknown command / 未知命令: " + Shown(all.front()));
}

} // namespace quorvel::cli
