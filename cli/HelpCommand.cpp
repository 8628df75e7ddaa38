// --help and --version.

#include "Commands.h"
#include "Output.h"
#include "Usage.h"
#include "Version.h"
#include "text/JoinText.h"

namespace quorvel::cli {

int HelpCommand(Args args, const Console& console)
{
    if (!args.empty())
        return UsageError(console, "--help takes no arguments / --help 不带参数");
    Output out(console);
    out.write(kHelp);
    return out.finish();
}

int VersionCommand(Args args, const Console& console)
{
    if (!args.empty())
        return UsageError(console, "--version takes no arguments / --version 不带参数");
    Output out(console);
    // The project's version, the one the windows show on their version line.
    static constexpr auto kVersionLine = JoinText("quorvel-cli ", kVersion);
    out.line(kVersionLine.data());
    return out.finish();
}

} // namespace quorvel::cli
