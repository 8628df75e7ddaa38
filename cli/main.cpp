// quorvel-cli: the planner, the reverse calculation and the converters for scripts, without the
// windows. Results go to standard output as UTF-8; a refusal prints the same message the window
// would show on standard error and exits 1; a malformed command line prints the usage and exits 2.

#include <cstdio>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Run.h"

int main(int argc, char** argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Large writes: the longest list is 64 MB of text.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    const std::vector<std::string_view> all(argv + 1, argv + argc);
    return quorvel::cli::Run(all, quorvel::cli::Console{});
}
