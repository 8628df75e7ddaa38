/*
 * Decides whether the text output is coloured. An explicit always or never settles it; otherwise
 * colour goes only to a terminal, and only when NO_COLOR holds a value of no length or is unset.
 * The second overload gathers those three inputs from the command line, the environment and the
 * console's output stream.
 */
#include "ColourOption.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define QUORVEL_ISATTY(fd) _isatty(fd)
#define QUORVEL_FILENO(file) _fileno(file)
#else
#include <unistd.h>
#define QUORVEL_ISATTY(fd) isatty(fd)
#define QUORVEL_FILENO(file) fileno(file)
#endif

namespace quorvel::cli {

bool ColourWanted(std::optional<std::string_view> when, bool noColour, bool terminal)
{
    // An absent `when`, and an explicit "auto", match neither word and fall through to the
    // terminal test.
    if (when == "always")
        return true;
    if (when == "never")
        return false;
    return terminal && !noColour;
}

bool ColourWanted(const CommandLine& line, const Console& console)
{
    // NO_COLOR set but empty asks for nothing (no-color.org).
    const char* noColour = std::getenv("NO_COLOR");
    // A stream with no descriptor gives a negative fd, which counts as not a terminal.
    const int fd = QUORVEL_FILENO(console.out);
    return ColourWanted(line.value(kColourOption.name), noColour && *noColour != '\0',
                        fd >= 0 && QUORVEL_ISATTY(fd));
}

} // namespace quorvel::cli
